// The commands of a diagram class's shape library, which a chart offers after its own.
#pragma once

#include "platform/framework/command_target.h"

namespace ledgrove {

namespace cmd {
inline constexpr CommandId kShapeLibrary = 5151;
inline constexpr CommandId kShapes = 36105;
}  // namespace cmd

class CDiagramClass;

/// Holds nothing but its class, so it is made for each command.
class CChartClassCmdTarget final : public CCmdTarget {
public:
    explicit CChartClassCmdTarget(CDiagramClass& owner) : m_class{owner} {}

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    /// The buttons of the Shapes bar belong to the command bars; the command itself is always there.
    static void OnUpdateShapes(CCmdUI& ui) { ui.Enable(); }
    void OnShapeLibrary();
    void OnUpdateShapeLibrary(CCmdUI& ui);

    CDiagramClass& m_class;
};

}  // namespace ledgrove
