// Encodes pictures as PNG.
#pragma once

#include <cstdint>
#include <vector>

namespace ledgrove {

class BitmapCanvas;

/// The contents of a PNG file. Throws COleException when the system's encoder fails.
std::vector<std::uint8_t> EncodePng(const BitmapCanvas& canvas);

}  // namespace ledgrove
