// A person at the display: keys and the pointer through the system's input, to whichever window has the focus, and
// patience that polls for what should follow.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include <windows.h>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove::test {

/// The pointer at the point of the screen, with the flags of its buttons (MOUSEEVENTF_LEFTDOWN and the like).
INPUT PointerInput(Point screen, DWORD flags = 0);
/// Presses the keys in turn and releases them in the reverse order (such as VK_MENU, VK_F4 for Alt+F4).
void PressKeysOf(std::initializer_list<WORD> keys);
/// Types the text, a character at a time, as the keyboard would.
void TypeCharacters(const std::string& text);
/// Moves the pointer to the point of the screen and clicks its left button there.
void ClickAt(Point screen);
/// The middle of a window, on the screen.
Point MiddleOf(HWND window);
/// Polls until the condition holds; false when it did not within the time.
bool WaitUntil(const std::function<bool()>& condition, DWORD patienceMs = 30'000);
/// Brings the top-level window to the front, and answers whether it is there.
bool BringToFront(HWND window);
/// The text of a window (of this process or another's).
std::string TextOf(HWND window);

}  // namespace ledgrove::test
