// The run-length packing of stored segments.
#pragma once

#include "platform/base/io/bytes.h"

namespace ledgrove::qor {

Bytes QorRleCompress(ByteSpan bytes);
/// Throws CArchiveException unless the data expands to exactly `size` bytes.
Bytes QorRleExpand(ByteSpan packed, std::size_t size);

}  // namespace ledgrove::qor
