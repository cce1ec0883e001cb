// The pictures that the graphic tests give their objects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove::test {

/// A metafile of a box and an ellipse, which the symbol library breaks into parts.
inline Ref<CSymbol> MakeMetafileSymbol() {
    MetafileDC dc;
    SetWindowExtEx(dc, 200, 100, nullptr);
    Rectangle(dc, 0, 0, 100, 100);
    Ellipse(dc, 100, 0, 200, 100);
    const GdiMetafile metafile = dc.Close();
    std::vector<std::uint8_t> bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    return CreateFromMetafile(bytes, {2000, 1000});
}

}  // namespace ledgrove::test
