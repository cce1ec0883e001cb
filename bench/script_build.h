// The cost of building the benchmark chart through the dual model, as a script builds it.
#pragma once

#include <memory>

namespace ledgrove {
class CGrovDoc;
}  // namespace ledgrove

namespace ledgrove::bench {

/// A VBScript that builds the grid of `count` shapes with their texts and connectors on a new page of the document,
/// inside one undo transaction of the model; the engine is made and the text parsed before `Run`.
class ScriptedBuild {
public:
    ScriptedBuild(CGrovDoc& document, int count);
    ~ScriptedBuild();
    ScriptedBuild(const ScriptedBuild&) = delete;
    ScriptedBuild& operator=(const ScriptedBuild&) = delete;

    void Run();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace ledgrove::bench
