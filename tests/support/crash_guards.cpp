// Nothing may leave a test run waiting: not a crash, and not a message box.
#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/dialog_boxes.h"
#include "support/sandbox.h"

#include <dbghelp.h>

namespace ledgrove::test {
namespace {

constexpr ULONG kStackForReport = 64 * 1024;

void PrintFrame(HANDLE process, void* returnAddress) {
    const DWORD64 address = reinterpret_cast<DWORD64>(returnAddress) - 1;
    SYMBOL_INFO_PACKAGE symbol{.si = {.SizeOfStruct = sizeof(SYMBOL_INFO), .MaxNameLen = MAX_SYM_NAME}};
    IMAGEHLP_LINE64 line{.SizeOfStruct = sizeof line};
    DWORD column = 0;
    const bool named = ::SymFromAddr(process, address, nullptr, &symbol.si);
    const bool located = ::SymGetLineFromAddr64(process, address, &column, &line);
    std::fprintf(stderr, "  %p %.100s  %s:%lu\n", returnAddress, named ? symbol.si.Name : "?",
                 located ? line.FileName : "?", line.LineNumber);
}

[[noreturn]] void DieWithBacktrace() {
    std::array<void*, 40> frames{};
    const USHORT count = ::CaptureStackBackTrace(1, frames.size(), frames.data(), nullptr);
    const HANDLE process = ::GetCurrentProcess();
    ::SymSetOptions(SYMOPT_LOAD_LINES | SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS);
    ::SymInitialize(process, nullptr, TRUE);
    for (void* frame : std::span{frames}.first(count))
        PrintFrame(process, frame);
    std::fflush(nullptr);
    ::TerminateProcess(process, kCrashExitCode);
    std::_Exit(kCrashExitCode);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* crash) {
    const DWORD code = crash->ExceptionRecord->ExceptionCode;
    std::fflush(stdout);
    std::fprintf(stderr, "Crash: exception 0x%08lX at %p%s\n", code, crash->ExceptionRecord->ExceptionAddress,
                 code == EXCEPTION_ILLEGAL_INSTRUCTION ? " (undefined behaviour was trapped)" : "");
    DieWithBacktrace();
}

void OnAbort(int) {
    std::fflush(stdout);
    DieWithBacktrace();
}

/// Runs after any hook that a test sets later, so a test that expects a box can take it first.
LRESULT CALLBACK RefuseMessageBoxes(int code, WPARAM window, LPARAM details) {
    const auto box = reinterpret_cast<HWND>(window);
    if (code == HCBT_ACTIVATE && IsOwnDialogBox(box) && !IsModeless(box)) {
        ADD_FAILURE() << "A dialog box was shown: " << DialogBoxText(box);
        // A dialog that runs its own modal loop ends by its Cancel; a box of the system's loop by EndDialog.
        ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (::IsWindow(box))
            ::EndDialog(box, IDCANCEL);
    }
    return ::CallNextHookEx(nullptr, code, window, details);
}

}  // namespace

HHOOK g_messageBoxGuard = nullptr;
void (*g_desktopPreparation)() = nullptr;

void SetDesktopPreparation(void (*prepare)()) {
    g_desktopPreparation = prepare;
}

void PrepareDesktop() {
    if (g_desktopPreparation)
        g_desktopPreparation();
}

void InstallCrashGuards() {
    ULONG stack = kStackForReport;
    ::SetThreadStackGuarantee(&stack);
    ::SetUnhandledExceptionFilter(OnCrash);
    std::signal(SIGABRT, OnAbort);
    g_messageBoxGuard = ::SetWindowsHookExA(WH_CBT, RefuseMessageBoxes, nullptr, ::GetCurrentThreadId());
}

}  // namespace ledgrove::test
