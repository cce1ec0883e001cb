// The seven master items that every file of versions 3 and 5 holds.
#pragma once

#include "core/model/records/master_items.h"
#include "core/model/records/memory_archive.h"

namespace ledgrove::older {

/// Makes them, and registers each with the archive under its slot. They come in the order of the slots.
inline const CObjectSet& RegisterMasterItems(CChart& chart, CMemoryArchive& ar) {
    for (int slot = 0; const CObjectRef& item : CreateMasterItems(chart))
        ar.RegisterDefaultObject(*item, static_cast<DefaultObjectKind>(slot++));
    return ar.GetDefaultObjects();
}

}  // namespace ledgrove::older
