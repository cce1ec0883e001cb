// Services of the dialogs that are plain dialog procedures over templates of the resource library, rather than
// dialog objects: their modal run, centring, and the busy cursor.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The main window's handle: the application's, else the one that the views' port names; null when there is none.
HWND GetMainWindowHandle();

/// Runs a dialog of the resource library modally with a plain dialog procedure and answers its result, -1 when the
/// template is missing. While it runs the main window's note viewer, when there is one and it is enabled, is
/// disabled. On a system with double-byte character support the dialog shows in the system's interface font.
INT_PTR RunResourceDialog(HWND parent, UINT templateId, DLGPROC procedure, LPARAM parameter);

/// The note viewer of the main window, or null; the note viewer says where it is once it exists.
using NoteViewerLookup = HWND (*)();
void SetNoteViewerLookup(NoteViewerLookup lookup);

/// Puts the window's centre on its parent's centre, without sizing, reordering, redrawing or activating it. Nothing
/// without a window or a parent.
void CenterWindowOnParent(HWND window);

/// Shows the busy cursor and keeps the one it replaces, up to ten deep; a push beyond ten does nothing.
void PushBusyCursor();
/// Shows the cursor that the last push replaced; nothing when no push is left.
void PopBusyCursor();

}  // namespace ledgrove
