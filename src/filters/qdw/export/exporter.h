// One export: walks a document's pages, layers and objects.
#pragma once

#include "platform/base/bytes.h"

namespace ledgrove {
class CGrovDoc;
}

namespace ledgrove::qdw {

/// The whole file. Throws TooLargeException.
Bytes ExportDocument(CGrovDoc& document, bool selectedOnly);

}  // namespace ledgrove::qdw
