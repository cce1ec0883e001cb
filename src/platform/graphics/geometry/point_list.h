// Lists of points, read as polylines or as Bezier curves (a vertex, then two control points and a vertex a span).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CArchive;

using CPtsArray = std::vector<Point>;

/// The straight segments that BezierToPolyline makes of each span.
inline constexpr int kSegmentsPerSpan = 32;

/// All zero for no points.
Rect GetBoundingBox(std::span<const Point> points);
/// The length from points[index] to points[index + 1], to the nearest unit; 0 beyond the list.
std::int32_t GetSegmentLength(std::span<const Point> points, std::size_t index);
/// The sum of the segment lengths.
std::int32_t GetEntireLength(std::span<const Point> points);

/// Keeps one of each run of equal points.
void DropRepeatedPoints(CPtsArray& points);
/// Drops repeated points and those on the straight way between their neighbours. A point where the way turns back
/// stays.
void DropCollinearPoints(CPtsArray& points);

/// 1 + kSegmentsPerSpan points a span. Points after the last whole span are kept as they are.
CPtsArray BezierToPolyline(std::span<const Point> bezier);
/// The two spans that together make the given one, parted at `fraction` of its parameter.
std::array<Point, 7> SplitBezier(std::span<const Point, 4> span, double fraction);
/// A smooth curve through the points; a closed one ends at its first point.
CPtsArray CurveToBezier(std::span<const Point> points, bool closed = false);
/// The arc of the ellipse in `box`, counterclockwise from the ray through `start` to the ray through `end`.
CPtsArray ArcToBezier(const Rect& box, Point start, Point end);

/// A 32-bit count, then x and y of each point.
void WritePoints(CArchive& ar, std::span<const Point> points);
CPtsArray ReadPoints(CArchive& ar);

}  // namespace ledgrove
