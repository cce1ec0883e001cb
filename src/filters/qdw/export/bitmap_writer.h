// Writes a bitmap as an object record with its rows and colours.
#pragma once

#include "filters/qdw/export/page_stream.h"

namespace ledgrove {
class Dib;
}

namespace ledgrove::qdw {

/// `record` has the bitmap's place already.
void WriteBitmapSymbol(PageStream& stream, ObjectRecord record, const Dib& image);

}  // namespace ledgrove::qdw
