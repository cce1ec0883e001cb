// The grid component's two entry points, exported by ordinal (tablex.def): what it says of a format, and a new
// control of one; and its start, which keeps it loaded.
#include "control.h"

using ledgrove::TablexFormatInfo;

extern "C" {

/// The runtime linked into the library takes one of the process's thread slots at each load and never gives it back,
/// so a process that loads and frees the library a thousand times runs out of them and can no longer throw: once
/// loaded, it stays until the process ends.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        HMODULE pinned = nullptr;
        ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                             reinterpret_cast<LPCSTR>(module), &pinned);
    }
    return TRUE;
}

BOOLEAN __stdcall GetTablexFormatInfo(const CLSID* format, TablexFormatInfo* info) {
    if (!format || !info)
        return FALSE;
    const std::optional<std::size_t> found = tablex::FindFormat(*format);
    if (!found)
        return FALSE;
    *info = tablex::GetFormatInfo(*found);
    return TRUE;
}

BOOL __stdcall CreateTablexControl(const CLSID* format, IUnknown** control) {
    if (!format || !control)
        return FALSE;
    *control = nullptr;
    try {
        const std::optional<std::size_t> found = tablex::FindFormat(*format);
        if (!found)
            return FALSE;
        const auto created = ledgrove::MakeRef<tablex::TablexControl>(*found);
        *control = static_cast<ledgrove::IGridControl*>(created.Get());
        (*control)->AddRef();
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}
}
