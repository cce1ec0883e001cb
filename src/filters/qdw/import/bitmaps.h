// Turns the pixel records that follow a bitmap object into a device-independent bitmap.
#pragma once

#include "filters/qdw/format/layouts.h"
#include "filters/qdw/format/records.h"

namespace ledgrove::qdw {

/// Packed: header, colours, pixels. Nothing when the records are missing, too short or do not fit together.
std::optional<Bytes> ReadBitmap(RecordReader& records, const ObjectRecord& object);

}  // namespace ledgrove::qdw
