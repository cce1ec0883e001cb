// The cost of building the benchmark chart through either object model, as a script builds it.
#pragma once

#include <memory>

namespace ledgrove {
class CGrovDoc;
}  // namespace ledgrove

namespace ledgrove::bench {

/// The object model that a script builds through.
enum class ScriptModel {
    /// The document's and the page's dual wrappers, with the model's undo transaction.
    Dual,
    /// The chart's dispatch wrapper, with its undo block.
    Dispatch,
};

/// A VBScript that builds the grid of `count` shapes with their texts and connectors on a new page of the document,
/// inside one undo step of the model; the engine is made before `Run`, which parses and runs the text.
class ScriptedBuild {
public:
    ScriptedBuild(CGrovDoc& document, int count, ScriptModel model = ScriptModel::Dual);
    ~ScriptedBuild();
    ScriptedBuild(const ScriptedBuild&) = delete;
    ScriptedBuild& operator=(const ScriptedBuild&) = delete;

    void Run();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace ledgrove::bench
