// The right click's selection and the context menu at its release.
#include "ui/tools/trackers/right_click_tracker.h"

#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "platform/framework/input_state.h"
#include "ui/tools/view_mapping.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

CRightClickTracker::CRightClickTracker(bool select) : CTracker({}, ClickMode::Immediate), m_select(select) {}

bool CRightClickTracker::OnRButtonDown(HWND window, UINT, Point logical) {
    CChart* chart = tool_view::ChartOf(window);
    CDiagramObject* object = HitTestViewObject(window, logical, ObjectType::Any);
    if (!chart || !object)
        return true;
    CChartSelection& selection = chart->GetSelection();
    if (m_select && !object->IsSelected()) {
        chart->UpdateAllViews(ViewHint::BeforeChange);
        selection.SelectOnly(*object);
        chart->UpdateAllViews(ViewHint::AfterChange);
    }
    selection.SetAnchor(object);
    return true;
}

bool CRightClickTracker::OnRButtonUp(HWND window, UINT, Point logical) {
    m_release = logical;
    ReleaseCapture();
    // Let go over another window, the click asks for nothing.
    const Point cursor = InputState::Get().GetCursorPos();
    if (InputState::Get().WindowFromPoint(cursor) != window)
        Cancel();
    return false;
}

void CRightClickTracker::Finish() {
    const HWND window = GetWindow();
    if (!window)
        return;
    // A diagram view builds the menu of what lies under the release; its own context-menu message is the menu key's.
    if (CGrovView* view = tool_view::ViewOf(window)) {
        view->ShowContextMenu(m_release, false);
        return;
    }
    POINT screen = ToWin32(tool_view::ToClient(window, m_release));
    ::ClientToScreen(window, &screen);
    ::SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(screen.x, screen.y));
}

}  // namespace ledgrove
