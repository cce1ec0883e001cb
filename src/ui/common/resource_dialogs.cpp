// The modal run of the resource library's dialogs, centring, and the stack of busy cursors.
#include "ui/common/resource_dialogs.h"

#include <array>

#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/window.h"

namespace ledgrove {
namespace {

// Runs dialogs from the resource library modally, centres windows and keeps a stack of replaced
// cursors. A modal run asks the registered lookup for the note viewer, disables that window for
// the run and enables it again afterwards. The lookup and the cursor stack are state shared by the
// whole program, without locking.
NoteViewerLookup g_noteViewer = nullptr;

constexpr std::size_t kBusyCursorDepth = 10;

// The first `depth` entries of `saved` hold cursors still to be restored, the latest last.
struct BusyCursors {
    std::array<HCURSOR, kBusyCursorDepth> saved{};
    std::size_t depth = 0;
};

BusyCursors& GetBusyCursors() {
    static BusyCursors cursors;
    return cursors;
}

}  // namespace

// The port is asked only when there is no application or it has no main window object.
HWND GetMainWindowHandle() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? main->GetSafeHwnd() : Port<ViewPort>::Get().GetMainWindow();
}

void SetNoteViewerLookup(NoteViewerLookup lookup) {
    g_noteViewer = lookup;
}

INT_PTR RunResourceDialog(HWND parent, UINT templateId, DLGPROC procedure, LPARAM parameter) {
    HWND noteViewer = g_noteViewer ? g_noteViewer() : nullptr;
    // A viewer that was already disabled must stay so after the run, so only one disabled here is
    // enabled again.
    const bool disableNoteViewer = noteViewer && ::IsWindowEnabled(noteViewer);
    if (disableNoteViewer)
        ::EnableWindow(noteViewer, FALSE);
    INT_PTR result = -1;
    // This path changes the font in a copy of the template in memory; an empty template leaves the
    // result at -1.
    if (::GetSystemMetrics(SM_DBCSENABLED)) {
        const DialogTemplate dialogTemplate{WithSystemFont(LoadDialogTemplate(templateId))};
        if (!dialogTemplate.IsEmpty())
            result = ::DialogBoxIndirectParamA(GetResourceModule(), dialogTemplate.Get(), parent, procedure, parameter);
    } else {
        result = ::DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(templateId), parent, procedure, parameter);
    }
    // The viewer may have been destroyed while the dialog ran, so its handle is checked again.
    if (disableNoteViewer && ::IsWindow(noteViewer))
        ::EnableWindow(noteViewer, TRUE);
    return result;
}

void CenterWindowOnParent(HWND window) {
    HWND parent = window ? ::GetParent(window) : nullptr;
    if (!parent)
        return;
    RECT own{};
    RECT around{};
    ::GetWindowRect(window, &own);
    ::GetWindowRect(parent, &around);
    // With a parent from 100 to 500 and a window 200 wide, x is 300 - 100 = 200.
    const int x = (around.left + around.right) / 2 - (own.right - own.left) / 2;
    const int y = (around.top + around.bottom) / 2 - (own.bottom - own.top) / 2;
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void PushBusyCursor() {
    BusyCursors& cursors = GetBusyCursors();
    if (cursors.depth >= kBusyCursorDepth)
        return;
    cursors.saved[cursors.depth++] = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

void PopBusyCursor() {
    BusyCursors& cursors = GetBusyCursors();
    if (cursors.depth == 0)
        return;
    ::SetCursor(cursors.saved[--cursors.depth]);
}

}  // namespace ledgrove
