// The private folder and registry of each test.
#include "support/sandbox.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace ledgrove::test {
namespace {

// Gives each test a folder in the temporary directory and a key under the user's Software key, and
// clears both away when the test ends. A listener sets the two paths below as a test starts and
// points HKEY_CURRENT_USER at the key; helpers that read the paths therefore need a running test.
// Code that must reach the user's own settings takes the redirection off for a moment, and keys to
// preserve are copied into the test's key. Names carry the process id, by which a later run
// recognizes what a dead process left.
std::string g_folder;
/// The test's own registry key, under the user's HKEY_CURRENT_USER.
std::string g_keyPath;

constexpr std::string_view kSandboxPrefix = "LedgroveTest";

// The process id stands first, where SandboxOwner reads it: process 4312 at tick 98765 gives
// LedgroveTest4312-98765.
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
    // The end is tested before *end is read. LedgroveTest4312-98765 yields 4312, while
    // LedgroveTest4312 has no dash, and LedgroveTestX-1 or a number too large for a DWORD gives an
    // error; such names are left alone.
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
void RemoveLeftSandboxes(const std::string& folder) {
    // Names are gathered first and deleted after the walk: deleting a key during it would shift
    // the indexes and skip others.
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
    const std::filesystem::path walked = folder.empty() ? std::filesystem::temp_directory_path() : folder;
    for (const auto& entry : std::filesystem::directory_iterator{walked, ignored}) {
        const std::string name = entry.path().filename().string();
        if (const std::optional<DWORD> owner = SandboxOwner(name); owner && !IsRunning(*owner))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

namespace {

// The framework calls the start before it makes the test's fixture and the end after it destroyed
// it, so members of a fixture, such as a UserSettingsKept, still have the test's registry in their
// destructors.
class Sandbox : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        const std::string name = UniqueName();
        g_folder = (std::filesystem::temp_directory_path() / name).string() + "\\";
        std::filesystem::create_directories(g_folder);

        g_keyPath = m_keyPath = "Software\\" + name;
        HKEY key = nullptr;
        ::RegCreateKeyA(HKEY_CURRENT_USER, m_keyPath.c_str(), &key);
        m_key.reset(key);
        ::RegOverridePredefKey(HKEY_CURRENT_USER, key);
    }

    // The redirection goes first, since m_keyPath is relative to the user's own HKEY_CURRENT_USER;
    // under the test's key it would name nothing. The handle is closed before the key is deleted.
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

// Waits without limit. The thread that holds a mutex may take it again, which lets FreshEditorKeys
// keep two keys under the one UserSettings lock. A holder that died gives the mutex up, and the
// wait ends then too.
MachineLock::MachineLock(const std::string& name)
    : m_mutex(::CreateMutexA(nullptr, FALSE, ("LedgroveTest" + name).c_str())) {
    ::WaitForSingleObject(m_mutex.get(), INFINITE);
}

// Only the thread that took the mutex can release it, so the lock must be destroyed where it was
// made.
MachineLock::~MachineLock() {
    ::ReleaseMutex(m_mutex.get());
}

void ExpectTurnWith(std::string_view resource) {
    // ctest names the resources of each group that it gave the test, "clipboard,printer", once it schedules turns.
    const char* const groups = std::getenv("CTEST_RESOURCE_GROUP_COUNT");
    if (!groups)
        return;
    const int count = std::atoi(groups);
    for (int group = 0; group < count; ++group) {
        const char* const names = std::getenv(("CTEST_RESOURCE_GROUP_" + std::to_string(group)).c_str());
        for (std::string_view rest = names ? names : ""; !rest.empty();) {
            // For clipboard,printer the comma is at 9 and ten characters go, leaving printer; that
            // has no comma, so 7 is used and the rest becomes empty, which ends the loop.
            const std::size_t comma = std::min(rest.find(','), rest.size());
            if (rest.substr(0, comma) == resource)
                return;
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
    }
    ADD_FAILURE() << "the test uses the " << resource
                  << " that all test processes share, but tests/test_schedule.cmake gives it no turn with it";
}

namespace {

/// Where the kept copies lie: in the test's own registry, which goes when the test ends.
constexpr char kKeptCopies[] = "Kept user settings\\";
int g_keptCount = 0;

/// Runs the action with HKEY_CURRENT_USER as the user's own, and hands it the test's registry too.
template <typename Action>
void WithUserRegistry(Action action) {
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    HKEY own = nullptr;
    ::RegOpenKeyExA(HKEY_CURRENT_USER, g_keyPath.c_str(), 0, KEY_ALL_ACCESS, &own);
    // The redirection holds for the whole process. Calls must not be nested: the inner one would
    // bring the test's registry back while the outer action still runs.
    action(own);
    ::RegOverridePredefKey(HKEY_CURRENT_USER, own);
    ::RegCloseKey(own);
}

/// Copies the values and keys below `source` to `target`, key by key (the system's tree copy is not everywhere).
void CopyTree(HKEY source, HKEY target) {
    char name[256];
    std::vector<BYTE> data(1 << 16);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        auto size = static_cast<DWORD>(data.size());
        if (::RegEnumValueA(source, index, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            break;
        ::RegSetValueExA(target, name, 0, type, data.data(), size);
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof name;
        if (::RegEnumKeyExA(source, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY from = nullptr;
        HKEY to = nullptr;
        if (::RegOpenKeyExA(source, name, 0, KEY_READ, &from) == ERROR_SUCCESS &&
            ::RegCreateKeyA(target, name, &to) == ERROR_SUCCESS)
            CopyTree(from, to);
        if (from)
            ::RegCloseKey(from);
        if (to)
            ::RegCloseKey(to);
    }
}

void CopyKey(HKEY fromRoot, const std::string& from, HKEY toRoot, const std::string& to) {
    HKEY source = nullptr;
    HKEY target = nullptr;
    if (::RegOpenKeyExA(fromRoot, from.c_str(), 0, KEY_READ, &source) == ERROR_SUCCESS &&
        ::RegCreateKeyA(toRoot, to.c_str(), &target) == ERROR_SUCCESS)
        CopyTree(source, target);
    if (source)
        ::RegCloseKey(source);
    if (target)
        ::RegCloseKey(target);
}

}  // namespace

void InUserRegistry(const std::function<void()>& action) {
    WithUserRegistry([&](HKEY) { action(); });
}

// m_lock is declared first, so the turn begins before the copy is made and lasts until the
// destructor has put the key back.
UserSettingsKept::UserSettingsKept(std::string path)
    : m_path(std::move(path)), m_copy(kKeptCopies + std::to_string(++g_keptCount)) {
    ExpectTurnWith("user_settings");
    WithUserRegistry([&](HKEY own) {
        HKEY key = nullptr;
        m_existed = ::RegOpenKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (key)
            ::RegCloseKey(key);
        if (m_existed)
            CopyKey(HKEY_CURRENT_USER, m_path, own, m_copy);
    });
}

// The key is deleted whole before the copy returns, so values that a program added do not survive;
// a key that did not exist at first is just deleted.
UserSettingsKept::~UserSettingsKept() {
    WithUserRegistry([&](HKEY own) {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, m_path.c_str());
        if (m_existed)
            CopyKey(own, m_copy, HKEY_CURRENT_USER, m_path);
        ::RegDeleteTreeA(own, m_copy.c_str());
        ::RegDeleteKeyA(own, m_copy.c_str());
    });
}

void InstallSandbox() {
    // This has to come before any test starts, while HKEY_CURRENT_USER is still the user's own.
    RemoveLeftSandboxes();
    testing::UnitTest::GetInstance()->listeners().Append(new Sandbox);  // the list owns its listeners
}

}  // namespace ledgrove::test
