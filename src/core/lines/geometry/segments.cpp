// Straight segments and the boxes around them: distances, nearest points and crossings.
#include "core/lines/geometry/segments.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace ledgrove {
namespace {

std::int64_t DotProduct(Point a, Point b) {
    // Widened before multiplying, since the products of world coordinates exceed 32 bits.
    return std::int64_t{a.x} * b.x + std::int64_t{a.y} * b.y;
}

/// The point at `fraction` / (squared length) of the way along the segment.
Point AlongSegment(const Segment& segment, std::int64_t fraction) {
    const Point vector = segment.GetVector();
    const std::int64_t whole = DotProduct(vector, vector);
    // A segment without length has a `whole` of 0, for which ScaleRounded returns 0, so the result
    // is its start.
    return segment.from + Point{ScaleRounded(fraction, vector.x, whole), ScaleRounded(fraction, vector.y, whole)};
}

std::int64_t FractionOfFoot(const Segment& segment, Point point) {
    // The dot product is the foot's share of the way times the squared length, which spares a root
    // and a division. For (0,0) to (10,0) and the point (4,3) it is 40 of 100, so the foot is
    // (4,0).
    return DotProduct(ClampToWorld(point) - segment.from, segment.GetVector());
}

}  // namespace

int ScaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0)
        return 0;
    // Computed in doubles because the product of two 64-bit values may not fit 64 bits.
    return RoundToCoordinate(static_cast<double>(value) * static_cast<double>(numerator) /
                             static_cast<double>(denominator));
}

std::int64_t DistanceSquared(Point a, Point b) {
    // Clamped coordinates differ by at most 2^25, so the sum of the squares is at most 2^51.
    const Point offset = ClampToWorld(b) - ClampToWorld(a);
    return DotProduct(offset, offset);
}

bool Segment::IsMainlyHorizontal() const {
    return std::llabs(GetVector().x) > std::llabs(GetVector().y);
}

int Segment::GetLength() const {
    return CPosition2D::CalcDistance(from, to);
}

Point MovePointAlong(Point from, Point vector, int distance) {
    distance = ClampToWorld(distance);
    // Horizontal moves are exact, without scaling. A vector without length also comes here and
    // counts as pointing left.
    if (vector.y == 0)
        return from + Point{vector.x > 0 ? distance : -distance, 0};
    const int length = Segment{{}, vector}.GetLength();
    return from + Point{ScaleRounded(distance, vector.x, length), ScaleRounded(distance, vector.y, length)};
}

Point NearestPointOnSegment(const Segment& segment, Point point) {
    const std::int64_t whole = DistanceSquared(segment.from, segment.to);
    // The clamp holds the foot between the ends: for (0,0) to (10,0), the point (14,3) gives 140,
    // cut to 100, hence (10,0). ProjectOnLine leaves out the clamp and gives (14,0).
    return AlongSegment(segment, std::clamp<std::int64_t>(FractionOfFoot(segment, point), 0, whole));
}

Point ProjectOnLine(const Segment& segment, Point point) {
    return AlongSegment(segment, FractionOfFoot(segment, point));
}

std::optional<Point> IntersectLines(const Segment& a, const Segment& b) {
    const PointF alongA = ToPointF(a.GetVector());
    const PointF alongB = ToPointF(b.GetVector());
    const double turn = Cross(alongA, alongB);
    if (turn == 0)
        return std::nullopt;
    // The quotient is the share of `a` at which the lines meet. For (0,0) to (10,0) and (4,-5) to
    // (4,5) it is 40 / 100, so they meet at (4,0).
    return ToPoint(ToPointF(a.from) + alongA * (Cross(ToPointF(b.from - a.from), alongB) / turn));
}

std::optional<Point> IntersectSegments(const Segment& a, const Segment& b) {
    const std::optional<Point> point = IntersectLines(a, b);
    // A point on both lines lies on a segment when it is in that segment's box. Touching ends
    // count, but parallel segments give nothing even where they overlap.
    if (point && BoxHolds(a.GetBox(), *point) && BoxHolds(b.GetBox(), *point))
        return point;
    return std::nullopt;
}

Point IntersectSegmentCircle(const Segment& segment, Point centre, int radius) {
    // The larger root t of |start + t * along| = radius.
    const PointF start = ToPointF(segment.from - centre);
    const PointF along = ToPointF(segment.GetVector());
    const double a = Dot(along, along);
    const double b = Dot(start, along);
    // `b` is half the usual linear coefficient, so the factors 4 and 2 drop out. From the centre
    // along (10,0) with radius 4, this is 1600 and t is 40 / 100.
    const double discriminant = b * b - a * (Dot(start, start) - static_cast<double>(radius) * radius);
    if (a == 0 || discriminant < 0)
        return segment.to;
    // A segment that ends inside the circle has its root beyond 1 and is cut to its end.
    const double t = std::clamp((std::sqrt(discriminant) - b) / a, 0.0, 1.0);
    return ToPoint(ToPointF(segment.from) + along * t);
}

RectCrossings SegmentCrossesRect(const Segment& segment, const Rect& rect) {
    struct Edge {
        Side side;
        Segment segment;
        bool isEntry;
    };
    const Point way = segment.GetVector();
    const Point topRight{rect.right, rect.top};
    const Point bottomLeft{rect.left, rect.bottom};
    // The direction of travel decides which edges are entries. A segment parallel to an edge never
    // meets it in IntersectSegments, so its flag there does not matter.
    const std::array edges{
        Edge{Side::Top, {rect.TopLeft(), topRight}, way.y > 0},
        Edge{Side::Bottom, {bottomLeft, rect.BottomRight()}, way.y < 0},
        Edge{Side::Left, {rect.TopLeft(), bottomLeft}, way.x > 0},
        Edge{Side::Right, {topRight, rect.BottomRight()}, way.x < 0},
    };
    RectCrossings crossings;
    for (const Edge& edge : edges) {
        // At a corner two edges can match, and the later one in the array replaces the earlier:
        // going down and right through the top left corner enters by the left side.
        if (const std::optional<Point> point = IntersectSegments(segment, edge.segment))
            (edge.isEntry ? crossings.entry : crossings.exit) = EdgeCrossing{edge.side, *point};
    }
    return crossings;
}

}  // namespace ledgrove
