// Libraries that stay loaded once loaded.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// Keeps the library that holds `module` loaded until the process ends, whatever frees it. The runtime linked into
/// each of our libraries takes one of the process's thread slots at each load and never gives it back, so a library
/// loaded and freed a thousand times would leave the process none, and it could no longer throw.
inline void KeepLoadedUntilExit(HMODULE module) {
    HMODULE pinned = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCSTR>(module), &pinned);
}

}  // namespace ledgrove
