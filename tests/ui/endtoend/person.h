// A person at the display: keys and the pointer through the system's input, to whichever window has the focus, and
// patience that polls for what should follow.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {
class CGrovView;
}  // namespace ledgrove

namespace ledgrove::test {

/// Where a point of the window's client area lies on the screen.
Point OnScreen(HWND window, Point client);
/// Where a point of the view's page, in logical units, lies on the screen.
Point OnScreen(const CGrovView& view, Point logical);

/// The pointer at the point of the screen, with the flags of its buttons (MOUSEEVENTF_LEFTDOWN and the like).
INPUT PointerInput(Point screen, DWORD flags = 0);
/// Gives the inputs to the system one at a time, with a moment after each for the receiving program to take it.
void SendInputs(const std::vector<INPUT>& inputs);
/// Presses the keys in turn and releases them in the reverse order (such as VK_MENU, VK_F4 for Alt+F4).
void PressKeysOf(std::initializer_list<WORD> keys);
/// Types the text, a character at a time, as the keyboard would.
void TypeCharacters(const std::string& text);
/// Moves the pointer to the point of the screen and clicks its left button there.
void ClickAt(Point screen);
/// Presses the left button at the first point, moves to the second in steps, and lets go there.
void DragAlong(Point from, Point to, int steps = 8);
/// As `DragAlong`, but the button is let go only once `taken` holds (or the time is over): a busy system may end a
/// drag at the release before it has taken the last move, so the pointer rests at its last place until then, as a
/// person's hand does. Answers whether `taken` came to hold.
bool DragAlongUntil(Point from, Point to, const std::function<bool()>& taken, int steps = 8, DWORD patienceMs = 10'000);
/// The middle of a window, on the screen.
Point MiddleOf(HWND window);
/// Polls until the condition holds; false when it did not within the time.
bool WaitUntil(const std::function<bool()>& condition, DWORD patienceMs = 30'000);
/// While it lives, the dialogs and message boxes of this thread show and wait for the person's answer, where a test
/// would otherwise fail at the sight of one.
class DialogsLeftToThePerson {
public:
    DialogsLeftToThePerson();
    ~DialogsLeftToThePerson();
    DialogsLeftToThePerson(const DialogsLeftToThePerson&) = delete;
    DialogsLeftToThePerson& operator=(const DialogsLeftToThePerson&) = delete;

private:
    HHOOK m_hook;
};

/// Runs the person's part on a thread of its own while this thread runs its message loop (for the editor of this
/// process), until that part is over and the condition holds; false when that did not come within the time.
bool ActWhilePumping(const std::function<void()>& person, const std::function<bool()>& done, DWORD patienceMs = 60'000);
/// A window of this process of that class (such as "#32770") that shows, once one does; null when none comes in time.
HWND WaitForOwnWindowOfClass(const char* windowClass, DWORD patienceMs = 30'000);
/// Brings the top-level window to the front, and answers whether it is there.
bool BringToFront(HWND window);
/// The text of a window (of this process or another's).
std::string TextOf(HWND window);

}  // namespace ledgrove::test
