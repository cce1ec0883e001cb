// The help pop-up: a small window at the pointer with one text, gone at the next click or key.
#include "help_popup.h"

#include <algorithm>

#include "platform/framework/message.h"

namespace hintcord {
namespace {

constexpr int kMargin = 6;
constexpr int kWidestText = 320;

// The state of the one pop-up, shared by the window's handlers, the hook and ShowPopup. A null
// window means that none shows; the text and font stay behind after it closes.
struct Popup {
    HWND window = nullptr;
    std::string text;
    HFONT font = nullptr;
    /// The keys go to the focused window, not to the pop-up, which is never active: this hook sees them first.
    HHOOK keyboardHook = nullptr;
};

Popup& Shown() {
    static Popup popup;
    return popup;
}

// DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so the capture, the hook and
// the window handle are already given up when ShowPopup goes on to fill in the next text.
void Close() {
    if (Shown().window)
        ::DestroyWindow(Shown().window);
}

void Paint(HWND window) {
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(window, &paint);
    RECT client{};
    ::GetClientRect(window, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_INFOBK));
    const HGDIOBJ oldFont = ::SelectObject(dc, Shown().font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
    ::InflateRect(&client, -kMargin, -kMargin);
    ::DrawTextA(dc, Shown().text.c_str(), static_cast<int>(Shown().text.size()), &client, DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    ::EndPaint(window, &paint);
}

/// The first key pressed while the pop-up shows closes it, and does nothing else.
LRESULT CALLBACK KeyboardHook(int code, WPARAM key, LPARAM flags) {
    // The top bit of the flags is set when a key is released; releases go on to the focused
    // window.
    const bool pressed = (static_cast<DWORD>(flags) & 0x80000000U) == 0;
    if (code == HC_ACTION && pressed && Shown().window) {
        ::PostMessageA(Shown().window, WM_CLOSE, 0, 0);
        // A nonzero result keeps the key from the focused window. The close is posted, not done
        // here, so the hook is removed only after this call has returned.
        return 1;
    }
    return ::CallNextHookEx(nullptr, code, key, flags);
}

/// The pop-up's handlers; a message that none takes goes to the system's window procedure.
struct PopupWindow {
    bool OnPaint(ledgrove::Message& message) {
        Paint(message.window);
        return true;
    }

    /// Any click or key ends the pop-up, as does losing the pointer to another window.
    bool OnEnd(ledgrove::Message& message) {
        // WM_CAPTURECHANGED names the window that gains the capture; when that is the pop-up
        // itself, nothing was lost and it stays open.
        if (message.id != WM_CAPTURECHANGED || reinterpret_cast<HWND>(message.lParam) != message.window)
            ::PostMessageA(message.window, WM_CLOSE, 0, 0);
        return true;
    }

    bool OnClose(ledgrove::Message& message) {
        ::DestroyWindow(message.window);
        return true;
    }

    bool OnDestroy(ledgrove::Message& message) {
        if (::GetCapture() == message.window)
            ::ReleaseCapture();
        // The hook lives exactly as long as the window; left in place it would go on being called
        // for the thread's keys.
        if (Shown().keyboardHook) {
            ::UnhookWindowsHookEx(Shown().keyboardHook);
            Shown().keyboardHook = nullptr;
        }
        return true;
    }

    bool OnNcDestroy(ledgrove::Message&) {
        // The handle is forgotten at the window's last message, and false lets the system's
        // procedure finish its own cleanup.
        Shown().window = nullptr;
        return false;
    }
};

LRESULT CALLBACK PopupProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    using ledgrove::On;
    static constexpr ledgrove::MessageEntry<PopupWindow> kMessages[] = {
        On<WM_PAINT, &PopupWindow::OnPaint>(),         On<WM_LBUTTONDOWN, &PopupWindow::OnEnd>(),
        On<WM_RBUTTONDOWN, &PopupWindow::OnEnd>(),     On<WM_MBUTTONDOWN, &PopupWindow::OnEnd>(),
        On<WM_NCLBUTTONDOWN, &PopupWindow::OnEnd>(),   On<WM_KEYDOWN, &PopupWindow::OnEnd>(),
        On<WM_SYSKEYDOWN, &PopupWindow::OnEnd>(),      On<WM_CAPTURECHANGED, &PopupWindow::OnEnd>(),
        On<WM_CLOSE, &PopupWindow::OnClose>(),         On<WM_DESTROY, &PopupWindow::OnDestroy>(),
        On<WM_NCDESTROY, &PopupWindow::OnNcDestroy>(),
    };
    // The handlers keep no state of their own, so a fresh object for each message will do; what
    // lasts is in Shown().
    PopupWindow popup;
    ledgrove::Message message{.window = window, .id = id, .wParam = wParam, .lParam = lParam};
    if (ledgrove::Dispatch(popup, kMessages, message))
        return message.result;
    return ::DefWindowProcA(window, id, wParam, lParam);
}

void RegisterPopupClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    // The class is registered once and found here on later calls. It gets no background brush, as
    // Paint fills the whole client area.
    if (::GetClassInfoA(instance, kPopupClass, &windowClass))
        return;
    windowClass.style = CS_SAVEBITS | CS_DROPSHADOW;
    windowClass.lpfnWndProc = PopupProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kPopupClass;
    ::RegisterClassA(&windowClass);
}

// The module that holds PopupProc, be it a program or a library. The reference count is left
// alone, so the caller has nothing to free.
HINSTANCE ThisModule() {
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&PopupProc), &self);
    return self;
}

