// The cost of an event that an object's script handles, on top of the edit that fires it.
#pragma once

namespace ledgrove {
class CChart;
class CDiagramObject;
}  // namespace ledgrove

namespace ledgrove::bench {

/// For as long as it lives, events go through the library's event pass, the chart's scripts may run, and the object
/// has a VBScript OnMove handler that reads two of its properties and lets the move go on.
class ScriptedMove {
public:
    explicit ScriptedMove(CDiagramObject& object);
    ~ScriptedMove();
    ScriptedMove(const ScriptedMove&) = delete;
    ScriptedMove& operator=(const ScriptedMove&) = delete;

    /// The events of one move around the edit: OnMove, which must let it go on, and OnMoveFinished.
    void Before() const;
    void After() const;

private:
    struct Parts;
    Parts* m_parts;
    CDiagramObject& m_object;
};

}  // namespace ledgrove::bench
