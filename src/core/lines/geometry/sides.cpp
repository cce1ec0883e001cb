// Which way a connector leaves one place and enters another.
#include "core/lines/geometry/sides.h"

#include <cstdlib>

namespace ledgrove {

Quadrant QuadrantCode(Point from, Point to) {
    if (from == to)
        return Quadrant::Same;
    const bool up = to.y < from.y;
    if (to.x >= from.x)
        return up ? Quadrant::UpRight : Quadrant::DownRight;
    return up ? Quadrant::UpLeft : Quadrant::DownLeft;
}

ConnectionSides ChooseSidesFromOffset(Point offset) {
    const Side horizontal = offset.x > 0 ? Side::Right : Side::Left;
    const Side vertical = offset.y >= 0 ? Side::Bottom : Side::Top;
    // Tested first, so coinciding points leave through the bottom and enter through the top.
    if (offset.x == 0)
        return {vertical, OppositeSide(vertical)};
    if (offset.y == 0)
        return {horizontal, OppositeSide(horizontal)};
    // The second leg runs along the shorter axis and enters the side facing it. An offset of
    // (30,-10) leaves to the right, then goes up and enters through the bottom. Equal lengths
    // leave horizontally.
    if (std::llabs(offset.x) >= std::llabs(offset.y))
        return {horizontal, OppositeSide(vertical)};
    return {vertical, OppositeSide(horizontal)};
}

ConnectionSides ChooseConnectionSides(const Rect& from, const Rect& to) {
    return ChooseSidesFromOffset(to.Center() - from.Center());
}

}  // namespace ledgrove
