// Collects what rests on changed objects, and orders it so that every host is brought up to date before its parties.
#pragma once

#include <optional>

#include "core/model/objects/object_set.h"

namespace ledgrove {

// All of these leave the walk mark `Visited` on the objects of the result, for the caller to clear.

/// Otherwise the order stays. The objects of a cycle come in some order, each once. False when a cycle was cut, so that
/// an object comes before one of its hosts; otherwise ordering the result again would leave it as it is.
bool OrderHostsFirst(CObjectSet& objects);

enum class DependentScope {
    All,
    WithAllHosts,  ///< Without the objects that also rest on something outside the result.
};

/// Adds the changed objects and all that rests on them to `result`, and orders it hosts first. With a capability, the
/// walk does not go on through an object that lacks it. Answers as `OrderHostsFirst`.
bool UpdateDirtyObjects(const CObjectSet& changed, CObjectSet& result, DependentScope scope = DependentScope::All,
                        std::optional<Capability> through = {});

/// The same for one object.
void CollectDependentsOf(CDiagramObject& object, CObjectSet& result);

}  // namespace ledgrove
