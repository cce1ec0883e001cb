// The system's own input state, and the one a test installs in its place.
#include "platform/framework/input_state.h"

namespace ledgrove {

InputState* InputState::s_installed = nullptr;

InputState& InputState::Get() {
    static InputState system;
    return s_installed ? *s_installed : system;
}

bool InputState::IsKeyDown(int virtualKey) const {
    return ::GetKeyState(virtualKey) < 0;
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
