// The right-angle route between two objects that looks at nothing but those two, and the curve made from it.
#pragma once

#include <span>
#include <vector>

#include "core/lines/routing/obstacle_router.h"

namespace ledgrove {

/// Three to six points; a straight route has four, with its middle point doubled. Where an L-shaped route comes out
/// straight, the side of one end is turned to face the other.
std::vector<Point> RouteRightAngle(RouteEnd& source, RouteEnd& destination, Size spacing);

/// Bezier control points that follow the right-angle route: one span or two.
std::vector<Point> RouteCurved(RouteEnd& source, RouteEnd& destination, Size spacing);

/// Makes a Z of four points straight when its middle leg is under a sixteenth of an inch, by moving its last point.
void StraightenRoute(std::span<Point> route);

}  // namespace ledgrove
