// The arithmetic by which a point or a rectangle that follows the pointer is drawn to what lies near it.
#include "core/editing/tracking/snap_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/app/preferences.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/selection/selection.h"

namespace ledgrove {
namespace {

// Works out by arithmetic alone where a point or rectangle should go, and answers with a point or
// an offset, leaving it to the caller to move anything. One group works on directions and first
// segments of lines: rounding an angle, repeating a line's vector, crossing or following a
// segment. The other gathers objects around a rectangle and measures it against their edges,
// centres and channels. The order of a gathered set matters, because the alignment keeps the
// earlier of two equal distances.
constexpr int kChannelReach = kUnitsPerInch / 16 * 3;
constexpr int kChannelsEachWay = 4;

/// Keeps the first of the shortest distances within reach.
void KeepShorter(std::optional<int>& best, std::int64_t distance) {
    // The distance is signed and only its size is compared. The reach itself is excluded, and
    // since whatever passes is shorter than that, the cast to int cannot overflow.
    if (std::abs(distance) < (best ? std::abs(*best) : kChannelReach))
        best = static_cast<int>(distance);
}

// Clamped before the cast, because converting a double that int cannot hold is undefined.
int TruncateToCoordinate(double value) {
    return static_cast<int>(std::clamp<double>(value, -kWorldLimit, kWorldLimit));
}

}  // namespace

Point AngleSnap(Point origin, Point point, int step) {
    constexpr double kDegreesPerRadian = 57.29578;
    if (point.x == origin.x || point.y == origin.y || step <= 0)
        return point;
    // For origin (0, 0) and point (100, 30), back is (-100, -30) and the angle -163 degrees. With
    // a step of 15 that becomes -165, dy becomes about -26.8, and the answer is (100, 26).
    const Point back = origin - point;
    double dx = back.x;
    double dy = back.y;
    const int degrees = static_cast<int>(std::atan2(dy, dx) * kDegreesPerRadian);
    // Half a step is added away from zero before the truncating division, so 22 degrees goes to 15
    // and 23 to 30, and negative angles mirror this.
    const int snapped = (degrees + (degrees > 0 ? step : -step) / 2) / step * step;
    const double slope = std::tan(snapped / kDegreesPerRadian);
    // Working from the longer component keeps the slope away from zero where it divides, and from
    // the huge tangents near 90 degrees where it multiplies.
    if (std::abs(dx) > std::abs(dy)) {
        dy = slope * dx;
    } else {
        dx = dy / slope;
    }
    return {TruncateToCoordinate(origin.x - dx), TruncateToCoordinate(origin.y - dy)};
}

std::optional<VectorSnap> SnapToLineVector(Point origin, Point target, const CObjectSet& lines) {
    std::optional<VectorSnap> best;
    for (const CDiagramObject& object : lines) {
        if (!object.AsLine() || object.IsEmpty())
            continue;
        const auto [w, h] = object.AsLine()->GetSegmentEnds(1).GetVector();
        // A first segment of (30, 10) also offers (-30, -10), (30, -10) and (-30, 10). No reach
        // applies here; the caller can judge by the squared distance.
        for (const Point vector : {Point{w, h}, Point{-w, -h}, Point{w, -h}, Point{-w, h}}) {
            const std::int64_t distance = DistanceSquared(origin + vector, target);
            if (!best || distance < best->distanceSquared)
                best = VectorSnap{origin + vector - target, distance};
        }
    }
    return best;
}

std::optional<Point> IntersectFirstSegment(Point origin, Point point, const CLine& line) {
    if (line.IsEmpty())
        return std::nullopt;
    const Segment first = line.GetSegmentEnds(1);
    const std::optional<Point> crossing = IntersectLines({origin, point}, first);
    // The crossing may lie beyond the segment's ends. As it is on the segment's own line, being
    // inside the box means being on the segment.
    return crossing && BoxHolds(first.GetBox(), *crossing) ? crossing : std::nullopt;
}

Point ProjectOnSegmentWithGrid(const Segment& segment, Point point, const CChart& chart) {
    const Point vector = segment.GetVector();
    // Without length there is no direction, and the scaling below would divide by zero.
    if (vector == Point{})
        return segment.to;
    const Rect box = segment.GetBox();
    Point on = SnapToGrid(chart.GetGrid(), point);
    // Only the longer axis follows the grid; the other is computed to stay on the segment. From
    // (0, 0) to (100, 50), a grid point (40, 90) gives (40, 20).
    if (segment.IsMainlyHorizontal()) {
        on.x = std::clamp(on.x, box.left, box.right);
        on.y = segment.from.y + ScaleRounded(on.x - segment.from.x, vector.y, vector.x);
    } else {
        on.y = std::clamp(on.y, box.top, box.bottom);
        on.x = segment.from.x + ScaleRounded(on.y - segment.from.y, vector.x, vector.y);
    }
    return on;
}

AxisOffsets AlignToNeighbours(const Rect& rect, const CObjectSet& neighbours) {
    const Size spacing = GetPreferences().channelSpacing;
    AxisOffsets best;
    // The axes are judged apart, so dx may come from one neighbour and dy from another.
    const auto consider = [&](Point offset, std::int64_t channels = 0) {
        KeepShorter(best.dx, offset.x + channels * spacing.cx);
        KeepShorter(best.dy, offset.y + channels * spacing.cy);
    };
    for (const CDiagramObject& neighbour : neighbours) {
        const Rect bounds = neighbour.GetBounds();
        const Point toCentre = bounds.Center() - rect.Center();
        consider(toCentre);
        // With a spacing of 1000 and a neighbour's centre 1040 to the right, one channel back
        // leaves 40: the rectangle moves by 40 and stands exactly one spacing away.
        for (int channels = 1; channels <= kChannelsEachWay; ++channels) {
            consider(toCentre, channels);
            consider(toCentre, -channels);
        }
        consider(bounds.TopLeft() - rect.TopLeft());
        consider(bounds.BottomRight() - rect.BottomRight());
    }
    return best;
}

std::vector<CDiagramObject*> FindObjectsMeeting(const CChart& chart, const Rect& area) {
    std::vector<CDiagramObject*> found;
    for (int index = 0; index < chart.GetLayerCount(); ++index) {
        std::ranges::copy_if(chart.GetLayer(index)->FindObjects(area), std::back_inserter(found),
                             [&](const CDiagramObject* object) { return object->GetBounds().Touches(area); });
    }
    return found;
}

void CollectObjectsNear(const CChart& chart, const Rect& rect, int margin, CObjectSet& objects) {
    const Rect area = rect.Inflated(margin);
    for (CDiagramObject& object : chart.GetSelection().GetObjects()) {
        if (object.GetBounds().Touches(area))
            objects.AddUnique(object);
    }
    // Selected objects turn up here again, and AddUnique keeps them at their earlier place.
    for (CDiagramObject* object : FindObjectsMeeting(chart, area))
        objects.AddUnique(*object);
}

}  // namespace ledgrove
