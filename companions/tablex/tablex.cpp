// The grid component's two entry points, exported by ordinal (tablex.def): what it says of a format, and a new
// control of one; and its start, which keeps it loaded.
#include "control.h"
#include "platform/base/system/keep_loaded.h"

using ledgrove::TablexFormatInfo;

extern "C" {

/// Once loaded, it stays until the process ends (see KeepLoadedUntilExit).
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        ledgrove::KeepLoadedUntilExit(module);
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
