// What the reader and the writer of Qor files agree on.
#pragma once

#include <cstdint>

namespace ledgrove::qor {

constexpr std::uint32_t kFileSignature = 0x44556677;

/// The word that opens each part of a file.
enum class StreamTag : std::uint16_t { Segment = 1, DocumentHeap = 2, ChartHeap = 3, Header = 4, Charts = 5 };

}  // namespace ledgrove::qor
