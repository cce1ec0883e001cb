// The lane under the pointer becomes the target once the pointer has passed its centre; the release reorders the lanes
// as one step.
#include "ui/tools/trackers/department_move_tracker.h"

#include <array>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/undo/transactions.h"
#include "resources/lanes_ids.h"

namespace ledgrove {
namespace {

// The feedback is drawn through GetDrawInfo's device context, and this pen is six units thick so
// that the line stands out from the lane borders it lies on.
constexpr COLORREF kInsertionColour = RGB(0, 0, 0xFF);
constexpr int kInsertionWidth = 6;

}  // namespace

// The lane point starts at the centre of the dragged department's own strip. Until OnTrack moves
// it, the lookup made there finds that department, which Finish treats as nothing to reorder.
CDepartmentMoveTracker::CDepartmentMoveTracker(CDepartment& department)
    : CTracker({}, ClickMode::Immediate),
      m_department(&department),
      m_lanePoint(department.GetStrip().Center()),
      m_insertionPen(kInsertionColour, kInsertionWidth) {
    SetOptions(TrackerOption::EscapeCancels);
    SetClickMode(ClickMode::DistanceAndTime);
}

// The reference holds a general diagram object. The cast down is sound because the constructor
// stores nothing but a CDepartment in it.
CDepartments& CDepartmentMoveTracker::GetLanes() const {
    return *static_cast<CDepartment*>(m_department.Get())->GetOwner();
}

int CDepartmentMoveTracker::LaneAxis(Point point) const {
    return GetLanes().Across(point);
}

CDepartment* CDepartmentMoveTracker::DepartmentAt(Point point) const {
    return GetLanes().DepartmentAt(point, static_cast<CDepartment&>(*m_department).GetKind());
}

// The row holds the departments of the dragged one's kind, so lanes and departments of the second
// kind never become each other's ends. An empty row gives null, which callers have to test.
CDepartment* CDepartmentMoveTracker::GetEnd(bool first) const {
    const std::vector<CDepartment*>& row =
        GetLanes().GetDepartmentsOfKind(static_cast<CDepartment&>(*m_department).GetKind());
    if (row.empty())
        return nullptr;
    return first ? row.front() : row.back();
}

// Nothing but the second kind's own strips lie before the lanes, so a pointer that has left that row for the lanes is
// past its last department; beyond the lanes the pointer is off the chart, and a lane keeps its target.
CDepartment* CDepartmentMoveTracker::CandidateAt(Point point) const {
    // A direct hit wins. Off the row, a lane gets null, and OnTrack then leaves the previous
    // target in place; a department of the second kind is instead held to the first or last of its
    // row.
    if (CDepartment* const department = DepartmentAt(point))
        return department;
    if (static_cast<CDepartment&>(*m_department).GetKind() == DepartmentKind::Lane)
        return nullptr;
    return IsBeforeFirst(point) ? GetEnd(true) : GetEnd(false);
}

// The comparison is inclusive and looks at the lane axis alone. If the first strip begins at 100,
// a point at 100 counts as before it and one at 101 does not. An empty row answers false.
bool CDepartmentMoveTracker::IsBeforeFirst(Point point) const {
    const CDepartment* const first = GetEnd(true);
    return first && LaneAxis(point) <= LaneAxis(first->GetStrip().TopLeft());
}

CDepartment* CDepartmentMoveTracker::GetTarget() const {
    return DepartmentAt(m_lanePoint);
}

bool CDepartmentMoveTracker::OnLButtonDown(CTrackerHost&, UINT, Point) {
    m_lanePoint = static_cast<CDepartment&>(*m_department).GetStrip().Center();
    return true;
}

bool CDepartmentMoveTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    // The target is kept as a point and looked up afresh on each track, so no pointer to a lane is
    // held between mouse moves.
    CDepartment* const previous = DepartmentAt(m_lanePoint);
    CDepartment* lane = previous;
    if (CDepartment* const candidate = CandidateAt(logical); candidate && candidate != previous) {
        // The candidate takes over only once the pointer has passed its centre in the direction of travel.
        const int centre = LaneAxis(candidate->GetStrip().Center());
        // With strips at 0-100, 100-200 and 200-300, a drag from the first to the second takes
        // over at 150 or beyond, and one from the third to the second at 150 or less. Testing the
        // centre by direction keeps the target from flickering at a shared border.
        const bool towardsFirst =
            previous && LaneAxis(previous->GetStrip().TopLeft()) > LaneAxis(candidate->GetStrip().TopLeft());
        if (towardsFirst ? LaneAxis(logical) <= centre : LaneAxis(logical) >= centre)
            lane = candidate;
    }
    // An unchanged lane needs no redrawing once feedback is up. The first track goes on even with
    // the lane unchanged, because nothing has been drawn yet.
    if (lane == previous && HasState(TrackerState::Tracked))
        return true;
    // This comes before the lane point changes. DrawFeedback takes its position from that field,
    // so feedback already on screen can be matched only while the field holds the old value.
    StopTracking();
    if (lane)
        m_lanePoint = lane->GetStrip().Center();
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CDepartmentMoveTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    const CDepartments& lanes = GetLanes();
    // When no department lies at the lane point, the nearer end of the row stands in for it, so
    // the line still has a strip to lie on.
    CDepartment* lane = DepartmentAt(m_lanePoint);
    if (!lane)
        lane = GetEnd(IsBeforeFirst(m_lanePoint));
    if (!dc || !lane)
        return;
    const ScopedSelect pen{dc, m_insertionPen};
    const Rect strip = info.LPtoDP(lane->GetStrip());
    // Over its own place the department is outlined instead of marked with an insertion line,
    // which tells the user that a release changes nothing. Polyline does not close a figure, hence
    // the fifth point equal to the first.
    if (lane == m_department.Get()) {
        const std::array<POINT, 5> outline{POINT{strip.left, strip.top}, POINT{strip.right, strip.top},
                                           POINT{strip.right, strip.bottom}, POINT{strip.left, strip.bottom},
                                           POINT{strip.left, strip.top}};
        ::Polyline(dc, outline.data(), static_cast<int>(outline.size()));
        return;
    }
    // One line across the lanes, on the edge where the department will be put.
    const bool before = GoesBack();
    // Horizontal lanes follow each other downwards, so the insertion edge is a top or bottom one;
    // otherwise it is a left or right one. The choice of edge uses the same GoesBack test as
    // Finish, which keeps the line and the result in agreement.
    if (lanes.IsHorizontal()) {
        const int y = before ? strip.top : strip.bottom;
        ::MoveToEx(dc, strip.left, y, nullptr);
        ::LineTo(dc, strip.right, y);
    } else {
        const int x = before ? strip.left : strip.right;
        ::MoveToEx(dc, x, strip.top, nullptr);
        ::LineTo(dc, x, strip.bottom);
    }
}

