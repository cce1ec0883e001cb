// Medians of repeated timings, the processor time of a process and of the Wine server, the memory that the process
// holds, and other programs run to their end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"

namespace ledgrove::bench {

/// The middle value, or the upper of the two in the middle.
double Median(std::vector<double> values);

/// The median time of `work` in milliseconds. `prepare` runs before each round and is not timed.
double MedianMilliseconds(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {});

/// The performance counter's time in milliseconds, for spans within this process.
double NowMilliseconds();

/// The processor time, user and system, that this process has taken so far, in milliseconds. (Under Wine the system
/// answers it for the calling process alone.)
double OwnCpuMilliseconds();

/// The processor time of a process of the machine that runs Wine, read from its `/proc` entry, which stays open so
/// that reading it again asks the Wine server nothing.
class UnixProcessTimes {
public:
    /// Throws when the process has no entry.
    explicit UnixProcessTimes(int pid);
    /// The user and system time that the process has taken so far, its ended threads' too, in milliseconds.
    double Milliseconds() const;

private:
    KernelHandle m_stat;
};

/// The Wine server of this prefix, whose every request of every program of the prefix is work: its process id is
/// `LEDGROVE_WINESERVER_PID`, which `./run bench` sets. Throws when that is not set or names no process.
UnixProcessTimes WineServerTimes();

/// The process of the machine that started last, for finding one that was just started.
int LastUnixProcessId();

/// A process of this Wine prefix started after `after` whose program is `program` (its file name without the
/// folder), or nothing.
std::optional<int> FindWineProcess(int after, const std::string& program);

/// What all heaps of the process have handed out, their own overhead included.
double HeapMebibytes();

/// A program started from a command line, with the handles of its process and its first thread.
struct StartedProcess {
    PROCESS_INFORMATION info;
    KernelHandle process;
    KernelHandle thread;
};

/// Starts a command line in a process of its own. Throws when it cannot start.
StartedProcess StartProcess(const std::string& commandLine, const STARTUPINFOA& start);

/// Runs a command line in a process of its own and waits for its end. Throws unless it ends with 0.
void RunProcess(const std::string& commandLine);

}  // namespace ledgrove::bench
