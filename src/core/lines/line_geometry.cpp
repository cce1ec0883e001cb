// A line's points, and what follows from them: its position, its handles and what it hits.
#include "core/lines/line.h"

#include <algorithm>

namespace ledgrove {
namespace {

// Holds the rules for a line's points and answers questions about the path they make. New points
// go through SetPoints, which clamps them, adapts them to the routing style and then reports the
// change through OnPointsChanged. A curve stores Bezier control points, so crossings and places
// along the line use GetPolyline, which flattens the curve on first need and keeps the result.
// Segments are numbered from 1, points from 0.
constexpr int kHitTolerance = kUnitsPerInch / 8;

// Both numbers are inclusive; a range with first above last adds nothing, which GetSnapPoints
// relies on for short lines.
void AddSegmentMiddles(Path points, int first, int last, std::vector<Point>& handles) {
    for (int number = first; number <= last; ++number) {
        const Segment segment = GetSegment(points, number);
        handles.push_back(MiddleOf(segment.from, segment.to));
    }
}

}  // namespace

void CLine::SetPoints(CPtsArray points) {
    for (Point& point : points)
        point = ClampToWorld(point);
    // Compared after clamping, so points that differ only beyond the edge of the world cause no
    // change notice.
    if (points == m_route.points)
        return;
    // With fewer than three points there is no bend left to keep, so the style falls back to
    // RightAngle, which also drops the fixed segments.
    if (points.size() < 3 && m_route.style == RoutingStyle::RightAngleEdited)
        ClearRouteEdited();
    // An org chart route needs four points. From (0,0) and (100,40) it becomes (0,0), (50,20),
    // (50,20), (100,40), with an inner segment of no length.
    if (points.size() == 2 && IsOrgChart(m_route.style))
        points.insert(points.begin() + 1, 2, MiddleOf(points[0], points[1]));
    m_route.points = std::move(points);
    OnPointsChanged();
}

const CPtsArray& CLine::GetPolyline() const {
    if (!IsCurved(m_route.style))
        return m_route.points;
    if (m_displayPoints.empty())
        m_displayPoints = BezierToPolyline(m_route.points);
    return m_displayPoints;
}

// An end segment runs towards the end asked for, so its far point is the end itself, for the
// source as well.
Point CLine::GetEndPoint(LineEnd end) const {
    return GetEndSegment(m_route.points, end).to;
}

Point CLine::GetPointByCode(int code) const {
    if (code == kSecondLastPointCode)
        return GetEndSegment(m_route.points, LineEnd::Destination).from;
    // A code outside the list falls back to the last point, so a stale index still gives a point
    // of the line.
    if (code == kLastPointCode || code < 0 || code >= std::ssize(m_route.points))
        return GetLastPoint();
    return m_route.points[code];
}

Point CLine::GetPointAtPosition(int position) const {
    return PointAtPlace(GetPolyline(), SegmentFromPosition(GetPolyline(), position));
}

// Later crossings overwrite earlier ones: a line that enters the rectangle in segments 2 and 5
// reports 5.
std::optional<LineRectCrossing> CLine::IntersectsRect(const Rect& rect) const {
    std::optional<LineRectCrossing> result;
    for (int number = 1; number <= CountSegments(GetPolyline()); ++number) {
        const Segment segment = GetSegmentEnds(number);
        const Rect box = segment.GetBox();
        const bool isHidden = number != 1 && number == GetOffPageBreak();
        // The strict test would drop a flat segment lying on the top or left edge of the
        // rectangle. Widened by one, a segment from (0,5) to (10,5) is tested as 0, 5, 11, 6.
        if (isHidden || !OverlapsStrictly({box.left, box.top, box.right + 1, box.bottom + 1}, rect))
            continue;
        const auto [entry, exit] = SegmentCrossesRect(segment, rect);
        if ((entry || exit) && !result)
            result.emplace();
        if (entry) {
            result->entrySegment = number;
            result->entrySide = entry->side;
        }
        if (exit) {
            result->exitSegment = number;
            result->exitSide = exit->side;
        }
    }
    return result;
}

CPosition2D CLine::GetPosition() const {
    return CPosition2D{GetBoundingBox(m_route.points)};
}

void CLine::SetPosition(const CPosition2D& position, PositionChange change) {
    // A line that cannot be rotated takes just the rectangle of the new position.
    const CPosition2D frame = HasCapability(Capability::Rotatable) ? position : CPosition2D{position.GetRect()};
    CPtsArray points = m_route.points;
    frame.MapPoints(GetBoundingBox(points), points);
    SetPoints(std::move(points));
    NotifyPositionChanged(change);
}

HitResult CLine::HitTest(Point point) const {
    HitResult hit;
    if (GetDrawBounds().Inflated(kHitTolerance).Contains(point)) {
        const std::optional<NearestPoint> nearest = GetNearestPoint(point);
        if (nearest && nearest->distanceSquared < kHitTolerance * kHitTolerance) {
            hit.AddBody();
            // This is the squared distance: 3 units away is reported as 9. The cast loses nothing,
            // as the value is below the squared tolerance.
            hit.distance = static_cast<int>(nearest->distanceSquared);
        }
    }
    if (GetIndicatorRect().Contains(point))
        hit.AddIndicator();
    return hit;
}

std::vector<Point> CLine::GetSnapPoints() const {
    const CPtsArray& points = m_route.points;
    if (m_route.style == RoutingStyle::LightningBolt && points.size() == 4)
        return {points[0], points[1], points[3]};
    const std::optional<int> hidden = GetOffPageBreak();
    if (!hidden && !IsOrthogonal(m_route.style))
        return points;
    if (IsEmpty())
        return {};

    // The first and the last segment get no middle handle, since the line's end points stand for
    // them. Five points make four segments, so segments 2 and 3 get one.
    const int lastInner = CountSegments(points) - 1;
    std::vector<Point> handles{points.front()};
    if (hidden) {
        const Segment gap = GetSegment(points, *hidden);
        // The segments next to the gap are left out, as the gap's own ends serve as handles there.
        // With segment 4 of 7 hidden, the middles are those of 2 and 6.
        AddSegmentMiddles(points, 2, *hidden - 2, handles);
        handles.insert(handles.end(), {gap.from, gap.to});
        AddSegmentMiddles(points, *hidden + 2, lastInner, handles);
    } else {
        AddSegmentMiddles(points, 2, lastInner, handles);
    }
    handles.push_back(points.back());
    return handles;
}

HandleType CLine::GetHandleType(int index) const {
    // In a curve the points at multiples of kPointsPerSpan lie on the path; those between them are
    // control points.
    return IsCurved(m_route.style) && index % kPointsPerSpan != 0 ? HandleType::BezierControl : HandleType::Vertex;
}

}  // namespace ledgrove
