// Timing and heap walking.
#include "bench/measure.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/base/system/win32.h"

namespace ledgrove::bench {

double MedianMilliseconds(int rounds, const std::function<void()>& work, const std::function<void()>& prepare) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        if (prepare)
            prepare();
        const Clock::time_point start = Clock::now();
        work();
        ::GdiFlush();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

double HeapMebibytes() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    double bytes = 0;
    for (const HANDLE heap : heaps) {
        for (PROCESS_HEAP_ENTRY entry{}; ::HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData + entry.cbOverhead;
        }
    }
    return bytes / (1 << 20);
}

}  // namespace ledgrove::bench
