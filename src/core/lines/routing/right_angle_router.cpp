// The right-angle route between two objects that looks at nothing but those two, and the curve made from it.
#include "core/lines/routing/right_angle_router.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/geometry/segments.h"
#include "core/lines/geometry/sides.h"

namespace ledgrove {
namespace {

using Bends = std::vector<Point>;

constexpr int kStraightenTolerance = kUnitsPerInch / 16;

/// Turns the page by right angles so that the source leaves to the left.
class Frame {
public:
    // The clockwise quarter turns that bring the source side to the left. A source that leaves to
    // the right takes two, which turn the point (100, 50) into (-50, 100) and then into (-100,
    // -50).
    explicit Frame(Side sourceSide) : m_turns(static_cast<int>(Side::Left) - static_cast<int>(sourceSide)) {}

    Point Into(Point point) const { return Turn(point, m_turns); }
    Point OutOf(Point point) const { return Turn(point, kTurns - m_turns); }
    Rect Into(const Rect& rect) const {
        return Rect::FromCorners(Into(Point{rect.left, rect.top}), Into(Point{rect.right, rect.bottom}));
    }
    Side Into(Side side) const { return static_cast<Side>((static_cast<int>(side) - 1 + m_turns) % kTurns + 1); }
    Size Into(Size size) const { return m_turns % 2 == 0 ? size : Size{size.cy, size.cx}; }
    Quadrant Into(Quadrant quadrant) const {
        // Halving a code gives an index from 0 to 3 that turns can be added to, and the result is
        // an odd code again: 7 after one turn goes from index 3 to 0 and becomes 1.
        const int index = static_cast<int>(quadrant == Quadrant::Same ? Quadrant::DownRight : quadrant) / 2;
        return static_cast<Quadrant>((index + m_turns) % kTurns * 2 + 1);
    }

private:
    static constexpr int kTurns = 4;

    static Point Turn(Point point, int clockwiseTurns) {
        for (int i = 0; i < clockwiseTurns; ++i)
            point = {-point.y, point.x};
        return point;
    }

    int m_turns;
};

/// Both ends in the frame. "Ahead" is to the left, the way the source leaves.
struct Layout {
    Rect from;
    Rect to;
    Point start;
    Point end;
    Size spacing;
    bool fromShape;
    bool endAhead;
    bool endAbove;

    bool TargetWhollyAhead() const { return to.right < from.left; }
    int AheadOfSource() const { return from.left - spacing.cx; }
    int AheadOfBoth() const { return std::min(from.left, to.left) - spacing.cx; }
    int Between() const { return (from.left + to.right) / 2; }
    int AboveBoth() const { return std::min(from.top, to.top) - spacing.cy; }
    int BelowBoth() const { return std::max(from.bottom, to.bottom) + spacing.cy; }
    bool EndLevelClearOfSource() const { return end.y < from.top || end.y > from.bottom; }

