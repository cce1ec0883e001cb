// Timing, heap walking and running a program.
#include "bench/measure.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"

namespace ledgrove::bench {

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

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
    return Median(std::move(times));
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

void RunProcess(const std::string& commandLine) {
    STARTUPINFOA start{.cb = sizeof start};
    PROCESS_INFORMATION started{};
    std::string command = commandLine;
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &started))
        throw CException{"cannot start " + commandLine};
    const KernelHandle process{started.hProcess};
    const KernelHandle thread{started.hThread};
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.get(), &exitCode);
    if (exitCode != 0)
        throw CException{commandLine + " ended with " + std::to_string(exitCode)};
}

}  // namespace ledgrove::bench
