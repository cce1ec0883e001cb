// Collects what rests on changed objects, and orders it so that every host is brought up to date before its parties.
#include "core/lines/connections/dependents.h"

#include <algorithm>
#include <vector>

#include "core/lines/connections/connection.h"

namespace ledgrove {
namespace {

struct Visit {
    CDiagramObject* object;
    std::size_t nextConnection;
};

/// Appends the object after those of its hosts that still wait. An object is marked before its hosts are visited, which
/// ends a cycle; the stack is explicit because a chain can be as long as the chart is large. It is empty between
/// calls, and passed in so that its room serves every object of the set. False when a cycle was cut.
bool AppendAfterHosts(CDiagramObject& first, CObjectSet& ordered, std::vector<Visit>& stack) {
    bool hostsFirst = true;
    const auto enter = [&](CDiagramObject& object) {
        if (object.GetWalkMark() == WalkMark::Ordered) {
            object.SetWalkMark(WalkMark::Entered);
            stack.push_back({&object, 0});
        }
    };

    enter(first);
    while (!stack.empty()) {
        CDiagramObject& object = *stack.back().object;
        const std::size_t next = stack.back().nextConnection++;
        if (next < object.GetConnections().size()) {
            // Where the object is the host itself, it is marked already. A host further down the stack closes a cycle.
            CDiagramObject& host = object.GetConnections()[next]->GetHost();
            if (&host != &object && host.GetWalkMark() == WalkMark::Entered)
                hostsFirst = false;
            enter(host);
        } else {
            object.SetWalkMark(WalkMark::Visited);
            ordered.Append(object);
            stack.pop_back();
        }
    }
    return hostsFirst;
}

void KeepThoseWithAllHosts(CObjectSet& objects) {
    const auto hasHostOutside = [](const CConnection* connection) {
        return connection->GetHost().GetWalkMark() != WalkMark::Visited;
    };
    for (CDiagramObject& object : objects) {
        if (std::ranges::any_of(object.GetConnections(), hasHostOutside)) {
            object.SetWalkMark(WalkMark::None);
            objects.Remove(object);
        }
    }
}

}  // namespace

bool OrderHostsFirst(CObjectSet& objects) {
    for (CDiagramObject& object : objects)
        object.SetWalkMark(WalkMark::Ordered);
    CObjectSet ordered;
    ordered.Reserve(objects.GetCount());
    std::vector<Visit> stack;
    bool hostsFirst = true;
    for (CDiagramObject& object : objects) {
        if (!AppendAfterHosts(object, ordered, stack))
            hostsFirst = false;
    }
    objects = std::move(ordered);
    return hostsFirst;
}

bool UpdateDirtyObjects(const CObjectSet& changed, CObjectSet& result, DependentScope scope,
                        std::optional<Capability> through) {
    for (CDiagramObject& object : changed)
        object.CollectConnected(result, through);
    const bool hostsFirst = OrderHostsFirst(result);
    if (scope == DependentScope::WithAllHosts)
        KeepThoseWithAllHosts(result);
    return hostsFirst;
}

void CollectDependentsOf(CDiagramObject& object, CObjectSet& result) {
    object.CollectConnected(result, std::nullopt);
    OrderHostsFirst(result);
}

}  // namespace ledgrove
