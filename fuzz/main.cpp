// ledgrove-fuzz FOLDER [SECONDS [SEED]]: feeds mutated inputs to a worker process, and keeps those that kill or hang
// it, make it load a library or start a program, or make it write a file larger than it may take in memory.
// ledgrove-fuzz [FOLDER] --replay FILE... runs kept inputs again, in order.
// ledgrove-fuzz --script FILE runs one script input, as a worker does in a process of its own, and
// ledgrove-fuzz --bare-script FILE its text in a bare host of its engine, as a worker does after a crash.
// LEDGROVE_FUZZ_KINDS, a list of extensions such as "drop,settings", feeds only inputs of those kinds.
#include <atomic>
#include <cstdio>
#include <ctime>
#include <stop_token>
#include <thread>

#include <psapi.h>

#include "core/app/grov_app.h"
#include "core/ports/port.h"
#include "fuzz/editor_inputs.h"
#include "fuzz/editor_run.h"
#include "fuzz/mutator.h"
#include "fuzz/outside_effects.h"
#include "fuzz/script_inputs.h"
#include "fuzz/targets.h"
#include "library/filters.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "support/sandbox.h"

namespace ledgrove::fuzz {
namespace {

constexpr int kDefaultSeconds = 60;
constexpr DWORD kPollMilliseconds = 50;
/// How often a run tells how far it got, so that one that is ended tells that too.
constexpr ULONGLONG kCountMilliseconds = 300'000;
/// Starting the worker and ending it take longer than an input may, on a busy machine more so.
constexpr ULONGLONG kMostMillisecondsBetweenInputs = 60'000;
/// A worker that an input made load a library or start a program ends with this.
constexpr UINT kOutsideEffectExit = 3;
/// And one that an input made write a file larger than it may take in memory, which is all padding or a fault.
constexpr UINT kLargeFileExit = 4;
/// And one whose input opened damaged without a word of it to the person.
constexpr UINT kUntoldDamageExit = 5;
/// In the name of a kept input that was cut short, where a replay finds it.
constexpr std::string_view kCutMark = "-cut.";
constexpr std::size_t kMostKinds = 32;
constexpr std::size_t kLongestExtension = 16;
constexpr char kKindsVariable[] = "LEDGROVE_FUZZ_KINDS";

/// How long an input may run before it counts as hanging: a script's own loop runs to its deadline in a process of
/// its own, and a list of files opens each of them, each in the time of one input. Only the worker reads its input:
/// the file is its own to write again for the next.
unsigned MostMillisecondsFor(const std::string& path) {
    if (IsScriptInput(path))
        return kMostScriptInputMilliseconds;
    if (HasFileExtension(path, kFileListExtension))
        return kMostMilliseconds * CountListedFiles(path);
    return kMostMilliseconds;
}

/// What the process has committed: the heap and all that the system allocates for it, such as bitmaps.
std::uint64_t GetCommittedBytes(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    return ::GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.PagefileUsage : 0;
}

/// Removes the files that the pattern finds that are larger than an input may take in memory, so that the next input
/// does not find them too; whether there were any.
bool RemoveLargeFiles(const std::string& pattern) {
    const std::string_view folder = GetDirectoryPart(pattern);
    bool removed = false;
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        if ((std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow) > kMostMemory) {
            ::DeleteFileA(JoinPath(folder, found.cFileName).c_str());
            removed = true;
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return removed;
}

/// The inputs of one extension.
struct KindCount {
    char extension[kLongestExtension];
    volatile std::uint32_t inputs;
};

/// Lies in memory that the supervisor and its worker share.
struct Progress {
    volatile std::uint32_t inputs;
    KindCount kinds[kMostKinds];
    /// When the present input was started; 0 between inputs.
    volatile ULONGLONG startedAt;
    /// What the worker had committed then.
    volatile std::uint64_t committedAtStart;
    /// And what it held of the heap.
    volatile std::uint64_t liveAtStart;
    volatile bool stop;
    /// Set by a worker that ended as asked: one that the system ends otherwise may leave an exit code of 0.
    volatile bool finished;
    /// The present input was cut short.
    volatile bool endsEarly;
    /// The inputs that crash this system's script engine by itself, counted apart (`kCrashesEngineByItself`).
    volatile std::uint32_t engineCrashes;
    /// How long the present input may run, which the worker works out from it before it starts it.
    volatile unsigned mostMilliseconds;
    char inputPath[MAX_PATH];
};

/// Each seed has its own folder and memory, so that several runs can go on side by side.
class Session {
public:
    Session(std::string folder, std::string seed) : m_root(std::move(folder)), m_seed(std::move(seed)) {}

    int Supervise(int seconds) {
        for (const std::string& folder : {m_root, PathOf(""), PathOf("corpus")})
            ::CreateDirectoryA(folder.c_str(), nullptr);
        // What an earlier build wrote would make the run depend on more than its seed.
        for (const std::string& name : test::ListFolder(PathOf("corpus")))
            ::DeleteFileA(PathOf("corpus\\" + name).c_str());
        WriteCorpusOfOwn();
        std::printf("seed %s\n", m_seed.c_str());

        const ULONGLONG start = ::GetTickCount64();
        const ULONGLONG deadline = start + seconds * 1000ULL;
        m_nextCount = start + kCountMilliseconds;
        for (Outcome outcome; (outcome = RunWorker(deadline)) != Outcome::Lasted;) {
            ++m_failures;
            // There is no input to keep, and a worker that fails on its own would fail again.
            if (outcome == Outcome::FailedBetweenInputs)
                break;
            KeepInput();
        }
        PrintKinds();
        std::printf("%s\n", DescribeCount().c_str());
        return m_failures == 0 ? 0 : 1;
    }

    void Work() {
        // The editor's settings, and all else that the readers keep for the user, stay in the process's own key.
        const OwnRegistry registry{RegistryPath()};
        const std::vector<std::string> corpus = ChosenKinds(test::ListFolder(PathOf("corpus")));
        if (corpus.empty())
            throw CException{"no input is of the kinds asked for"};
        OutsideEffects effects;
        while (!m_progress->stop) {
            m_progress->inputs = m_progress->inputs + 1;
            Mutator mutator{std::stoull(m_seed) << 32 | m_progress->inputs};
            const std::string& original = corpus[mutator.Below(corpus.size())];
            const std::string path = PathOf("input" + GetFileExtensionString(original));
            CDiskFile{path, CDiskFile::Access::Create}.Write(
                mutator.MutateFile(ReadWholeFile(PathOf("corpus\\" + original))));
            m_progress->endsEarly = mutator.CutShort();

            ::lstrcpynA(m_progress->inputPath, path.c_str(), MAX_PATH);
            m_progress->committedAtStart = GetCommittedBytes(::GetCurrentProcess());
            m_progress->liveAtStart = GetLiveHeapBytes();
            m_progress->mostMilliseconds = MostMillisecondsFor(path);
            m_progress->startedAt = ::GetTickCount64();
            CountKind(std::string{GetExtensionPart(original)});
            if (const std::string fault = Exercise(path, mutator.CutShort()); fault == kCrashesEngineByItself) {
                KeepEngineCrash(path);
            } else if (!fault.empty()) {
                std::puts(fault.c_str());
                ::ExitProcess(kUntoldDamageExit);
            }
            if (const std::string effect = effects.Check(); !effect.empty()) {
                std::puts(effect.c_str());
                ::ExitProcess(kOutsideEffectExit);
            }
            // What it saved beside itself; a file on disk may grow without taking memory.
            if (RemoveLargeFiles(PathOf("input*"))) {
                std::puts("The input writes a file of more than 256 MiB");
                ::ExitProcess(kLargeFileExit);
            }
            m_progress->startedAt = 0;
        }
        // Ending the editor may fail too.
        EndLastingEditor();
        m_progress->finished = true;
    }

    /// What Work writes: the corpus, whose workspaces list its documents, is written by the editor in its own key.
    void WriteCorpusOfOwn() const {
        const OwnRegistry registry{RegistryPath()};
        WriteCorpus(PathOf("corpus"));
    }

private:
    /// "N inputs, M failures", and the inputs counted apart when there are any.
    std::string DescribeCount() const {
        std::string count = FormatText("%u inputs, %d failures", {m_progress->inputs + 0, m_failures});
        if (const std::uint32_t crashes = m_progress->engineCrashes; crashes > 0)
            count += FormatText(", %u that crash this system's script engine by itself", {crashes});
        return count;
    }

    /// An input that is no failure, kept for the reading all the same.
    void KeepEngineCrash(const std::string& path) {
        m_progress->engineCrashes = m_progress->engineCrashes + 1;
        const std::string kept =
            PathOf(FormatText("engine-crash-%u%s", {m_progress->inputs + 0, GetFileExtensionString(path)}));
        ::CopyFileA(path.c_str(), kept.c_str(), FALSE);
        std::printf("%s: kept %s\n", std::string{kCrashesEngineByItself}.c_str(), kept.c_str());
    }

    std::string PathOf(const std::string& name) const { return JoinPath(JoinPath(m_root, m_seed), name); }
    std::string RegistryPath() const { return "Software\\Ledgrove fuzzer " + m_seed; }

    static std::vector<std::string> ChosenKinds(std::vector<std::string> corpus) {
        std::array<char, MAX_PATH> kinds{};
        if (::GetEnvironmentVariableA(kKindsVariable, kinds.data(), static_cast<DWORD>(kinds.size())) == 0)
            return corpus;
        const std::string list = "," + std::string{kinds.data()} + ",";
        std::erase_if(corpus, [&](const std::string& name) {
            return list.find("," + std::string{GetExtensionPart(name)} + ",") == std::string::npos;
        });
        return corpus;
    }

    void CountKind(const std::string& extension) {
        for (KindCount& kind : m_progress->kinds) {
            if (kind.extension[0] == '\0')
                ::lstrcpynA(kind.extension, extension.c_str(), kLongestExtension);
            if (extension == kind.extension) {
                kind.inputs = kind.inputs + 1;
                return;
            }
        }
    }

    void PrintKinds() const {
        for (const KindCount& kind : m_progress->kinds) {
            if (kind.extension[0] != '\0')
                std::printf("%s: %u inputs\n", kind.extension, kind.inputs + 0);
        }
    }

    enum class Outcome { Lasted, FailedOnInput, FailedBetweenInputs };

    Outcome RunWorker(ULONGLONG deadline) {
        std::string line = FormatText("\"%sledgrove-fuzz.exe\" --work \"%s\" %s", {GetOwnFolder(), m_root, m_seed});
        STARTUPINFOA startup{sizeof startup};
        PROCESS_INFORMATION started{};
        m_progress->startedAt = 0;
        m_progress->finished = false;
        if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
            throw CException{"the worker did not start"};
        const KernelHandle worker{started.hProcess};
        const KernelHandle thread{started.hThread};

        ULONGLONG idleSince = ::GetTickCount64();
        bool hung = false;
        while (::WaitForSingleObject(worker.get(), kPollMilliseconds) == WAIT_TIMEOUT) {
            const ULONGLONG now = ::GetTickCount64();
            const ULONGLONG startedAt = m_progress->startedAt;
            m_progress->stop = now > deadline;
            if (now >= m_nextCount) {
                // What the worker holds between inputs: the system's part may stay at the most that an input took,
                // and the heap's grows only if inputs leave something behind.
                std::printf("so far: %s; %llu MiB held, %llu KiB of it in the heap\n", DescribeCount().c_str(),
                            static_cast<unsigned long long>(m_progress->committedAtStart >> 20),
                            static_cast<unsigned long long>(m_progress->liveAtStart >> 10));
                m_nextCount += kCountMilliseconds;
            }
            if (startedAt == 0) {
                if (now > idleSince + kMostMillisecondsBetweenInputs) {
                    std::puts("The worker hangs between inputs");
                    ::TerminateProcess(worker.get(), 1);
                    hung = true;
                }
                continue;
            }
            idleSince = now;
            if (now > startedAt + m_progress->mostMilliseconds) {
                std::puts("The input hangs");
                ::TerminateProcess(worker.get(), 1);
            } else if (GetCommittedBytes(worker.get()) > m_progress->committedAtStart + kMostMemory) {
                std::puts("The input takes more than 256 MiB");
                ::TerminateProcess(worker.get(), 1);
            }
        }
        // A worker that ended before its time leaves its key.
        ::RegDeleteTreeA(HKEY_CURRENT_USER, RegistryPath().c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, RegistryPath().c_str());
        DWORD exitCode = 1;
        ::GetExitCodeProcess(worker.get(), &exitCode);
        if (exitCode == 0 && m_progress->finished)
            return Outcome::Lasted;
        if (exitCode == 0)
            std::puts("The worker ended without finishing");
        if (m_progress->startedAt != 0)
            return Outcome::FailedOnInput;
        if (!hung)
            std::puts("The worker failed between inputs");
        return Outcome::FailedBetweenInputs;
    }

    void KeepInput() const {
        const std::string kept =
            PathOf(FormatText("failure-%u%s%s", {m_progress->inputs + 0, m_progress->endsEarly ? "-cut" : "",
                                                 GetFileExtensionString(m_progress->inputPath)}));
        ::CopyFileA(m_progress->inputPath, kept.c_str(), FALSE);
        std::printf("kept %s\n", kept.c_str());
    }

    std::string m_root;
    std::string m_seed;
    int m_failures = 0;
    /// When the running count is told next.
    ULONGLONG m_nextCount = 0;
    KernelHandle m_mapping{::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Progress),
                                                ("LedgroveFuzz" + m_seed).c_str())};
    UniqueHandle<Progress*, UnmapViewOfFile> m_progress{
        static_cast<Progress*>(::MapViewOfFile(m_mapping.get(), FILE_MAP_WRITE, 0, 0, 0))};
};

/// Ends a replay as a run ends its worker, when an input commits more than it may beyond what the process held before
/// it: the heap counts only what the program asks of it, and not what the system takes for it, such as the areas
/// that it draws.
class CommitWatch {
public:
    void Begin() {
        m_start = GetCommittedBytes(::GetCurrentProcess());
        m_during = true;
    }
    void End() { m_during = false; }

private:
    std::atomic<std::uint64_t> m_start = 0;
    std::atomic<bool> m_during = false;
    std::jthread m_watcher{[this](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (m_during && GetCommittedBytes(::GetCurrentProcess()) > m_start + kMostMemory) {
                std::puts("The input takes more than 256 MiB");
                ::TerminateProcess(::GetCurrentProcess(), 1);
            }
            ::Sleep(kPollMilliseconds);
        }
    }};
};

