// The live state of the keyboard and the mouse that code reads outside the message it handles.
//
// Trackers and tools take the point and the flags from their message. What they must read besides (whether Alt or
// Escape is down now, where the pointer is, who has the capture, which window lies under a point, how soon a second
// press makes a double-click) they read here, so that a test can drive them through posted messages and set this state
// to match.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// Shift, Ctrl and Alt, each down or not.
struct ModifierKeys {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

class InputState {
public:
    virtual ~InputState() = default;

    /// The one in use: the system's, unless a test has installed another.
    static InputState& Get();

    /// As GetKeyState: the key's state as of the message being handled.
    virtual bool IsKeyDown(int virtualKey) const;
    /// The three modifier keys as `IsKeyDown` has them; the system's are read at once.
    virtual ModifierKeys GetModifierKeys() const;
    /// As GetAsyncKeyState: whether the key is down at this moment.
    virtual bool IsKeyDownNow(int virtualKey) const;
    /// In screen pixels.
    virtual Point GetCursorPos() const;
    /// As SetCursorPos: moves the pointer, in screen pixels, and the system tells the window under it with a move.
    virtual void SetCursorPos(Point screen);
    virtual HWND GetCapture() const;
    virtual HWND SetCapture(HWND window);
    virtual void ReleaseCapture();
    virtual HWND WindowFromPoint(Point screen) const;
    /// As GetDoubleClickTime: the milliseconds within which a second press makes a double-click.
    virtual UINT GetDoubleClickTime() const;

protected:
    friend class ScopedInputState;
    static InputState* s_installed;
};

/// Installs another input state for as long as this lives.
class [[nodiscard]] ScopedInputState : NonCopyable {
public:
    explicit ScopedInputState(InputState& state) : m_installed(InputState::s_installed, &state) {}

private:
    ScopedValue<InputState*> m_installed;
};

/// Caps Lock and Num Lock, each on or not.
struct LockKeys {
    bool caps = false;
    bool num = false;
};

/// The lock keys as the keyboard had them at the last key pressed. Each read of the keyboard is a request to the
/// window server under Wine, and the bars ask at each update of the commands; but only a key going down toggles a lock
/// key, so the system is asked again only after a loop of the program took a key going down (`NoteTakenMessage`) or
/// the keyboard was forgotten (`ForgetLockKeys`). The system's `GetModifierKeys` reads the whole keyboard, and so the
/// lock keys too when they were forgotten.
LockKeys GetLockKeys();
/// For each message that a loop of the program takes from the queue.
void NoteTakenMessage(const MSG& message);
/// The keys may have changed where no loop of the program saw them: the program was activated or enabled again, or a
/// loop that tells nothing ended.
void ForgetLockKeys();

/// The modifier keys as the input state has them.
inline bool IsShiftDown() {
    return InputState::Get().IsKeyDown(VK_SHIFT);
}
inline bool IsControlDown() {
    return InputState::Get().IsKeyDown(VK_CONTROL);
}
inline bool IsAltDown() {
    return InputState::Get().IsKeyDown(VK_MENU);
}

}  // namespace ledgrove
