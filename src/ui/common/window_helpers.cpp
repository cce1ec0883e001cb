// Small services over windows.
#include "ui/common/window_helpers.h"

#include <algorithm>
#include <array>

#include "platform/base/text/strings.h"
#include "platform/framework/input_state.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// The first window without the child style, climbing from this one.
HWND TopLevelOf(HWND window) {
    // The style is tested before each climb because GetParent answers the owner, not a parent, for
    // a popup window.
    while (window && (::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD))
        window = ::GetParent(window);
    return window;
}

}  // namespace

CWnd* GetCommandSenderWnd() {
    const auto sender = reinterpret_cast<HWND>(CWnd::GetCurrentMessage().lParam);
    return sender ? CWnd::FromHandle(sender) : nullptr;
}

WORD GetCurrentCommandId() {
    return LOWORD(CWnd::GetCurrentMessage().wParam);
}

bool IsTopLevelEnabled(HWND window) {
    const HWND top = TopLevelOf(window);
    return top && ::IsWindowEnabled(top);
}

bool ShowBehindFocusWindow(HWND window) {
    ::EnableWindow(window, FALSE);
    // GetFocus sees only the calling thread's windows. When the focus is elsewhere there is no
    // window to go behind, and the window is just shown.
    if (const HWND top = TopLevelOf(::GetFocus()))
        ::SetWindowPos(window, top, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        ::ShowWindow(window, SW_SHOWNOACTIVATE);
    return true;
}

void GetClientScreenRect(HWND window, Rect& rect) {
    if (!window || !::IsWindow(window))
        return;
    POINT origin{};
    {
        // The block ends the device context's life before the rectangle is worked out. Without a
        // context `rect` stays as it was.
        const WindowDC dc{window};
        if (!dc)
            return;
        ::GetDCOrgEx(dc, &origin);
    }
    RECT client{};
    ::GetClientRect(window, &client);
    // An origin of (100, 200) and a client area of 300 by 150 give {100, 200, 400, 350}.
    rect = {origin.x, origin.y, origin.x + client.right - client.left, origin.y + client.bottom - client.top};
}

void SuspendRedraw(HWND window) {
    ::SendMessageA(window, WM_SETREDRAW, FALSE, 0);
}

// Turning redraw on again paints nothing by itself, hence the invalidation and the immediate
// update.
void ResumeRedraw(HWND window, int depth) {
    ::SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(window, nullptr, TRUE);
    ::UpdateWindow(window);
    RepaintChildren(window, depth);
}

// Depth 0 still repaints the direct children, and 1 adds their children. A negative depth never
// counts down to 0, so it reaches every level.
void RepaintChildren(HWND window, int depth) {
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SetWindowPos(child, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (::IsIconic(child)) {
            ::ShowWindow(child, SW_HIDE);
            ::ShowWindow(child, SW_SHOWNA);
        }
        ::InvalidateRect(child, nullptr, TRUE);
        ::UpdateWindow(child);
        if (depth != 0)
            RepaintChildren(child, depth - 1);
    }
}

std::string FolderOfPath(std::string_view path) {
    // "C:\docs\a.txt" gives "C:\docs\", "C:a.txt" gives "C:\", and a bare "a.txt" gives "\".
    const std::size_t end = path.find_last_of("\\:");
    std::string folder{path.substr(0, end == std::string_view::npos ? 0 : end + 1)};
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

std::string GetModuleDirectory(HWND window) {
    const auto module = reinterpret_cast<HMODULE>(::GetWindowLongPtrA(window, GWLP_HINSTANCE));
    std::array<char, MAX_PATH> path{};
    // The returned length bounds the path; a failed call returns 0, which gives a lone backslash.
    return FolderOfPath({path.data(), ::GetModuleFileNameA(module, path.data(), MAX_PATH)});
}

void TrimSystemMenu(HWND window) {
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    // The deletions by position below rely on this count. A menu already trimmed no longer has
    // nine items, so a second call changes nothing.
    if (!menu || ::GetMenuItemCount(menu) != 9)
        return;
    // In the standard menu this leaves Move, separator, Close, separator. Deleting position 1
    // moves the last separator from 3 to 2, where the second deletion finds it.
    for (const UINT command : {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_SIZE, SC_TASKLIST})
        ::DeleteMenu(menu, command, MF_BYCOMMAND);
    ::DeleteMenu(menu, 1, MF_BYPOSITION);
    ::DeleteMenu(menu, 2, MF_BYPOSITION);
}

HWND FindEditChild(HWND window) {
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_CHILD)) {
        if (IsWindowClass(child, "Edit"))
            return child;
    }
    return nullptr;
}

bool SelectAllOnCtrlA(const MSG& message, HWND box) {
    // Ctrl with Alt is AltGr, which types a character.
    if (!box || message.hwnd != box || message.message != WM_KEYDOWN || message.wParam != 'A' ||
        !InputState::Get().IsKeyDown(VK_CONTROL) || InputState::Get().IsKeyDown(VK_MENU))
        return false;
    ::SendMessageA(box, EM_SETSEL, 0, -1);
    return true;
}

bool IsWindowClass(HWND window, std::string_view className) {
    if (!window || !::IsWindow(window))
        return false;
    // Room for 64 characters and the terminator; a longer class name is cut.
    std::array<char, 65> name{};
    ::GetClassNameA(window, name.data(), static_cast<int>(name.size()));
    return EqualsNoCase(name.data(), className);
}

HGLOBAL GlobalFreeIfNotNull(HGLOBAL block) {
    // GlobalFree answers null on success and the handle itself on failure, so a result other than
    // null means that the block still exists.
    return block ? ::GlobalFree(block) : nullptr;
}

}  // namespace ledgrove
