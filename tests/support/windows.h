// What tests of windows share: a desktop of the test's own, input as a person gives it, and screenshots.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/framework/input_state.h"

namespace ledgrove::test {

/// Makes sure that this thread's windows live on a desktop of this test process, so that focus, capture and keys stay
/// apart from other test processes on the same display; fails the test otherwise. A program that links these tools
/// moves to its desktop in main(), before its first hook or window: a thread with either cannot change desktops. The
/// desktop's name is that of a slot which no other running test process holds, so the registry's list of desktops
/// does not grow.
void UseOwnDesktop();
/// Declared once in a program whose tests drive the system's own pointer: the program stays on the default desktop,
/// where that pointer is, and its tests run one at a time.
struct StayOnDefaultDesktop {
    StayOnDefaultDesktop();
};

/// The live input state that a test sets: keys held down, the pointer's place, the capture, and the double-click time
/// (the system's unless set). Installed while it lives.
class FakeInput : public InputState {
public:
    FakeInput();

    void Press(int virtualKey) { m_keys[virtualKey & 0xFF] = true; }
    void Release(int virtualKey) { m_keys[virtualKey & 0xFF] = false; }
    void SetCursor(Point screen) { m_cursor = screen; }
    void SetDoubleClickTime(UINT milliseconds) { m_doubleClickTime = milliseconds; }

    bool IsKeyDown(int virtualKey) const override { return m_keys[virtualKey & 0xFF]; }
    bool IsKeyDownNow(int virtualKey) const override { return m_keys[virtualKey & 0xFF]; }
    Point GetCursorPos() const override { return m_cursor; }
    /// Moves the fake pointer, and posts the move that the system would send to the window with the capture or under
    /// the point, so that it comes with the messages that wait rather than at a moment of the real pointer's own.
    void SetCursorPos(Point screen) override;
    UINT GetDoubleClickTime() const override {
        return m_doubleClickTime ? m_doubleClickTime : InputState::GetDoubleClickTime();
    }

private:
    bool m_keys[256]{};
    Point m_cursor;
    UINT m_doubleClickTime = 0;
    ScopedInputState m_installed;
};

/// Mouse messages as a person's input makes them, sent to the window's procedure: the point is in client pixels and
/// the flags come from the fake input's keys and the buttons held.
void SendMouse(HWND window, UINT message, Point client, UINT flags = 0);
/// A press, moves in steps and a release, with the button's flag held in between.
void Drag(HWND window, Point from, Point to, UINT flags = 0, int steps = 4);
/// WM_KEYDOWN then WM_KEYUP (and WM_CHAR for a character key), as TranslateMessage would make them.
void SendKey(HWND window, UINT virtualKey);
void TypeText(HWND window, const std::string& text);
/// The system's input of pressing the keys in turn and releasing them in the reverse order.
std::vector<INPUT> KeyStrokes(std::initializer_list<WORD> keys);
/// Presses the keys in turn and releases them in the reverse order through the system's input, which reaches the
/// focused window of this process's desktop with the key state that accelerators read; then pumps the messages.
void PressKeys(std::initializer_list<WORD> keys);
/// Whether a pump handles the input that the system queues from the real pointer and keys, or drops it.
enum class SystemInput { Handled, Dropped };
/// Runs the thread's message loop until no message waits (timers that are due included). A test whose input is all
/// sent to the windows may drop the system's own, which comes at moments of its own (a move where the real pointer
/// lies when the capture changes, say). A message for which `dropped` answers true is taken from the queue unhandled.
void PumpMessages(SystemInput input = SystemInput::Handled, bool (*dropped)(const MSG&) = nullptr);
/// Marks every open document unmodified and closes the main frame when it is still there, so that no question
/// waits, then pumps the messages: the end of a test of the whole editor.
void CloseDiscardingChanges(HWND frame);

/// The text of a menu's entry at the position, with its ampersands and its accelerator's text; empty for a separator.
std::string MenuEntryText(HMENU menu, int position);

/// The window's client area pixel by pixel, as the window shows it now: nothing is painted for it, so that what the
/// window was not asked to paint again stays as it was.
std::vector<std::uint32_t> ClientPixels(HWND window);

/// The folder of the screenshots: build/PRESET/screenshots, ending in a backslash.
std::string ScreenshotFolder();
/// Writes the window as it shows now to a PNG file in the build folder's screenshots folder, and answers its path.
std::string TakeScreenshot(HWND window, const std::string& name);

}  // namespace ledgrove::test
