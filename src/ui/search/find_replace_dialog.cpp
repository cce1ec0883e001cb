// The Find and Replace dialogs: the system's find dialog with a list of what is searched and a switch for all pages.
#include "ui/search/find_replace_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/message.h"
#include "resources/search_ids.h"
#include "ui/search/find_scope.h"

namespace ledgrove {

namespace {

// The system's find dialog runs on data held by one CGrovFindReplaceDialog, owned here and empty
// while no dialog is open. ShowFindReplace fills the FINDREPLACEA and opens the window, and the
// hook sets up the added controls and follows their changes. Button presses come back through
// DoFindReplace, which turns the flags into one search step. When the dialog reports its end,
// OnTerminate copies its state into the Remembered record, from which the next dialog starts.
std::unique_ptr<CGrovFindReplaceDialog> g_dialog;

/// What the next dialog starts with: the text searched for, the last replacement and the options.
struct Remembered {
    // The system's dialog writes into this buffer directly, so it must outlive each dialog; it
    // holds 127 characters and the terminator.
    std::array<char, 128> findText{};
    std::string replacement;
    // Holds the whole flag word of the last dialog; ShowFindReplace takes only whole word and
    // match case from it.
    DWORD options = 0;
    int scopeEntry = -1;  ///< -1 before the first dialog: then the first entry.
    bool allPages = false;
};

Remembered& GetRemembered() {
    static Remembered remembered;
    return remembered;
}

struct ScopeEntry {
    ResourceId text;
    SearchScopes scope;
};

// An entry's position here is its index in the dialog's list and the number that is remembered, so
// the list must keep this order.
const std::array<ScopeEntry, 4>& GetScopeEntries() {
    static const std::array<ScopeEntry, 4> entries{{
        {IDS_FIND_SCOPE_TEXTS, SearchScope::Text},
        {IDS_FIND_SCOPE_FIELDS, SearchScope::Fields},
        {IDS_FIND_SCOPE_NOTES, SearchScope::Notes},
        {IDS_FIND_SCOPE_ALL, kSearchEverything},
    }};
    return entries;
}

// Before the first choice this gives max(-1, 0) = 0, so the result can index the entries directly.
int GetScopeEntry() {
    return std::max(GetRemembered().scopeEntry, 0);
}

}  // namespace

CGrovFindReplaceDialog::CGrovFindReplaceDialog(FindDialogKind kind) : m_kind{kind} {
    m_search.SetScope(GetScopeEntries()[static_cast<std::size_t>(GetScopeEntry())].scope);
    m_search.SetAllCharts(GetRemembered().allPages);
}

// Only the next dialog sees the change: an open one keeps its list selection and the scope of its
// search.
void RememberFindScopeEntry(int entry) {
    if (entry >= 0 && entry < static_cast<int>(GetScopeEntries().size()))
        GetRemembered().scopeEntry = entry;
}

int GetRememberedFindScopeEntry() {
    return GetScopeEntry();
}

// Covers a dialog that goes without OnTerminate; after OnTerminate the handle is already null and
// nothing is enabled twice.
CGrovFindReplaceDialog::~CGrovFindReplaceDialog() {
    if (m_disabledTop)
        ::EnableWindow(m_disabledTop, true);
}

// Windows gives the same number for the same string, so asking repeatedly is harmless; a failed
// registration leaves 0 and is tried again.
UINT CGrovFindReplaceDialog::GetMessageId() {
    if (g_findReplaceMessage == 0)
        g_findReplaceMessage = ::RegisterWindowMessageA(FINDMSGSTRINGA);
    return g_findReplaceMessage;
}

HWND CGrovFindReplaceDialog::GetWindow() {
    return g_dialog ? g_dialog->m_window : nullptr;
}

bool CGrovFindReplaceDialog::IsOwnedBy(HWND owner) {
    return g_dialog && g_dialog->m_data.hwndOwner == owner;
}

bool CGrovFindReplaceDialog::IsFindOpen() {
    return GetWindow() && g_dialog->m_kind == FindDialogKind::Find;
}

bool CGrovFindReplaceDialog::IsReplaceOpen() {
    return GetWindow() && g_dialog->m_kind == FindDialogKind::Replace;
}

void CGrovFindReplaceDialog::CloseFindReplace() {
    // The window goes before the object, because the system's dialog works on the m_data inside
    // it.
    if (const HWND window = GetWindow())
        ::DestroyWindow(window);
    g_dialog.reset();
}

void CGrovFindReplaceDialog::ShowFindReplace(FindDialogKind kind, HWND owner) {
    CloseFindReplace();
    GetMessageId();
    auto dialog = std::unique_ptr<CGrovFindReplaceDialog>(new CGrovFindReplaceDialog(kind));
    Remembered& remembered = GetRemembered();
    // Cuts a longer replacement to 127 characters and always terminates it.
    std::snprintf(dialog->m_replaceBuffer.data(), dialog->m_replaceBuffer.size(), "%s", remembered.replacement.c_str());
    FINDREPLACEA& data = dialog->m_data;
    data.lStructSize = sizeof data;
    data.hwndOwner = owner;
    data.hInstance = reinterpret_cast<HINSTANCE>(GetResourceModule());
    data.Flags = (remembered.options & (FR_WHOLEWORD | FR_MATCHCASE)) | FR_DOWN | FR_HIDEUPDOWN | FR_ENABLETEMPLATE |
                 FR_ENABLEHOOK | FR_SHOWHELP;
    data.lpstrFindWhat = remembered.findText.data();
    data.wFindWhatLen = static_cast<WORD>(remembered.findText.size());
    data.lpstrReplaceWith = dialog->m_replaceBuffer.data();
    data.wReplaceWithLen = static_cast<WORD>(dialog->m_replaceBuffer.size());
    data.lpfnHook = &CGrovFindReplaceDialog::HookProc;
    data.lpTemplateName = MAKEINTRESOURCEA(kind == FindDialogKind::Find ? IDD_FIND : IDD_REPLACE);
    data.lCustData = reinterpret_cast<LPARAM>(dialog.get());
    // Ownership moves before the window is made: the hook already runs during creation and looks
    // for g_dialog. The object itself stays at its heap address, so the pointers set above remain
    // valid.
    g_dialog = std::move(dialog);
    const HWND window =
        kind == FindDialogKind::Find ? ::FindTextA(&g_dialog->m_data) : ::ReplaceTextA(&g_dialog->m_data);
    if (!window) {
        g_dialog.reset();
        return;
    }
    g_dialog->m_window = window;
    // The main window stays disabled while the dialog is open, as for a modal dialog.
    const HWND top = owner ? ::GetAncestor(owner, GA_ROOT) : Port<ViewPort>::Get().GetMainWindow();
    // Active first: disabling an active owner would hand the activation on while it is disabled.
    ::SetActiveWindow(window);
    // A window that was already disabled is not recorded, so closing the dialog will not enable
    // what something else disabled.
    if (top && top != window && ::IsWindowEnabled(top)) {
        ::EnableWindow(top, false);
        g_dialog->m_disabledTop = top;
    }
}

/// Each handler answers whether the hook took the message; the system's dialog handles those it leaves.
struct CGrovFindReplaceDialog::Hook {
    bool OnInitDialog(Message& message) {
        if (auto* dialog =
                reinterpret_cast<CGrovFindReplaceDialog*>(reinterpret_cast<FINDREPLACEA*>(message.lParam)->lCustData))
            dialog->OnInitDialog(message.window);
        // TRUE leaves showing the window to the system; after FALSE the hook would have to show it
        // itself.
        return true;
    }

