// The stock fill patterns.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

/// Eight rows of eight dots from the top left; a set bit is foreground.
using PatternRows = std::array<std::uint8_t, 8>;

/// The first pattern stands in for a number that names none.
const PatternRows& GetPatternRows(std::int32_t pattern);

/// The stock pattern that looks like one of GDI's hatch styles.
std::int32_t GetHatchPattern(std::int32_t hatchStyle);

/// A dot is a pixel. Here and below, the colours are plain ones.
GdiBrush CreateStockPatternBrush(std::int32_t pattern, COLORREF foreground, COLORREF background);

/// Covers what the context's clipping leaves with a bitmap of the pattern, whose dots are as large as on a screen.
/// This is for printers, whose drivers shrink pattern brushes to their own dots or paint them in one colour.
void TilePattern(HDC dc, std::int32_t pattern, COLORREF foreground, COLORREF background);

}  // namespace ledgrove
