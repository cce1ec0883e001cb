// What each routing style does with a dragged point, and where an inserted point goes.
#include "ui/tools/trackers/line_point_trackers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/lines/line.h"
#include "core/lines/routing/line_set.h"
#include "core/lines/routing/route_connector.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/framework/input_state.h"
#include "resources/lines_ids.h"
#include "ui/tools/tool.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

// Null for an empty reference as well as for an object that is not a line, so callers need one
// test before they touch the line.
CLine* LineOf(const CObjectRef& ref) {
    return ref ? ref->AsLine() : nullptr;
}

/// The zigzag that new Lightning Bolts start with is saved with the chart, so the reshape that sets it is an edit that
/// Undo takes back with the line.
class CZigzagStepUndo final : public CExchangeUndo {
public:
    // The constructor takes its copy of the step at once, so the record has to be made before the
    // setting is changed; made later, it would save the new value.
    explicit CZigzagStepUndo(CChart& chart) : m_chart{chart}, m_saved{chart.GetSettings().zigzagStep} {}

private:
    // Swapping leaves the replaced value in m_saved, so the same call serves both directions: a
    // second exchange puts back what the first one took away.
    void Exchange() override { m_saved = std::exchange(m_chart.GetSettings().zigzagStep, m_saved); }

    // Held by reference, so the record must not outlive the chart.
    CChart& m_chart;
    Size m_saved;
};

// The index of the first point after the gap between the two stubs. Zero stands for a line without
// a gap, which is why the callers test for a break above zero.
int BreakOf(const CLine& line) {
    return line.IsOffPageMarked() ? line.GetOffPageBreak().value_or(0) : 0;
}

void DrawPoints(HDC dc, const CDrawInfo& info, std::span<const Point> logical, bool bezier) {
    std::vector<Point> device(logical.begin(), logical.end());
    // PolyBezier takes one point plus three for each span, so leftover points at the end are
    // dropped: 9 points become 9 - 8 % 3 = 7, which is two spans.
    if (bezier)
        device.resize(device.size() - (device.size() - 1) % 3);
    if (device.size() < 2)
        return;
    info.MapPoints(device);
    // The cast relies on Point having the same layout as POINT; a change to either member of Point
    // would break the drawing.
    const auto* points = reinterpret_cast<const POINT*>(device.data());
    if (bezier)
        ::PolyBezier(dc, points, static_cast<DWORD>(device.size()));
    else
        ::Polyline(dc, points, static_cast<int>(device.size()));
}

/// The control point on the other side of the Bezier anchor from point `index`, or none for an anchor.
std::optional<int> PartnerOf(int index, int count) {
    // Anchors sit at multiples of three, each with a control point just before and just after it.
    // Index 4 gives 3 * (5 / 3) = 3, so its partner is 2; index 2 gives the same anchor and
    // partner 4.
    const int anchor = 3 * ((index + 1) / 3);
    if (index == anchor)
        return std::nullopt;
    // The first and the last control point have an end of the line on one side only, so their
    // partner is that end itself.
    if (index == 1)
        return 0;
    if (index == count - 2)
        return count - 1;
    return index == anchor - 1 ? anchor + 1 : anchor - 1;
}

}  // namespace

// Dragging a point.

CLinePointTracker::CLinePointTracker(CLine& line, int handle)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::DistanceOnly),
      m_working(line.GetPoints()),
      m_scratch(m_working),
      m_start(m_working),
      m_style(line.GetRoutingStyle()),
      m_index(handle - 1),
      m_line(&line),
      m_break(BreakOf(line)) {
    // Past the off-page handles of a marked line the handles count one point fewer.
    if (m_break > 0 && m_break - 1 != 1 && handle >= m_break - 1)
        m_index = handle;
}

// Keeps the distance between the press and the point, so that the point does not jump to the
// cursor. A press at (103, 50) on a point at (100, 50) stores (3, 0), which OnTrack subtracts from
// each later position.
bool CLinePointTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    if (m_index >= 0 && m_index < std::ssize(m_working))
        m_grab = logical - m_working[static_cast<std::size_t>(m_index)];
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

