// Enabling and disabling the process's windows.
#include "platform/controls/process_windows.h"

#include "platform/framework/window.h"

namespace ledgrove {

BOOL CALLBACK EnableProcessWindowsProc(HWND window, LPARAM enable) {
    if (GetSystemMetrics(SM_DBCSENABLED))
        return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const bool wanted = enable != 0;
    if (process != GetCurrentProcessId() || !GetWindow(window, GW_OWNER) ||
        (IsWindowEnabled(window) != FALSE) == wanted)
        return TRUE;
    if (SendMessageA(window, WM_DISABLEMODAL, 0, 0) == 0)
        EnableWindow(window, wanted);
    return TRUE;
}

}  // namespace ledgrove
