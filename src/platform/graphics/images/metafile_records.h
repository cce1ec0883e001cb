// Decides which records of a metafile from outside may be played. Not every GDI checks the counts and offsets in them.
#pragma once

#include "platform/base/io/bytes.h"

namespace ledgrove {

/// False for a record that refers to bytes outside itself or to a handle outside the table of `handleCount`, and for
/// escapes and anything else that a picture has no use for. `record` includes its type and its length.
bool IsPlayableOldRecord(ByteSpan record, std::size_t handleCount);
bool IsPlayableEnhancedRecord(ByteSpan record, std::size_t handleCount);

}  // namespace ledgrove
