// Whole files of the older versions that nothing here writes (2, 4 and 6), and one of version 7 with what its writer
// leaves out, each built byte by byte from the layout of its items and records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/base/io/bytes.h"

namespace ledgrove::samples {

/// A block of fixed layout, zeros but for the little-endian values put at their offsets.
struct Block {
    explicit Block(std::size_t size) : bytes(size) {}

    Block& Put(std::size_t offset, std::size_t width, std::initializer_list<std::int64_t> values) {
        for (const std::int64_t value : values) {
            for (std::size_t byte = 0; byte < width; ++byte)
                bytes.at(offset++) = static_cast<std::uint8_t>(value >> (8 * byte));
        }
        return *this;
    }
    Block& Byte(std::size_t offset, int value) { return Put(offset, 1, {value}); }
    Block& Words(std::size_t offset, std::initializer_list<std::int64_t> values) { return Put(offset, 2, values); }
    Block& Long(std::size_t offset, std::int64_t value) { return Put(offset, 4, {value}); }
    Block& Text(std::size_t offset, std::string_view text) {
        std::ranges::copy(text, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }

    Bytes bytes;
};

/// The fill of the built files' first shape, and the colour of their second styles.
inline constexpr COLORREF kOlderGreen = RGB(0, 200, 0);
inline constexpr COLORREF kOlderRed = RGB(200, 0, 0);

/// A landscape chart "PLAN": an oval of class 1000 with a text, a line from it with three points, and a free text.
Bytes BuildVersion2();
/// A protected document with a style of each table beside the first, a shape and a line with a label, texts on the
/// master layer (one hidden), a legend and a line from a connect point. `kind` 1 is a chart, 2 a template (which has
/// no class definitions); `crossover` is the stored code of the lines' crossings.
Bytes BuildVersion4(int kind = 1, int crossover = 1);
/// One shape as an item, without an id, and two as records: one whose class is turned, one whose graphic is a bitmap.
Bytes BuildVersion6();
/// A group whose members are nested in it, and swimlanes as the sheet of the older class held them: two lanes, and a
/// shape in the second. The shape has no place, which would take a symbol library's form of its own.
Bytes BuildVersion7();

}  // namespace ledgrove::samples