/// The text's size in pixels, wrapped at the widest width.
SIZE MeasureText(const std::string& text, HFONT font) {
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ oldFont = ::SelectObject(dc, font);
    // DT_CALCRECT draws nothing: it extends the height to fit the wrapped lines and narrows the
    // width for shorter text. The other flags and the font must match those in Paint, or the text
    // would wrap differently from its measure.
    RECT bounds{0, 0, kWidestText, 0};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(nullptr, dc);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

/// Keeps the rectangle on the monitor of the point.
POINT KeepOnScreen(POINT at, SIZE size) {
    MONITORINFO monitor{sizeof(monitor)};
    ::GetMonitorInfoA(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // On a work area from 0 to 1920, a window 332 wide asked for at 1800 moves to 1588. The outer
    // max comes last, so a window larger than the area keeps its left and top edges in view.
    at.x = std::max(work.left, std::min(at.x, work.right - size.cx));
    at.y = std::max(work.top, std::min(at.y, work.bottom - size.cy));
    return at;
}

}  // namespace

// Replaces a pop-up that still shows. The text and font are set before the window is made, because
// painting reads them from the shared state.
void ShowPopup(HWND owner, const std::string& text, POINT at) {
    Close();
    const HINSTANCE instance = ThisModule();
    RegisterPopupClass(instance);
    Popup& popup = Shown();
    popup.text = text;
    if (!popup.font)
        popup.font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const SIZE textSize = MeasureText(text, popup.font);
    // The margin goes on both sides: text of 200 by 26 needs a client area of 212 by 38, which
    // Paint shrinks by 6 on each side back to 200 by 26. The border is added on top, with the same
    // styles as in the creation below.
    RECT frame{0, 0, textSize.cx + 2 * kMargin, textSize.cy + 2 * kMargin};
    ::AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    at = KeepOnScreen(at, size);
    popup.window = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, text.c_str(), WS_POPUP | WS_BORDER,
                                     at.x, at.y, size.cx, size.cy, owner ? ::GetAncestor(owner, GA_ROOT) : nullptr,
                                     nullptr, instance, nullptr);
    if (!popup.window)
        return;
    ::ShowWindow(popup.window, SW_SHOWNOACTIVATE);
    ::UpdateWindow(popup.window);
    ::SetCapture(popup.window);
    // The window is shown without activation, so the focus stays where it was. The capture brings
    // it clicks outside its own area, and this hook, set for the current thread only, catches the
    // keys. Both come after the window exists, since its WM_DESTROY handler is what gives them
    // back.
    popup.keyboardHook = ::SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, nullptr, ::GetCurrentThreadId());
}

}  // namespace hintcord
