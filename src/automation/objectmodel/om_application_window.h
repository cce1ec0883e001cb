// The main window as the Application's members see it: the window, its rectangle and its MDI client.
#pragma once

#include <cstdint>

#include "platform/base/system/win32.h"

namespace ledgrove {

class CWnd;

/// The program's main window; null when there is none.
CWnd* OmMainWindow();
HWND OmMainHandle();
/// The frame that shows the documents now: the main window.
CWnd* OmActiveFrame();
/// The main window's rectangle in screen pixels; empty without a main window.
RECT OmMainRect();

enum class OmWindowEdge { Left, Top, Width, Height };

/// Gives the main window a new left or top edge, keeping its right or bottom edge, or a new width or height, keeping
/// its left and top. A window shown otherwise than normally is first shown normally; a value equal to the current
/// one changes nothing.
void MoveOmMainWindow(OmWindowEdge edge, std::int32_t value);
void ShowOmMainWindow(int show);
/// Sends nothing when the main window holds no MDI client.
void SendToOmMdiClient(UINT message, WPARAM wParam);

}  // namespace ledgrove
