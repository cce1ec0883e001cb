// Medians of repeated timings, the memory that the process holds, and other programs run to their end.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ledgrove::bench {

/// The middle value, or the upper of the two in the middle.
double Median(std::vector<double> values);

/// The median time of `work` in milliseconds. `prepare` runs before each round and is not timed.
double MedianMilliseconds(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {});

/// What all heaps of the process have handed out, their own overhead included.
double HeapMebibytes();

/// Runs a command line in a process of its own and waits for its end. Throws unless it ends with 0.
void RunProcess(const std::string& commandLine);

}  // namespace ledgrove::bench
