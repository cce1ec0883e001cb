// Right-angle routes that go around obstacles, afresh or keeping the segments that were placed by hand.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/lines/line_types.h"
#include "core/lines/routing/route_search.h"
#include "core/lines/routing/route_simplifier.h"

namespace ledgrove {

/// One end of a route.
struct RouteEnd {
    Point point{};
    Side side = Side::Any;         ///< `Side::Any` lets the router choose.
    std::optional<Rect> bounds{};  ///< Of the object that the end rests on, unless that is a line.
    bool isShape = false;          ///< The first, quick search goes around it.
};

/// The surroundings in which a route is looked for.
struct RouteScene {
    const ObstacleIndex& obstacles;
    Size spacing;  ///< How far a leg keeps from an object where there is room.
    SearchLimits limits{};
};

/// How far beside its end point a route can end. The last leg runs on the point's line of approach, but each of the two
/// simplifications of a piece may have moved it along the end's side to save a jog shorter than `kShortestJog`.
inline constexpr int kEndShiftLimit = 2 * kShortestJog;

/// The corners of a route from the source to the destination: at least two points.
std::vector<Point> RouteAroundObstacles(const RouteEnd& source, const RouteEnd& destination, const RouteScene& scene);

/// A route and, by the index of a segment's first point, which of its segments were placed by hand.
struct EditedRoute {
    std::vector<Point> points;
    SegmentFlags fixedSegments;
};

/// Keeps the fixed segments on their lines, and routes the stretches between them and to both ends afresh.
EditedRoute RouteAroundFixedSegments(const EditedRoute& route, const RouteEnd& source, const RouteEnd& destination,
                                     const RouteScene& scene);

/// Lengthens or shortens the last leg to the end point when that leg enters the side; else adds the point.
void AppendEndPoint(std::vector<Point>& path, Side side, Point point);

}  // namespace ledgrove
