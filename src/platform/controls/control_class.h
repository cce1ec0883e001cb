// Window classes of the controls, which dialogs and command bars create by name, and the base of the controls that
// paint themselves.
//
// Each window of such a class gets an object of the framework at its first message, which the window owns: it is
// deleted after WM_NCDESTROY. Such controls work in any window, whether or not a window object of the framework stands
// behind their parent.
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

/// Registers a window class over a system class (such as "ComboBox") whose every window gets an object of the
/// framework from `make`, attached before its first message and owned by the window. False when the system refuses.
bool RegisterObjectClass(const char* name, const char* systemClass, std::function<std::unique_ptr<CWnd>()> make);

/// Registers a control's own window class, known to every module of the process by its name, whose every window gets
/// an object from `make` as `RegisterObjectClass` gives it. A later call with the same name keeps the first.
bool RegisterControl(const char* name, std::function<std::unique_ptr<CWnd>()> make);

/// Registers every class of the controls library: the groove, the colour well, the colour button and the zoom box.
void RegisterControlClasses();

/// A control that paints itself. Its one table answers what such controls share: WM_PAINT through `Paint`, with
/// nothing erased before it when the control covers its client; a repaint when it gains or loses the focus or is
/// enabled or disabled; and the keys that it wants of a dialog.
class CPaintedControl : public CWnd {
public:
    /// Tells the parent, by WM_COMMAND with the window's id, of a notification code.
    void NotifyParent(UINT code) const;
    /// The window that hears the notifications in place of the parent: a dropped-down popup's button, since the
    /// system makes the top-level window the owner of a popup.
    void SetNotifyWindow(HWND window) { m_notify = window; }

    bool OnWndMsg(Message& message) override;

protected:
    virtual void Paint(HDC dc) const = 0;
    /// Whether `Paint` covers the whole client, so that WM_ERASEBKGND erases nothing.
    virtual bool CoversClient() const { return true; }
    /// The answer to WM_GETDLGCODE; 0 leaves it to the system.
    virtual UINT GetDialogCodes() const { return 0; }
    /// Whether the style has the bits.
    bool HasStyle(DWORD bits) const { return (GetStyle() & bits) != 0; }

private:
    void OnPaint();
    bool OnEraseBackground(Message& message);
    bool OnRepaintAndPassOn(Message& message);
    bool OnGetDialogCode(Message& message);

    HWND m_notify = nullptr;
};

/// The object of a window of one of these classes, or null.
template <class Window>
Window* GetControlObject(HWND window) {
    return dynamic_cast<Window*>(CWnd::FromHandle(window));
}

}  // namespace ledgrove
