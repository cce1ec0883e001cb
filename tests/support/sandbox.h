// What keeps tests apart. Every test runs with an empty registry and an empty folder of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/system/handles.h"

namespace ledgrove::test {

/// The running test's folder, ending in a backslash. It is deleted when the test ends.
const std::string& TempFolder();
std::string TempPath(std::string_view fileName);

/// The names in a folder, sorted.
std::vector<std::string> ListFolder(const std::string& folder = TempFolder());

/// Keeps other test processes away from something that they all share.
class MachineLock : NonCopyable {
public:
    explicit MachineLock(const std::string& name);
    ~MachineLock();

private:
    KernelHandle m_mutex;
};

/// Fails the test when ctest runs it without a turn with the resource that it is about to use, such as "clipboard":
/// test_schedule.cmake lacks its row, and the test may wait for another that holds the resource for long, with its
/// time running. Run by other means, a test has no turns to check.
void ExpectTurnWith(std::string_view resource);

/// Hold one while a test uses the clipboard.
struct ClipboardLock : MachineLock {
    ClipboardLock() : MachineLock("Clipboard") { ExpectTurnWith("clipboard"); }
};

/// Runs the action with HKEY_CURRENT_USER as the user's own, as a program that a test starts has it.
void InUserRegistry(const std::function<void()>& action);

/// Keeps a key of the user's own registry (such as "Software\\Company") as it was, for as long as it lives. A program
/// that a test starts has the user's registry, not the test's: it would leave its settings and its recent-file list
/// there. Test processes take turns with the key.
class UserSettingsKept : NonCopyable {
public:
    explicit UserSettingsKept(std::string path);
    ~UserSettingsKept();

private:
    MachineLock m_lock{"UserSettings"};
    std::string m_path;
    /// Where the key's copy lies in the test's own registry.
    std::string m_copy;
    bool m_existed = false;
};

/// Gives each test its folder and its own HKEY_CURRENT_USER, once it has removed what test processes that ended
/// before their time left of theirs.
void InstallSandbox();
/// Removes the registry keys of test processes that are no longer running, and their folders in `folder`, which
/// is the system's temporary folder unless a test gives another.
void RemoveLeftSandboxes(const std::string& folder = {});
/// Makes a crash print a backtrace and end the process with kCrashExitCode, and a message box fail the test instead
/// of blocking it.
void InstallCrashGuards();
/// The exit code of a process that the crash guards ended, after a crash or an abort.
inline constexpr UINT kCrashExitCode = 3;
/// What a test program must do before its first hook or window: the support of window tests registers the move to a
/// desktop of the process's own here, and main() runs it.
void SetDesktopPreparation(void (*prepare)());
void PrepareDesktop();

}  // namespace ledgrove::test
