// The arithmetic by which a point or a rectangle that follows the pointer is drawn to what lies near it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/lines/geometry/segments.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CLine;
class CObjectSet;

/// In degrees.
inline constexpr int kAngleSnapStep = 15;

/// Turns the point about the origin to the nearest multiple of the step, keeping the longer of its two components.
[[nodiscard]] Point AngleSnap(Point origin, Point point, int step = kAngleSnapStep);

struct VectorSnap {
    Point offset;  ///< From the target.
    std::int64_t distanceSquared;
};

/// Of the points that lie from `origin` as the first segment of one of the lines runs, mirrored or not, the one nearest
/// to the target. Nothing without a line.
[[nodiscard]] std::optional<VectorSnap> SnapToLineVector(Point origin, Point target, const CObjectSet& lines);

/// Where the straight line through the two points crosses the line's first segment.
[[nodiscard]] std::optional<Point> IntersectFirstSegment(Point origin, Point point, const CLine& line);

/// The point of the segment that lies level with the grid point nearest to `point`, or else the nearer end.
[[nodiscard]] Point ProjectOnSegmentWithGrid(const Segment& segment, Point point, const CChart& chart);

/// How far a rectangle moves along each axis on which it snaps.
struct AxisOffsets {
    std::optional<int> dx;
    std::optional<int> dy;

    Point GetOffset() const { return {dx.value_or(0), dy.value_or(0)}; }
    friend bool operator==(const AxisOffsets&, const AxisOffsets&) = default;
};

/// Lines the rectangle up with a neighbour's edges or centre, or with a channel some spacings away from that.
[[nodiscard]] AxisOffsets AlignToNeighbours(const Rect& rect, const CObjectSet& neighbours);

/// The objects of the chart's layers whose bounds meet or touch the area, bottom first.
[[nodiscard]] std::vector<CDiagramObject*> FindObjectsMeeting(const CChart& chart, const Rect& area);

/// Adds the objects that come within the margin of the rectangle, the selected ones first.
void CollectObjectsNear(const CChart& chart, const Rect& rect, int margin, CObjectSet& objects);

}  // namespace ledgrove
