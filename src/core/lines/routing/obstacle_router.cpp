// Right-angle routes that go around obstacles, afresh or keeping the segments that were placed by hand.
#include "core/lines/routing/obstacle_router.h"

#include <algorithm>

#include "core/lines/geometry/paths.h"
#include "core/lines/geometry/segments.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/routing/route_simplifier.h"

namespace ledgrove {
namespace {

/// The search starts and ends this far outside the end objects, which is clear of their obstacles.
constexpr int kEndClearance = 10;

Size GapsOf(const RouteScene& scene) {
    const auto gap = [](int spacing) {
        return std::clamp(spacing, kObstacleMargin + 1, kWorldLimit) - kObstacleMargin;
    };
    return {gap(scene.spacing.cx), gap(scene.spacing.cy)};
}

Point ExtendOut(const RouteEnd& end) {
    if (!end.bounds)
        return end.point;
    switch (end.side) {
    case Side::Top:
        return {end.point.x, end.bounds->top - kEndClearance};
    case Side::Right:
        return {end.bounds->right + kEndClearance, end.point.y};
    case Side::Bottom:
        return {end.point.x, end.bounds->bottom + kEndClearance};
    default:
        return {end.bounds->left - kEndClearance, end.point.y};
    }
}

RouteEnd Sanitized(RouteEnd end, Side defaultSide) {
    end.point = ClampToWorld(end.point);
    if (end.bounds)
        end.bounds = ClampToWorld(*end.bounds);
    if (!IsRealSide(end.side))
        end.side = defaultSide;
    return end;
}

std::pair<RouteEnd, RouteEnd> Sanitized(const RouteEnd& source, const RouteEnd& destination) {
    const ConnectionSides sides = ChooseSidesFromOffset(ClampToWorld(destination.point) - ClampToWorld(source.point));
    return {Sanitized(source, sides.leave), Sanitized(destination, sides.enter)};
}

/// The search with only the two end shapes as obstacles. Empty when it finds nothing.
std::vector<Point> InitialRoute(const RouteEnd& source, const RouteEnd& destination, Size gaps) {
    std::vector<Rect> shapes;
    for (const RouteEnd* end : {&source, &destination}) {
        if (end->isShape && end->bounds)
            shapes.push_back(*end->bounds);
    }
    const ObstacleList obstacles{std::move(shapes)};
    SearchSpace space{obstacles, gaps};
    const SearchLimits limits;
    CRouteSearch search{space, limits, ExtendOut(destination), destination.side};
    search.Run(source.point, ExtendOut(source), source.side);
    return search.GetBest();
}

std::vector<Point> FirstRoute(const RouteEnd& source, const RouteEnd& destination, Size gaps) {
    std::vector<Point> path = InitialRoute(source, destination, gaps);
    if (path.empty())
        path = InitialRoute({source.point, source.side}, {destination.point, destination.side}, gaps);
    if (path.empty())
        path = {source.point, {destination.point.x, source.point.y}, destination.point};
    return path;
}

/// A path from the source's point to just outside the destination's object.
std::vector<Point> RoutePiece(const RouteEnd& source, const RouteEnd& destination, const RouteScene& scene,
                              LooseEnds loose) {
    SearchSpace space{scene.obstacles, GapsOf(scene)};
    std::vector<Point> path = FirstRoute(source, destination, GapsOf(scene));
    SimplifyRoute(path, space, loose);

    CRouteSearch search{space, scene.limits, ExtendOut(destination), destination.side};
    search.SetBest(std::move(path));
    search.Run(source.point, ExtendOut(source), source.side);
    path = search.GetBest();
    SimplifyRoute(path, space, loose);
    return path;
}

/// Joins the real ends onto a path, and returns how many points that put in front of it.
std::size_t JoinEnds(std::vector<Point>& path, const RouteEnd& source, const RouteEnd& destination) {
    AppendEndPoint(path, destination.side, destination.point);
    const std::size_t count = path.size();
    std::ranges::reverse(path);
    AppendEndPoint(path, source.side, source.point);
    std::ranges::reverse(path);
    return path.size() - count;
}

/// Makes one segment of each straight run, which is fixed when any part of the run was.
EditedRoute Compact(const EditedRoute& route) {
    const std::vector<Point>& points = route.points;
    EditedRoute compact{{points.front()}, {}};
    for (std::size_t start = 0, end = 1; end < points.size(); start = end++) {
        bool isFixed = route.fixedSegments[start];
        Rect run = Rect::FromCorners(points[start], points[end]);
        for (; end + 1 < points.size(); ++end) {
            const Rect longer = run.Hull(Rect::FromCorners(points[end], points[end + 1]));
            if (!longer.IsEmpty())
                break;
            run = longer;
            isFixed = isFixed || route.fixedSegments[end];
        }

        // A run that comes back to its start vanishes, and leaves its neighbours in one line.
        if (compact.points.size() >= 2 && AreInLine(compact.points.end()[-2], compact.points.back(), points[end])) {
            compact.fixedSegments.back() = compact.fixedSegments.back() || (isFixed && points[end] != points[start]);
            compact.points.back() = points[end];
        } else if (points[end] != compact.points.back()) {
            compact.points.push_back(points[end]);
            compact.fixedSegments.push_back(isFixed);
        }
    }
    return compact;
}

void Append(EditedRoute& route, std::span<const Point> points) {
    route.points.insert(route.points.end(), points.begin(), points.end());
    route.fixedSegments.resize(route.points.size());
}

/// Adds points whose last segment is a fixed one.
void AppendFixed(EditedRoute& route, std::span<const Point> points) {
    Append(route, points);
    if (route.points.size() >= 2)
        route.fixedSegments[route.points.size() - 2] = true;
}

}  // namespace

void AppendEndPoint(std::vector<Point>& path, Side side, Point point) {
    const Axes axes{.swapped = !IsSideways(side)};
    const Point end = axes(point);
    const Point last = axes(path.back());
    if (path.size() >= 2 && axes(path[path.size() - 2]).y == last.y) {
        path.back() = axes(Point{end.x, last.y});
        return;
    }
    // A jog that was taken out can have left the path a little beside the end point.
    if (last.x != end.x && last.y != end.y)
        path.push_back(axes(Point{last.x, end.y}));
    path.push_back(point);
}

std::vector<Point> RouteAroundObstacles(const RouteEnd& source, const RouteEnd& destination, const RouteScene& scene) {
    const auto [from, to] = Sanitized(source, destination);
    std::vector<Point> path = RoutePiece(from, to, scene, {});
    JoinEnds(path, from, to);
    KeepOnlyCorners(path);
    if (path.size() < 2)
        path.push_back(to.point);
    return path;
}

EditedRoute RouteAroundFixedSegments(const EditedRoute& route, const RouteEnd& source, const RouteEnd& destination,
                                     const RouteScene& scene) {
    const auto [first, last] = Sanitized(source, destination);
    const std::span<const Point> old = route.points;
    const auto isFixed = [&](std::size_t i) {
        return i + 1 < old.size() && i < route.fixedSegments.size() && route.fixedSegments[i];
    };

    // Each piece runs to the far end of a fixed segment and the next starts from its near end, so both overlap it.
    // Compacting then leaves a segment on the same line, as long as its neighbours need it.
    EditedRoute result;
    RouteEnd from = first;
    from.point = ExtendOut(first);
    LooseEnds loose{.first = true, .last = false};
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (!isFixed(i))
            continue;
        const Side direction = DirectionOfLeg(old[i], old[i + 1]);
        if (i > 0 && isFixed(i - 1))
            AppendFixed(result, old.subspan(i + 1, 1));
        else
            AppendFixed(result, RoutePiece(from, {old[i + 1], OppositeSide(direction)}, scene, loose));
        from = {old[i], direction};
        loose.first = false;
    }
    loose.last = true;
    Append(result, RoutePiece(from, last, scene, loose));

    const std::size_t addedInFront = JoinEnds(result.points, first, last);
    result.fixedSegments.insert(result.fixedSegments.begin(), addedInFront, false);
    result.fixedSegments.resize(result.points.size());
    result = Compact(result);
    if (result.points.size() < 2)
        return {{first.point, last.point}, {}};
    return result;
}

}  // namespace ledgrove
