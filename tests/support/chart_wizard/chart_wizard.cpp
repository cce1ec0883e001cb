// A chart wizard for the tests of the view, which copy it under the name of the library that Insert SPC Chart looks
// for. It marks the window that it was given, and cancels where the window asks it to.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL WINAPI ChartWizard(HWND mainWindow) {
    if (!mainWindow)
        return FALSE;
    ::SetPropA(mainWindow, "ChartWizardRan", reinterpret_cast<HANDLE>(1));
    return ::GetPropA(mainWindow, "ChartWizardCancels") ? FALSE : TRUE;
}
