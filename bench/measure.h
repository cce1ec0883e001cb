// Medians of repeated timings, and the memory that the process holds.
#pragma once

#include <functional>

namespace ledgrove::bench {

/// The median time of `work` in milliseconds. `prepare` runs before each round and is not timed.
double MedianMilliseconds(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {});

/// What all heaps of the process have handed out, their own overhead included.
double HeapMebibytes();

}  // namespace ledgrove::bench
