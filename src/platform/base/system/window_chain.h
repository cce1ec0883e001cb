// Window procedures put before a window's own, as the system's subclasses are, and found again without asking the
// system: the system's subclasses read the window's properties at every message, which under Wine is a request to the
// window server each time.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// A procedure of the chain: handles the message or gives it to `next`, the window's procedure after it
/// (`CallWindowProcA`).
using ChainedWindowProc = LRESULT (*)(HWND window, UINT id, WPARAM wParam, LPARAM lParam, WNDPROC next, void* data);

namespace detail {

bool ChainWindow(HWND window, WNDPROC entry, void* data);
void UnchainWindow(HWND window, WNDPROC entry);
LRESULT CallChained(HWND window, UINT id, WPARAM wParam, LPARAM lParam, ChainedWindowProc proc, WNDPROC entry);

template <ChainedWindowProc Proc>
LRESULT CALLBACK ChainEntry(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    return CallChained(window, id, wParam, lParam, Proc, &ChainEntry<Proc>);
}

}  // namespace detail

/// Puts `Proc` with its data before the window's procedure, once for each window; true when it is there. A window of
/// another process takes none. The data is forgotten with the window.
template <ChainedWindowProc Proc>
bool ChainWindowProc(HWND window, void* data) {
    return detail::ChainWindow(window, &detail::ChainEntry<Proc>, data);
}

/// Takes `Proc` out of the window's chain: at once while it is the first of the chain, else it is no longer called
/// and passes each message on.
template <ChainedWindowProc Proc>
void UnchainWindowProc(HWND window) {
    detail::UnchainWindow(window, &detail::ChainEntry<Proc>);
}

}  // namespace ledgrove
