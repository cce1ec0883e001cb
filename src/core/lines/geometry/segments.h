// Straight segments and the boxes around them: distances, nearest points and crossings.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/graphics/geometry/position.h"

namespace ledgrove {

/// Lines keep their coordinates within this distance of the origin, over a hundred times the drawing area. Whatever a
/// file holds, sums of coordinates then fit 32 bits.
inline constexpr int kWorldLimit = 1 << 24;

constexpr int ClampToWorld(std::int64_t coordinate) {
    return static_cast<int>(std::clamp<std::int64_t>(coordinate, -kWorldLimit, kWorldLimit));
}

constexpr Point ClampToWorld(Point point) {
    return {ClampToWorld(point.x), ClampToWorld(point.y)};
}

constexpr Rect ClampToWorld(const Rect& rect) {
    return {ClampToWorld(rect.left), ClampToWorld(rect.top), ClampToWorld(rect.right), ClampToWorld(rect.bottom)};
}

/// `value` × `numerator` / `denominator` to the nearest unit; 0 for a denominator of 0.
int ScaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator);

constexpr Point MiddleOf(Point a, Point b) {
    return Rect::FromCorners(a, b).Center();
}

/// Touching does not count, but a box without width or height can overlap another.
constexpr bool OverlapsStrictly(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// Edges included.
constexpr bool BoxHolds(const Rect& box, Point point) {
    return box.Contains(Rect::FromCorners(point, point));
}

/// Whether the three lie on one horizontal or vertical line.
constexpr bool AreInLine(Point a, Point b, Point c) {
    return (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
}

std::int64_t DistanceSquared(Point a, Point b);

struct Segment {
    Point from{};
    Point to{};

    friend constexpr bool operator==(const Segment&, const Segment&) = default;

    constexpr Point GetVector() const { return to - from; }
    constexpr Rect GetBox() const { return Rect::FromCorners(from, to); }
    constexpr Segment Reversed() const { return {to, from}; }
    constexpr bool IsVertical() const { return from.x == to.x; }
    constexpr bool IsHorizontal() const { return from.y == to.y; }
    /// A diagonal counts as vertical.
    bool IsMainlyHorizontal() const;
    int GetLength() const;
};

/// `from` moved by the distance in the direction of the vector.
Point MovePointAlong(Point from, Point vector, int distance);

Point NearestPointOnSegment(const Segment& segment, Point point);
/// The foot of the perpendicular on the unbounded line through the segment.
Point ProjectOnLine(const Segment& segment, Point point);

/// Where the unbounded lines through two segments meet. Nothing for parallel ones, or one without length.
std::optional<Point> IntersectLines(const Segment& a, const Segment& b);
std::optional<Point> IntersectSegments(const Segment& a, const Segment& b);

/// Where a segment that starts inside the circle leaves it; its end when it does not.
Point IntersectSegmentCircle(const Segment& segment, Point centre, int radius);

struct EdgeCrossing {
    Side side = Side::Any;
    Point point{};
};

struct RectCrossings {
    std::optional<EdgeCrossing> entry;
    std::optional<EdgeCrossing> exit;
};

RectCrossings SegmentCrossesRect(const Segment& segment, const Rect& rect);

}  // namespace ledgrove
