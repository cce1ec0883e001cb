// A program of the build's folder started as a person or a script would start it, with its outputs in files.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "platform/base/system/handles.h"
#include "support/sandbox.h"

namespace ledgrove::test {

/// Ends every editor that runs in the prefix. ctest ends a test that overran its limit without letting it close the
/// editor that it started (or that COM started for it), and that editor would go on serving the application's and the
/// documents' classes to the tests after it, hung as it may be. Every test that starts the editor or reaches it
/// through its classes holds the user's settings alone (test_schedule.cmake), so no editor of another test runs then.
void EndLeftEditors();

/// While it lives, the editor's keys of the user's registry are empty, as on a machine where the editor never ran: the
/// company's settings and the user's extensions. Both are as they were when it goes. It first ends the editors that
/// tests left (EndLeftEditors).
class FreshEditorKeys : NonCopyable {
public:
    FreshEditorKeys();

private:
    UserSettingsKept m_settings;
    UserSettingsKept m_extensions;
};

/// What a run does with the user's own registry before the program starts. Whatever the program writes there is taken
/// back once the run ends.
enum class Keeping {
    /// The company's key, which holds the programs' settings: the program starts with them as they stand.
    UserSettings,
    /// The editor's keys, emptied: the program starts as on a machine where the editor never ran.
    FreshEditorKeys,
    /// Nothing: a test program keeps a registry of its own, and another test may use the user's meanwhile.
    Nothing,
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
    /// The editor's main window once it shows the document of that title, in a window of its own or maximized in
    /// the main window; null when none comes in time.
    HWND WaitForDocument(const std::string& document) const;
    /// A window of the program's of that class (such as "#32770", a dialog or message box) that shows; null when
    /// none comes in time.
    HWND WaitForWindowOfClass(const char* windowClass, DWORD patienceMs = kPatienceMs) const;
    bool Owns(HWND window) const { return ::GetWindowThreadProcessId(window, nullptr) == ThreadId(); }

    static std::string Output(const char* name);

protected:
    /// Starts the process, once the user's registry is kept as `keeping` says.
    ProgramRun(const std::string& arguments, const std::string& program, Keeping keeping);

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
    explicit EditorRun(const std::string& arguments)
        : ProgramRun(arguments, "ledgrove-edit.exe", Keeping::FreshEditorKeys) {}
};

/// A test program of the build, such as "ui_randomuse.exe", started with its arguments (a filter of its tests, say).
/// Its tests keep registries of their own.
class TestProgramRun : public ProgramRun {
public:
    TestProgramRun(const std::string& arguments, const std::string& program)
        : ProgramRun(arguments, program, Keeping::Nothing) {}
};

/// Waits up to 30 s until a running program serves the class to other processes; false when none did by then.
bool WaitUntilClassServed(const CLSID& classId);

}  // namespace ledgrove::test
