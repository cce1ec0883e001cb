// The tail of a bone follows the pointer, snapped to a sibling's slant, the grid or a fifteen-degree step.
#include "ui/tools/trackers/bone_tail_tracker.h"

#include "core/editing/tracking/snap_context.h"
#include "core/editing/tracking/snap_geometry.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line_queries.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/object_update.h"
#include "core/model/undo/transactions.h"
#include "resources/lines_ids.h"

namespace ledgrove {
namespace {

/// Nearer than this to a sibling's slant, the tail takes it.
constexpr std::int64_t kSlantReach = kUnitsPerInch / 8;
constexpr COLORREF kBoxColour = RGB(0, 0, 0xFF);

/// 1 for a first segment that runs straight across or down, 0 for a slanted one.
int SlantClass(const CLine& line) {
    // A line with fewer than two points counts as slanted. For example, (0,0) to (0,50) gives 1
    // and (0,0) to (30,50) gives 0.
    const CPtsArray& points = line.GetPoints();
    if (points.size() < 2)
        return 0;
    return points[0].x == points[1].x || points[0].y == points[1].y ? 1 : 0;
}

/// One axis of the map that takes the old segment onto the new; an axis without extent on either stays.
int MapAxis(int value, int oldTail, int oldHead, int newTail, int newHead) {
    // An old extent of zero would divide by zero, and a new extent of zero would press all values
    // onto the new tail.
    if (oldHead == oldTail || newHead == newTail)
        return value;
    // MulDiv keeps the product in 64 bits and rounds. With the old segment from 0 to 100 and the
    // new one from 20 to 100, the value 50 becomes 50 * 80 / 100 + 20 = 60.
    return ::MulDiv(value - oldTail, newHead - newTail, oldHead - oldTail) + newTail;
}

}  // namespace

CBoneTailTracker::CBoneTailTracker(CLine& line) : CTracker({}, ClickMode::Immediate), m_line(&line) {
    SetOptions({TrackerOption::EscapeCancels, TrackerOption::AutoScroll});
    if (const CConnection* host = line.GetHostConnection())
        m_parent = &host->GetHost();
    const CPtsArray& points = line.GetPoints();
    // A line without points puts both ends at the default point, and a line with one point puts
    // both there. Finish leaves such lines unchanged.
    m_tail = points.empty() ? Point{} : points[0];
    m_head = points.size() > 1 ? points[1] : m_tail;
}

// The first rule that applies wins: a sibling's slant returns at once, so neither the grid nor the
// angle step can pull the tail off it again. Control does not turn the sibling rule off.
Point CBoneTailTracker::SnapTail(Point point, UINT keyFlags) const {
    if (CDiagramObject* parent = m_parent.Get()) {
        CObjectSet siblings;
        CollectBranchLines(*parent, siblings, BranchFilter::Unselected);
        // When the parent line has no unselected branches to align with, those of the object at
        // the parent's destination end serve instead.
        if (siblings.IsEmpty() && parent->AsLine()) {
            if (CDiagramObject* grandparent = parent->AsLine()->GetConnectedObject(LineEnd::Destination))
                CollectBranchLines(*grandparent, siblings, BranchFilter::Unselected);
        }
        // Left in the set, the bone could snap to its own old slant.
        siblings.Remove(*m_line);
        // Both sides are squares, which saves a root, and the reach is 64 bits wide so that its
        // square does not overflow. A distance of exactly the reach no longer snaps.
        if (const auto snap = SnapToLineVector(m_head, point, siblings);
            snap && snap->distanceSquared < kSlantReach * kSlantReach)
            return point + snap->offset;
    }
    const CChart* chart = m_line->GetChart();
    Point snapped = chart ? SnapToGrid(chart->GetGrid(), point) : point;
    // The angle step works on the point already snapped to the grid, so it has the last word. It
    // is skipped while Control is down, and before the first feedback has put the tracker in the
    // Tracked state.
    if (!(keyFlags & MK_CONTROL) && HasState(TrackerState::Tracked))
        snapped = AngleSnap(m_head, snapped);
    return snapped;
}

bool CBoneTailTracker::OnTrack(CTrackerHost&, UINT keyFlags, Point logical) {
    const Point tail = SnapTail(logical, keyFlags);
    // Snapping maps many pointer positions to one tail, and redrawing for those would flicker. The
    // first call gets past this test even if the tail has not moved, so that the feedback appears.
    if (HasState(TrackerState::Tracked) && tail == m_tail)
        return true;
    // This has to come before m_tail changes, because DrawFeedback works from m_tail and the old
    // drawing belongs to the old value.
    StopTracking();
    m_tail = tail;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CBoneTailTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc)
        return;
    // The mapping works on a local copy, so m_tail and m_head stay in logical units for Finish.
    Point points[] = {m_tail, m_head};
    info.MapPoints(points);
    const POINT segment[] = {ToWin32(points[0]), ToWin32(points[1])};
    ::Polyline(dc, segment, 2);
    // The segment above is drawn with the pen already in the context; the dotted one is for the
    // box alone. The pen is declared before its selection and so outlives it.
    const GdiPen dotted{kBoxColour, 1, PS_DOT};
    const ScopedSelect pen{dc, dotted};
    const Rect box = Rect::FromCorners(points[0], points[1]);
    ::MoveToEx(dc, box.left, box.top, nullptr);
    ::LineTo(dc, box.right, box.top);
    ::LineTo(dc, box.right, box.bottom);
    ::LineTo(dc, box.left, box.bottom);
    ::LineTo(dc, box.left, box.top);
}

