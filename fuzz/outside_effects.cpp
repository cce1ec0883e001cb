// Modules are compared by their paths in lower case; the system's folder and the program's own may give more, as
// parts of the system load on demand and the companions are looked for beside the program. A library that an input
// loads and frees again is seen through the loader's notice of each load. The programs that an input starts are those
// of the process's job: the job keeps the programs that they start in turn, and counts those that have ended. A
// parent's id tells nothing, as ids pass on to new processes: the system's own services, started by a program of the
// past, may give the id of their parent to this process.
#include "fuzz/outside_effects.h"

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove::fuzz {

struct LoadedSince {
    std::mutex lock;
    std::vector<std::string> paths;
};

namespace {

constexpr std::size_t kMostModules = 1024;
/// The loader's notice of a library that it has mapped, as the system hands it.
constexpr ULONG kLibraryLoaded = 1;
/// How often, and how long each time, a started program is told to end before the check gives up on it.
constexpr int kTriesToEnd = 50;
constexpr DWORD kWaitForEndMs = 200;
/// How often the job is looked through for programs that those ended started meanwhile.
constexpr int kRoundsOfEnding = 8;
/// Room for this many ids in the first look at the job's programs; a look with more room follows when there are more.
constexpr std::size_t kFirstRoomForPrograms = 16;
constexpr std::size_t kMostRoomForPrograms = 4096;

struct LoadNotice {
    ULONG flags;
    const UNICODE_STRING* fullName;
    const UNICODE_STRING* baseName;
    void* base;
    ULONG imageSize;
};
using LoadCallback = void(CALLBACK*)(ULONG reason, const LoadNotice* notice, void* context);
using RegisterLoadCallback = LONG(NTAPI*)(ULONG flags, LoadCallback callback, void* context, void** cookie);
using UnregisterLoadCallback = LONG(NTAPI*)(void* cookie);

void CALLBACK NoteLoad(ULONG reason, const LoadNotice* notice, void* context) {
    if (reason != kLibraryLoaded || !notice || !notice->fullName || !notice->fullName->Buffer || !context)
        return;
    const std::wstring_view wide{notice->fullName->Buffer, notice->fullName->Length / sizeof(wchar_t)};
    std::string path(wide.size(), '\0');
    std::transform(wide.begin(), wide.end(), path.begin(),
                   [](wchar_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; });
    LoadedSince& loaded = *static_cast<LoadedSince*>(context);
    const std::scoped_lock held{loaded.lock};
    loaded.paths.push_back(ToLower(path));
}

FARPROC FromSystemLibrary(const char* name) {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll ? ::GetProcAddress(ntdll, name) : nullptr;
}

/// The processes that the program started of its own since the last check.
std::atomic<unsigned long> ownProcesses{0};

unsigned long CountProgramsStarted(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION counts{};
    return ::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &counts, sizeof counts, nullptr)
               ? counts.TotalProcesses
               : 0;
}

/// The ids of the job's processes but this one.
std::vector<DWORD> OtherProgramsOf(HANDLE job) {
    // The list's counts, then its ids, as the system writes them; read through the buffer, as the type declares room
    // for one id.
    constexpr std::size_t kIdsStart = offsetof(JOBOBJECT_BASIC_PROCESS_ID_LIST, ProcessIdList) / sizeof(ULONG_PTR);
    static_assert(offsetof(JOBOBJECT_BASIC_PROCESS_ID_LIST, ProcessIdList) % sizeof(ULONG_PTR) == 0);
    for (std::size_t room = kFirstRoomForPrograms;; room *= 2) {
        std::vector<ULONG_PTR> buffer(kIdsStart + room);
        const auto list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
        const BOOL listed = ::QueryInformationJobObject(job, JobObjectBasicProcessIdList, list,
                                                        static_cast<DWORD>(buffer.size() * sizeof(ULONG_PTR)), nullptr);
        if (!listed && ::GetLastError() != ERROR_MORE_DATA)
            return {};
        const bool whole = listed && list->NumberOfProcessIdsInList >= list->NumberOfAssignedProcesses;
        if (!whole && room < kMostRoomForPrograms)
            continue;
        std::vector<DWORD> others;
        const std::size_t count = listed ? std::min<std::size_t>(list->NumberOfProcessIdsInList, room) : 0;
        for (std::size_t index = 0; index < count; ++index) {
            if (const auto id = static_cast<DWORD>(buffer[kIdsStart + index]); id != ::GetCurrentProcessId())
                others.push_back(id);
        }
        return others;
    }
}

/// The name of the program's file.
std::string ProgramName(HANDLE program) {
    std::array<char, MAX_PATH> path{};
    auto length = static_cast<DWORD>(path.size());
    if (!::QueryFullProcessImageNameA(program, 0, path.data(), &length))
        return "one whose name is unknown";
    return std::string{GetFileNamePart(std::string_view{path.data(), length})};
}

std::set<std::string> LoadedModules(HANDLE process = ::GetCurrentProcess()) {
    std::vector<HMODULE> modules(kMostModules);
    DWORD needed = 0;
    ::EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed);
    modules.resize(std::min<std::size_t>(needed / sizeof(HMODULE), modules.size()));
    std::set<std::string> paths;
    for (const HMODULE module : modules) {
        std::array<char, MAX_PATH> path{};
        if (const DWORD length = ::GetModuleFileNameExA(process, module, path.data(), static_cast<DWORD>(path.size())))
            paths.insert(ToLower(std::string{path.data(), length}));
    }
    return paths;
}

