// The fixed 256 colours in which pictures are shown on palette devices and written to palette files.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/system/win32.h"

namespace ledgrove {

/// A colour cube of six levels a channel, then a ramp of greys.
class CSweepingPalette {
public:
    static const std::array<RGBQUAD, 256>& GetColors();
    /// The entry for the pixel at (x, y) of an area of the given colour. A colour of the palette is not dithered.
    static std::uint8_t DitherPixel(COLORREF color, int x, int y);
};

/// The same colours as a GDI palette, which lives as long as the process.
HPALETTE GetSymbolPalette();

}  // namespace ledgrove
