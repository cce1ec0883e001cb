// What a test process leaves when it ends before its time is removed by the next one.
#include <cstring>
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
    // The folders lie where no other test process looks: one that starts now removes what it finds left in the
    // temporary folder too, and Wine removes a folder that another process holds open only once it lets go of it.
    const std::filesystem::path walked = test::TempFolder();
    const std::filesystem::path leftFolder = walked / kLeftName;
    const std::filesystem::path ownFolder = walked / own;
    const std::filesystem::path otherName = walked / "LedgroveTestimony";
    bool leftKeyStays = true;
    bool ownKeyStays = false;
    test::InUserRegistry([&] {
        HKEY left = nullptr;
        ::RegCreateKeyA(HKEY_CURRENT_USER,
                        (std::string{"Software\\"} + kLeftName + "\\Software\\Editor\\Recent File List").c_str(),
                        &left);
        ::RegCloseKey(left);
        std::filesystem::create_directories(leftFolder / "inside");
        std::filesystem::create_directories(ownFolder);
        std::filesystem::create_directories(otherName);

        test::RemoveLeftSandboxes(walked.string());
        leftKeyStays = KeyExists(std::string{"Software\\"} + kLeftName);
        ownKeyStays = KeyExists("Software\\" + own);
    });

    EXPECT_FALSE(leftKeyStays);
    EXPECT_FALSE(std::filesystem::exists(leftFolder));
    EXPECT_TRUE(ownKeyStays) << "this process runs";
    EXPECT_TRUE(std::filesystem::exists(ownFolder));
    EXPECT_TRUE(std::filesystem::exists(otherName)) << "not a name that a test process makes";
}

std::string ReadValue(const char* path, const char* name) {
    char value[64]{};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, path, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return "(none)";
    return value;
}

void WriteValue(const char* path, const char* name, const char* value) {
    ::RegSetKeyValueA(HKEY_CURRENT_USER, path, name, REG_SZ, value, static_cast<DWORD>(std::strlen(value) + 1));
}

TEST(Sandbox, WhatAStartedProgramWritesToTheUsersSettingsIsTakenBackAfterIt) {
    constexpr const char* kCompany = "Software\\LedgroveKeptProbe";
    constexpr const char* kList = "Software\\LedgroveKeptProbe\\Program\\Recent File List";
    constexpr const char* kFresh = "Software\\LedgroveKeptFresh";
    test::InUserRegistry([&] { WriteValue(kList, "File1", "before.gro"); });
    {
        const test::UserSettingsKept kept{kCompany};
        const test::UserSettingsKept fresh{kFresh};
        test::InUserRegistry([&] {
            WriteValue(kList, "File1", "C:\\temp\\test.gro");
            WriteValue(kList, "File2", "before.gro");
            WriteValue(kFresh, "Window", "0,0,640,480");
        });
    }
    std::string first;
    std::string second;
    std::string window;
    test::InUserRegistry([&] {
        first = ReadValue(kList, "File1");
        second = ReadValue(kList, "File2");
        window = ReadValue(kFresh, "Window");
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kCompany);
    });
    EXPECT_EQ(first, "before.gro");
    EXPECT_EQ(second, "(none)");
    EXPECT_EQ(window, "(none)") << "a key that was not there is not there after";
}

}  // namespace
}  // namespace ledgrove