    bool OnCommand(Message& message) {
        if (!g_dialog || g_dialog->m_window != message.window)
            return false;
        if (LOWORD(message.wParam) == IDC_FIND_SCOPE && HIWORD(message.wParam) == CBN_SELCHANGE) {
            g_dialog->OnScopeChange();
            return true;
        }
        if (LOWORD(message.wParam) == IDC_FIND_ALL_PAGES && HIWORD(message.wParam) == BN_CLICKED) {
            GetRemembered().allPages = ::IsDlgButtonChecked(message.window, IDC_FIND_ALL_PAGES) == BST_CHECKED;
            g_dialog->m_search.SetAllCharts(GetRemembered().allPages);
            return true;
        }
        return false;
    }

    /// Help goes to the main window, which knows the dialog's topic.
    bool OnHelp(Message& message) {
        if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
            ::SendMessageA(main, WM_HELP, message.wParam, message.lParam);
        return true;
    }
};

UINT_PTR CALLBACK CGrovFindReplaceDialog::HookProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    static constexpr MessageEntry<Hook> kMessages[] = {
        On<WM_INITDIALOG, &Hook::OnInitDialog>(),
        On<WM_COMMAND, &Hook::OnCommand>(),
        On<WM_HELP, &Hook::OnHelp>(),
    };
    Hook hook;
    Message message{.window = window, .id = id, .wParam = wParam, .lParam = lParam};
    return Dispatch(hook, kMessages, message) ? TRUE : FALSE;
}

// Sets m_window before FindTextA or ReplaceTextA returns, so that OnCommand recognises commands
// sent during creation.
void CGrovFindReplaceDialog::OnInitDialog(HWND window) {
    m_window = window;
    const HWND list = ::GetDlgItem(window, IDC_FIND_SCOPE);
    for (const ScopeEntry& entry : GetScopeEntries())
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(entry.text).c_str()));
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(GetScopeEntry()), 0);
    ::CheckDlgButton(window, IDC_FIND_ALL_PAGES, GetRemembered().allPages ? BST_CHECKED : BST_UNCHECKED);
}

