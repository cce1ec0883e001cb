// The map through which stored object ids become objects again.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <unordered_map>

namespace ledgrove {

class CDiagramObject;

/// Holds no references: whoever fills it keeps the objects alive. A long-lived one keeps its entries in a pool.
using ObjectIdMap = std::pmr::unordered_map<std::uint32_t, CDiagramObject*>;

/// Null for an id that the map does not hold.
inline CDiagramObject* LookUp(const ObjectIdMap& objects, std::uint32_t id) {
    const auto found = objects.find(id);
    return found != objects.end() ? found->second : nullptr;
}

}  // namespace ledgrove
