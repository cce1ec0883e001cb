// A program of the build's folder started as a person or a script would start it, with its outputs in files.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "platform/base/system/handles.h"
#include "support/sandbox.h"

namespace ledgrove::test {

/// While it lives, the editor's keys of the user's registry are empty, as on a machine where the editor never ran: the
/// company's settings and the user's extensions. Both are as they were when it goes.
class FreshEditorKeys : NonCopyable {
public:
    FreshEditorKeys();

private:
    UserSettingsKept m_settings;
    UserSettingsKept m_extensions;
};

/// The program's process, started in the test's folder with its two outputs in "out.txt" and "errors.txt" there. It
/// is ended, if it still runs, when this goes. The program keeps its settings in the user's registry under the
/// company's key, which is kept as it was.
class ProgramRun : NonCopyable {
public:
    /// How long a test waits for a window or for the end of the process.
    static constexpr DWORD kPatienceMs = 60'000;

    explicit ProgramRun(const std::string& arguments, const std::string& program = "ledgrove-view.exe");
    ~ProgramRun();

    DWORD WaitForExitCode(DWORD patienceMs = kPatienceMs) const;
    bool HasEnded() const { return ::WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0; }
    /// A top-level window of the program with that title; null when none comes in time.
    HWND WaitForTitle(const char* title) const;
    /// A window of the program's of that class (such as "#32770", a dialog or message box) that shows; null when
    /// none comes in time.
    HWND WaitForWindowOfClass(const char* windowClass, DWORD patienceMs = kPatienceMs) const;
    bool Owns(HWND window) const { return ::GetWindowThreadProcessId(window, nullptr) == ThreadId(); }

    static std::string Output(const char* name);

protected:
    /// Starts the process; the settings are kept (and emptied with the extensions when `freshSettings`) before it
    /// starts.
    ProgramRun(const std::string& arguments, const std::string& program, bool freshSettings);

private:
    DWORD ThreadId() const { return ::GetThreadId(m_thread.get()); }

    std::optional<UserSettingsKept> m_settings;
    std::optional<FreshEditorKeys> m_freshKeys;
    KernelHandle m_process;
    KernelHandle m_thread;
};

/// The editor's process, started with fresh keys, as on a machine where it never ran.
class EditorRun : public ProgramRun {
public:
    explicit EditorRun(const std::string& arguments) : ProgramRun(arguments, "ledgrove-edit.exe", true) {}
};

}  // namespace ledgrove::test
