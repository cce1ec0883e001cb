// The Find and Replace dialogs: the system's find dialog with a list of what is searched and a switch for all pages.
// It is modeless, but holds the main window disabled while it is open; each of its buttons reaches the view that
// opened it as the system's find message, and runs one step of the search.
#pragma once

#include <array>
#include <string>

#include "core/text/search/find_replace.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

#include <commdlg.h>

namespace ledgrove {

class CGrovDoc;

enum class FindDialogKind { Find = 0, Replace = 1 };

/// The system's registered find message, 0 until the first dialog registers it: no message comes before that.
inline UINT g_findReplaceMessage = 0;

/// Where a dialog at `dialog` stands so that it leaves `found` in sight: where it is when the two do not overlap,
/// else just below or just above `found`, whichever fits on `screen` with the shorter move, or, when neither fits,
/// at the screen's edge on the side with more room. The dialog stays on `screen`.
Rect PlaceClearOf(const Rect& dialog, const Rect& found, const Rect& screen);

/// The one dialog. Its texts and options go to the next dialog when it closes.
class CGrovFindReplaceDialog {
public:
    CGrovFindReplaceDialog(const CGrovFindReplaceDialog&) = delete;
    CGrovFindReplaceDialog& operator=(const CGrovFindReplaceDialog&) = delete;
    ~CGrovFindReplaceDialog();

    /// Closes an open dialog and opens one of the kind, whose messages go to `owner`.
    static void ShowFindReplace(FindDialogKind kind, HWND owner);
    /// Destroys the dialog's window, when there is one.
    static void CloseFindReplace();
    static bool IsFindOpen();
    static bool IsReplaceOpen();
    /// The dialog's window, or null.
    static HWND GetWindow();
    /// Whether the dialog's messages go to that window.
    static bool IsOwnedBy(HWND owner);
    /// The system's registered find message.
    static UINT GetMessageId();

    /// Moves an open dialog that covers the found rectangle (in screen pixels) above or below it.
    static void StandClearOf(const Rect& found);

    /// One press of the dialog's buttons, or its end, in the document's current chart.
    static void DoFindReplace(CGrovDoc* document, const FINDREPLACEA& notification);

private:
    explicit CGrovFindReplaceDialog(FindDialogKind kind);

    /// The hook's messages, in a table of their own.
    struct Hook;
    static UINT_PTR CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND window);
    void OnScopeChange();
    void OnTerminate();

    FindDialogKind m_kind;
    HWND m_window = nullptr;
    HWND m_disabledTop = nullptr;
    FINDREPLACEA m_data{};
    std::array<char, 128> m_replaceBuffer{};
    CFindReplace m_search;
};

}  // namespace ledgrove
