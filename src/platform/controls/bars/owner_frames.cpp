// The small frames of bars and docking windows, drawn active while their owner is.
#include "platform/controls/bars/bar_window.h"

namespace ledgrove {

namespace {

// The mark is this property's presence: the value stored is 1, and it is tested just for being
// non-null.
constexpr const char* kOwnerActiveFrameProperty = "LedgroveOwnerActiveFrame";

}  // namespace

void MarkOwnerActiveFrame(HWND frame) {
    SetPropA(frame, kOwnerActiveFrameProperty, reinterpret_cast<HANDLE>(1));
}

// A frame counts when it bears the mark and belongs directly to this owner, so a marked frame of
// another owner does not.
bool IsOwnerActiveFrame(HWND owner, HWND window) {
    return owner && window && window != owner && GetPropA(window, kOwnerActiveFrameProperty) &&
           GetWindow(window, GW_OWNER) == owner;
}

// Here `lParam` is either the `kOwnerActivation` marker or the handle of the other window in the
// change. The frame stays active when that window is its owner or a marked sibling.
bool DrawsActiveWithOwner(HWND frame, WPARAM wParam, LPARAM lParam) {
    // The owner tells its own changes.
    if (lParam == kOwnerActivation)
        return wParam != 0;
    const HWND owner = GetWindow(frame, GW_OWNER);
    const auto other = reinterpret_cast<HWND>(lParam);
    const bool withOwner = other && (other == owner || IsOwnerActiveFrame(owner, other));
    // The activation leaves the whole group, so the owner is told to draw inactive too.
    if (!wParam && !withOwner && owner)
        ::SendMessageA(owner, WM_NCACTIVATE, FALSE, kOwnerActivation);
    return wParam || withOwner;
}

namespace {

struct Telling {
    HWND owner;
    bool active;
};

BOOL CALLBACK TellIfOwnerActiveFrame(HWND window, LPARAM data) {
    const auto& telling = *reinterpret_cast<const Telling*>(data);
    if (IsOwnerActiveFrame(telling.owner, window) && ::IsWindowVisible(window))
        ::SendMessageA(window, WM_NCACTIVATE, telling.active, kOwnerActivation);
    return TRUE;
}

}  // namespace

void TellOwnerActiveFrames(HWND owner, bool active) {
    Telling telling{owner, active};
    // Reaches windows of the calling thread; `telling` may live on the stack because the
    // enumeration ends before this returns.
    EnumThreadWindows(GetCurrentThreadId(), TellIfOwnerActiveFrame, reinterpret_cast<LPARAM>(&telling));
}

void DrawAsOwner(HWND frame) {
    const HWND owner = GetWindow(frame, GW_OWNER);
    const HWND active = GetActiveWindow();
    const bool ownerActive = active && (active == owner || IsOwnerActiveFrame(owner, active));
    ::SendMessageA(frame, WM_NCACTIVATE, ownerActive, kOwnerActivation);
}

}  // namespace ledgrove
