// One mouse move of a drag that moves a shape, in a diagram view of the chart.
#pragma once

namespace ledgrove {
class CChart;
class CDiagramObject;
}  // namespace ledgrove

namespace ledgrove::bench {

/// The median time of one mouse move while the shape is dragged. The drag is cancelled at the end.
double MeasureDragMove(CChart& chart, CDiagramObject& shape, int rounds);

}  // namespace ledgrove::bench
