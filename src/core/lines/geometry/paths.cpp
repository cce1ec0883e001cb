// Places on a polyline, and the tidying of right-angle paths.
#include "core/lines/geometry/paths.h"

#include <algorithm>

#include "platform/graphics/geometry/point_list.h"

namespace ledgrove {
namespace {

/// The number of the segment that a walk from that end takes as its step'th, both counted from 1.
int SegmentOfStep(Path path, int step, LineEnd from) {
    // The mapping is its own inverse, so callers also use it to turn a segment number into its
    // step. With 4 segments walked from the far end, step 1 is segment 4, and segment 4 is step 1.
    return from == LineEnd::Source ? step : CountSegments(path) + 1 - step;
}

Segment GetWalkedSegment(Path path, int segment, LineEnd from) {
    return from == LineEnd::Source ? GetSegment(path, segment) : GetSegment(path, segment).Reversed();
}

/// Of the segments that a walk from that end passes before it reaches the given one.
std::int64_t LengthBefore(Path path, int segment, LineEnd from) {
    // Summed in 64 bits, as many long segments together can exceed an int.
    std::int64_t length = 0;
    // The bound turns the segment into its step, and the body turns each step back into a segment.
    // Of 4 segments walked from the far end, segment 2 is step 3, so segments 4 and 3 are added
    // up. The first step gives 0.
    for (int step = 1; step < SegmentOfStep(path, segment, from); ++step)
        length += GetSegment(path, SegmentOfStep(path, step, from)).GetLength();
    return length;
}

/// At a right angle to the segment, toward the side of positive offsets.
Point SidewaysOf(const Segment& segment) {
    const Point way = segment.GetVector();
    // Reversing a segment must not swap its sides. A horizontal one gives a vector pointing up for
    // both directions, a vertical one a vector pointing right. The result is as long as the
    // segment, so only its direction is of use.
    const bool runsForward = segment.IsMainlyHorizontal() ? way.x > 0 : way.y >= 0;
    return runsForward ? Point{way.y, -way.x} : Point{-way.y, way.x};
}

}  // namespace

Segment GetSegment(Path path, int segment) {
    // Handled apart because the clamp below needs an upper bound of at least 1.
    if (path.size() < 2)
        return path.empty() ? Segment{} : Segment{path[0], path[0]};
    const auto end = static_cast<std::size_t>(std::clamp(segment, 1, CountSegments(path)));
    return {path[end - 1], path[end]};
}

Segment GetEndSegment(Path path, LineEnd end) {
    // A walk from an end leads away from it, so its first segment is turned round to point at the
    // end.
    return GetWalkedSegment(path, SegmentOfStep(path, 1, end), end).Reversed();
}

Point PointAtPlace(Path path, SegmentPlace place) {
    const Segment segment = GetSegment(path, place.segment);
    const Point way = segment.GetVector();
    return segment.from +
           Point{ScaleRounded(way.x, place.position, kEndPosition), ScaleRounded(way.y, place.position, kEndPosition)};
}

// The result keeps the segment number as given, even where GetSegment falls back to the nearest
// existing one.
SegmentPlace PositionOnSegment(Path path, int segment, Point point) {
    const Segment ends = GetSegment(path, segment);
    if (point == ends.from)
        return {segment, 0};
    if (point == ends.to)
        return {segment, kEndPosition};
    // No share can be worked out without a length, and the division below would have a zero
    // divisor.
    if (ends.from == ends.to)
        return {segment, kMiddlePosition};
    const Point way = ends.GetVector();
    const Point offset = point - ends.from;
    // The longer axis alone gives the share, with the least loss from rounding. That is enough
    // because the point lies on the segment.
    const int position = ends.IsMainlyHorizontal() ? ScaleRounded(offset.x, kEndPosition, way.x)
                                                   : ScaleRounded(offset.y, kEndPosition, way.y);
    // A point close to an end may round to 0 or kEndPosition, which are reserved for the ends
    // themselves.
    return {segment, std::clamp(position, 1, kEndPosition - 1)};
}

int PositionFromSegment(Path path, SegmentPlace place) {
    if (!HasSegment(path, place.segment))
        return kMiddlePosition;
    const int within = ScaleRounded(GetSegment(path, place.segment).GetLength(), place.position, kEndPosition);
    // Lengths are added before scaling. With segments of 100 and 300, the middle of the second is
    // at 100 + 150 = 250 of 400, which is five eighths of kEndPosition.
    return ScaleRounded(LengthBefore(path, place.segment, LineEnd::Source) + within, kEndPosition,
                        GetEntireLength(path));
}

SegmentPlace SegmentFromPosition(Path path, int position) {
    const int distance = ScaleRounded(GetEntireLength(path), std::clamp(position, 0, kEndPosition), kEndPosition);
    // A distance that falls exactly on a corner belongs to the segment before it, so the result is
    // that segment's kEndPosition and not the next one's 0.
    const WalkedDistance walked = SegmentAtDistance(path, distance, LineEnd::Source);
    return {walked.segment, ScaleRounded(walked.remaining, kEndPosition, walked.ends.GetLength())};
}

int AttachedPositionFromSegment(Path path, SegmentPlace place) {
    return std::max(PositionFromSegment(path, place), 1);
}

CAttachPoint GetSegmentAttachPoint(Path path, int segment, Point point) {
    // Both positions derive from this one place, so the one on the segment and the overall one
    // agree.
    const SegmentPlace place = PositionOnSegment(path, segment, point);
    return CAttachPoint::OnSegment(place, AttachedPositionFromSegment(path, place));
}

// With lengths 100, 50 and 30, a distance of 120 from the source leaves 20 on segment 2, and from
// the other end 40 on segment 1. A negative distance stops at the first step and stays negative.
WalkedDistance SegmentAtDistance(Path path, int distance, LineEnd from) {
    for (int step = 1;; ++step) {
        // Without segments, a walk from the far end would start at number 0.
        const int segment = std::max(SegmentOfStep(path, step, from), 1);
        const Segment ends = GetWalkedSegment(path, segment, from);
        const int length = ends.GetLength();
        // The last step takes whatever is left, even beyond its length. This also ends the loop
        // for a path without segments.
        if (distance <= length || step >= CountSegments(path))
            return {segment, ends, distance};
        distance -= length;
    }
}

// Undoes OffsetOfRect: first along the walked segment, or its extension, then sideways. Both must
// take the side from SidewaysOf, or a text would jump across the line.
Point PointAtOffset(Path path, const PathOffset& place) {
    const WalkedDistance walked = SegmentAtDistance(path, place.distance, place.from);
    const Point onPath = MovePointAlong(walked.ends.from, walked.ends.GetVector(), walked.remaining);
    return MovePointAlong(onPath, SidewaysOf(walked.ends), place.offset);
}

// For a walk from (0,100) to (500,100) and a rectangle from (40,60) to (80,90), the corner is
// (40,90) and its foot (40,100). That gives distance 40 and offset 10. With its top at 120 and
// bottom at 150, the corner is (40,120) and the offset -20.
PathOffset OffsetOfRect(Path path, const Rect& rect, LineEnd from) {
    const std::optional<NearestPoint> nearest = FindNearestPoint(path, rect.Center());
    if (!nearest)
        return {.from = from};
    const Segment ends = GetWalkedSegment(path, nearest->segment, from);
    const Point way = ends.GetVector();
    // An offset of 0 lies above or to the right, where a text hangs by its lower or its left corner: a rectangle that
    // touches the line from there is measured from that corner.
    const Point corner =
        ends.IsMainlyHorizontal()
            ? Point{way.x > 0 ? rect.left : rect.right, rect.bottom > nearest->point.y ? rect.top : rect.bottom}
            : Point{rect.right >= nearest->point.x ? rect.left : rect.right, way.y > 0 ? rect.top : rect.bottom};
    // The line is unbounded here, so a corner beyond the path's end keeps its true distance.
    const Point foot = ProjectOnLine(ends, corner);

    std::int64_t distance = LengthBefore(path, nearest->segment, from) + Segment{ends.from, foot}.GetLength();
    const bool isFirstStep = SegmentOfStep(path, nearest->segment, from) == 1;
    // A length has no sign, so a foot before the start of the walk is recognised by its direction.
    // On the first step nothing precedes the segment, and negating the sum affects the foot's part
    // alone. SegmentAtDistance accepts such negative distances.
    if (isFirstStep && Dot(ToPointF(foot - ends.from), ToPointF(way)) < 0)
        distance = -distance;

    const int offset = Segment{foot, corner}.GetLength();
    const bool isPositive = Dot(ToPointF(corner - foot), ToPointF(SidewaysOf(ends))) >= 0;
    return {ClampToWorld(distance), isPositive ? offset : -offset, from};
}

std::optional<NearestPoint> FindNearestPoint(Path path, Point point) {
    std::optional<NearestPoint> nearest;
    for (int segment = 1; segment <= CountSegments(path); ++segment) {
        const Point candidate = NearestPointOnSegment(GetSegment(path, segment), point);
        const std::int64_t distance = DistanceSquared(candidate, point);
        // The strict comparison gives a point nearest to a shared corner to the earlier segment.
        if (!nearest || distance < nearest->distanceSquared)
            nearest = NearestPoint{candidate, segment, distance};
    }
    return nearest;
}

// Works in place: the first `count` points are the ones kept so far. Writing never overtakes
// reading, because at most one point is stored for each one read.
void KeepOnlyCorners(std::vector<Point>& path) {
    std::size_t count = 0;
    for (const Point point : path) {
        // Dropping one point can put the ones before it in line, hence a loop. For (0,0), (0,10),
        // (5,10), (0,10), the last point removes both (5,10) and the earlier (0,10), then is
        // stored itself.
        while (count >= 2 && AreInLine(path[count - 2], path[count - 1], point))
            --count;
        if (count == 0 || path[count - 1] != point)
            path[count++] = point;
    }
    path.resize(count);
}

std::vector<Point> MakeOrthogonal(Path path) {
    std::vector<Point> result;
    // When the first two points differ in x, the first elbow goes vertically and arrives
    // horizontally. A path that is already right-angled then gets elbows that coincide with its
    // own points.
    bool isHorizontalPhase = path.size() >= 2 && path[0].x != path[1].x;
    for (const Point point : path) {
        if (!result.empty()) {
            const Point previous = result.back();
            result.push_back(isHorizontalPhase ? Point{previous.x, point.y} : Point{point.x, previous.y});
            // Alternating lets the path run straight through a given point. From (0,0), (10,20),
            // (30,40) come the elbows (0,20) and (30,20), so it passes (10,20) horizontally.
            isHorizontalPhase = !isHorizontalPhase;
        }
        result.push_back(point);
    }
    // Removes the elbows that fell on a neighbouring point.
    DropRepeatedPoints(result);
    return result;
}

}  // namespace ledgrove
