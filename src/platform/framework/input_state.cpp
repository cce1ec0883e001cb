// The system's own input state, and the one a test installs in its place.
#include "platform/framework/input_state.h"

#include <array>
#include <optional>

namespace ledgrove {

namespace {

/// The lock keys as last read, while no key went down since.
thread_local std::optional<LockKeys> t_lockKeys;

LockKeys LockKeysOf(const std::array<BYTE, 256>& state) {
    return {.caps = (state[VK_CAPITAL] & 1) != 0, .num = (state[VK_NUMLOCK] & 1) != 0};
}

/// The system's input. Each read of a key is a request to the window server under Wine: the modifiers are read in one.
class SystemInputState final : public InputState {
public:
    ModifierKeys GetModifierKeys() const override {
        std::array<BYTE, 256> state{};
        if (!::GetKeyboardState(state.data()))
            return InputState::GetModifierKeys();
        // The same state tells the lock keys, which the status bar asks after each key that goes down.
        if (!t_lockKeys)
            t_lockKeys = LockKeysOf(state);
        const auto down = [&](int key) { return (state[key] & 0x80) != 0; };
        return {.shift = down(VK_SHIFT), .control = down(VK_CONTROL), .alt = down(VK_MENU)};
    }
};

}  // namespace

LockKeys GetLockKeys() {
    if (!t_lockKeys) {
        std::array<BYTE, 256> state{};
        if (!::GetKeyboardState(state.data()))
            return {};
        t_lockKeys = LockKeysOf(state);
    }
    return *t_lockKeys;
}

void NoteTakenMessage(const MSG& message) {
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
        t_lockKeys.reset();
}

void ForgetLockKeys() {
    t_lockKeys.reset();
}

InputState* InputState::s_installed = nullptr;

InputState& InputState::Get() {
    static SystemInputState system;
    return s_installed ? *s_installed : system;
}

bool InputState::IsKeyDown(int virtualKey) const {
    return ::GetKeyState(virtualKey) < 0;
}

ModifierKeys InputState::GetModifierKeys() const {
    return {.shift = IsKeyDown(VK_SHIFT), .control = IsKeyDown(VK_CONTROL), .alt = IsKeyDown(VK_MENU)};
}

bool InputState::IsKeyDownNow(int virtualKey) const {
    return ::GetAsyncKeyState(virtualKey) < 0;
}

Point InputState::GetCursorPos() const {
    POINT point{};
    ::GetCursorPos(&point);
    return {point.x, point.y};
}

void InputState::SetCursorPos(Point screen) {
    ::SetCursorPos(screen.x, screen.y);
}

HWND InputState::GetCapture() const {
    return ::GetCapture();
}

HWND InputState::SetCapture(HWND window) {
    return ::SetCapture(window);
}

void InputState::ReleaseCapture() {
    ::ReleaseCapture();
}

HWND InputState::WindowFromPoint(Point screen) const {
    return ::WindowFromPoint({screen.x, screen.y});
}

UINT InputState::GetDoubleClickTime() const {
    return ::GetDoubleClickTime();
}

}  // namespace ledgrove
