// The map through which stored object ids become objects again.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace ledgrove {

class CDiagramObject;

/// Holds no references: whoever fills it keeps the objects alive.
using ObjectIdMap = std::unordered_map<std::uint32_t, CDiagramObject*>;

}  // namespace ledgrove
