// The windows of this process around a modal property sheet.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// A window enumeration callback: enables (lParam non-zero) or disables a top-level window of this process that has
/// an owner, is not yet in that state and does not ask to stay enabled (a non-zero answer to WM_DISABLEMODAL).
/// Nothing changes on a double-byte system. It always goes on with the enumeration.
BOOL CALLBACK EnableProcessWindowsProc(HWND window, LPARAM enable);

}  // namespace ledgrove
