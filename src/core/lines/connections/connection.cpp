// The record that one diagram object rests on another: a line end on a shape, a text on a line.
#include "core/lines/connections/connection.h"

#include <unordered_set>

#include "core/model/objects/diagram_object.h"

namespace ledgrove {

// Checks single connections and follows them from object to object. Each object lists the
// connections of both its roles, and two filters split a copy of that list by role. The search for
// an indirect host climbs from attached party to host through the second filter.
bool CConnection::IsValid() const {
    return m_host != m_attached && m_host->IsAttachKindSupported(m_attach.host.GetKind()) &&
           m_attached->IsAttachKindSupported(m_attach.attached.GetKind());
}

std::vector<CConnection*> HostedConnections(const CDiagramObject& object) {
    std::vector<CConnection*> connections{object.GetConnections().begin(), object.GetConnections().end()};
    std::erase_if(connections, [&](const CConnection* connection) { return &connection->GetHost() != &object; });
    return connections;
}

std::vector<CConnection*> HostConnections(const CDiagramObject& object) {
    std::vector<CConnection*> connections{object.GetConnections().begin(), object.GetConnections().end()};
    std::erase_if(connections, [&](const CConnection* connection) { return &connection->GetAttached() != &object; });
    return connections;
}

// For a text on a line whose end rests on a shape, the search from the text meets the line, then
// the shape. `seen` keeps a ring of connections from looping forever.
bool IsHostOf(const CDiagramObject& object, const CDiagramObject& host) {
    std::unordered_set<const CDiagramObject*> seen{&object};
    std::vector<const CDiagramObject*> waiting{&object};
    while (!waiting.empty()) {
        const CDiagramObject& next = *waiting.back();
        waiting.pop_back();
        for (const CConnection* connection : HostConnections(next)) {
            // Tested before `seen`, so an object counts as its own host when a ring leads back to
            // it.
            if (&connection->GetHost() == &host)
                return true;
            if (seen.insert(&connection->GetHost()).second)
                waiting.push_back(&connection->GetHost());
        }
    }
    return false;
}

}  // namespace ledgrove
