// Small services over windows that the views, editors and dialogs share. None keeps state.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CWnd;

// Windows

/// The control that sent the command being handled (the lParam of the message now handled); null for a menu's.
CWnd* GetCommandSenderWnd();
/// The id of the command being handled: the low word of that message's wParam.
WORD GetCurrentCommandId();
/// Whether the first window without the child style, climbing from this one, is enabled.
bool IsTopLevelEnabled(HWND window);
/// Disables the window and shows it just behind the top-level window of the focus, without activating it.
bool ShowBehindFocusWindow(HWND window);
/// The client area in screen pixels; `rect` is left as it was when there is no window.
void GetClientScreenRect(HWND window, Rect& rect);
void SuspendRedraw(HWND window);
/// Redraws the window at once, and its children down to `depth` levels below.
void ResumeRedraw(HWND window, int depth);
void RepaintChildren(HWND window, int depth);
/// The folder of the module that made the window, ending in a backslash.
std::string GetModuleDirectory(HWND window);
/// A path's folder: all up to its last backslash or colon, with a backslash added when it ends in neither.
std::string FolderOfPath(std::string_view path);
/// A system menu of nine items loses Restore, Minimize, Maximize, Size and Task List, and the separators between.
void TrimSystemMenu(HWND window);
/// The first edit control down the chain of first children; null for none.
HWND FindEditChild(HWND window);
/// Ctrl+A pressed in the edit `box` selects its whole text, as a code box does; answers whether it took the key.
bool SelectAllOnCtrlA(const MSG& message, HWND box);
/// Without regard to case.
bool IsWindowClass(HWND window, std::string_view className);

// Memory

/// Null frees nothing and answers null.
HGLOBAL GlobalFreeIfNotNull(HGLOBAL block);

}  // namespace ledgrove
