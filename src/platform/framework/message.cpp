// Taking mouse and key messages apart, and the buffered paint of WM_PAINT handlers.
#include "platform/framework/message.h"

#include "platform/framework/paint_context.h"

namespace ledgrove {

MouseEvent MouseEvent::From(const Message& message) {
    MouseEvent mouse;
    // The casts to short keep the sign: on a monitor left of the primary one a low word of 0xFFFF
    // is -1, not 65535.
    mouse.point = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    if (message.id == WM_MOUSEWHEEL || message.id == WM_MOUSEHWHEEL) {
        // The wheel messages keep the turn in the high word of wParam, so the flags are taken from
        // the low word alone.
        mouse.flags = GET_KEYSTATE_WPARAM(message.wParam);
        mouse.wheelDelta = GET_WHEEL_DELTA_WPARAM(message.wParam);
    } else {
        mouse.flags = static_cast<UINT>(message.wParam);
    }
    return mouse;
}

KeyEvent KeyEvent::From(const Message& message) {
    KeyEvent key;
    key.key = static_cast<UINT>(message.wParam);
    key.repeatCount = LOWORD(message.lParam);
    key.flags = HIWORD(message.lParam);
    return key;
}

namespace detail {

bool InvokePaint(Message& message, void (*paint)(void* window, PaintContext& context), void* window) {
    // Taking the window as a plain pointer and the handler as a plain function lets the template
    // in message.h work with `PaintContext` merely declared.
    PaintContext context{message.window};
    paint(window, context);
    message.result = 0;
    return true;
}

}  // namespace detail
}  // namespace ledgrove
