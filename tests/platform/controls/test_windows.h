// What the tests of the controls share: a parent window that records its children's notifications, and pictures of
// windows written to files for a person to look at.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove::test {

/// A top-level window that keeps the WM_COMMAND notifications of its children, and may answer each as it comes.
class NotifiedParent {
public:
    struct Notification {
        int id;
        UINT code;
    };

    explicit NotifiedParent(Size size = {400, 300});

    HWND GetHwnd() const { return m_window.get(); }
    const std::vector<Notification>& GetNotifications() const { return m_notifications; }
    void Clear() { m_notifications.clear(); }
    /// Called for each notification as it arrives, inside the child's message.
    std::function<void(const Notification&)> onNotify;

    /// Makes a child of a class by name, at a place in this window's client area.
    HWND MakeChild(const char* className, DWORD style, const Rect& rect, int id, const char* text = "") const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);

    std::vector<Notification> m_notifications;
    UniqueHandle<HWND, DestroyWindow> m_window;
};

/// Sends a press and a release of the left button at a client point.
void Click(HWND window, Point client);
/// Dispatches the messages that wait, timers included.
void PumpWaiting();
/// Paints the window as it shows and writes it as a PNG file into the folder "screenshots" beside the test program;
/// answers the path.
std::string SaveScreenshot(HWND window, const std::string& name);

/// The last caption state that each window of this thread was told to draw while it lives.
class CaptionsDrawn {
public:
    CaptionsDrawn();
    ~CaptionsDrawn();
    CaptionsDrawn(const CaptionsDrawn&) = delete;
    CaptionsDrawn& operator=(const CaptionsDrawn&) = delete;
    std::optional<bool> Of(HWND window) const;

private:
    HHOOK m_hook;
};

}  // namespace ledgrove::test
