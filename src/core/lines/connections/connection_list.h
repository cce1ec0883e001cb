// All the connections of one chart: making and removing them with undo, and their stored form.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/lines/connections/connection.h"
#include "platform/base/node_pool.h"

namespace ledgrove {

class CArchive;
class CChart;
class CObjectSet;

/// A connection whose objects are known only by their ids.
struct StoredConnection {
    std::uint32_t hostId = 0;
    std::uint32_t attachedId = 0;
    CAttachPair pair;
};

StoredConnection ReadConnection(CArchive& ar);
/// Reads what `CConnectionList::WriteAll` or `WriteSubset` wrote. The result has the oldest connection first.
std::vector<StoredConnection> ReadConnections(CArchive& ar);

class CConnectionList {
public:
    /// The object with a stored id, or null.
    using ObjectLookup = std::function<CDiagramObject*(std::uint32_t id)>;
    /// From the id of a host that is gone to the id of the object that takes its place.
    using Replacements = std::unordered_map<std::uint32_t, std::uint32_t>;

    /// Whether removing the connection of a line end tells its host through the event "OnLineDeattach".
    enum class Event { Silent, Fire };

    explicit CConnectionList(CChart& chart) : m_chart(chart) {}
    CConnectionList(const CConnectionList&) = delete;
    CConnectionList& operator=(const CConnectionList&) = delete;

    std::size_t GetCount() const { return m_connections.size(); }
    CConnection* FindById(std::uint32_t id);

    /// An id is given only by undo and redo, to bring a connection back under the id that it had.
    CConnection& Connect(CDiagramObject& host, CDiagramObject& attached, const CAttachPair& pair, std::uint32_t id = 0);
    void Disconnect(CConnection& connection, Event event = Event::Silent);
    /// Removes the object's connections in both roles, without events.
    void DisconnectAll(CDiagramObject& object);
    /// Ids that name no connection are skipped.
    void DisconnectByIds(std::span<const std::uint32_t> ids, Event event);
    void SetPair(CConnection& connection, const CAttachPair& pair);
    /// Has a host that was turned or reshaped work out again where its attached parties touch it.
    void UpdateAttachPoints(CDiagramObject& host);
    /// Forgets every connection, without undo or notifications. The chart calls it before it lets go of its objects.
    void Clear();

    void WriteAll(CArchive& ar) const;
    /// Writes the connections that have both their objects in the set.
    void WriteSubset(CArchive& ar, const CObjectSet& objects) const;
    /// Reads connections and keeps them for `FixupAfterRead`.
    void ReadAll(CArchive& ar);
    void AddUnresolved(const StoredConnection& connection) { m_unresolved.push_back(connection); }
    /// Makes the connections that were read, and drops those whose objects are missing or that are not valid.
    void FixupAfterRead(const ObjectLookup& findObject);

    /// Removes a connection whose host is about to be replaced, and keeps it for `ResolvePending`.
    void MakePending(CConnection& connection);
    /// Attaches the pending connections to their hosts' replacements, except where that would close a cycle.
    void ResolvePending(const ObjectLookup& findObject, const Replacements& replacements);

private:
    CChart& m_chart;
    NodePool m_connectionPool;
    std::pmr::map<std::uint32_t, CConnection> m_connections{
        &m_connectionPool};  ///< By id, so that undo also restores their order.
    std::vector<StoredConnection> m_unresolved;
    std::vector<StoredConnection> m_pending;
    std::uint32_t m_nextId = 1;
};

}  // namespace ledgrove
