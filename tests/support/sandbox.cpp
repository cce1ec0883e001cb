// The private folder and registry of each test.
#include "support/sandbox.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace ledgrove::test {
namespace {

std::string g_folder;

constexpr std::string_view kSandboxPrefix = "LedgroveTest";

std::string UniqueName() {
    return std::string{kSandboxPrefix} + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(::GetTickCount());
}

/// The process that made a sandbox of this name, if the name is one.
std::optional<DWORD> SandboxOwner(std::string_view name) {
    if (!name.starts_with(kSandboxPrefix))
        return std::nullopt;
    name.remove_prefix(kSandboxPrefix.size());
    DWORD process = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), process);
    if (error != std::errc{} || end == name.data() + name.size() || *end != '-')
        return std::nullopt;
    return process;
}

bool IsRunning(DWORD process) {
    const KernelHandle handle{::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process)};
    return handle.get() != nullptr;
}

}  // namespace

// A test process that crashed or was stopped could not remove its registry key and folder, which the user's settings
// would keep for ever: with the recent-file list of each editor that it started.
void RemoveLeftSandboxes() {
    std::vector<std::string> left;
    HKEY software = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software) == ERROR_SUCCESS) {
        char name[256];
        for (DWORD index = 0;; ++index) {
            DWORD length = sizeof name;
            if (::RegEnumKeyExA(software, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (const std::optional<DWORD> owner = SandboxOwner(name); owner && !IsRunning(*owner))
                left.emplace_back(name);
        }
        ::RegCloseKey(software);
    }
    for (const std::string& name : left)
        ::RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + name).c_str());
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator{std::filesystem::temp_directory_path(), ignored}) {
        const std::string name = entry.path().filename().string();
        if (const std::optional<DWORD> owner = SandboxOwner(name); owner && !IsRunning(*owner))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

namespace {

class Sandbox : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        const std::string name = UniqueName();
        g_folder = (std::filesystem::temp_directory_path() / name).string() + "\\";
        std::filesystem::create_directories(g_folder);

        m_keyPath = "Software\\" + name;
        HKEY key = nullptr;
        ::RegCreateKeyA(HKEY_CURRENT_USER, m_keyPath.c_str(), &key);
        m_key.reset(key);
        ::RegOverridePredefKey(HKEY_CURRENT_USER, key);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        m_key.reset();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_keyPath.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    }

    std::string m_keyPath;
    UniqueHandle<HKEY, RegCloseKey> m_key;
};

}  // namespace

const std::string& TempFolder() {
    return g_folder;
}

std::string TempPath(std::string_view fileName) {
    return g_folder + std::string{fileName};
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{folder})
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

MachineLock::MachineLock(const std::string& name)
    : m_mutex(::CreateMutexA(nullptr, FALSE, ("LedgroveTest" + name).c_str())) {
    ::WaitForSingleObject(m_mutex.get(), INFINITE);
}

MachineLock::~MachineLock() {
    ::ReleaseMutex(m_mutex.get());
}

void InstallSandbox() {
    RemoveLeftSandboxes();
    testing::UnitTest::GetInstance()->listeners().Append(new Sandbox);  // the list owns its listeners
}

}  // namespace ledgrove::test
