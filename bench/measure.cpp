// Timing, processor times, heap walking and running a program.
#include "bench/measure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"

namespace ledgrove::bench {

// Turns repeated work and system counters into milliseconds or mebibytes. Times of Unix processes
// come from text below Z:\proc: ProcPath builds the name, OpenProcFile opens it, ReadFromStart
// reads it, and StatFields and Number pick out the figures. LastUnixProcessId and FindWineProcess
// work as a pair: take the last id, start a program, then search among the higher ids. RunProcess
// builds on StartProcess, whose result owns the handles it waits on.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    // Four values give index 2, the third smallest. There must be at least one value, so
    // MedianMilliseconds needs at least one round.
    return values[values.size() / 2];
}

double MedianMilliseconds(int rounds, const std::function<void()>& work, const std::function<void()>& prepare) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        if (prepare)
            prepare();
        const Clock::time_point start = Clock::now();
        // GDI may hold back a thread's drawing calls in a batch. The flush after the work brings
        // them into the measured span.
        work();
        ::GdiFlush();
        // The clock is read while the argument is evaluated, so growing the vector is not timed.
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Median(std::move(times));
}

double NowMilliseconds() {
    LARGE_INTEGER counter;
    LARGE_INTEGER frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    // Converting to double first keeps the fraction: a counter of 25,000 at a frequency of
    // 10,000,000 gives 2.5.
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

namespace {

/// Linux counts a process's times in `/proc` in ticks of a hundredth of a second on every architecture it runs on.
constexpr double kMillisecondsPerClockTick = 10;

double Milliseconds(const FILETIME& time) {
    constexpr double kHundredNanosecondsPerMillisecond = 10'000;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // A high half of 0 and a low half of 25,000 make 2.5 milliseconds.
    return static_cast<double>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) /
           kHundredNanosecondsPerMillisecond;
}

KernelHandle OpenProcFile(const std::string& path) {
    // Sharing for reading and writing lets the open succeed beside others that hold the file.
    // Callers test the handle and decide themselves whether a failure is an error.
    return AdoptFileHandle(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
}

/// A file whose size the system does not know beforehand, such as those of `/proc`, read from its start to its end.
std::string ReadFromStart(HANDLE file) {
    std::string contents;
    std::array<char, 512> buffer{};
    for (;;) {
        OVERLAPPED at{};
        // The explicit offset makes each read independent of the handle's file position, so a
        // handle kept open can be read again from the start.
        at.Offset = static_cast<DWORD>(contents.size());
        DWORD read = 0;
        // The end of the file and a failed read both end the loop, so a failure at the first read
        // gives an empty string.
        if (!::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, &at) || read == 0)
            return contents;
        contents.append(buffer.data(), read);
    }
}

std::string ProcPath(int pid, const char* entry) {
    return "Z:\\proc\\" + std::to_string(pid) + "\\" + entry;
}

/// The fields of a `/proc/PID/stat` after the program's name, which is in parentheses and may hold blanks.
std::vector<std::string_view> StatFields(std::string_view stat) {
    std::vector<std::string_view> fields;
    // The last parenthesis is sought because the name may hold some itself: "7 (a) b) S 1" yields
    // the fields "S" and "1".
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string_view::npos)
        return fields;
    for (std::string_view rest = stat.substr(nameEnd + 1);;) {
        // The minimum turns npos into the remaining length, so trailing blanks leave an empty rest
        // and end the loop.
        rest.remove_prefix(std::min(rest.find_first_not_of(" \n"), rest.size()));
        if (rest.empty())
            return fields;
        const std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
}

std::uint64_t Number(std::string_view text) {
    std::uint64_t value = 0;
    // Reading stops at the first character that is no digit. Empty text, a leading minus sign or
    // an overflow throws.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{})
        throw CException{"cannot read a number of /proc"};
    return value;
}

}  // namespace

double OwnCpuMilliseconds() {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user))
        throw CException{"cannot read the process's times"};
    // Both times are summed over all threads, so the result can grow faster than elapsed time.
    return Milliseconds(kernel) + Milliseconds(user);
}

UnixProcessTimes::UnixProcessTimes(int pid) : m_stat(OpenProcFile(ProcPath(pid, "stat"))) {
    if (!m_stat)
        throw CException{"no process " + std::to_string(pid)};
}