std::string WindowsFolder() {
    std::array<char, MAX_PATH> path{};
    const UINT length = ::GetWindowsDirectoryA(path.data(), static_cast<UINT>(path.size()));
    return ToLower(std::string{path.data(), length}) + "\\";
}

/// Ends the program, and waits until it has ended. A program that is still starting may miss the first order to end.
void EndProgram(HANDLE program) {
    for (int tries = 0; tries < kTriesToEnd; ++tries) {
        ::TerminateProcess(program, 1);
        if (::WaitForSingleObject(program, kWaitForEndMs) != WAIT_TIMEOUT)
            return;
    }
}

/// Ends the programs of the job but this one, and those that they start before they end, and answers the name of the
/// first.
std::string EndOtherPrograms(HANDLE job) {
    std::string first;
    for (int round = 0; round < kRoundsOfEnding; ++round) {
        const std::vector<DWORD> others = OtherProgramsOf(job);
        if (others.empty())
            break;
        for (const DWORD id : others) {
            const KernelHandle program{
                ::OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, id)};
            // The program may have ended since the list was made, and its id passed on to another process.
            BOOL member = FALSE;
            if (!program || !::IsProcessInJob(program.get(), job, &member) || !member)
                continue;
            if (first.empty())
                first = ProgramName(program.get());
            EndProgram(program.get());
        }
    }
    return first;
}

/// Whether the library lies in the system's folder or the program's own, where parts of the system and the program's
/// companions load from.
bool IsOwnOrSystemLibrary(const std::string& module) {
    static const std::string windows = WindowsFolder();
    static const std::string own = ToLower(GetOwnFolder());
    return module.starts_with(windows) || module.starts_with(own);
}

std::string ToldLibrary(const std::string& module) {
    return "The input loaded a library: " + module;
}

}  // namespace

OutsideEffects::OutsideEffects(Watched watched)
    : m_modules(LoadedModules()), m_loadedSince(std::make_unique<LoadedSince>()) {
    // A job lets no program that it keeps break away from it unless its limits say so, and a new job's limits are
    // empty.
    if (watched == Watched::ProgramsAndLibraries) {
        m_job.reset(::CreateJobObjectA(nullptr, nullptr));
        if (!m_job || !::AssignProcessToJobObject(m_job.get(), ::GetCurrentProcess()))
            throw CException{"the process cannot be put in a job of its own"};
        m_programsStarted = CountProgramsStarted(m_job.get());
    }
    if (const auto registerCallback = reinterpret_cast<RegisterLoadCallback>(
            reinterpret_cast<void*>(FromSystemLibrary("LdrRegisterDllNotification"))))
        registerCallback(0, &NoteLoad, m_loadedSince.get(), &m_notification);
}

OutsideEffects::~OutsideEffects() {
    const auto unregister = reinterpret_cast<UnregisterLoadCallback>(
        reinterpret_cast<void*>(FromSystemLibrary("LdrUnregisterDllNotification")));
    if (m_notification && unregister)
        unregister(m_notification);
}

void OutsideEffects::NoteOwnProcess() {
    ++ownProcesses;
}

std::string OutsideEffects::Check() {
    if (m_job) {
        const std::string running = EndOtherPrograms(m_job.get());
        const unsigned long own = ownProcesses.exchange(0);
        if (const unsigned long started = CountProgramsStarted(m_job.get());
            started != m_programsStarted + own || !running.empty()) {
            m_programsStarted = started;
            return "The input started a program: " + (running.empty() ? std::string{"one that has ended"} : running);
        }
        m_programsStarted += own;
    }
    std::vector<std::string> loaded;
    {
        const std::scoped_lock held{m_loadedSince->lock};
        loaded.swap(m_loadedSince->paths);
    }
    for (const std::string& module : LoadedModules())
        loaded.push_back(module);
    for (const std::string& module : loaded) {
        if (m_modules.contains(module) || IsOwnOrSystemLibrary(module))
            continue;
        m_modules.insert(module);
        return ToldLibrary(module);
    }
    return {};
}

std::string OutsideEffects::HeldLibraryOf(HANDLE process) {
    for (const std::string& module : LoadedModules(process)) {
        if (!IsOwnOrSystemLibrary(module))
            return ToldLibrary(module);
    }
    return {};
}

}  // namespace ledgrove::fuzz
