// The tool commands of a view.
#include "ui/view/tool_cmd_target.h"

#include <array>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/selection/selection.h"
#include "platform/framework/input_state.h"
#include "ui/tools/rotate_tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/guideline_tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

// Carries out the tool, guideline and zoom commands on the one view held by reference. OnCmdMsg
// hands Dispatch a table that pairs each command id with its handler and, for the rotate and zoom
// commands, with an updater that sets the enabled and checked state. The two zoom handlers change
// the view first, then call OnZoomChanged and SendToolStateChanged.
bool CToolCmdTarget::OnCmdMsg(const CommandMessage& message) {
    using namespace tool_command_ids;
    static constexpr std::array<CommandEntry<CToolCmdTarget>, 5> kCommands{{
        {kAddHorizontalGuideline, &CToolCmdTarget::OnAddHorizontalGuideline},
        {kAddVerticalGuideline, &CToolCmdTarget::OnAddVerticalGuideline},
        {kRotateTool, &CToolCmdTarget::OnRotateTool, &CToolCmdTarget::OnUpdateRotateTool},
        {kZoomToSelection, &CToolCmdTarget::OnZoomToSelection, &CToolCmdTarget::OnUpdateZoom},
        {kZoomToFit, &CToolCmdTarget::OnZoomToFit, &CToolCmdTarget::OnUpdateZoomToFit},
    }};
    return Dispatch(*this, std::span{kCommands}, message);
}

void CToolCmdTarget::AddGuideline(bool horizontal) {
    // The pointer goes to the middle of the view, where the new guideline shows at once.
    const Rect client = m_view.GetClientRect();
    // A client area of 800 by 600 pixels gives (400, 300). The cursor takes this point in screen
    // pixels and the gesture takes it in logical units, so both start at the same spot.
    const Point centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    const Point screen = m_view.ClientToScreen(centre);
    InputState::Get().SetCursorPos(screen);
    BeginGuidelineTrack(m_view, horizontal ? GuidelineKind::Horizontal : GuidelineKind::Vertical,
                        m_view.ClientToLogical(centre));
}

void CToolCmdTarget::OnAddHorizontalGuideline() {
    AddGuideline(true);
}

void CToolCmdTarget::OnAddVerticalGuideline() {
    AddGuideline(false);
}

void CToolCmdTarget::OnRotateTool() {
    if (CToolManager* manager = MainWindowTools())
        manager->UseTool<CRotateTool>();
}

void CToolCmdTarget::OnUpdateRotateTool(CCmdUI& ui) {
    const CChart* chart = m_view.GetChart();
    // The null test comes first because the other two conditions read the chart.
    ui.Enable(chart && !chart->IsProtected() && !chart->GetSelection().IsEmpty());
    ui.SetCheck(false);
}

void CToolCmdTarget::OnUpdateZoom(CCmdUI& ui) {
    const CGrovDoc* document = m_view.GetGrovDocument();
    ui.Enable(document && !document->IsEmbedded());
}

void CToolCmdTarget::OnUpdateZoomToFit(CCmdUI& ui) {
    // Shares the enabling rule of zoom to selection, then adds the mark that shows whether fit
    // mode is on.
    OnUpdateZoom(ui);
    ui.SetRadio(m_view.GetZoomMode() == ZoomMode::Fit);
}

void CToolCmdTarget::OnZoomToFit() {
    m_view.SetZoomMode(ZoomMode::Fit);
    m_view.OnZoomChanged();
    tool_view::SendToolStateChanged();
}

void CToolCmdTarget::OnZoomToSelection() {
    const CChart* chart = m_view.GetChart();
    if (!chart)
        return;
    const CChartSelection& selection = chart->GetSelection();
    // An empty selection falls back to the chart's extent laid from (0, 0). The rectangle is a
    // local copy because ZoomToRect may widen it.
    Rect target = selection.IsEmpty() ? Rect::FromSize({0, 0}, chart->GetExtent(false)) : selection.GetBounds();
    m_view.ZoomToRect(target, true, 2 * kHandleHalfSize);
    // Never magnified beyond the actual size.
    if (m_view.GetZoom() > 1.0) {
        // The centre is read before SetZoom, which keeps the origin and so shifts the middle of
        // what is shown. A fit at 2.5 becomes 1.0 around the same centre. Passing false adds no
        // second history entry, so one pop undoes the whole command.
        const Point centre = m_view.GetVisibleCenter();
        m_view.SetZoom(1.0, false);
        m_view.CenterOn(centre);
    }
    m_view.OnZoomChanged();
    tool_view::SendToolStateChanged();
}

}  // namespace ledgrove
