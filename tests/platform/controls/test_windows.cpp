// The shared windows of the controls' tests.
#include "test_windows.h"

#include <fstream>
#include <map>

#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/png_writer.h"

namespace ledgrove::test {
namespace {

// Gives the control tests a parent window, simulated clicks, a message pump, screenshots and a
// record of drawn captions. The parent passes itself to its window procedure when the window is
// created, and the procedure then records each child's notification before calling the test's own
// handler. The caption record is filled by a hook on the current thread that lives as long as its
// CaptionsDrawn.
constexpr const char* kParentClass = "LedgroveTestParent";

/// Without a window manager, hiding a top-level window that the system manages waits two seconds for it.
void UseUnmanagedWindows() {
    // The initializer of the static runs once in the process, however many parents are made.
    static const bool once = [] {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS) {
            // The length of 2 counts the letter and its closing zero.
            RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
            RegSetValueExA(key, "Decorated", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
            RegCloseKey(key);
        }
        return true;
    }();
    static_cast<void>(once);
}

}  // namespace

NotifiedParent::NotifiedParent(Size size) {
    UseUnmanagedWindows();
    WNDCLASSA info{};
    info.lpfnWndProc = Proc;
    info.hInstance = GetModuleHandleA(nullptr);
    info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    info.hCursor = LoadCursor(nullptr, IDC_ARROW);
    info.lpszClassName = kParentClass;
    // The result is not looked at: for a second parent the class exists already and the call
    // fails, but the first registration still serves.
    RegisterClassA(&info);
    // Passes this object to Proc through the creation data. The handle is the last member
    // declared, so the window is destroyed while the list of notifications still exists for Proc
    // to write to.
    m_window.reset(CreateWindowExA(0, kParentClass, "Test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, size.cx,
                                   size.cy, nullptr, nullptr, GetModuleHandleA(nullptr), this));
}

HWND NotifiedParent::MakeChild(const char* className, DWORD style, const Rect& rect, int id, const char* text) const {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.Width(),
                           rect.Height(), GetHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

LRESULT CALLBACK NotifiedParent::Proc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    if (id == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    auto* parent = reinterpret_cast<NotifiedParent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // A control's notification carries its handle in lParam; commands of menus and accelerators
    // have zero there and take the default way. The pointer is null for a message that comes
    // before WM_NCCREATE.
    if (id == WM_COMMAND && parent && lParam != 0) {
        const Notification notification{LOWORD(wParam), HIWORD(wParam)};
        // Recorded first, so the handler finds its own notification in the list. The handler gets
        // the local copy, which stays valid if it clears the list.
        parent->m_notifications.push_back(notification);
        if (parent->onNotify)
            parent->onNotify(notification);
        return 0;
    }
    return DefWindowProcA(window, id, wParam, lParam);
}

void Click(HWND window, Point client) {
    const LPARAM point = MAKELPARAM(client.x, client.y);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(window, WM_LBUTTONUP, 0, point);
}

void PumpWaiting() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::string SaveScreenshot(HWND window, const std::string& name) {
    // Paints before it returns, so the copy below shows the current state.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT frame{};
    GetWindowRect(window, &frame);
    BitmapCanvas canvas{{frame.right - frame.left, frame.bottom - frame.top}};
    {
        // This context starts at the window's outer corner, so frame and caption are copied too.
        const HDC source = GetWindowDC(window);
        BitBlt(canvas, 0, 0, frame.right - frame.left, frame.bottom - frame.top, source, 0, 0, SRCCOPY);
        ReleaseDC(window, source);
    }
    const std::string folder = GetOwnFolder() + "screenshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + name + ".png";
    const auto bytes = EncodePng(canvas);
    std::ofstream{path, std::ios::binary}.write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

namespace {

// A hook procedure gets no pointer to an object, so the states are shared by the whole process.
std::map<HWND, bool>& CaptionStates() {
    static std::map<HWND, bool> states;
    return states;
}

LRESULT CALLBACK RecordCaptions(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent.message == WM_NCACTIVATE)
        CaptionStates()[sent.hwnd] = sent.wParam != 0;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

CaptionsDrawn::CaptionsDrawn()
    : m_hook(::SetWindowsHookExA(WH_CALLWNDPROC, RecordCaptions, nullptr, ::GetCurrentThreadId())) {
    CaptionStates().clear();
}

CaptionsDrawn::~CaptionsDrawn() {
    ::UnhookWindowsHookEx(m_hook);
}

std::optional<bool> CaptionsDrawn::Of(HWND window) const {
    const auto found = CaptionStates().find(window);
    // A window that was never told gives no value, which differs from false, an inactive caption.
    return found == CaptionStates().end() ? std::nullopt : std::optional<bool>{found->second};
}

}  // namespace ledgrove::test
