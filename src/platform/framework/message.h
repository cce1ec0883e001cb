// Window messages as their handlers receive them, and the tables that bind messages to handlers.
//
// Each window class has one table of entries, scanned in order; a class's `OnWndMsg` tries its own table and then
// passes the message to its base class's `OnWndMsg`:
//
//     bool CLayerTabBar::OnWndMsg(Message& message) {
//         static constexpr MessageEntry<CLayerTabBar> kMessages[] = {
//             On<WM_PAINT, &CLayerTabBar::OnPaint>(),
//             On<WM_LBUTTONDOWN, &CLayerTabBar::OnLButtonDown>(),
//         };
//         return Dispatch(*this, kMessages, message) || CControlBar::OnWndMsg(message);
//     }
//
// A handler's signature says how the message is taken apart; see `MessageHandlerTraits` for the forms.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class PaintContext;

/// One message on its way to a window. A handler that takes it may set the result that the window procedure returns.
struct Message {
    HWND window = nullptr;
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
};

/// The keys and buttons that were down when a mouse message was sent (MK_ flags), and where the pointer was.
struct MouseEvent {
    /// In the window's client pixels; for WM_MOUSEWHEEL and WM_MOUSEHWHEEL the system gives screen pixels.
    Point point;
    UINT flags = 0;
    /// In multiples of WHEEL_DELTA for the wheel messages, 0 for the others.
    int wheelDelta = 0;

    bool IsShiftDown() const { return (flags & MK_SHIFT) != 0; }
    bool IsControlDown() const { return (flags & MK_CONTROL) != 0; }
    bool IsLeftButtonDown() const { return (flags & MK_LBUTTON) != 0; }
    bool IsRightButtonDown() const { return (flags & MK_RBUTTON) != 0; }
    bool IsMiddleButtonDown() const { return (flags & MK_MBUTTON) != 0; }

    static MouseEvent From(const Message& message);
};

/// A key message: WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR and WM_SYSCHAR.
struct KeyEvent {
    /// The virtual key, or for the character messages the character.
    UINT key = 0;
    UINT repeatCount = 1;
    /// The high word of the message's lParam: scan code, extended-key, context (Alt) and previous-state bits.
    UINT flags = 0;

    bool IsAltDown() const { return (flags & KF_ALTDOWN) != 0; }
    bool WasDown() const { return (flags & KF_REPEAT) != 0; }

    static KeyEvent From(const Message& message);
};

/// A child control's notifications (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM,
/// WM_DELETEITEM, WM_CTLCOLOR..., the scroll bars' WM_HSCROLL and WM_VSCROLL) are offered first to the control's own
/// object, under this offset plus the message's id, and only then to the parent's handlers.
constexpr UINT kReflectedMessageBase = 0xBC00;
constexpr UINT Reflected(UINT id) {
    return kReflectedMessageBase + id;
}

/// The forms that a message handler may take, and how each is called. `Handled` tells the table whether the handler
/// took the message; only the form that returns bool may decline it.
///  - `void Handler()`
///  - `void Handler(const MouseEvent&)` for the mouse messages
///  - `void Handler(const KeyEvent&)` for the key messages
///  - `void Handler(PaintContext&)` for WM_PAINT: a buffered context over the invalid area (paint_context.h)
///  - `LRESULT Handler(WPARAM, LPARAM)`: the result goes back to the sender
///  - `bool Handler(Message&)`: false passes the message on to the next entry or the base class
template <class Handler>
struct MessageHandlerTraits;
template <class Class, class Result, class... Arguments>
struct MessageHandlerTraits<Result (Class::*)(Arguments...)> {
    using Window = Class;
};

template <class Window>
struct MessageEntry {
    UINT first = 0;
    /// The same as `first` unless the entry covers a range of messages.
    UINT last = 0;
    /// Registered messages get their id only at run time; when set, this is read instead of `first` and `last`.
    const UINT* registered = nullptr;
    bool (*invoke)(Window&, Message&) = nullptr;

    constexpr bool Matches(UINT id) const {
        return registered ? *registered != 0 && id == *registered : first <= id && id <= last;
    }
};

namespace detail {
bool InvokePaint(Message& message, void (*paint)(void* window, PaintContext& context), void* window);

template <class Handler, class Result, class... Arguments>
constexpr bool kHasForm = false;
template <class Class, class Result, class... Arguments>
constexpr bool kHasForm<Result (Class::*)(Arguments...), Result, Arguments...> = true;

template <class Window, auto Handler>
bool InvokeMessageHandler(Window& window, Message& message) {
    using Form = decltype(Handler);
    if constexpr (kHasForm<Form, void>) {
        (window.*Handler)();
        return true;
    } else if constexpr (kHasForm<Form, void, const MouseEvent&>) {
        (window.*Handler)(MouseEvent::From(message));
        return true;
    } else if constexpr (kHasForm<Form, void, const KeyEvent&>) {
        (window.*Handler)(KeyEvent::From(message));
        return true;
    } else if constexpr (kHasForm<Form, void, PaintContext&>) {
        return InvokePaint(
            message, [](void* target, PaintContext& context) { (static_cast<Window*>(target)->*Handler)(context); },
            &window);
    } else if constexpr (kHasForm<Form, LRESULT, WPARAM, LPARAM>) {
        message.result = (window.*Handler)(message.wParam, message.lParam);
        return true;
    } else if constexpr (kHasForm<Form, bool, Message&>) {
        return (window.*Handler)(message);
    } else {
        static_assert(sizeof(Window) == 0, "a message handler has one of the forms of MessageHandlerTraits");
    }
}
}  // namespace detail

/// A handler of one message.
template <UINT Id, auto Handler, class Window = typename MessageHandlerTraits<decltype(Handler)>::Window>
constexpr MessageEntry<Window> On() {
    return {Id, Id, nullptr, &detail::InvokeMessageHandler<Window, Handler>};
}

/// A handler of the messages from `First` to `Last`; it reads the id from the message.
template <UINT First, UINT Last, auto Handler, class Window = typename MessageHandlerTraits<decltype(Handler)>::Window>
constexpr MessageEntry<Window> OnRange() {
    return {First, Last, nullptr, &detail::InvokeMessageHandler<Window, Handler>};
}

/// A handler of a message registered with RegisterWindowMessage, whose id is kept in `*id`.
template <const UINT* Id, auto Handler, class Window = typename MessageHandlerTraits<decltype(Handler)>::Window>
constexpr MessageEntry<Window> OnRegistered() {
    return {0, 0, Id, &detail::InvokeMessageHandler<Window, Handler>};
}

/// Calls the first entry of the table that matches the message and takes it.
template <class Window>
bool Dispatch(Window& window, std::span<const MessageEntry<std::type_identity_t<Window>>> table, Message& message) {
    for (const auto& entry : table) {
        if (entry.Matches(message.id) && entry.invoke(window, message))
            return true;
    }
    return false;
}

}  // namespace ledgrove
