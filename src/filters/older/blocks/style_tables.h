// The default formats and the tables of styles in the chart block of versions 3 and 4.
#pragma once

#include "filters/older/blocks/fixed_block.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {
class CGrovDoc;
}

namespace ledgrove::older {

/// Stores the document's defaults, each also as the one entry of its table.
void EncodeStyleTables(FixedBlock& chartBlock, const CGrovDoc& document);
/// Adds the entries to the document's lists. The first shape and line entries also become its defaults.
void DecodeStyleTables(const FixedBlock& chartBlock, CGrovDoc& document);

/// The one style and size of crossover that all the chart's lines have.
CAttributeSet DecodeCrossovers(const FixedBlock& chartBlock);

}  // namespace ledgrove::older