// Maps the first two points and leaves later ones where they are. The line must have at least two
// points, which Finish checks when it gathers the followers.
void CBoneTailTracker::FollowInProportion(CLine& other, Point oldTail, Point oldHead) const {
    CPtsArray points = other.GetPoints();
    for (std::size_t index = 0; index < 2; ++index) {
        points[index] = {MapAxis(points[index].x, oldTail.x, oldHead.x, m_tail.x, m_head.x),
                         MapAxis(points[index].y, oldTail.y, oldHead.y, m_tail.y, m_head.y)};
    }
    UpdateObject(other, [&] { other.SetPoints(std::move(points)); });
}

void CBoneTailTracker::Finish() {
    CChart* chart = m_line->GetChart();
    if (!chart || m_line->GetPoints().size() < 2)
        return;
    // Both ends are copied before any line changes, since the followers are mapped from the old
    // segment to the new one.
    const Point oldTail = m_line->GetPoints()[0];
    const Point oldHead = m_line->GetPoints()[1];
    CObjectSet changed;
    changed.Append(*m_line);
    // Other bones follow only if this one hangs on something. They must be in the set before the
    // transaction is built on it.
    if (m_parent) {
        const int slant = SlantClass(*m_line);
        for (CDiagramObject& object : chart->GetSelection().GetObjects()) {
            const CLine* const other = AsBone(&object);
            if (other && other != m_line.Get() && other->GetPoints().size() >= 2 && SlantClass(*other) == slant)
                changed.Append(object);
        }
    }
    CObjectTransaction edit{*chart, IDS_UNDO_RESHAPE_CONNECTOR, changed, Record::Geometry};
    if (!edit.Begin())
        return;
    // The connected objects are read before the reshape, so the events at the end name those that
    // the bone had when the edit began.
    CDiagramObject* const source = m_line->GetConnectedObject(LineEnd::Source);
    CDiagramObject* const destination = m_line->GetConnectedObject(LineEnd::Destination);
    for (CDiagramObject& object : changed) {
        if (&object != m_line.Get())
            FollowInProportion(*object.AsLine(), oldTail, oldHead);
    }
    // The dragged bone takes the tail and head exactly, without the rounding that the proportional
    // map brings to the followers.
    UpdateObject(*m_line, [&] { m_line->SetPoints({m_tail, m_head}); });
    edit.End();
    FireLineEndChangeEvents(source, destination, *m_line);
}

}  // namespace ledgrove
