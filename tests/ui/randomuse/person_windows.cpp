// What the person who uses the editor at random sees of its windows.
#include "person_windows.h"

#include <algorithm>
#include <array>

#include <commctrl.h>

#include "document_checks.h"
#include "support/dialog_driver.h"

namespace ledgrove::random_use {
namespace {

// Reads the windows' classes, texts, places and stacking through their handles. Both walks over
// the top-level windows go from the highest down and take only shown windows of the calling
// thread, so they must run on the thread that made the editor's windows. The restacking moves one
// window at a time and searches again from the top, as each move changes the order.
bool IsTopmost(HWND window) {
    return (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

/// The highest shown window of this thread that stands below the window that owns it, or null.
HWND FindWindowBelowItsOwner() {
    // The windows already passed, so an owner found in here stands above the window now looked at.
    std::vector<HWND> above;
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId() || !::IsWindowVisible(window))
            continue;
        const HWND owner = ::GetWindow(window, GW_OWNER);
        // Topmost windows stand above all others, so a topmost owner over a window that is not
        // topmost is no disorder that a move could mend.
        if (owner && std::ranges::find(above, owner) != above.end() && IsTopmost(owner) == IsTopmost(window))
            return window;
        above.push_back(window);
    }
    return nullptr;
}

}  // namespace

std::string ClassOf(HWND window) {
    std::array<char, 64> name{};
    ::GetClassNameA(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

std::string KindOf(HWND window) {
    std::string name = ClassOf(window);
    // Without a colon find gives npos, the largest size, and the whole name stays; "Afx:400000:8"
    // becomes "Afx".
    name.resize(std::min(name.size(), name.find(':')));
    // Only a child window has a control id; for a top-level window the value means nothing.
    if (const int id = ::GetDlgCtrlID(window); id != 0 && (::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD))
        name += Concat(" ", id);
    return name;
}

std::string TextOf(HWND window) {
    // A longer text is cut to 255 characters, and a window without one gives an empty string.
    std::array<char, 256> text{};
    ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

bool IsUsable(HWND control) {
    return ::IsWindowVisible(control) && ::IsWindowEnabled(control);
}

std::vector<HWND> UsableControls(HWND box) {
    std::vector<HWND> controls;
    const auto collect = [](HWND parent, std::vector<HWND>& found) {
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const int id = ::GetDlgCtrlID(child);
            // Labels share the id -1, which can also read as 0xFFFF, so neither tells one control
            // from another.
            if (id > 0 && id != 0xFFFF && IsUsable(child))
                found.push_back(child);
        }
    };
    collect(box, controls);
    // Only direct children are collected, and a sheet's page is a window of its own: the sheet's
    // buttons come first, then the page's controls.
    if (test::DialogDriver::IsSheet(box)) {
        if (HWND page = PropSheet_GetCurrentPageHwnd(box))
            collect(page, controls);
    }
    return controls;
}

std::string DescribeWindows() {
    std::string windows;
    const auto add = [&windows](HWND window) {
        RECT place{};
        ::GetWindowRect(window, &place);
        windows += Concat(windows.empty() ? "" : "; ", KindOf(window), " ", place.left, ", ", place.top, " - ",
                          place.right, ", ", place.bottom);
    };
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId() || !::IsWindowVisible(window))
            continue;
        add(window);
        // Document windows are children of the MDI client, so the walk over top-level windows does
        // not meet them.
        if (const HWND documents = ::FindWindowExA(window, nullptr, "MDIClient", nullptr)) {
            for (HWND child = ::GetWindow(documents, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (::IsWindowVisible(child))
                    add(child);
            }
        }
    }
    return windows;
}

void StackOwnedWindowsAboveOwners() {
    constexpr int kMostMoves = 64;
    // The bound ends the loop even if a move does not take effect.
    for (int move = 0; move < kMostMoves; ++move) {
        const HWND window = FindWindowBelowItsOwner();
        if (!window)
            return;
        // Going in right under the window above the owner puts the moved one just over its owner.
        // Of two owned windows the higher is moved first and the other lands beneath it, so their
        // order stays.
        const HWND above = ::GetWindow(::GetWindow(window, GW_OWNER), GW_HWNDPREV);
        ::SetWindowPos(window, above ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

}  // namespace ledgrove::random_use
