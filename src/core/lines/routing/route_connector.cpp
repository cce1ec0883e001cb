// The points of a connector between two described ends, in any routing style.
#include "core/lines/routing/route_connector.h"

#include "core/app/preferences.h"
#include "core/lines/geometry/segments.h"
#include "core/lines/routing/line_set.h"
#include "core/lines/routing/right_angle_router.h"
#include "core/model/chart/chart.h"
#include "platform/graphics/geometry/point_list.h"

namespace ledgrove {
namespace {

using Router = std::vector<Point> (*)(RouteEnd&, RouteEnd&, Size);

std::vector<Point> RouteWith(Router router, LineEnds& ends) {
    // The router works on copies, and only the sides go back: a last point that it moved shows in
    // the route but not in the ends.
    RouteEnd source = ToRouteEnd(ends.source);
    RouteEnd destination = ToRouteEnd(ends.destination);
    std::vector<Point> route = router(source, destination, GetLineSpacing());
    ends.source.side = source.side;
    ends.destination.side = destination.side;
    return route;
}

std::vector<Point> RouteOrgChart(const CChart& chart, LineEnds& ends) {
    std::vector<Point> route = RouteWith(RouteRightAngle, ends);
    // The line set gets the ends with the sides that the router has just settled.
    if (route.size() == CLineSet::kPointCount)
        CLineSet{chart, ends}.AlignRoute(route);
    return route;
}

}  // namespace

RouteEnd ToRouteEnd(const CLineEndInfo& end) {
    RouteEnd result{end.point, end.side};
    // An end on a line, or on nothing, gets no bounds. An object that is neither line nor shape
    // has bounds here, but the right-angle router still treats it as a point.
    if (end.object && !end.object->IsKindOf(ObjectType::Line)) {
        result.bounds = end.object->GetBounds();
        result.isShape = end.object->IsKindOf(ObjectType::Shape);
    }
    return result;
}

std::vector<Point> RouteConnector(const CChart& chart, LineEnds& ends, RoutingStyle style, CurveForm form) {
    if (style == RoutingStyle::Direct || style == RoutingStyle::CauseAndEffect)
        return {ends.source.point, ends.destination.point};
    if (style == RoutingStyle::LightningBolt)
        return MakeLightningBolt(ends.source.point, ends.destination.point, GetDefaultBoltOffsets(chart));
    if (IsRightAngle(style))
        return RouteWith(RouteRightAngle, ends);
    if (IsOrgChart(style))
        return RouteOrgChart(chart, ends);
    // Whatever style is left over gets no points, so callers have to expect an empty route.
    if (!IsCurved(style))
        return {};
    const std::vector<Point> controlPoints = RouteWith(RouteCurved, ends);
    return form == CurveForm::Flattened ? BezierToPolyline(controlPoints) : controlPoints;
}

std::vector<Point> MakeLightningBolt(Point from, Point to, BoltOffsets offsets) {
    const int angle = CPosition2D::CalcAngle(from, to);
    const int along = ClampToWorld(offsets.along);
    const int across = ClampToWorld(offsets.across);
    // The offset from the middle, along the line and across it. At an angle with cosine 1 and sine
    // 0, offsets of 10 and 30 give (10, -30), so a line from (0, 0) to (200, 0) turns at (110,
    // -30) and (90, 30).
    const Point corner{CPosition2D::RCos(along, angle) + CPosition2D::RSin(across, angle),
                       CPosition2D::RSin(along, angle) - CPosition2D::RCos(across, angle)};
    const Point middle = MiddleOf(from, to);
    return {from, middle + corner, middle - corner, to};
}

BoltOffsets GetDefaultBoltOffsets(const CChart& chart) {
    const Size step = chart.GetSettings().zigzagStep;
    return {step.cx, step.cy};
}

void LayerObstacles::Find(const Rect& area, std::vector<Rect>& found) const {
    // Without a layer, the list stays as the caller passed it.
    if (m_layer)
        m_layer->FindObstacles(area, found, ObstacleOrder::Any);
}

}  // namespace ledgrove
