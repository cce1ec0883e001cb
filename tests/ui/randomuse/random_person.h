// A person who uses the editor at random, from a seed: the choices are the same with every standard library.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/system/handles.h"
#include "platform/framework/command_target.h"
#include "support/windows.h"

namespace ledgrove {

class CGrovView;
class CMainFrame;
class CShapePalette;

namespace test {
class DialogAtHand;
}

/// While it stands, the mouse input that the system makes of the real pointer reaches no window of this thread, in
/// whatever loop takes it (a dialog's, a menu's, the spelling window's): a window that opens or closes under the
/// pointer brings a move there at a moment of the system's own, and all of the person's input is sent to the windows.
class SystemPointerShutOut {
public:
    SystemPointerShutOut();

private:
    static LRESULT CALLBACK OnMouse(int code, WPARAM wParam, LPARAM lParam);

    UniqueHandle<HHOOK, UnhookWindowsHookEx> m_hook;
};

class RandomPerson {
public:
    RandomPerson(CMainFrame& frame, std::uint32_t seed);

    /// Does one thing (a command, a gesture, a key, Undo or Redo) and says what it did.
    std::string Act();
    /// Works a dialog that has opened: turns a page, clicks, chooses and types in a few of its controls, then closes
    /// it with one of its buttons, or with Cancel when that left it open.
    void AnswerDialog(test::DialogAtHand& dialog);

    /// The editor's windows, highest first, and their places as they stood still before the last action.
    [[nodiscard]] const std::string& GetWindows() const { return m_windows; }
    /// The command that the last action ran from the command table or the menus, or 0.
    [[nodiscard]] CommandId GetLastCommand() const { return m_lastCommand; }

    /// Handles the messages that wait, timers that are due among them, but drops the system's own input: all of the
    /// person's input is sent to the windows, and what the system makes of the real pointer and keys (a move where
    /// the pointer lies when the capture changes, say) would come at a moment of its own. So do the timers that scroll
    /// the view while a gesture rests at its edge, which come as soon as the machine is slow enough. Then puts the
    /// windows that another owns back above their owners, where the window system may have left one under it.
    static void HandleWaitingMessages();
    /// Waits until the editor's windows have stood still for a moment after the start, and answers their places.
    static std::string SettleWindows();
    /// Closes the dialogs and tool windows that stay open beside the documents.
    static void CloseModelessWindows();
    /// Undo must reach back to the start, whatever the preferences that the editor reads, or that the Options sheet
    /// answered at random sets, say. The history is cut only when a step closes, so this comes in time when it follows
    /// each action and each button pressed in a dialog: the Options sheet opens from the spelling window too, which
    /// goes on to change words in the same action.
    static void KeepEveryStep();

private:
    int Below(int count) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(count)); }
    bool OneIn(int count) { return Below(count) == 0; }

    bool IsEnabled(CommandId id);
    std::string RunCommand();
    std::string RunEnabled(CommandId id);
    std::string Gesture(CGrovView& view);
    std::string PressKey(HWND window);
    std::string OpenContextMenu(CGrovView& view);
    /// A shape of a palette: picked with a click in the palette, or dragged onto the page and let go there (or taken
    /// away again). Falls back on a gesture in the view when no palette has shapes.
    std::string UsePalette(CGrovView& view);
    /// Drags a palette's item over the view along a few points and lets it go there, or leaves again.
    std::string DragPaletteItem(CGrovView& view, const CShapePalette& palette, int item);
    /// Moves the pointer back inside the window when the gesture still going on scrolls the view at its edge.
    std::string BringPointerIn();
    /// Ends the full-screen presentation that the action left showing, with a click or two on it first.
    std::string LeaveFullScreen();
    /// A point of the view's window where no other window covers it: mostly on or about an object, sometimes anywhere.
    Point AnyPoint(CGrovView& view);
    /// A point of the view's window, covered or not.
    Point PickPoint(CGrovView& view);
    /// Ctrl and Shift held at random for the next gesture.
    void HoldModifiers();
    void TweakControl(test::DialogAtHand& dialog);
    /// Presses a button of the dialog. A button may open a menu, which waits in a loop of its own: the person chooses
    /// from it as from a context menu, and the dialog has the command once the menu has closed.
    void PressButton(test::DialogAtHand& dialog, int id);
    static void CALLBACK OnMenuTimer(HWND, UINT, UINT_PTR id, DWORD);

    CMainFrame& m_frame;
    std::mt19937 m_engine;
    std::vector<CommandId> m_commands;
    test::FakeInput m_input;
    int m_dialogDepth = 0;
    /// The command chosen from the last context menu, to run once it has closed.
    CommandId m_menuChoice = 0;
    CommandId m_lastCommand = 0;
    /// The editor's windows and their places as they last stood still.
    std::string m_windows;
};

}  // namespace ledgrove
