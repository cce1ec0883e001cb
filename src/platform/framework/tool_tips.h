// What the window procedure tells the tool tips: the framework's own, not for its users.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// A message of a window with an object, before its tables see it: mouse messages move the tip, keys hide it.
void RelayToolTipMessage(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
/// A message that a message loop has taken from the queue, before it is translated: one of a window without an
/// object of its own (a dialog's control, a bar's child control) moves or hides the tip of the window with tips that
/// it lies in. Each of the framework's message loops calls it, so that no hook needs to see every message taken.
void RelayQueuedToolTipMessage(const MSG& message);
/// The window is going: the tip control lets its tools go with it.
void ForgetToolTipWindow(HWND window);
/// The answer to TTN_NEEDTEXT that nobody else gave: the tip of the tool's id from the resources. False when there is
/// none.
bool AnswerToolTipText(LPARAM notification);

}  // namespace ledgrove
