// Places on a polyline, and the tidying of right-angle paths.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/lines/connections/attach_point.h"
#include "core/lines/geometry/segments.h"

namespace ledgrove {

using Path = std::span<const Point>;

/// A curve has its first point, and then this many for each span.
inline constexpr int kPointsPerSpan = 3;

constexpr int CountSegments(Path path) {
    return path.empty() ? 0 : static_cast<int>(path.size()) - 1;
}

constexpr bool HasSegment(Path path, int segment) {
    return segment >= 1 && segment <= CountSegments(path);
}

/// The segment of that number, counted from 1, or the nearest that there is. One without length for a path without any.
Segment GetSegment(Path path, int segment);
/// The first or last segment, directed toward the end.
Segment GetEndSegment(Path path, LineEnd end);

Point PointAtPlace(Path path, SegmentPlace place);
/// The place of a point that lies on the segment. Only the segment's own ends get the positions 0 and kEndPosition.
SegmentPlace PositionOnSegment(Path path, int segment, Point point);
/// The position along the whole path; the middle for a segment that does not exist.
int PositionFromSegment(Path path, SegmentPlace place);
SegmentPlace SegmentFromPosition(Path path, int position);
/// The overall position that an attach point keeps for the place. A line works out again any outside 1 to
/// kEndPosition, so the start of the path counts as 1: what an attach point is made with must stay as it is.
int AttachedPositionFromSegment(Path path, SegmentPlace place);
/// The attach point for a point that lies on the segment.
CAttachPoint GetSegmentAttachPoint(Path path, int segment, Point point);

struct WalkedDistance {
    int segment = 1;
    Segment ends;       ///< In the direction of the walk.
    int remaining = 0;  ///< From `ends.from`. It lies outside the segment for a distance outside the path.
};

/// Walks the distance along the path from one of its ends.
WalkedDistance SegmentAtDistance(Path path, int distance, LineEnd from);
Point PointAtOffset(Path path, const PathOffset& place);
/// The place beside the path at which the rectangle has the corner by which a text there is attached.
PathOffset OffsetOfRect(Path path, const Rect& rect, LineEnd from);

struct NearestPoint {
    Point point{};
    int segment = 1;
    std::int64_t distanceSquared = 0;
};

/// Of equally near segments the first wins. Nothing for a path without segments.
std::optional<NearestPoint> FindNearestPoint(Path path, Point point);

/// Drops the points at which a right-angle path does not turn a corner: repeated ones, and those in a straight run.
void KeepOnlyCorners(std::vector<Point>& path);
/// Inserts elbows so that each point differs from the one before it in one coordinate.
std::vector<Point> MakeOrthogonal(Path path);

}  // namespace ledgrove
