// Writes a loaded document in the stream form that the sibling application's components read.
#pragma once

#include "filters/qor/file/document.h"
#include "filters/qor/file/stream_format.h"

namespace ledgrove::qor {

/// The tag, then each segment packed. Clears the heap's free space first.
void QorWriteHeap(ByteSink& sink, const QorHeap& heap, StreamTag tag);

/// Unlike a file, this has no padding after the header, no chart names and no attachments.
Bytes QorWriteDocument(const QorDocEntry& document, std::uint16_t version);

}  // namespace ledgrove::qor