bool CLinePointTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    if (m_index < 0 || m_index >= std::ssize(m_working))
        return true;
    Point point = logical - m_grab;
    m_scratch = m_working;
    // MoveHandle writes to the scratch list and may snap the point, so both are compared
    // afterwards. Mouse moves that end on the same grid position then cause no redraw.
    MoveHandle(point);
    if (point == m_working[static_cast<std::size_t>(m_index)] && m_scratch == m_working)
        return true;
    // Called while m_working still holds the points drawn last; the new points replace them only
    // after it.
    StopTracking();
    m_working = m_scratch;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CLinePointTracker::MoveHandle(Point& point) {
    const CChart* chart = GetChart();
    // A bolt is left out here because BoltOffsetsFromPoint snaps the offsets instead of the point.
    if (m_style != RoutingStyle::LightningBolt && chart)
        point = SnapToGrid(chart->GetGrid(), point);
    switch (m_style) {
    case RoutingStyle::Direct:
    case RoutingStyle::Free:
        m_scratch[static_cast<std::size_t>(m_index)] = point;
        return;
    case RoutingStyle::RightAngle:
    case RoutingStyle::RightAngleEdited:
    case RoutingStyle::OrgChart:
    case RoutingStyle::OrgChartEdited:
        MoveSegment(point);
        return;
    case RoutingStyle::Curved:
    case RoutingStyle::CurvedEdited:
        MoveBezierPoint(point);
        return;
    case RoutingStyle::LightningBolt: {
        const BoltOffsets offsets = BoltOffsetsFromPoint(point);
        // The bolt is built anew from the two ends and the offsets, not by moving one of its
        // points.
        m_scratch = MakeLightningBolt(m_start.front(), m_start.back(), offsets);
        return;
    }
    default:
        return;
    }
}

// Moves both points of the segment that begins at m_index, across its own direction only, so the
// neighbouring segments stretch and stay at right angles. For (0,0), (50,0), (50,80), (100,80)
// with index 1, a drag to (70,30) gives (70,0) and (70,80). Fewer than four points are left alone.
void CLinePointTracker::MoveSegment(Point point) {
    const int count = static_cast<int>(m_start.size());
    if (count < 4 || m_index + 1 >= count)
        return;
    // Directions alternate along a run of segments, so one known segment tells the rest. Beyond
    // the gap the count starts from the first segment after it, since the gap need not continue
    // the alternation.
    const int reference = m_break > 2 && m_index > m_break ? m_break : 0;
    const bool referenceVertical =
        m_start[static_cast<std::size_t>(reference)].x == m_start[static_cast<std::size_t>(reference) + 1].x;
    const bool evenApart = (m_index - reference) % 2 == 0;
    // Parity decides the direction because a segment of zero length has equal x and equal y and
    // could not tell its own.
    const bool vertical = evenApart == referenceVertical;
    for (const int at : {m_index, m_index + 1}) {
        Point& moved = m_scratch[static_cast<std::size_t>(at)];
        const Point& started = m_start[static_cast<std::size_t>(at)];
        moved = vertical ? Point{point.x, started.y} : Point{started.x, point.y};
    }
}

