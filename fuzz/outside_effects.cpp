// Modules are compared by their paths in lower case; the system's folder and the program's own may give more, as
// parts of the system load on demand and the companions are looked for beside the program.
#include "fuzz/outside_effects.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <array>
#include <vector>

#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove::fuzz {
namespace {

constexpr std::size_t kMostModules = 1024;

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

OutsideEffects::OutsideEffects() : m_modules(LoadedModules()) {}

std::string OutsideEffects::Check() {
    if (const std::string child = EndChildren(); !child.empty())
        return "The input started a program: " + child;
    const std::string windows = WindowsFolder();
    const std::string own = ToLower(GetOwnFolder());
    for (const std::string& module : LoadedModules()) {
        if (m_modules.contains(module) || module.starts_with(windows) || module.starts_with(own))
            continue;
        m_modules.insert(module);
        return "The input loaded a library: " + module;
    }
    return {};
}

}  // namespace ledgrove::fuzz
