// The editor's own program as a person has it at hand: its windows found as they show, its shapes found on the screen
// by their colours, gestures and keys through the system's input, and pictures of each step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <windows.h>

#include "platform/graphics/geometry/primitives.h"
#include "support/program_run.h"

namespace ledgrove::test {

/// The editor started with the arguments, with the user's registry as the test holds it (in a FreshEditorKeys, which
/// puts the editor's keys back once the test ends): what an earlier run of the editor in the test wrote there, such
/// as its command bars, stays for the next run.
class EditorOnDocument : public ProgramRun {
public:
    explicit EditorOnDocument(const std::string& arguments)
        : ProgramRun(arguments, "ledgrove-edit.exe", Keeping::Nothing) {}
    /// An editor that a failed step left running is asked to close before it is ended: one ended outright would leave
    /// its classes entered for the tests after this one.
    ~EditorOnDocument() {
        if (!HasEnded())
            EndLeftEditors();
    }
};

/// The editor's main window once it shows, whatever document it shows; null when none comes in time.
HWND WaitForMainWindow(const ProgramRun& run);

/// Writes a number into the editor's settings (below the company's key of the user's registry), where the next
/// editor that starts reads it.
void WriteEditorSetting(const char* name, DWORD value);

/// The diagram view of the active document window of the editor's main window; null when there is none.
HWND FindDiagramView(HWND frame);
/// The middle of what the view shows in the colour, on the screen; nothing when it shows nothing of it.
std::optional<Point> FindColourOnScreen(HWND view, COLORREF colour);
/// Drags what shows in the colour by the offset in pixels, through the system's pointer. False when the colour does
/// not show.
bool DragColour(HWND view, COLORREF colour, Point offset);
/// Waits until what shows in the colour has its middle at least half of `offset` away from `from` in its direction
/// (the grid may snap it a little short), or until the time has passed; answers whether it did.
bool WaitUntilColourMoved(HWND view, COLORREF colour, Point from, Point offset, DWORD patienceMs = 10'000);

/// When the file was last written; 0 when it is not there.
std::uint64_t LastWritten(const std::string& path);
/// Ctrl+S, and patience until the file has been written again; false when it was not.
bool SaveWithKeys(HWND frame, const std::string& path);
/// Alt+F4 on the main window, and patience until the program has ended; false when it did not.
bool CloseWithKeys(const ProgramRun& run, HWND frame);

/// The editor's dialog or message box of that caption once it is in front; null when none comes in time.
HWND WaitForEditorDialog(const ProgramRun& run, const char* caption, DWORD patienceMs = 30'000);
/// The texts of the program's dialog or message box that shows, its controls' one to a line; empty when none shows.
std::string DescribeShownDialog(const ProgramRun& run);
/// The whole text of a control of another program.
std::string WholeText(HWND control);
/// Clicks the middle of a dialog's control.
void ClickControl(HWND dialog, int id);
/// Moves the selection of a drop-down list or a list box to the row of that text with the arrow keys, as a person
/// does once the control has the focus. False when no row has the text.
bool ChooseRowWithKeys(HWND control, const std::string& text, bool combo);

/// Opens the drop-down list with a click and clicks its row of that text, as a person does who sees the row in the
/// list. False when no row has the text or it does not show without scrolling.
bool ChooseRowWithPointer(HWND combo, const std::string& text);

/// The question that the editor asks before a document's code may run, once it shows: a picture of it is kept, the
/// person answers it with the button (IDYES or IDNO), and its text is answered; empty when none came.
std::string AnswerConsent(const ProgramRun& run, int button, const std::string& picture);
/// Tools, Visual Basic Editor, through the menu's keys; the macro editor's dialog once it is in front, or null.
HWND OpenMacroEditorFromMenu(const ProgramRun& run, HWND frame);

/// A picture of the window, named after the test's step, in the build's screenshots folder.
void Shot(HWND window, const std::string& name);

}  // namespace ledgrove::test