void CDepartmentMoveTracker::Finish() {
    // A press that never became a drag must not reorder anything.
    if (!IsDragging())
        return;
    auto& department = static_cast<CDepartment&>(*m_department);
    CChart* const chart = department.GetChart();
    CDepartments& lanes = GetLanes();
    CDepartment* const target = GetTarget();
    if (!chart || target == &department)
        return;
    // Both objects are asked before the transaction opens, so a refusal leaves no undo step
    // behind. A refusing target ends the matter without the department being asked.
    if ((target && !QueryObjectEvent(*target, ObjectEvent::OnMove)) ||
        !QueryObjectEvent(department, ObjectEvent::OnMove))
        return;
    CObjectSet objects;
    if (target)
        objects.Append(*target);
    objects.Append(department);
    CObjectTransaction edit{*chart, IDS_UNDO_MOVE_DEPARTMENT, objects, Record::Geometry};
    if (!edit.Begin())
        return;
    // A drag from 250 to a lane centred at 150 goes back and lands before the target; one from 50
    // to 150 lands after it. With no target, the side of the row on which the lane point lies
    // decides.
    const bool before = GoesBack();
    if (target && before)
        lanes.MoveBefore(department, target);
    else if (target)
        lanes.MoveAfter(department, *target);
    else if (IsBeforeFirst(m_lanePoint))
        lanes.MoveBefore(department, GetEnd(true));
    else
        lanes.MoveBefore(department, nullptr);
    // The members join the step after the move but before End, so that it covers them as well as
    // the two departments. AddUnique passes over those already in the set.
    CObjectSet members;
    department.GetMembers(members);
    for (CDiagramObject& member : members)
        edit.GetObjects().AddUnique(member);
    edit.End();
    // The finished events wait until the step is closed, so that handlers see the completed order.
    // They go out in the same order as the queries.
    if (target)
        FireObjectEvent(*target, ObjectEvent::OnMoveFinished);
    FireObjectEvent(department, ObjectEvent::OnMoveFinished);
}

}  // namespace ledgrove
