// Watching the window through which COM delivers the calls of other programs to the thread.
#include "platform/framework/outside_calls.h"

namespace ledgrove {
namespace {

/// The class of the window that COM makes for a thread that serves objects.
constexpr wchar_t kComWindowClass[] = L"OleMainThreadWndClass";

struct Watched {
    HWND window = nullptr;
    WNDPROC previous = nullptr;
    int depth = 0;
    bool active = false;
};

Watched& State() {
    static Watched watched;
    return watched;
}

HWND FindComWindow() {
    const DWORD thread = ::GetCurrentThreadId();
    for (HWND found = nullptr; (found = ::FindWindowExW(HWND_MESSAGE, found, kComWindowClass, nullptr));) {
        if (::GetWindowThreadProcessId(found, nullptr) == thread)
            return found;
    }
    return nullptr;
}

LRESULT CALLBACK WatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Watched& watched = State();
    ++watched.depth;
    const LRESULT result = ::CallWindowProcW(watched.previous, window, message, wParam, lParam);
    --watched.depth;
    return result;
}

/// Takes the messages of the thread's COM window through the watch, once the window exists.
void Attach() {
    Watched& watched = State();
    if (!watched.active || watched.window)
        return;
    if (HWND window = FindComWindow()) {
        watched.previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProcedure)));
        if (watched.previous)
            watched.window = window;
    }
}

}  // namespace

ScopedOutsideCallWatch::ScopedOutsideCallWatch() {
    State().active = true;
    Attach();
}

ScopedOutsideCallWatch::~ScopedOutsideCallWatch() {
    Watched& watched = State();
    watched.active = false;
    const bool ours =
        watched.window && ::IsWindow(watched.window) &&
        ::GetWindowLongPtrW(watched.window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WatchingProcedure);
    // A procedure that another put over the watch keeps calling it, and so finds the one before it still.
    if (ours || (watched.window && !::IsWindow(watched.window))) {
        if (ours)
            ::SetWindowLongPtrW(watched.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watched.previous));
        watched.window = nullptr;
        watched.previous = nullptr;
    }
}

bool IsServingOutsideCall() {
    Attach();
    return State().depth > 0;
}

}  // namespace ledgrove
