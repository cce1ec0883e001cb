// The private folder and registry of each test.
#include "support/sandbox.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace ledgrove::test {
namespace {

std::string g_folder;

std::string UniqueName() {
    return "LedgroveTest" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount());
}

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
    testing::UnitTest::GetInstance()->listeners().Append(new Sandbox);  // the list owns its listeners
}

}  // namespace ledgrove::test
