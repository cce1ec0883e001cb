// The right click's selection and the context menu at its release.
#include "ui/tools/trackers/right_click_tracker.h"

#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "platform/framework/input_state.h"

namespace ledgrove {

CRightClickTracker::CRightClickTracker(bool select) : CTracker({}, ClickMode::Immediate), m_select(select) {}

bool CRightClickTracker::OnRButtonDown(CTrackerHost& host, UINT, Point logical) {
    CChart* chart = host.GetChart();
    CDiagramObject* object = host.HitTestObject(logical, ObjectType::Any);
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

bool CRightClickTracker::OnRButtonUp(CTrackerHost& host, UINT, Point logical) {
    m_release = logical;
    ReleaseCapture();
    // Let go over another window, the click asks for nothing.
    if (!host.ShowsAt(InputState::Get().GetCursorPos()))
        Cancel();
    return false;
}

void CRightClickTracker::Finish() {
    // The view builds the menu of what lies under the release; its own context-menu message is the menu key's.
    if (CTrackerHost* host = GetHost())
        host->ShowContextMenu(m_release, false);
}

}  // namespace ledgrove
