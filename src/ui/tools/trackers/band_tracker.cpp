// The band follows the pointer, slides while the right button is held too, and selects what it encloses.
#include "ui/tools/trackers/band_tracker.h"

#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "ui/tools/selector_tool.h"

namespace ledgrove {

// The owner may be null: Finish tests it before use, so a band can run without a selector behind
// it.
CSelectBandTracker::CSelectBandTracker(CSelectorTool* owner)
    : CTracker(TrackerOption::AutoScroll, ClickMode::Immediate), m_owner(owner) {}

bool CSelectBandTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    m_band = Rect{logical.x, logical.y, logical.x, logical.y};
    return true;
}

// StopTracking runs while m_band still holds the old rectangle and DrawFeedback once it holds the
// new one. GetTrackRect hands out m_band, so changing it earlier would lose the old outline.
bool CSelectBandTracker::OnTrack(CTrackerHost&, UINT keyFlags, Point logical) {
    StopTracking();
    const Point far{m_band.right, m_band.bottom};
    if (keyFlags & MK_RBUTTON) {
        // The whole band slides with the pointer.
        m_band.left += logical.x - far.x;
        // Moving the first corner by the same step as the far one keeps the size: a band from
        // (10,10) to (50,40) with the pointer at (60,45) becomes (20,15) to (60,45), still 40 by
        // 30.
        m_band.top += logical.y - far.y;
    }
    m_band.right = logical.x;
    m_band.bottom = logical.y;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CSelectBandTracker::Finish() {
    const Rect area = m_band.Normalized();
    // A plain click or a straight drag leaves a band without area. It still goes on to the
    // selection below, so a click on empty space clears what was selected.
    if ((area.Width() == 0 || area.Height() == 0) && m_owner)
        m_owner->RequestModeRestore();
    CChart* chart = GetChart();
    if (!chart)
        return;
    chart->UpdateAllViews(ViewHint::BeforeChange);
    CChartSelection& selection = chart->GetSelection();
    selection.DeselectAll();
    CObjectIterator objects = CObjectIterator::ForView(*chart);
    for (CDiagramObject* object = objects.First(); object; object = objects.Next()) {
        const Rect bounds = object->GetBounds();
        // The edges count as inside: with an area from 0 to 100, an object from 0 to 100 is taken
        // and one from 0 to 101 is not.
        if (bounds.left >= area.left && bounds.right <= area.right && bounds.top >= area.top &&
            bounds.bottom <= area.bottom)
            selection.Add(*object);
    }
    chart->UpdateAllViews(ViewHint::AfterChange);
}

}  // namespace ledgrove
