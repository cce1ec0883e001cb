// The processor time of the calling thread, as the system counts it.
#include "support/processor_time.h"

#include <windows.h>

namespace ledgrove::test {
namespace {

/// FILETIME counts in units of 100 ns.
double Seconds(const FILETIME& time) {
    constexpr double kUnitsPerSecond = 1e7;
    const ULARGE_INTEGER units{{time.dwLowDateTime, time.dwHighDateTime}};
    return static_cast<double>(units.QuadPart) / kUnitsPerSecond;
}

}  // namespace

double ThreadProcessorSeconds() {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &ended, &kernel, &user))
        return 0;
    return Seconds(kernel) + Seconds(user);
}

}  // namespace ledgrove::test
