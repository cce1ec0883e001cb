// The macro editor's Procedure list: letters typed while it is down move its highlight, as the system's lists do.
#include "ui/dialogs/macros/procedure_list_typing.h"

#include <algorithm>
#include <string>

#include <commctrl.h>

#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

constexpr UINT_PTR kDroppedListSubclass = 1;

/// The letters typed into the dropped Procedure list, each within this time of the one before.
struct TypedPrefix {
    std::string letters;
    DWORD lastTime = 0;
};
constexpr DWORD kTypingPauseMs = 1000;

/// The letters typed while the Procedure list is down move its highlight to the first event, from the one highlighted,
/// that starts with them, and the list stays down until Enter or a click chooses, as the system's lists do. This
/// Wine's list closes at the first letter as if the row that it moved to were chosen, which wrote that procedure.
LRESULT CALLBACK DroppedListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR combo) {
    static TypedPrefix typed;
    // Each time the list goes down the person starts typing afresh.
    if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0)
        typed.letters.clear();
    if (message == WM_CHAR && wParam > ' ' && wParam < 0x100 &&
        ::SendMessageA(reinterpret_cast<HWND>(combo), CB_GETDROPPEDSTATE, 0, 0) != FALSE) {
        const auto now = static_cast<DWORD>(::GetMessageTime());
        if (now - typed.lastTime > kTypingPauseMs)
            typed.letters.clear();
        typed.lastTime = now;
        typed.letters += static_cast<char>(wParam);
        const auto count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        const auto highlighted = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
        const int current = std::max(highlighted, 0);
        // A first letter looks past the row highlighted, further letters from it.
        const int first = typed.letters.size() == 1 && highlighted >= 0 ? 1 : 0;
        for (int step = first; step < count + first; ++step) {
            const int row = (current + step) % count;
            if (::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) >= 256)
                continue;
            char text[256]{};
            ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
            if (StartsWithNoCase(text, typed.letters)) {
                ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
                break;
            }
        }
        return 0;
    }
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(list, DroppedListProc, kDroppedListSubclass);
    return ::DefSubclassProc(list, message, wParam, lParam);
}

}  // namespace

void TypeAheadInDroppedList(HWND list, HWND combo) {
    ::SetWindowSubclass(list, DroppedListProc, kDroppedListSubclass, reinterpret_cast<DWORD_PTR>(combo));
}

}  // namespace ledgrove
