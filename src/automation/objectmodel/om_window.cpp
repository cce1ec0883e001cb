// The window object: placement, visibility, state and caption of one window, read and changed through its handle.
#include "automation/objectmodel/om_window.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_closing.h"
#include "automation/objectmodel/om_error.h"
#include "platform/framework/frame.h"
#include "platform/framework/window.h"

namespace ledgrove {

// Keeps nothing but a window handle and asks Windows for the rest on each call. Methods that touch
// the window get the handle through Window(), which throws once the window is gone. Position and
// size are those of the restored window, even while it is maximized or minimized, and their four
// setters meet in SetEdge. The functions at the end accept a null handle, which shows only when
// the object is first asked about its window.
HWND COmWindow::Window() const {
    // A window that is gone answers as an object whose owner is gone.
    if (!m_window || !::IsWindow(m_window))
        ThrowOmResultOnly(E_UNEXPECTED);
    return m_window;
}

RECT COmWindow::NormalRect() const {
    // GetWindowPlacement requires `length` to be filled in before the call.
    WINDOWPLACEMENT placement{.length = sizeof(WINDOWPLACEMENT)};
    ::GetWindowPlacement(Window(), &placement);
    return placement.rcNormalPosition;
}

void COmWindow::DoActivate() {
    ::BringWindowToTop(Window());
}

void COmWindow::DoClose() {
    // Its document's last window closes the document.
    if (PutOffCloseDuringEvent<IOmWindow>(this))
        return;
    ::SendMessageA(Window(), WM_CLOSE, 0, 0);
}

bool COmWindow::GetActive() const {
    // Fetched first, so that a closed window throws instead of answering false.
    HWND window = Window();
    const auto* main = dynamic_cast<const CMDIFrameWnd*>(OmMainWindow());
    if (!main)
        return false;
    const CMDIChildWnd* active = main->MDIGetActive();
    // Only the frame of the active MDI child counts; the main window's own handle gives false.
    return active && active->GetSafeHwnd() == window;
}

std::string COmWindow::GetCaption() const {
    HWND window = Window();
    // One more character makes room for the terminating null, and the resize to the copied count
    // drops it again: "Plan" needs 5 and ends as 4.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::int32_t COmWindow::GetWindowHandle() const {
    // Window handles carry only 32 significant bits on 64-bit Windows too, so nothing is lost.
    return HandleToLong(Window());
}

std::int32_t COmWindow::GetHeight() const {
    const RECT rect = NormalRect();
    return rect.bottom - rect.top;
}

std::int32_t COmWindow::GetLeft() const {
    return NormalRect().left;
}

std::int32_t COmWindow::GetTop() const {
    return NormalRect().top;
}

std::int32_t COmWindow::GetWidth() const {
    const RECT rect = NormalRect();
    return rect.right - rect.left;
}

void COmWindow::SetHeight(std::int32_t height) {
    SetEdge(Edge::Height, height);
}

void COmWindow::SetLeft(std::int32_t left) {
    SetEdge(Edge::Left, left);
}

void COmWindow::SetTop(std::int32_t top) {
    SetEdge(Edge::Top, top);
}

void COmWindow::SetWidth(std::int32_t width) {
    SetEdge(Edge::Width, width);
}

void COmWindow::SetEdge(Edge edge, std::int32_t value) {
    HWND window = Window();
    // Left and top may be negative, as on a monitor to the left of the primary one.
    if ((edge == Edge::Width || edge == Edge::Height) && value < 0)
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    WINDOWPLACEMENT placement{.length = sizeof(WINDOWPLACEMENT)};
    ::GetWindowPlacement(window, &placement);
    const RECT normal = placement.rcNormalPosition;
    LONG left = normal.left;
    LONG top = normal.top;
    LONG width = normal.right - normal.left;
    LONG height = normal.bottom - normal.top;
    // The reference picks the one value to change, and the other three go back as they were: from
    // 800 by 600 at (100, 50), a width of 900 moves the window to 900 by 600 at (100, 50).
    LONG& changed = edge == Edge::Left ? left : edge == Edge::Top ? top : edge == Edge::Width ? width : height;
    // An unchanged value returns before the restore below, so a maximized window stays maximized.
    if (changed == value)
        return;
    changed = value;
    // The window is restored first, because the new rectangle describes its normal state.
    if (placement.showCmd != SW_SHOWNORMAL)
        ::ShowWindow(window, SW_SHOWNORMAL);
    ::MoveWindow(window, left, top, width, height, TRUE);
}

bool COmWindow::GetVisible() const {
    return ::IsWindowVisible(Window()) != FALSE;
}

// A maximized window is shown maximized again, since SW_SHOWNORMAL would restore it.
void COmWindow::SetVisible(bool visible) {
    HWND window = Window();
    ::ShowWindow(window, !visible ? SW_HIDE : ::IsZoomed(window) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

std::int32_t COmWindow::GetWindowState() const {
    HWND window = Window();
    // SetWindowState takes the same numbers, and treats any other as 0, normal.
    return ::IsZoomed(window) ? 1 : ::IsIconic(window) ? 2 : 0;
}

void COmWindow::SetWindowState(std::int32_t state) {
    ::ShowWindow(Window(), state == 1 ? SW_SHOWMAXIMIZED : state == 2 ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
}

ComPtr<IOmApplication> COmWindow::GetApplication() const {
    return GetOmApplicationInterface();
}

void COmWindow::DoFlash() {
    HWND window = Window();
    if (!::IsZoomed(window))
        ::FlashWindow(window, TRUE);
}

void COmWindow::DoCenter() {
    HWND window = Window();
    if (::IsZoomed(window))
        return;
    if (CWnd* object = CWnd::FromHandle(window))
        object->CenterWindow();
}

HRESULT GetOmWindow(CWnd* window, int version, IOmWindow** result) {
    return GetOmWindowFromHandle(window ? window->GetSafeHwnd() : nullptr, version, result);
}

HRESULT GetOmWindowFromHandle(HWND window, int version, IOmWindow** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (const HRESULT made = CreateOmObject<COmWindow>(result); FAILED(made))
        return made;
    // The object is new and of this class, so the cast holds.
    static_cast<COmWindow*>(*result)->SetHandle(window);
    return S_OK;
}

}  // namespace ledgrove