void CLinePointTracker::MoveBezierPoint(Point point) {
    const int count = static_cast<int>(m_start.size());
    const int i = m_index;
    const int q = (i + 1) / 3;
    auto at = [&](CPtsArray& list, int index) -> Point& { return list[static_cast<std::size_t>(index)]; };
    // The two ends and the control points next to them fail this test and move alone, at the
    // bottom of the method.
    if (i >= 2 && i < count - 2) {
        if (i == 3 * q) {
            // Dragging an anchor carries both its control points by the same offset, which keeps
            // the shape of the bend. The offset is taken from m_start, so successive mouse moves
            // do not add up.
            const Point offset = point - at(m_start, i);
            for (const int moved : {i - 1, i, i + 1})
                at(m_scratch, moved) = at(m_start, moved) + offset;
            return;
        }
        const int partner = i == 3 * q - 1 ? 3 * q + 1 : 3 * q - 1;
        const Point anchor = at(m_start, 3 * q);
        at(m_scratch, i) = point;
        // The opposite control point turns to stay in line through the anchor but keeps the length
        // it had at the start. With the anchor at (100,100), a partner 30 away and a drag to
        // (140,100), the angle is 0 and the partner goes to (70,100).
        const int radius = CPosition2D::CalcDistance(anchor, at(m_start, partner));
        const int angle =
            CPosition2D::RadiansToTenthsOfDegrees(std::atan2(double(point.y - anchor.y), double(point.x - anchor.x)));
        at(m_scratch, partner) = anchor - Point{CPosition2D::RCos(radius, angle), CPosition2D::RSin(radius, angle)};
        return;
    }
    at(m_scratch, i) = point;
}

// Turns the vector from the point to the middle of the line into parts along and across the line.
// A point exactly on the middle gives zero for both.
BoltOffsets CLinePointTracker::BoltOffsetsFromPoint(Point point) const {
    const Point s = m_start.front();
    const Point e = m_start.back();
    const int angle = CPosition2D::CalcAngle(e, s);
    const Point middle = Point{(s.x + e.x) / 2, (s.y + e.y) / 2} - point;
    const int along = CPosition2D::RSin(middle.y, angle) + CPosition2D::RCos(middle.x, angle);
    const int across = CPosition2D::RSin(middle.x, angle) - CPosition2D::RCos(middle.y, angle);
    const CChart* chart = GetChart();
    // Doubled before snapping and halved after it, so the offsets settle on half grid steps: on a
    // grid of 10, an offset of 7 becomes 14, snaps to 10 and ends as 5.
    const Point doubled{2 * along, 2 * across};
    const Point snapped = chart ? SnapToGrid(chart->GetGrid(), doubled) : doubled;
    return {snapped.x / 2, snapped.y / 2};
}

void CLinePointTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    const int count = static_cast<int>(m_working.size());
    if (!dc || count < 2)
        return;
    const std::span<const Point> all{m_working};
    switch (m_style) {
    case RoutingStyle::Direct:
    case RoutingStyle::Free: {
        // Only the segments that meet at the dragged point can change, so only they are drawn; an
        // end point has just one.
        const int first = std::max(0, m_index - 1);
        const int last = std::min(count - 1, m_index + 1);
        DrawPoints(dc, info, all.subspan(first, last - first + 1), false);
        return;
    }
    case RoutingStyle::Curved:
    case RoutingStyle::CurvedEdited:
        DrawPoints(dc, info, all, true);
        // A dragged control point also shows its handle, a straight line to its partner. An anchor
        // has no partner and gets none.
        if (const auto partner = m_index >= 0 && m_index < count ? PartnerOf(m_index, count) : std::nullopt) {
            const std::array handle{m_working[static_cast<std::size_t>(m_index)],
                                    m_working[static_cast<std::size_t>(*partner)]};
            DrawPoints(dc, info, handle, false);
        }
        return;
    default:
        // Two separate polylines, so that no stroke crosses the gap between the stubs.
        if (m_break > 0 && m_break < count) {
            DrawPoints(dc, info, all.first(static_cast<std::size_t>(m_break)), false);
            DrawPoints(dc, info, all.subspan(static_cast<std::size_t>(m_break)), false);
        } else {
            DrawPoints(dc, info, all, false);
        }
    }
}

