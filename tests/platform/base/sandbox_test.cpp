// What a test process leaves when it ends before its time is removed by the next one.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace ledgrove {
namespace {

/// A name as a test process makes it, of a process number that none has.
constexpr char kLeftName[] = "LedgroveTest4000000000-17";

bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

TEST(Sandbox, TheKeyAndFolderOfATestProcessThatEndedBeforeItsTimeGoWhileThoseOfRunningOnesStay) {
    const std::string own = std::filesystem::path{test::TempFolder()}.parent_path().filename().string();
    // The user's own registry, which the test's sandbox stands in for.
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    HKEY left = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER,
                              (std::string{"Software\\"} + kLeftName + "\\Software\\Editor\\Recent File List").c_str(),
                              &left),
              ERROR_SUCCESS);
    ::RegCloseKey(left);
    const std::filesystem::path leftFolder = std::filesystem::temp_directory_path() / kLeftName;
    std::filesystem::create_directories(leftFolder / "inside");
    const std::filesystem::path otherName = std::filesystem::temp_directory_path() / "LedgroveTestimony";
    std::filesystem::create_directories(otherName);

    test::RemoveLeftSandboxes();
    const bool leftKeyStays = KeyExists(std::string{"Software\\"} + kLeftName);
    const bool ownKeyStays = KeyExists("Software\\" + own);
    HKEY sandbox = nullptr;
    ::RegOpenKeyExA(HKEY_CURRENT_USER, ("Software\\" + own).c_str(), 0, KEY_ALL_ACCESS, &sandbox);
    ::RegOverridePredefKey(HKEY_CURRENT_USER, sandbox);
    ::RegCloseKey(sandbox);

    EXPECT_FALSE(leftKeyStays);
    EXPECT_FALSE(std::filesystem::exists(leftFolder));
    EXPECT_TRUE(ownKeyStays) << "this process runs";
    EXPECT_TRUE(std::filesystem::exists(test::TempFolder()));
    EXPECT_TRUE(std::filesystem::exists(otherName)) << "not a name that a test process makes";
    std::filesystem::remove(otherName);
}

}  // namespace
}  // namespace ledgrove
