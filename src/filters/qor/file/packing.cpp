// A run is stored as an escape, its value and its length.
#include "filters/qor/file/packing.h"

#include <algorithm>

#include "platform/base/exceptions.h"

namespace ledgrove::qor {
namespace {

// Compression walks the input run by run and leaves short runs as they are; expansion takes one
// plain byte or one escaped run at a time and insists on the expected total.
constexpr std::uint8_t kEscape = 13;
constexpr std::size_t kShortestRun = 4;
constexpr std::size_t kLongestRun = 255;
/// No run crosses a multiple of this.
constexpr std::size_t kPieceSize = 1000;

}  // namespace

Bytes QorRleCompress(ByteSpan bytes) {
    Bytes packed;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::uint8_t value = bytes[at];
        // At offset 990 a run can take at most 10 bytes, since 1000 - 990 is below 255.
        const std::size_t limit = std::min({kLongestRun, kPieceSize - at % kPieceSize, bytes.size() - at});
        std::size_t run = 1;
        while (run < limit && bytes[at + run] == value)
            ++run;
        // A plain 13 would be read as an escape, so even a single one is stored as 13, 13, 1.
        if (run >= kShortestRun || value == kEscape)
            packed.insert(packed.end(), {kEscape, value, static_cast<std::uint8_t>(run)});
        else
            packed.insert(packed.end(), run, value);
        at += run;
    }
    return packed;
}

Bytes QorRleExpand(ByteSpan packed, std::size_t size) {
    Bytes bytes;
    // Going on at exactly `size` lets surplus bytes fail the check below.
    for (ByteReader reader{packed}; !reader.AtEnd() && bytes.size() <= size;) {
        auto value = reader.Read<std::uint8_t>();
        std::size_t run = 1;
        if (value == kEscape) {
            value = reader.Read<std::uint8_t>();
            run = reader.Read<std::uint8_t>();
        }
        bytes.insert(bytes.end(), run, value);
    }
    if (bytes.size() != size)
        ThrowArchiveException();
    return bytes;
}

}  // namespace ledgrove::qor