int Run(std::span<const std::string> arguments) {
    // ./run puts the folder first.
    if (arguments.size() >= 3 && arguments[1] == "--replay")
        arguments = arguments.subspan(1);
    if (arguments.size() >= 2 && arguments[0] == "--replay") {
        // Several inputs run one after another in the one process, as a run feeds them: one may fail only after
        // another.
        const OwnRegistry registry{"Software\\Ledgrove fuzzer replay"};
        OutsideEffects effects;
        CommitWatch watch;
        for (const std::string& input : arguments.subspan(1)) {
            watch.Begin();
            const std::string fault = Exercise(input, input.find(kCutMark) != std::string::npos);
            watch.End();
            if (fault == kCrashesEngineByItself) {
                std::printf("%s: %s\n", input.c_str(), fault.c_str());
            } else if (!fault.empty()) {
                std::puts(fault.c_str());
                return 1;
            }
            if (const std::string effect = effects.Check(); !effect.empty()) {
                std::puts(effect.c_str());
                return 1;
            }
            if (RemoveLargeFiles(input + "*")) {
                std::puts("The input writes a file of more than 256 MiB");
                return 1;
            }
        }
        EndLastingEditor();
        if (const std::string effect = effects.Check(); !effect.empty()) {
            std::puts(effect.c_str());
            return 1;
        }
    } else if (arguments.size() == 2 && arguments[0] == "--script") {
        // A script input, in a process of its own that its worker ends at the deadline.
        TellCrashesToTheWorker();
        const OwnRegistry registry{"Software\\Ledgrove fuzzer script " + std::to_string(::GetCurrentProcessId())};
        return RunScriptInput(arguments[1]);
    } else if (arguments.size() == 2 && arguments[0] == "--bare-script") {
        TellCrashesToTheWorker();
        return RunBareScriptInput(arguments[1]);
    } else if (arguments.size() == 3 && arguments[0] == "--work") {
        Session{arguments[1], arguments[2]}.Work();
    } else if (!arguments.empty()) {
        Session session{arguments[0], arguments.size() > 2 ? arguments[2] : std::to_string(std::time(nullptr))};
        return session.Supervise(arguments.size() > 1 ? std::stoi(arguments[1]) : kDefaultSeconds);
    } else {
        std::fputs("usage: ledgrove-fuzz FOLDER [SECONDS [SEED]] | --replay FILE...\n", stderr);
        return 2;
    }
    return 0;
}

}  // namespace
}  // namespace ledgrove::fuzz

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    ledgrove::test::InstallCrashGuards();
    ::OleInitialize(nullptr);
    ledgrove::GetGrovApp();
    ledgrove::Filters filters;
    const ledgrove::ScopedPort<ledgrove::FilterPort> installed{filters};
    return ledgrove::fuzz::Run(std::vector<std::string>(argv + 1, argv + argc));
}
