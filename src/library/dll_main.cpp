// The library's entry point. Nothing heavy may run under the loader lock: the application starts at the first export.
#include "platform/base/system/win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH)
        ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