double UnixProcessTimes::Milliseconds() const {
    // After the name: the state and ten more fields, then the user time and the system time.
    constexpr std::size_t kUserTime = 11;
    const std::vector<std::string_view> fields = StatFields(ReadFromStart(m_stat.get()));
    // The system time follows at index 12, so at least 13 fields are needed.
    if (fields.size() <= kUserTime + 1)
        throw CException{"cannot read a process's times"};
    return static_cast<double>(Number(fields[kUserTime]) + Number(fields[kUserTime + 1])) * kMillisecondsPerClockTick;
}

UnixProcessTimes WineServerTimes() {
    const char* const pid = std::getenv("LEDGROVE_WINESERVER_PID");
    if (!pid || !*pid)
        throw CException{"LEDGROVE_WINESERVER_PID names no Wine server"};
    return UnixProcessTimes{static_cast<int>(Number(pid))};
}

int LastUnixProcessId() {
    // The fifth field of the load average is the process that started last.
    const KernelHandle loads = OpenProcFile("Z:\\proc\\loadavg");
    const std::string text = loads ? ReadFromStart(loads.get()) : std::string{};
    // This is the position of the last blank: in "0.10 0.20 0.30 1/200 4321" the number after it
    // is 4321.
    const std::size_t slash = text.rfind(' ');
    if (!loads || slash == std::string::npos)
        throw CException{"cannot read /proc/loadavg"};
    return static_cast<int>(Number(std::string_view{text}.substr(slash + 1, text.find('\n') - slash - 1)));
}

std::optional<int> FindWineProcess(int after, const std::string& program) {
    const char* const prefix = std::getenv("WINEPREFIX");
    const std::string ownPrefix = std::string{"WINEPREFIX="} + (prefix ? prefix : "");
    WIN32_FIND_DATAA found{};
    const HANDLE first = ::FindFirstFileA("Z:\\proc\\*", &found);
    if (first == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const UniqueHandle<HANDLE, FindClose> search{first};
    do {
        const std::string_view name{found.cFileName};
        int pid = 0;
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc{} || pid <= after)
            continue;
        // Wine names its process after the program's file, cut to the system's 15 characters.
        const KernelHandle stat = OpenProcFile(ProcPath(pid, "stat"));
        // A process can end between the listing and this open; its text is then empty and the
        // entry is passed over.
        const std::string text = stat ? ReadFromStart(stat.get()) : std::string{};
        // The parentheses make the whole name match. "LongProgramName.exe" is sought as
        // "(LongProgramName)".
        if (text.find("(" + program.substr(0, 15) + ")") == std::string::npos)
            continue;
        const KernelHandle environment = OpenProcFile(ProcPath(pid, "environ"));
        // Variables in `environ` are separated by null characters. Adding one at both ends lets
        // the first and last match as whole entries, and a prefix ending in "a" does not match one
        // ending in "ab".
        const std::string variables = environment ? '\0' + ReadFromStart(environment.get()) + '\0' : std::string{};
        if (variables.find('\0' + ownPrefix + '\0') != std::string::npos)
            return pid;
    } while (::FindNextFileA(search.get(), &found));
    return std::nullopt;
}

double HeapMebibytes() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    double bytes = 0;
    for (const HANDLE heap : heaps) {
        // A zeroed entry starts the walk at the heap's beginning, and HeapWalk returns false after
        // the last one.
        for (PROCESS_HEAP_ENTRY entry{}; ::HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData + entry.cbOverhead;
        }
    }
    return bytes / (1 << 20);
}

StartedProcess StartProcess(const std::string& commandLine, const STARTUPINFOA& start) {
    STARTUPINFOA startup = start;
    PROCESS_INFORMATION started{};
    // CreateProcessA takes a writable command line, hence the copy.
    std::string command = commandLine;
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        throw CException{"cannot start " + commandLine};
    return {started, KernelHandle{started.hProcess}, KernelHandle{started.hThread}};
}

void RunProcess(const std::string& commandLine) {
    const StartedProcess started = StartProcess(commandLine, {.cb = sizeof(STARTUPINFOA)});
    ::WaitForSingleObject(started.process.get(), INFINITE);
    // Starting from 1 makes a failed query of the exit code count as a failed run.
    DWORD exitCode = 1;
    ::GetExitCodeProcess(started.process.get(), &exitCode);
    if (exitCode != 0)
        throw CException{commandLine + " ended with " + std::to_string(exitCode)};
}

}  // namespace ledgrove::bench
