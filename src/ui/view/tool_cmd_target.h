// The commands of a diagram view that turn into tools or start a gesture: the rotate tool, a new guideline, and the
// zooms to fit the page or the selection. Each view owns one; it takes commands after the chart's targets.
#pragma once

#include <memory>

#include "core/editing/commands/command_ids.h"
#include "platform/controls/bar_combos.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CGrovView;

namespace tool_command_ids {
using cmd::kAddHorizontalGuideline;
using cmd::kAddVerticalGuideline;
constexpr CommandId kRotateTool = cmd::kRotateTool;
/// The zoom box offers these two beside its percentages.
constexpr CommandId kZoomToSelection = CZoomCombo::kZoomToSelection;
constexpr CommandId kZoomToFit = CZoomCombo::kZoomToFit;
}  // namespace tool_command_ids

class CToolCmdTarget final : public CCmdTarget {
public:
    explicit CToolCmdTarget(CGrovView& view) : m_view(view) {}

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    void OnAddHorizontalGuideline();
    void OnAddVerticalGuideline();
    void OnRotateTool();
    void OnUpdateRotateTool(CCmdUI& ui);
    void OnZoomToSelection();
    void OnZoomToFit();
    void OnUpdateZoomToFit(CCmdUI& ui);
    void OnUpdateZoom(CCmdUI& ui);

    void AddGuideline(bool horizontal);

    CGrovView& m_view;
};

}  // namespace ledgrove
