// The processor time that a thread has used: a measure of the work done that a busy machine does not lengthen, as it
// lengthens the time on the clock.
#pragma once

namespace ledgrove::test {

/// The seconds that the calling thread has run on a processor so far, in user and kernel mode. The system counts them
/// in ticks of some milliseconds.
double ThreadProcessorSeconds();

}  // namespace ledgrove::test