void CLinePointTracker::Finish() {
    StopTracking();
    CLine* line = LineOf(m_line);
    CChart* chart = line ? line->GetChart() : nullptr;
    // A drag that ends where it began returns before the transaction, so it leaves no undo step.
    if (!chart || m_working == m_start)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{*line}, Record::Geometry};
    if (!edit.Begin())
        return;
    CPtsArray points = m_working;
    const bool orthogonal = IsOrthogonal(m_style);
    // The break is an index into the points, so removing points would make it name the wrong one.
    // A line with a gap therefore keeps its collinear points.
    if (orthogonal && m_break == 0)
        DropCollinearPoints(points);
    line->SetPoints(points);
    // A segment that survived the cleaning keeps its index; otherwise the mark goes to the nearest one left.
    line->SetSegmentFixed(std::min(m_index, static_cast<int>(points.size()) - 2));
    line->MarkRouteEdited();
    if (IsOrgChart(m_style))
        CLineSet{*chart, *line}.AlignToLine(*line);
    if (m_style == RoutingStyle::LightningBolt && m_working.size() > 1) {
        // New lightning bolts start with the offsets of the one shaped last.
        const BoltOffsets offsets = BoltOffsetsFromPoint(m_working[1]);
        line->SetStyleParams(offsets);
        // Must come before the assignment below, because the record reads the current setting when
        // it is made. It lies between Begin and End so that it belongs to the same edit as the new
        // points.
        chart->GetUndoManager().Record<CZigzagStepUndo>(*chart);
        chart->GetSettings().zigzagStep = {offsets.along, offsets.across};
    }
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().SelectOnly(*line);
    edit.End();
}

// Inserting a point.

CInsertLinePointTracker::CInsertLinePointTracker(CLine& line)
    : CTracker({}, ClickMode::Immediate),
      m_points(line.GetPoints()),
      m_style(line.GetRoutingStyle()),
      m_line(&line),
      m_break(BreakOf(line)) {}

bool CInsertLinePointTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    SetToolCursor(tool_cursors::kMove);
    m_mark = logical;
    ProjectPoint();
    DrawCross();
    return true;
}

// DrawCross is called once with the old mark to remove the cross and once with the new one to show
// it. Changing m_mark before the first call would leave the old cross on the screen.
bool CInsertLinePointTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    if (logical == m_mark)
        return true;
    DrawCross();
    m_mark = logical;
    ProjectPoint();
    DrawCross();
    return true;
}

void CInsertLinePointTracker::DrawCross() const {
    CTrackerHost* const host = GetHost();
    const CLine* line = LineOf(m_line);
    if (!host || !line)
        return;
    const Point at = host->ToClient(m_mark);
    const HostDC dc(*host);
    const GdiPen pen{RGB(0xFF, 0xFF, 0xFF)};
    const ScopedSelect pens(dc, pen);
    // White in XOR mode inverts the pixels, so drawing the same cross a second time restores them.
    const ScopedRop2 rop(dc, R2_XORPEN);
    ::MoveToEx(dc, at.x - 8, at.y - 8, nullptr);
    ::LineTo(dc, at.x + 8, at.y + 8);
    ::MoveToEx(dc, at.x - 8, at.y + 8, nullptr);
    ::LineTo(dc, at.x + 8, at.y - 8);
}

