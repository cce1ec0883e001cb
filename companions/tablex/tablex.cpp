// The grid component's two entry points, exported by ordinal (tablex.def): what it says of a format, and a new
// control of one.
#include "control.h"

using ledgrove::TablexFormatInfo;

extern "C" {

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
