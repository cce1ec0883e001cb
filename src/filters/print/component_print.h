// The interface through which a component, or a chart's view of another class, prints itself. Its order is fixed.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

enum class ComponentPrintFlag : DWORD {
    Border = 2,
    HeaderAndFooter = 4,
    /// The view has an extent, which is cut into pages. So is that of a view with no flags at all.
    Tiled = 8,
};

struct IComponentPrint : IUnknown {
    STDMETHOD(GetPageCount)(LONG* count) = 0;
    /// In logical units.
    STDMETHOD(GetExtent)(LONG* width, LONG* height) = 0;
    /// `output` is in device pixels.
    STDMETHOD(DrawPage)(HDC dc, LONG index, const RECT* output) = 0;
    STDMETHOD(DrawArea)(HDC dc, const RECT* output, const RECT* area) = 0;
    STDMETHOD(Reserved1)() = 0;
    STDMETHOD(Reserved2)() = 0;
    STDMETHOD(GetPrintFlags)(DWORD* flags) = 0;
};

/// Tells a view object that was made for printing what it shows.
struct IComponentViewInit : IUnknown {
    STDMETHOD(Init)(IDispatch* document, IUnknown* component) = 0;
};

}  // namespace ledgrove

__CRT_UUID_DECL(ledgrove::IComponentPrint, 0x6B1F5C40, 0x8D47, 0x4E3A, 0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01)
__CRT_UUID_DECL(ledgrove::IComponentViewInit, 0x6B1F5C41, 0x8D47, 0x4E3A, 0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88,
                0x01)