// Puts the mark on the line and notes the segment it hit. The meaning of m_segment depends on the
// style: from GetNearestPoint it counts from 1, as Finish and SplitSpan expect, while the
// orthogonal branch stores the index of the segment's first point, counted from 0.
void CInsertLinePointTracker::ProjectPoint() {
    const CLine* line = LineOf(m_line);
    if (!line)
        return;
    switch (m_style) {
    case RoutingStyle::Direct:
    case RoutingStyle::Free:
    case RoutingStyle::Curved:
    case RoutingStyle::CurvedEdited:
        if (const auto nearest = line->GetNearestPoint(m_mark)) {
            m_mark = nearest->point;
            m_segment = nearest->segment;
        }
        return;
    case RoutingStyle::RightAngle:
    case RoutingStyle::RightAngleEdited:
    case RoutingStyle::OrgChart:
    case RoutingStyle::OrgChartEdited: {
        std::int64_t best = -1;
        for (int i = 0; i + 1 < std::ssize(m_points); ++i) {
            // The stretch between the stubs is not part of the drawn line, so it cannot take a
            // point.
            if (m_break > 0 && i == m_break - 1)
                continue;
            const Point a = m_points[static_cast<std::size_t>(i)];
            const Point b = m_points[static_cast<std::size_t>(i) + 1];
            const auto outside = [](int value, int from, int to) -> std::int64_t {
                const int low = std::min(from, to);
                const int high = std::max(from, to);
                return value < low ? low - value : value > high ? value - high : 0;
            };
            const bool vertical = a.x == b.x;
            const std::int64_t along = vertical ? outside(m_mark.y, a.y, b.y) : outside(m_mark.x, a.x, b.x);
            const std::int64_t across = vertical ? m_mark.x - a.x : m_mark.y - a.y;
            // Squared distance to the segment, in 64 bits so that the squares fit. For a mark at
            // (60,10), the segment (0,0) to (50,0) scores 100 + 100 = 200 and (50,0) to (50,80)
            // scores 100, so the second wins and the mark becomes (50,10). On a tie the earlier
            // segment stays.
            const std::int64_t distance = along * along + across * across;
            if (best < 0 || distance < best) {
                best = distance;
                m_segment = i;
            }
        }
        if (best < 0)
            return;
        const Point a = m_points[static_cast<std::size_t>(m_segment)];
        const Point b = m_points[static_cast<std::size_t>(m_segment) + 1];
        if (a.x == b.x)
            m_mark = {a.x, std::clamp(m_mark.y, std::min(a.y, b.y), std::max(a.y, b.y))};
        else
            m_mark = {std::clamp(m_mark.x, std::min(a.x, b.x), std::max(a.x, b.x)), a.y};
        return;
    }
    default:
        return;
    }
}

// Splits a segment in two by a jog one unit wide, so the halves are separate segments that can be
// dragged apart. With (0,0), (100,0), (100,80) and a mark at (40,0), the result is (0,0), (40,0),
// (40,1), (100,1), (100,80).
void CInsertLinePointTracker::InsertIntoSegment(CLine& line) {
    const int i = m_segment;
    if (i < 0 || i + 1 >= std::ssize(m_points))
        return;
    CPtsArray& points = m_points;
    const std::size_t a = static_cast<std::size_t>(i);
    const std::size_t b = a + 1;
    const bool vertical = points[a].x == points[b].x;
    auto along = [vertical](Point& point) -> int& { return vertical ? point.y : point.x; };
    auto across = [vertical](Point& point) -> int& { return vertical ? point.x : point.y; };
    Point mark = m_mark;
    {
        const int low = std::min(along(points[a]), along(points[b])) + 1;
        const int high = std::max(along(points[a]), along(points[b])) - 1;
        // Keeps the mark at least one unit from both corners, so neither half has zero length. A
        // segment too short for that leaves the mark as it is.
        along(mark) = low <= high ? std::clamp(along(mark), low, high) : along(mark);
    }
    Point r1 = mark;
    Point r2 = mark;
    // Equal values give 1, not 0, so the jog has a width even when the neighbour lies level.
    const auto toward = [](int from, int to) { return to > from ? 1 : to < from ? -1 : 1; };
    if (b + 1 < points.size()) {
        across(r2) += toward(across(r2), across(points[b + 1]));
        across(points[b]) = across(r2);
    } else if (a > 0) {
        // The last segment shifts its first half instead, because moving its second point would
        // pull the line's end off its place.
        const int step = toward(across(r1), across(points[a - 1]));
        across(r1) += step;
        across(points[a]) += step;
    }
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(b), {r1, r2});
    // Both new points go in directly after point i, so a break beyond it moves up by two.
    if (m_break > i)
        m_break += 2;
    SegmentFlags fixed = line.GetFixedSegments();
    // Two entries go in after segment i so that the flags of later segments stay with them: a mark
    // on segment 2 moves to segment 4 when segment 0 is split.
    if (std::ssize(fixed) > i + 1)
        fixed.insert(fixed.begin() + i + 1, 2, false);
    line.SetPoints(points);
    // Replaces the whole list, so it has to precede the calls that fix the three new pieces.
    line.SetFixedSegments(std::move(fixed));
    line.SetSegmentFixed(i);
    line.SetSegmentFixed(i + 1);
    if (std::ssize(points) > i + 2)
        line.SetSegmentFixed(i + 2);
    if (line.GetRoutingStyle() == RoutingStyle::RightAngle)
        line.SetRoutingStyle(RoutingStyle::RightAngleEdited);
    // The line's own break index must follow the two points added in front of it.
    if (line.IsOffPageMarked() && m_break > 0)
        line.SetOffPageBreak(m_break);
}

