/*
 * Runs a program in a process of its own for a test, with its output in files of the temporary
 * folder, and finds its windows by polling. The constructor first deals with the user's registry
 * keys as the Keeping value asks, then creates the output files and starts the process, which the
 * destructor ends. The window waits look every 20 ms, accept only windows that the process owns,
 * and answer null when their time is up. EndLeftEditors and FreshEditorKeys clear away running
 * editors and stored settings beforehand, and WaitUntilClassServed polls COM in the same manner.
 */
#include "support/program_run.h"

#include <tlhelp32.h>

#include <array>
#include <chrono>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/file.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove::test {
namespace {

KernelHandle CreateOutput(const char* name) {
    // The TRUE makes the handle inheritable, without which the started program could not write to
    // it. The sharing flags below let the test open the file while the program still has it open.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return AdoptFileHandle(::CreateFileA(TempPath(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherited, CREATE_ALWAYS, 0, nullptr));
}

/// The company's key of the user's registry, which holds the programs' settings.
constexpr char kSettingsKey[] = "Software\\Varnholt";
/// Where the user's extensions of the editor are entered.
constexpr char kExtensionsKey[] = "Software\\Orvane\\Capstan\\8.0\\Extensions";

/// Asks each top-level window of the process to close.
void CloseWindowsOf(DWORD processId) {
    ::EnumWindows(
        [](HWND window, LPARAM process) -> BOOL {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == static_cast<DWORD>(process))
                ::PostMessageA(window, WM_CLOSE, 0, 0);
            // TRUE goes on to the next window, as a process may have several at top level.
            return TRUE;
        },
        static_cast<LPARAM>(processId));
}

}  // namespace

void EndLeftEditors() {
    const KernelHandle processes = AdoptFileHandle(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // Process32First fails unless dwSize is set beforehand.
    PROCESSENTRY32 entry{.dwSize = sizeof entry};
    for (BOOL more = processes && ::Process32First(processes.get(), &entry); more;
         more = ::Process32Next(processes.get(), &entry)) {
        if (::lstrcmpiA(entry.szExeFile, "ledgrove-edit.exe") != 0)
            continue;
        // One right is for ending the process, the other for waiting on it. An editor that has
        // ended since the snapshot, or that may not be opened, gives no handle and is passed over.
        const KernelHandle editor{::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)};
        if (!editor)
            continue;
        // An editor that closes takes its classes back. One ended outright leaves them entered with COM's service,
        // which hands them to the next creation that asks; only an editor that does not answer is ended so.
        CloseWindowsOf(entry.th32ProcessID);
        if (::WaitForSingleObject(editor.get(), 10'000) != WAIT_OBJECT_0) {
            ::TerminateProcess(editor.get(), 1);
            ::WaitForSingleObject(editor.get(), ProgramRun::kPatienceMs);
        }
    }
}

FreshEditorKeys::FreshEditorKeys() : m_settings(kSettingsKey), m_extensions(kExtensionsKey) {
    // Both members are constructed before this body runs, and the editors are ended before the
    // keys are deleted, so that none of them works with the keys meanwhile.
    EndLeftEditors();
    InUserRegistry([] {
        for (const char* key : {kSettingsKey, kExtensionsKey})
            ::RegDeleteTreeA(HKEY_CURRENT_USER, key);
    });
}

ProgramRun::ProgramRun(const std::string& arguments, const std::string& program)
    : ProgramRun(arguments, program, Keeping::UserSettings) {}

ProgramRun::ProgramRun(const std::string& arguments, const std::string& program, Keeping keeping) {
    // Comes before the process is created, so that the program finds the registry prepared from
    // its first read.
    switch (keeping) {
    case Keeping::UserSettings:
        m_settings.emplace(kSettingsKey);
        break;
    case Keeping::FreshEditorKeys:
        m_freshKeys.emplace();
        break;
    case Keeping::Nothing:
        break;
    }
    const KernelHandle out = CreateOutput("out.txt");
    const KernelHandle errors = CreateOutput("errors.txt");
    STARTUPINFOA start{
        .cb = sizeof start, .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = out.get(), .hStdError = errors.get()};
    // The path is quoted because it may contain spaces. The program runs in the temporary folder,
    // so relative names in the arguments refer to files there.
    std::string command = '"' + GetOwnFolder() + program + "\" " + arguments;
    PROCESS_INFORMATION started{};
    EXPECT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, TempFolder().c_str(),
                                 &start, &started));
    m_process.reset(started.hProcess);
    m_thread.reset(started.hThread);
}

ProgramRun::~ProgramRun() {
    ::TerminateProcess(m_process.get(), 1);
    ::WaitForSingleObject(m_process.get(), kPatienceMs);
}

DWORD ProgramRun::WaitForExitCode(DWORD patienceMs) const {
    // If the program still runs when the time is up, the answer is STILL_ACTIVE (259).
    DWORD code = 0;
    ::WaitForSingleObject(m_process.get(), patienceMs);
    ::GetExitCodeProcess(m_process.get(), &code);
    return code;
}

HWND ProgramRun::WaitForTitle(const char* title) const {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < kPatienceMs; ::Sleep(20)) {
        const HWND window = ::FindWindowA(nullptr, title);
        if (window && Owns(window))
            return window;
    }
    return nullptr;
}

HWND ProgramRun::WaitForDocument(const std::string& document) const {
    // For "a.txt" the title must be exactly "a.txt - Ledgrove" or begin with "Ledgrove - [a.txt -
    // "; the second form goes on after that, so only its start is compared.
    const std::string beside = document + " - Ledgrove";
    const std::string maximized = "Ledgrove - [" + document + " - ";
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < kPatienceMs; ::Sleep(20)) {
        for (HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, nullptr); window;
             window = ::FindWindowExA(nullptr, window, nullptr, nullptr)) {
            std::array<char, 300> title{};
            ::GetWindowTextA(window, title.data(), static_cast<int>(title.size()));
            const std::string_view shown{title.data()};
            if (Owns(window) && (shown == beside || shown.starts_with(maximized)))
                return window;
        }
    }
    return nullptr;
}

HWND ProgramRun::WaitForWindowOfClass(const char* windowClass, DWORD patienceMs) const {
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < patienceMs; ::Sleep(20)) {
        for (HWND window = ::FindWindowExA(nullptr, nullptr, windowClass, nullptr); window;
             window = ::FindWindowExA(nullptr, window, windowClass, nullptr)) {
            if (Owns(window) && ::IsWindowVisible(window))
                return window;
        }
        // Asked after each search, so that a program that has ended does not cost the rest of the
        // wait.
        if (HasEnded())
            return nullptr;
    }
    return nullptr;
}

std::string ProgramRun::Output(const char* name) {
    return std::string{AsText(ReadWholeFile(TempPath(name)))};
}

bool WaitUntilClassServed(const CLSID& classId) {
    // 300 attempts with pauses of 100 ms make 30 seconds, plus the time that the calls themselves
    // take. The factory is released after each attempt, so the caller holds nothing of the server.
    for (int attempt = 0; attempt < 300; ++attempt) {
        ComPtr<IClassFactory> factory;
        if (SUCCEEDED(::CoGetClassObject(classId, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory, factory.PutVoid())))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace ledgrove::test
