// Keeps the library's message boxes from waiting for a person, with a window hook.
#include "message_catcher.h"

#include <cstdio>
#include <string>

namespace viewer {
namespace {

BOOL CALLBACK PrintIfText(HWND control, LPARAM) {
    char className[16]{};
    GetClassNameA(control, className, sizeof className);
    const bool isIcon = (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    if (lstrcmpiA(className, "Static") == 0 && !isIcon) {
        std::string text(GetWindowTextLengthA(control) + 1, '\0');
        if (GetWindowTextA(control, text.data(), static_cast<int>(text.size())) > 0)
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    return TRUE;
}

bool HasButton(HWND box, int id) {
    const HWND button = GetDlgItem(box, id);
    return button && (GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE);
}

// When WM_INITDIALOG returns, the box has its text and its buttons but is not on the screen yet.
LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_INITDIALOG) {
        EnumChildWindows(sent->hwnd, PrintIfText, 0);
        EndDialog(sent->hwnd, HasButton(sent->hwnd, IDNO) ? IDNO : IDOK);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

MessageCatcher::MessageCatcher()
    : m_hook{SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId())} {}

MessageCatcher::~MessageCatcher() {
    UnhookWindowsHookEx(m_hook);
}

}  // namespace viewer
