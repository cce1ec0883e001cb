// The commands of a diagram class's shape library, which a chart offers after its own.
#pragma once

#include "core/editing/commands/command_ids.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CDiagramClass;

/// Holds nothing but its class, so it is made for each command.
class CChartClassCmdTarget final : public CCmdTarget {
public:
    explicit CChartClassCmdTarget(CDiagramClass& owner) : m_class{owner} {}

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    /// Fills the bar item that asks with the buttons of the library's shown entries; the command is always there.
    void OnUpdateShapes(CCmdUI& ui);
    void OnShapeLibrary();
    void OnUpdateShapeLibrary(CCmdUI& ui);

    CDiagramClass& m_class;
};

}  // namespace ledgrove
