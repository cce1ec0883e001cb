// One clock tick of a run in which an entity starts at every shape of the chart.
#pragma once

namespace ledgrove::bench {

/// The median time of one tick, from one tick event to the next, over a run on a grid of `count` steps.
double MeasureRunTick(int count);

}  // namespace ledgrove::bench
