// The main window's geometry for the Application: every member reads the window anew.
#include "automation/objectmodel/om_application_window.h"

#include "platform/framework/application.h"
#include "platform/framework/frame.h"

namespace ledgrove {

// Reaches the program's main window afresh on each call, then measures, moves, shows or messages
// it through Win32. The pointer comes from the application object, the handle from that pointer,
// and the rectangle from the handle. With no application, window or handle, nothing is moved or
// sent and the rectangle is all zeros.
CWnd* OmMainWindow() {
    CWinApp* application = CWinApp::Get();
    return application ? application->GetMainWnd() : nullptr;
}

HWND OmMainHandle() {
    CWnd* window = OmMainWindow();
    return window ? window->GetSafeHwnd() : nullptr;
}

CWnd* OmActiveFrame() {
    return OmMainWindow();
}

RECT OmMainRect() {
    RECT rect{};
    if (HWND window = OmMainHandle())
        ::GetWindowRect(window, &rect);
    return rect;
}

void MoveOmMainWindow(OmWindowEdge edge, std::int32_t value) {
    HWND window = OmMainHandle();
    if (!window)
        return;
    // Read before the window is restored below, so the edges that are not being set come from the
    // state it was shown in.
    RECT rect = OmMainRect();
    const std::int32_t current = edge == OmWindowEdge::Left    ? rect.left
                                 : edge == OmWindowEdge::Top   ? rect.top
                                 : edge == OmWindowEdge::Width ? rect.right - rect.left
                                                               : rect.bottom - rect.top;
    if (value == current)
        return;
    // GetWindowPlacement needs the structure's size in length before the call.
    WINDOWPLACEMENT placement{.length = sizeof(WINDOWPLACEMENT)};
    if (::GetWindowPlacement(window, &placement) && placement.showCmd != SW_SHOWNORMAL)
        ::ShowWindow(window, SW_SHOWNORMAL);
    switch (edge) {
    case OmWindowEdge::Left:
        // The right edge stays, so the width changes: with left 100 and right 500, a value of 150
        // leaves a width of 350.
        rect.left = value;
        break;
    case OmWindowEdge::Top:
        rect.top = value;
        break;
    case OmWindowEdge::Width:
        rect.right = rect.left + value;
        break;
    case OmWindowEdge::Height:
        rect.bottom = rect.top + value;
        break;
    }
    ::MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ShowOmMainWindow(int show) {
    if (HWND window = OmMainHandle())
        ::ShowWindow(window, show);
}

void SendToOmMdiClient(UINT message, WPARAM wParam) {
    const auto* frame = dynamic_cast<CMDIFrameWnd*>(OmMainWindow());
    if (HWND client = frame ? frame->GetMDIClient() : nullptr)
        ::SendMessageA(client, message, wParam, 0);
}

}  // namespace ledgrove