    // The bends of a route whose inner legs lie at these coordinates.
    Bends Via(int x) const { return {{x, start.y}, {x, end.y}}; }
    // With two coordinates the last leg is vertical, with one or three it is horizontal, so the
    // overload has to fit the side on which the end is entered.
    Bends Via(int x, int y) const { return {{x, start.y}, {x, y}, {end.x, y}}; }
    Bends Via(int x, int y, int lastX) const { return {{x, start.y}, {x, y}, {lastX, y}, {lastX, end.y}}; }
    Bends OneBend() const { return {{end.x, start.y}}; }
};

// The last leg runs down, so the route has to get above the target first. With a source from 100
// to 200 both ways, a start at (100, 150), an end at (250, 300) on the target's top and a spacing
// of 20, the bends are (80, 150), (80, 250) and (250, 250).
Bends EnterFromTop(const Layout& at) {
    if ((at.endAhead ? at.start.y : at.from.bottom) < at.to.top) {
        if (at.end.x <= at.from.left)
            return at.OneBend();
        return at.Via(at.AheadOfSource(), (at.from.bottom + at.to.top) / 2);
    }
    return at.Via(at.TargetWhollyAhead() ? at.Between() : at.AheadOfBoth(),
                  at.endAhead ? at.to.top - at.spacing.cy : at.AboveBoth());
}

Bends EnterFromRight(const Layout& at) {
    if (at.TargetWhollyAhead())
        return at.Via(at.Between());
    const int behindTarget = at.to.right + at.spacing.cx;
    if (at.endAbove && at.to.bottom < at.from.top)
        return at.Via(at.AheadOfSource(), (at.from.top + at.to.bottom) / 2, behindTarget);
    if (!at.endAbove && at.to.top > at.from.bottom)
        return at.Via(at.AheadOfSource(), (at.from.bottom + at.to.top) / 2, behindTarget);
    return at.Via(at.AheadOfBoth(), at.endAbove ? at.AboveBoth() : at.BelowBoth(), behindTarget);
}

Bends EnterFromBottom(const Layout& at) {
    const int betweenLevels = (at.to.bottom + at.from.top) / 2;
    if (!at.endAhead) {
        if (at.to.bottom < at.from.top)
            return at.Via(at.AheadOfSource(), at.EndLevelClearOfSource() ? betweenLevels : at.end.y);
        return at.Via(at.AheadOfBoth(), at.BelowBoth());
    }
    if (!at.endAbove && !at.TargetWhollyAhead())
        return at.Via(at.AheadOfBoth(), at.to.bottom + at.spacing.cy);
    if (at.start.y <= at.to.bottom)
        return at.Via(at.Between(), at.to.bottom + at.spacing.cy);
    // A single bend would turn closer to the shape than the spacing. With its left edge at 100 and
    // a spacing of 20, an end at x 90 takes the way round by x 80, and one at 60 does not.
    if (at.fromShape && at.AheadOfSource() < at.end.x)
        return at.Via(at.AheadOfSource(), at.EndLevelClearOfSource() ? betweenLevels : (at.end.y + at.start.y) / 2);
    return at.OneBend();
}

/// The level at which a route passes a rectangle: on the side nearer to `y`, above it on a tie.
int PassingLevel(const Rect& rect, int y, int spacing) {
    return std::abs(rect.bottom - y) < std::abs(y - rect.top) ? rect.bottom + spacing : rect.top - spacing;
}

Bends EnterFromLeft(const Layout& at) {
    if (at.endAhead) {
        // The first leg would run into a target that covers the start level. With the start at y
        // 150, an end above it and a target from 80 to 160, the bottom is the nearer edge and the
        // route passes below it.
        const bool blocked = at.endAbove ? at.to.bottom >= at.start.y : at.to.top < at.start.y;
        if (!blocked)
            return at.Via(at.AheadOfBoth());
        return at.Via(at.Between(), PassingLevel(at.to, at.start.y, at.spacing.cy), at.AheadOfBoth());
    }
    if (at.endAbove ? at.end.y < at.from.top : at.end.y > at.from.bottom)
        return at.Via(at.AheadOfSource());
    // The end is level with the source, so the way back has to go round the source and change
    // level behind it.
    return at.Via(at.AheadOfSource(), PassingLevel(at.from, at.end.y, at.spacing.cy), (at.to.left + at.from.right) / 2);
}

Rect RectOf(const RouteEnd& end) {
    // An end that is no shape counts as an empty rectangle at its point, even when it has bounds.
    return ClampToWorld(end.isShape && end.bounds ? *end.bounds : Rect::FromCorners(end.point, end.point));
}

Bends FindBends(const RouteEnd& source, const RouteEnd& destination, Size spacing) {
    const Frame frame{source.side};
    const Quadrant quadrant = frame.Into(QuadrantCode(source.point, destination.point));
    const Layout at{
        .from = frame.Into(RectOf(source)),
        .to = frame.Into(RectOf(destination)),
        .start = frame.Into(source.point),
        .end = frame.Into(destination.point),
        .spacing = frame.Into(spacing),
        .fromShape = source.isShape,
        .endAhead = quadrant == Quadrant::DownLeft || quadrant == Quadrant::UpLeft,
        .endAbove = quadrant == Quadrant::UpRight || quadrant == Quadrant::UpLeft,
    };

    const Side entry = frame.Into(destination.side);
    Bends bends;
    if (at.from == at.to && source.side == destination.side)
        bends = at.Via(at.AheadOfBoth());
    else if (!source.isShape && !destination.isShape && !IsSideways(entry))
        bends = at.OneBend();
    else if (entry == Side::Top)
        bends = EnterFromTop(at);
    else if (entry == Side::Right)
        bends = EnterFromRight(at);
    else if (entry == Side::Bottom)
        bends = EnterFromBottom(at);
    else
        bends = EnterFromLeft(at);

    for (Point& bend : bends)
        bend = frame.OutOf(bend);
    return bends;
}

void FinishRoute(RouteEnd& source, RouteEnd& destination, std::vector<Point>& route) {
    // An L with a leg of no length is a straight line. The side at that leg no longer tells the
    // true direction, so it is turned to face the other end, and the repeated point goes.
    if (route.size() == 3) {
        if (route[0] == route[1])
            source.side = OppositeSide(destination.side);
        else if (route[1] == route[2])
            destination.side = OppositeSide(source.side);
        else
            return;
        route.erase(route.begin() + 1);
    }
    if (route.size() == 2) {
        const Point middle{route[0].x + (route[1].x - route[0].x) / 2, route[0].y + (route[1].y - route[0].y) / 2};
        // Brings a straight route to four points, as a Bezier span needs: (0, 0) to (100, 0) gets
        // (50, 0) twice.
        route.insert(route.begin() + 1, 2, middle);
    }
}

}  // namespace

void StraightenRoute(std::span<Point> route) {
    if (route.size() != 4)
        return;
    const Point jog = route[1] - route[2];
    // One part of the jog is 0, so the sum is its signed length. For (0, 0), (50, 0), (50, 5),
    // (100, 5) it is -5, and moving the last two points by the jog puts them at (50, 0) and (100,
    // 0).
    if ((jog.x == 0 || jog.y == 0) && std::abs(jog.x + jog.y) < kStraightenTolerance) {
        route[2] += jog;
        route[3] += jog;
    }
}

std::vector<Point> RouteRightAngle(RouteEnd& source, RouteEnd& destination, Size spacing) {
    source.point = ClampToWorld(source.point);
    destination.point = ClampToWorld(destination.point);
    spacing = {std::clamp<int>(spacing.cx, 0, kWorldLimit), std::clamp<int>(spacing.cy, 0, kWorldLimit)};

    std::vector<Point> route;
    // An end without a real side gives no bends, and the route becomes a straight line.
    if (IsRealSide(source.side) && IsRealSide(destination.side))
        route = FindBends(source, destination, spacing);
    route.insert(route.begin(), source.point);
    route.push_back(destination.point);
    StraightenRoute(route);
    FinishRoute(source, destination, route);
    return route;
}

std::vector<Point> RouteCurved(RouteEnd& source, RouteEnd& destination, Size spacing) {
    const std::vector<Point> p = RouteRightAngle(source, destination, spacing);
    switch (p.size()) {
    case 3:
        return {p[0], MiddleOf(p[0], p[1]), MiddleOf(p[1], p[2]), p[2]};
    // Two spans share the joint, which lies in the middle of the third leg. The control points on
    // both sides of it are on that leg too, so the curve passes the joint without a kink.
    case 5: {
        const Point joint = MiddleOf(p[2], p[3]);
        return {p[0], p[1], p[2], joint, MiddleOf(joint, p[3]), MiddleOf(p[3], p[4]), p[4]};
    }
    case 6:
        return {p[0], p[1], p[2], MiddleOf(p[2], p[3]), p[3], p[4], p[5]};
    default:
        return p;
    }
}

}  // namespace ledgrove
