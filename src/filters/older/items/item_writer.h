// Writes an object as the tagged item of version 3, with what follows it.
#pragma once

#include "filters/older/definitions/shape_definitions.h"

namespace ledgrove {
class CFontTable;
}

namespace ledgrove::older {

/// For a shape, a line, a text block or an OLE object. `fonts` is the table that the file holds. Throws the archive
/// exception for a value that the item cannot hold.
void WriteTagged(CMemoryArchive& ar, CDiagramObject& object, const ClassNumbers& classes, CFontTable& fonts);

}  // namespace ledgrove::older
