// Modules are compared by their paths in lower case; the system's folder and the program's own may give more, as
// parts of the system load on demand and the companions are looked for beside the program. A library that an input
// loads and frees again is seen through the loader's notice of each load, and a program that has ended through the
// count of the process's job.
#include "fuzz/outside_effects.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove::fuzz {
namespace {

constexpr std::size_t kMostModules = 1024;
/// The loader's notice of a library that it has mapped, as the system hands it.
constexpr ULONG kLibraryLoaded = 1;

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

/// The libraries loaded since the last look, by their paths in lower case. The loader may tell from any thread.
struct LoadedSince {
    std::mutex lock;
    std::vector<std::string> paths;
};

LoadedSince& GetLoadedSince() {
    static LoadedSince loaded;
    return loaded;
}

void CALLBACK NoteLoad(ULONG reason, const LoadNotice* notice, void*) {
    if (reason != kLibraryLoaded || !notice || !notice->fullName || !notice->fullName->Buffer)
        return;
    const std::wstring_view wide{notice->fullName->Buffer, notice->fullName->Length / sizeof(wchar_t)};
    std::string path(wide.size(), '\0');
    std::transform(wide.begin(), wide.end(), path.begin(),
                   [](wchar_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; });
    LoadedSince& loaded = GetLoadedSince();
    const std::scoped_lock held{loaded.lock};
    loaded.paths.push_back(ToLower(path));
}

FARPROC FromSystemLibrary(const char* name) {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll ? ::GetProcAddress(ntdll, name) : nullptr;
}

unsigned long CountProgramsStarted(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION counts{};
    return job && ::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &counts, sizeof counts, nullptr)
               ? counts.TotalProcesses
               : 0;
}

std::set<std::string> LoadedModules() {
    std::vector<HMODULE> modules(kMostModules);
    DWORD needed = 0;
    ::EnumProcessModules(::GetCurrentProcess(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                         &needed);
    modules.resize(std::min<std::size_t>(needed / sizeof(HMODULE), modules.size()));
    std::set<std::string> paths;
    for (const HMODULE module : modules) {
        std::array<char, MAX_PATH> path{};
        if (const DWORD length = ::GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size())))
            paths.insert(ToLower(std::string{path.data(), length}));
    }
    return paths;
}

std::string WindowsFolder() {
    std::array<char, MAX_PATH> path{};
    const UINT length = ::GetWindowsDirectoryA(path.data(), static_cast<UINT>(path.size()));
    return ToLower(std::string{path.data(), length}) + "\\";
}

/// Ends the programs that this process started, and answers the name of the first.
std::string EndChildren() {
    const KernelHandle snapshot{::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
    if (snapshot.get() == INVALID_HANDLE_VALUE)
        return {};
    std::string first;
    PROCESSENTRY32 entry{.dwSize = sizeof entry};
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ParentProcessID != ::GetCurrentProcessId())
            continue;
        if (first.empty())
            first = entry.szExeFile;
        const KernelHandle child{::OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)};
        if (child.get())
            ::TerminateProcess(child.get(), 1);
    }
    return first;
}

}  // namespace

OutsideEffects::OutsideEffects() : m_modules(LoadedModules()), m_job(::CreateJobObjectA(nullptr, nullptr)) {
    if (m_job && !::AssignProcessToJobObject(m_job.get(), ::GetCurrentProcess()))
        m_job.reset();
    m_programsStarted = CountProgramsStarted(m_job.get());
    if (const auto registerCallback = reinterpret_cast<RegisterLoadCallback>(
            reinterpret_cast<void*>(FromSystemLibrary("LdrRegisterDllNotification"))))
        registerCallback(0, &NoteLoad, nullptr, &m_notification);
}

OutsideEffects::~OutsideEffects() {
    const auto unregister = reinterpret_cast<UnregisterLoadCallback>(
        reinterpret_cast<void*>(FromSystemLibrary("LdrUnregisterDllNotification")));
    if (m_notification && unregister)
        unregister(m_notification);
}

std::string OutsideEffects::Check() {
    const std::string child = EndChildren();
    if (const unsigned long started = CountProgramsStarted(m_job.get());
        started != m_programsStarted || !child.empty()) {
        m_programsStarted = started;
        return "The input started a program: " + (child.empty() ? std::string{"one that has ended"} : child);
    }
    std::vector<std::string> loaded;
    {
        LoadedSince& since = GetLoadedSince();
        const std::scoped_lock held{since.lock};
        loaded.swap(since.paths);
    }
    for (const std::string& module : LoadedModules())
        loaded.push_back(module);
    const std::string windows = WindowsFolder();
    const std::string own = ToLower(GetOwnFolder());
    for (const std::string& module : loaded) {
        if (m_modules.contains(module) || module.starts_with(windows) || module.starts_with(own))
            continue;
        m_modules.insert(module);
        return "The input loaded a library: " + module;
    }
    return {};
}

}  // namespace ledgrove::fuzz
