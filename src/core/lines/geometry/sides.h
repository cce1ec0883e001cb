// Which way a connector leaves one place and enters another.
#pragma once

#include "platform/graphics/geometry/position.h"

namespace ledgrove {

/// Left or right: a connector leaves such a side horizontally.
constexpr bool IsSideways(Side side) {
    return side == Side::Left || side == Side::Right;
}

/// False for `Side::Any`, and for the other values that a file may hold.
constexpr bool IsRealSide(Side side) {
    return side >= Side::Top && side <= Side::Left;
}

constexpr Side OppositeSide(Side side) {
    switch (side) {
    case Side::Top:
        return Side::Bottom;
    case Side::Right:
        return Side::Left;
    case Side::Bottom:
        return Side::Top;
    case Side::Left:
        return Side::Right;
    default:
        return Side::Any;
    }
}

/// The point at that distance from `point` in the direction in which the side faces.
constexpr Point MoveToward(Point point, Side side, int distance) {
    switch (side) {
    case Side::Top:
        return {point.x, point.y - distance};
    case Side::Right:
        return {point.x + distance, point.y};
    case Side::Bottom:
        return {point.x, point.y + distance};
    case Side::Left:
        return {point.x - distance, point.y};
    default:
        return point;
    }
}

/// The direction of a horizontal or vertical leg. One without length counts as going up.
constexpr Side DirectionOfLeg(Point from, Point to) {
    if (from.x == to.x)
        return from.y >= to.y ? Side::Top : Side::Bottom;
    return from.x > to.x ? Side::Left : Side::Right;
}

/// Whether something that moves by the vector can enter a rectangle through that side.
constexpr bool IsEnteredThrough(Side side, Point way) {
    return (side == Side::Left && way.x > 0) || (side == Side::Right && way.x < 0) ||
           (side == Side::Top && way.y > 0) || (side == Side::Bottom && way.y < 0);
}

enum class Quadrant { UpRight = 1, DownRight = 3, DownLeft = 5, UpLeft = 7, Same = 8 };

/// Where `to` lies as seen from `from`. The axes count as right and as down.
Quadrant QuadrantCode(Point from, Point to);

struct ConnectionSides {
    Side leave = Side::Any;
    Side enter = Side::Any;

    friend constexpr bool operator==(const ConnectionSides&, const ConnectionSides&) = default;
};

/// The sides of an L-shaped path to a point at that offset, whose first leg runs along the longer axis.
ConnectionSides ChooseSidesFromOffset(Point offset);

/// The same for the offset between two rectangles' centres.
ConnectionSides ChooseConnectionSides(const Rect& from, const Rect& to);

}  // namespace ledgrove
