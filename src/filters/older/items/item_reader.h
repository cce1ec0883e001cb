// Reads the tagged item of an object, with the texts, values and further items that follow it.
#pragma once

#include "core/lines/connections/connection_list.h"
#include "core/model/objects/object_set.h"

namespace ledgrove {
class CMemoryArchive;
}

namespace ledgrove::older {

/// What the items of a file yield beside their own objects; a table of its archive.
struct ItemByproducts {
    std::vector<StoredConnection> connections;
    /// The labels of version 2 lines, as free text blocks.
    CObjectSet labels;
};

// Both need the archive's document and chart, and answer an object that is on no chart yet. An item that makes no sense
// gives null, and what was read of it stays consumed.

/// Version 2.
CObjectRef ReadLegacyObject2(CMemoryArchive& ar);
/// Versions 3 to 6.
CObjectRef ReadLegacyObject3(CMemoryArchive& ar);

}  // namespace ledgrove::older
