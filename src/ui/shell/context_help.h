// Context help: the help ids of windows and of what lies under the pointer, the frame's one entry for every help
// request, and the help files' contents.
//
// Help ids have bases (help_ids of dialog.h): 0x10000 + a command id, 0x20000 + a dialog's or another resource's id,
// 0x40000 + a hit-test code of a window's frame.
#pragma once

#include <string>

#include "platform/base/system/win32.h"
#include "platform/framework/dialog.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The help ids of the parts of a window's frame: this base plus the hit-test code.
constexpr DWORD kNonClientHelpBase = 0x40000;

/// The help id of the media catalogue's window, which never answers the help-id message.
constexpr DWORD kCatalogueWindowHelpId = 2220;
constexpr char kCatalogueWindowClass[] = "VRN:TAMClipvaultWindowClass";

/// The message that asks a window for its help id: lParam points to the DWORD it fills; a nonzero answer says it did.
UINT GetWindowHelpIdMessage();

/// The folder of the program that owns the main window, ending in a backslash; empty while there is no main window.
std::string GetHelpDirectory();
/// Opens the help file named by the string resource at `command` (HELP_CONTENTS and the like). Without the file, the
/// program's general help shows in a pop-up.
void ShowHelpFile(UINT fileNameId, UINT command);

/// 0 when the window has none.
DWORD GetWindowHelpId(HWND window);
/// The help id for a screen point in the window, asking its parents while a child answers 0; -1 when none answers.
DWORD HelpHitTest(HWND window, Point screen);
/// The help id and the window at the pointer of the message being handled; false when that window is another
/// program's.
bool GetHelpTargetUnderCursor(DWORD& helpId, HWND* window);
/// The same for a screen point.
bool GetHelpTargetAt(Point screen, DWORD& helpId, HWND* window);

/// Every help request of the frames: turns it into a question to the help library, which shows the help.
void InPlaceFrameWinHelp(DWORD_PTR data, UINT command);

}  // namespace ledgrove