void CInsertLinePointTracker::SplitSpan(CLine& line) {
    const int spans = (static_cast<int>(m_points.size()) - 1) / 3;
    if (spans < 1)
        return;
    // m_segment counts the straight pieces of the flattened curve from 1. With 8 pieces to a span,
    // segment 12 becomes 11, which is span 1, part 3, and splits at 3/8 of that span.
    const int flattened = std::max(0, m_segment - 1);
    // Past the last span (the last flattened segment) the split falls at the end of the last span.
    int span = flattened / kSegmentsPerSpan;
    int part = flattened % kSegmentsPerSpan;
    if (span >= spans) {
        span = spans - 1;
        part = kSegmentsPerSpan - 1;
    }
    const auto first = m_points.begin() + 3 * span;
    const std::span<const Point, 4> four{first, first + 4};
    // The array is filled before the erase below because `four` only views m_points. Seven points
    // replace four, the two halves sharing the middle one, so the list keeps one point plus three
    // for each span.
    const std::array<Point, 7> split = SplitBezier(four, double(part) / kSegmentsPerSpan);
    m_points.erase(first, first + 4);
    // The position is worked out again from begin(), as the erase has invalidated `first`.
    m_points.insert(m_points.begin() + 3 * span, split.begin(), split.end());
    line.SetPoints(m_points);
    line.SetRoutingStyle(RoutingStyle::CurvedEdited);
}

void CInsertLinePointTracker::Finish() {
    // Removes the cross, and so must run while m_mark is still the one last drawn.
    DrawCross();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CLine* line = LineOf(m_line);
    CChart* chart = line ? line->GetChart() : nullptr;
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{*line}, Record::Geometry};
    if (!edit.Begin())
        return;
    switch (m_style) {
    case RoutingStyle::Direct:
    case RoutingStyle::Free:
        // The range puts the new vertex between two existing points, never before the first or
        // after the last: segment 1 inserts at index 1.
        if (m_segment >= 1 && m_segment < std::ssize(m_points)) {
            m_points.insert(m_points.begin() + m_segment, m_mark);
            line->SetPoints(m_points);
        }
        break;
    case RoutingStyle::RightAngle:
    case RoutingStyle::RightAngleEdited:
    case RoutingStyle::OrgChart:
    case RoutingStyle::OrgChartEdited:
        InsertIntoSegment(*line);
        break;
    case RoutingStyle::Curved:
    case RoutingStyle::CurvedEdited:
        SplitSpan(*line);
        break;
    default:
        break;
    }
    line->Recalc();
    chart->GetSelection().SelectOnly(*line);
    edit.End();
}

// Depends on the order in which RoutingStyle declares its values. A style added between these two
// would be accepted here, yet Finish would insert nothing until it had a case there.
bool CanInsertLinePoint(const CLine& line) {
    return line.GetRoutingStyle() >= RoutingStyle::Direct && line.GetRoutingStyle() <= RoutingStyle::CurvedEdited;
}

void BeginInsertLinePoint(CLine& line, CTrackerHost& view) {
    view.CaptureMouse();
    // The gesture begins at the cursor's present position, taken from the screen through the view
    // to logical units, so the cross appears before the mouse moves.
    const Point logical = view.ToLogical(view.ScreenToView(InputState::Get().GetCursorPos()));
    auto* tracker = MakeGesture<CInsertLinePointTracker>(line);
    if (!tracker->BeginTrack(view, 0, logical))
        view.EndTracking(tracker);
}

}  // namespace ledgrove
