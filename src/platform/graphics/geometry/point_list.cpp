// Measuring, cleaning and converting point lists.
#include "platform/graphics/geometry/point_list.h"

#include <algorithm>

#include "platform/base/io/archive.h"
#include "platform/graphics/geometry/outline.h"

namespace ledgrove {
namespace {

bool LiesBetween(Point before, Point point, Point after) {
    const Point in = point - before;
    const Point out = after - point;
    // Parallel steps with a positive dot product go the same way: (0, 0), (4, 2), (10, 5) compares
    // 12 with 12. A line that doubles back is parallel too, but its turning point is not between.
    // The products need 64 bits.
    return std::int64_t{in.x} * out.y == std::int64_t{in.y} * out.x && Dot(ToPointF(in), ToPointF(out)) > 0;
}

Cubic ToCubic(std::span<const Point> span) {
    return {ToPointF(span[0]), ToPointF(span[1]), ToPointF(span[2]), ToPointF(span[3])};
}

}  // namespace

Rect GetBoundingBox(std::span<const Point> points) {
    Rect box = points.empty() ? Rect{} : Rect::FromSize(points.front(), {});
    for (const Point point : points)
        box = box.Hull(Rect::FromSize(point, {}));
    return box;
}

std::int32_t GetSegmentLength(std::span<const Point> points, std::size_t index) {
    // The empty list is tested first, as its size less one would wrap around to a huge number.
    if (points.empty() || index >= points.size() - 1)
        return 0;
    return RoundToCoordinate(Length(ToPointF(points[index + 1]) - ToPointF(points[index])));
}

std::int32_t GetEntireLength(std::span<const Point> points) {
    // Summed in 64 bits and limited only at the end. Each segment is rounded by itself, so the
    // total matches the sum of the single lengths.
    std::int64_t length = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        length += GetSegmentLength(points, i);
    return Saturate(length);
}

void DropRepeatedPoints(CPtsArray& points) {
    // Only neighbours are compared; a point that returns later in the list stays, as does a last
    // point equal to the first.
    points.erase(std::unique(points.begin(), points.end()), points.end());
}

void DropCollinearPoints(CPtsArray& points) {
    // Repeats must go first: a step without length has a dot product of 0, so LiesBetween would
    // keep the point.
    DropRepeatedPoints(points);
    std::size_t kept = 0;
    // Compacts in place. `kept` does not run ahead of the point being read, so no unread point is
    // overwritten. For (0, 0), (5, 0), (9, 0), the last point replaces the middle one.
    for (const Point point : points) {
        if (kept >= 2 && LiesBetween(points[kept - 2], points[kept - 1], point))
            --kept;
        points[kept++] = point;
    }
    points.resize(kept);
}

CPtsArray BezierToPolyline(std::span<const Point> bezier) {
    if (bezier.empty())
        return {};
    CPtsArray polyline{bezier.front()};
    polyline.reserve(bezier.size() / 3 * kSegmentsPerSpan + 3);
    // Advances by three because the end of one span is the start of the next.
    for (; bezier.size() >= 4; bezier = bezier.subspan(3)) {
        const Cubic curve = ToCubic(bezier);
        for (int i = 1; i <= kSegmentsPerSpan; ++i)
            polyline.push_back(ToPoint(curve.At(static_cast<double>(i) / kSegmentsPerSpan)));
    }
    // The front is already in the polyline, either as the first point or as the end of the last
    // span. Up to three points that do not fill a span follow as straight segments.
    polyline.insert(polyline.end(), bezier.begin() + 1, bezier.end());
    return polyline;
}

std::array<Point, 7> SplitBezier(std::span<const Point, 4> span, double fraction) {
    const Cubic curve = ToCubic(span);
    // Repeated interpolation, rounded only in the result. Halving (0, 0), (0, 8), (8, 8), (8, 0)
    // gives (0, 4), (2, 6), (4, 6), (6, 6), (8, 4) between the ends; the fourth of the seven
    // points belongs to both halves.
    const PointF first = Lerp(curve.start, curve.control1, fraction);
    const PointF middle = Lerp(curve.control1, curve.control2, fraction);
    const PointF last = Lerp(curve.control2, curve.end, fraction);
    const PointF arriving = Lerp(first, middle, fraction);
    const PointF leaving = Lerp(middle, last, fraction);
    return {
        span[0],       ToPoint(first), ToPoint(arriving), ToPoint(Lerp(arriving, leaving, fraction)), ToPoint(leaving),
        ToPoint(last), span[3]};
}

CPtsArray CurveToBezier(std::span<const Point> points, bool closed) {
    // A closed figure returns to its first vertex by itself, so a repeated one would add a span
    // without length.
    if (closed && points.size() > 1 && points.front() == points.back())
        points = points.first(points.size() - 1);
    CGeometry curve{points, closed};
    for (std::size_t i = 0; i < points.size(); ++i)
        curve.SmoothPoint(i);
    return curve.GetRawBezierPoints();
}

CPtsArray ArcToBezier(const Rect& box, Point start, Point end) {
    const CXForm2D circle = CircleToBox(box);
    const ArcAngles angles = ArcAngles::Between(box, start, end);
    Outline arc;
    // ArcTo adds only what follows the current point, so the arc's start must be set first, from
    // the same circle and angle.
    arc.MoveTo(circle.Transform(PointOnCircle(angles.start)));
    arc.ArcTo(circle, angles.start, angles.sweep);
    return arc.ToGeometry()[0].GetRawBezierPoints();
}

void WritePoints(CArchive& ar, std::span<const Point> points) {
    // The count comes before the points, and ReadPoints must read them in that order.
    ar.Write<std::int32_t>(static_cast<std::int32_t>(points.size()));
    for (const Point point : points)
        WritePoint(ar, point);
}

CPtsArray ReadPoints(CArchive& ar) {
    // Two 32-bit coordinates a point is the size given for checking the count, before the list is
    // allocated.
    CPtsArray points(ar.ReadCheckedCount(2 * sizeof(std::int32_t)));
    for (Point& point : points)
        point = ReadPoint(ar);
    return points;
}

}  // namespace ledgrove
