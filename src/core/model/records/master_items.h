// The seven default master items that the older formats store with every page.
#pragma once

#include "core/model/records/memory_archive.h"

#include <array>

namespace ledgrove {

/// By kind.
using CMasterItemTable = std::array<CObjectRef, kDefaultObjectKindCount>;

/// A text block that is bound to the chart and has an id, but lies in no layer. Null for an unknown kind.
CObjectRef CreateMasterItem(CChart& chart, DefaultObjectKind kind);
CMasterItemTable CreateMasterItems(CChart& chart);

}  // namespace ledgrove
