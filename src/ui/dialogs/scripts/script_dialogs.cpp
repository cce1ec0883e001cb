// The script dialogs' controls and the caret at the place of an error.
#include "ui/dialogs/scripts/script_dialogs.h"

#include <algorithm>

#include <commctrl.h>

#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/common/window_helpers.h"

namespace ledgrove {

bool CScriptEditDlg::OnInitDialog() {
    if (HWND languages = GetDlgItem(IDC_SCRIPT_LANGUAGE)) {
        ::SendMessageA(languages, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("VBScript"));
        ::SendMessageA(languages, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("JavaScript"));
    }
    text = WithWindowsLineEnds(text);
    CDlgEx::OnInitDialog();
    if (!title.empty())
        SetWindowText(title);
    HWND edit = GetDlgItem(IDC_SCRIPT_TEXT);
    // The whole width of a script's lines stays on its line.
    ::SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(ANSI_FIXED_FONT)), FALSE);
    const int lineIndex = std::max(line, 1) - 1;
    const auto start = static_cast<int>(::SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(lineIndex), 0));
    const int caret = std::max(start, 0) + std::max(column, 1) - 1;
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    FitMessage();
    CenterWindow();
    using namespace follow;
    StartGrowth({{IDC_SCRIPT_MESSAGE, kWidth},
                 {IDC_SCRIPT_TEXT, kWidth | kHeight},
                 {IDOK, kRight | kBottom},
                 {IDCANCEL, kRight | kBottom}});
    return false;  // the focus is set
}

void CScriptEditDlg::FitMessage() {
    HWND shown = GetDlgItem(IDC_SCRIPT_MESSAGE);
    HWND edit = GetDlgItem(IDC_SCRIPT_TEXT);
    if (!shown || !edit)
        return;
    RECT place{};
    ::GetWindowRect(shown, &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    RECT text{};
    ::GetWindowRect(edit, &text);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&text), 2);
    const int gap = text.top - place.bottom;
    // Without a message the text takes its row; a long one wraps over as many lines as it needs, up to a few.
    int height = 0;
    if (!message.empty()) {
        const WindowDC dc{shown};
        const ScopedSelect font{dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(shown, WM_GETFONT, 0, 0))};
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(dc, &metrics);
        RECT needed{0, 0, place.right - place.left, 0};
        ::DrawTextA(dc, message.c_str(), static_cast<int>(message.size()), &needed,
                    DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        height = std::clamp<int>(needed.bottom, metrics.tmHeight, kLongestMessageLines * metrics.tmHeight);
    }
    ::ShowWindow(shown, height > 0 ? SW_SHOWNA : SW_HIDE);
    ::MoveWindow(shown, place.left, place.top, place.right - place.left, height, FALSE);
    const int top = height > 0 ? place.top + height + gap : place.top;
    ::MoveWindow(edit, text.left, top, text.right - text.left, text.bottom - top, FALSE);
}

bool CScriptEditDlg::PreTranslateMessage(MSG& message) {
    return SelectAllOnCtrlA(message, GetDlgItem(IDC_SCRIPT_TEXT)) || CGrowingDlg::PreTranslateMessage(message);
}

void CScriptEditDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_SCRIPT_LANGUAGE, language);
    DDX_Text(dx, IDC_SCRIPT_TEXT, text);
    DDX_Text(dx, IDC_SCRIPT_MESSAGE, message);
}

void CScriptErrorDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_SCRIPT_ERROR_TEXT, m_message);
}

void CScriptPasswordDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_SCRIPT_PASSWORD, entry);
}

}  // namespace ledgrove
