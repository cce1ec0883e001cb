// The points of a connector between two described ends, in any routing style.
#pragma once

#include <vector>

#include "core/lines/line_types.h"
#include "core/lines/routing/obstacle_router.h"

namespace ledgrove {

class CChart;
class CLayer;

/// What the routers need to know of an end.
RouteEnd ToRouteEnd(const CLineEndInfo& end);

enum class CurveForm { ControlPoints, Flattened };

/// A route that looks only at the two end objects; none for the free style. A right-angle route that comes out straight
/// turns the side of one end to face the other.
std::vector<Point> RouteConnector(const CChart& chart, LineEnds& ends, RoutingStyle style,
                                  CurveForm form = CurveForm::ControlPoints);

/// The four points of a zigzag.
std::vector<Point> MakeLightningBolt(Point from, Point to, BoltOffsets offsets);

/// The offsets with which the chart's new lightning bolts start.
BoltOffsets GetDefaultBoltOffsets(const CChart& chart);

/// The obstacles of a layer, as of its last layout update; none without a layer.
class LayerObstacles final : public ObstacleIndex {
public:
    explicit LayerObstacles(const CLayer* layer) : m_layer(layer) {}

    void Find(const Rect& area, std::vector<Rect>& found) const override;

private:
    const CLayer* m_layer;
};

}  // namespace ledgrove
