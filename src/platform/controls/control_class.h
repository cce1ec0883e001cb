// Window classes of the controls, which dialogs and command bars create by name.
//
// A control's state is an object of its own class, made at WM_NCCREATE and deleted after WM_NCDESTROY; the class's
// procedure finds it in the window's extra bytes. Such controls work in any window, whether or not a window object of
// the framework stands behind their parent.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/system/win32.h"
#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The texts of the controls in the resource library.
namespace control_strings {
constexpr unsigned kAutomaticColor = 37400;
constexpr unsigned kWindowColor = 37401;
constexpr unsigned kMoreColors = 37402;
}  // namespace control_strings

/// The client point of a mouse message.
inline Point PointFromLParam(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

/// Registers a window class of this module by name, with its procedure, once; a later call with the same name keeps
/// the first. `base` names a system class whose cursor and styles the new one takes (null for none); its procedure is
/// answered in `baseProc`, for the new procedure to pass on what it does not handle. False when the system refuses.
bool RegisterControl(const char* name, WNDPROC proc, const char* base = nullptr, WNDPROC* baseProc = nullptr,
                     int extraBytes = sizeof(void*));

/// Registers a window class over a system class (such as "ComboBox") whose every window gets an object of the
/// framework from `make`, attached before its first message and owned by the window. False when the system refuses.
bool RegisterObjectClass(const char* name, const char* systemClass, std::function<std::unique_ptr<CWnd>()> make);

/// Registers every class of the controls library: the groove, the colour well, the colour button and the zoom box.
void RegisterControlClasses();

/// The state of a window of a class made by `ControlProc`. It sees each message first; what it leaves goes to
/// DefWindowProc.
class ControlState {
public:
    explicit ControlState(HWND window) : m_window(window) {}
    virtual ~ControlState() = default;
    ControlState(const ControlState&) = delete;
    ControlState& operator=(const ControlState&) = delete;

    HWND GetHwnd() const { return m_window; }
    /// True when the message was handled, with its result in `result`.
    virtual bool OnMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

    /// Tells the parent, by WM_COMMAND with the window's id, of a notification code.
    void NotifyParent(UINT code) const;
    /// The window that hears the notifications in place of the parent: a dropped-down popup's button, since the
    /// system makes the top-level window the owner of a popup.
    void SetNotifyWindow(HWND window) { m_notify = window; }

private:
    HWND m_window;
    HWND m_notify = nullptr;
};

namespace detail {
LRESULT RunControlProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam, std::unique_ptr<ControlState> (*make)(HWND));
}  // namespace detail

/// The window procedure of a class whose windows each hold a `State`.
template <class State>
LRESULT CALLBACK ControlProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    return detail::RunControlProc(window, id, wParam, lParam, [](HWND made) -> std::unique_ptr<ControlState> {
        return std::make_unique<State>(made);
    });
}

/// The state object of a window of one of these classes, or null.
template <class State>
State* GetControlState(HWND window) {
    return dynamic_cast<State*>(reinterpret_cast<ControlState*>(GetWindowLongPtrA(window, 0)));
}

}  // namespace ledgrove
