// One export: walks a document's pages, layers and objects.
#pragma once

#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {
class CGrovDoc;
}

namespace ledgrove::qdw {

/// The largest paper width and the largest paper height among the charts, in logical units.
Point GetLargestPaperCorner(const CGrovDoc& document);

/// The whole file. Throws TooLargeException.
Bytes ExportDocument(CGrovDoc& document, bool selectedOnly);

}  // namespace ledgrove::qdw