void CGrovFindReplaceDialog::OnScopeChange() {
    const auto entry = static_cast<int>(::SendDlgItemMessageA(m_window, IDC_FIND_SCOPE, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected, which the range check drops before it can
    // become an index.
    if (entry < 0 || entry >= static_cast<int>(GetScopeEntries().size()) || entry == GetScopeEntry())
        return;
    GetRemembered().scopeEntry = entry;
    m_search.SetScope(GetScopeEntries()[static_cast<std::size_t>(entry)].scope);
}

void CGrovFindReplaceDialog::OnTerminate() {
    // Enabled while the dialog still exists, so that the main window can take the activation when
    // the dialog goes.
    if (m_disabledTop)
        ::EnableWindow(std::exchange(m_disabledTop, nullptr), true);
    m_search.Close();
    Remembered& remembered = GetRemembered();
    // What was typed last counts, even when no button took it.
    if (m_window && ::IsWindow(m_window)) {
        ::GetDlgItemTextA(m_window, IDC_FIND_TEXT, remembered.findText.data(),
                          static_cast<int>(remembered.findText.size()));
        // The Find dialog has no such field; its buffer still holds the text from ShowFindReplace,
        // so a replacement survives a Find dialog in between.
        if (::GetDlgItem(m_window, IDC_FIND_REPLACEMENT))
            ::GetDlgItemTextA(m_window, IDC_FIND_REPLACEMENT, m_replaceBuffer.data(),
                              static_cast<int>(m_replaceBuffer.size()));
        m_data.Flags = (m_data.Flags & ~(FR_MATCHCASE | FR_WHOLEWORD)) |
                       (::IsDlgButtonChecked(m_window, IDC_FIND_MATCH_CASE) == BST_CHECKED ? FR_MATCHCASE : 0) |
                       (::IsDlgButtonChecked(m_window, IDC_FIND_WHOLE_WORD) == BST_CHECKED ? FR_WHOLEWORD : 0);
    }
    remembered.replacement = m_replaceBuffer.data();
    remembered.options = m_data.Flags;
    m_window = nullptr;
}

// Only the top is chosen; the left is merely kept on the screen. With a dialog at 100 to 300, a
// find at 250 to 270 and a screen of 0 to 1000, below is 270 and above is 50. Both fit, and moving
// 50 beats moving 170, so the top becomes 50. Equal moves go below.
Rect PlaceClearOf(const Rect& dialog, const Rect& found, const Rect& screen) {
    const int width = dialog.Width();
    const int height = dialog.Height();
    int top = dialog.top;
    if (dialog.Intersects(found)) {
        const int below = found.bottom;
        const int above = found.top - height;
        const bool fitsBelow = below + height <= screen.bottom;
        const bool fitsAbove = above >= screen.top;
        if (fitsBelow && fitsAbove)
            top = std::abs(below - dialog.top) <= std::abs(above - dialog.top) ? below : above;
        else if (fitsBelow)
            top = below;
        else if (fitsAbove)
            top = above;
        else
            top = screen.bottom - found.bottom >= found.top - screen.top ? screen.bottom - height : screen.top;
    }
    // On the screen, its top left first when it is larger than the screen.
    const int left = std::max(std::min(dialog.left, screen.right - width), screen.left);
    // The order of min and max matters: for a height of 500 on a screen of 0 to 300, min gives at
    // most -200 and max brings it back to 0.
    top = std::max(std::min(top, screen.bottom - height), screen.top);
    return Rect::FromSize({left, top}, dialog.GetSize());
}

void CGrovFindReplaceDialog::StandClearOf(const Rect& found) {
    const HWND window = GetWindow();
    RECT placed{};
    if (!window || found.IsEmpty() || !::GetWindowRect(window, &placed))
        return;
    // The monitor is that of the found text, not of the dialog, and its work area leaves out the
    // taskbar.
    const RECT foundRect{found.left, found.top, found.right, found.bottom};
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    if (!::GetMonitorInfoA(::MonitorFromRect(&foundRect, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const Rect dialog{placed.left, placed.top, placed.right, placed.bottom};
    const RECT& work = monitor.rcWork;
    const Rect moved = PlaceClearOf(dialog, found, Rect{work.left, work.top, work.right, work.bottom});
    if (moved != dialog)
        ::SetWindowPos(window, nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CGrovFindReplaceDialog::DoFindReplace(CGrovDoc* document, const FINDREPLACEA& notification) {
    if (!g_dialog)
        return;
    CGrovFindReplaceDialog& dialog = *g_dialog;
    // Tested first, since this message ends the dialog and asks for no search. The reset frees the
    // object with its m_data, so nothing may use `dialog` afterwards.
    if (notification.Flags & FR_DIALOGTERM) {
        dialog.OnTerminate();
        g_dialog.reset();
        return;
    }
    FindRequest request{.findText = notification.lpstrFindWhat ? notification.lpstrFindWhat : ""};
    if (notification.lpstrReplaceWith)
        request.replacement = notification.lpstrReplaceWith;
    if (notification.Flags & FR_MATCHCASE)
        request.options |= FindOption::MatchCase;
    if (notification.Flags & FR_WHOLEWORD)
        request.options |= FindOption::WholeWord;
    // Replace all is tested before replace, and a press with neither flag is a plain find.
    const FindAction action = (notification.Flags & FR_REPLACEALL) ? FindAction::ReplaceAll
                              : (notification.Flags & FR_REPLACE)  ? FindAction::Replace
                                                                   : FindAction::FindNext;
    dialog.m_search.DoFindReplace(document, action, request);
}

}  // namespace ledgrove
