// All the connections of one chart: making and removing them with undo, and their stored form.
#include "core/lines/connections/connection_list.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "core/lines/connections/connection_undo.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/io/archive.h"
#include "platform/base/keyed_sort.h"

namespace ledgrove {
namespace {

// Owns the connections of a chart, keyed by id, and keeps the lists of the joined objects, the
// undo record and the notifications in step with them. `Connect` and `Disconnect` are the paths by
// which single connections come and go; the other operations build on them, except `Clear`, which
// bypasses undo. Reading takes two steps: `ReadAll` sets the stored records aside, and
// `FixupAfterRead` connects them once their objects can be found. In a similar way `MakePending`
// takes a connection apart and `ResolvePending` makes it again, perhaps with a replaced host.
constexpr std::size_t kStoredConnectionSize = 2 * (sizeof(ObjectId) + CAttachPoint::kStoredSize);

/// The stored order has the newest connection first.
void WriteConnections(CArchive& ar, std::span<const CConnection* const> oldestFirst) {
    ar.Write<std::int32_t>(static_cast<std::int32_t>(oldestFirst.size()));
    for (const CConnection* connection : oldestFirst | std::views::reverse) {
        ar.Write<ObjectId>(connection->GetHost().GetId());
        ar.Write<ObjectId>(connection->GetAttached().GetId());
        connection->GetHostPoint().Write(ar);
        connection->GetAttachedPoint().Write(ar);
    }
}

// With 5 replaced by 8 and 8 by 9, id 5 gives 9 after two steps. An id without a replacement comes
// back unchanged.
ObjectId FollowReplacements(ObjectId id, const CConnectionList::Replacements& replacements) {
    // No chain is longer than the map, unless it is a cycle.
    for (std::size_t step = 0; step < replacements.size(); ++step) {
        const auto replacement = replacements.find(id);
        if (replacement == replacements.end())
            break;
        id = replacement->second;
    }
    return id;
}

}  // namespace

StoredConnection ReadConnection(CArchive& ar) {
    // The order of the reads matters, and braces guarantee evaluation from left to right, which
    // the arguments of an ordinary function call would not.
    return {ar.Read<ObjectId>(), ar.Read<ObjectId>(), {CAttachPoint::Read(ar), CAttachPoint::Read(ar)}};
}

std::vector<StoredConnection> ReadConnections(CArchive& ar) {
    std::vector<StoredConnection> connections(ar.ReadCheckedCount(kStoredConnectionSize));
    // Filling from the back undoes the stored order: the first record read, the newest, lands
    // last, so later connecting in vector order gives it the highest id.
    for (StoredConnection& connection : connections | std::views::reverse)
        connection = ReadConnection(ar);
    return connections;
}

CConnection* CConnectionList::FindById(std::uint32_t id) {
    const auto found = m_connections.find(id);
    return found == m_connections.end() ? nullptr : &found->second;
}

CConnection& CConnectionList::Connect(CDiagramObject& host, CDiagramObject& attached, const CAttachPair& pair,
                                      std::uint32_t id) {
    // A requested id is kept if it is free; zero or an id in use gets the next new one.
    if (id == 0 || m_connections.contains(id))
        id = m_nextId;
    // Keeps the next id above all ids handed out: with 10 as the next, id 3 leaves it at 10 and id
    // 12 raises it to 13.
    m_nextId = std::max(m_nextId, id + 1);
    // A new connection takes the highest id: it goes at the end, where a hint spares the search down the map.
    const auto place = m_connections.empty() || m_connections.rbegin()->first < id ? m_connections.end()
                                                                                   : m_connections.lower_bound(id);
    CConnection& connection = m_connections.try_emplace(place, id, id, host, attached, pair)->second;
    host.AddConnection(connection);
    // An object attached to itself lists the connection just once.
    if (&attached != &host)
        attached.AddConnection(connection);
    m_chart.GetUndoManager().Record<CConnectionUndo>(*this, connection, CConnectionUndo::Change::Made);
    host.OnConnectionAdded(connection);
    attached.OnConnectionAdded(connection);
    return connection;
}

void CConnectionList::Disconnect(CConnection& connection, Event event) {
    // A handler of the event sees neither the connection, nor its objects die under it.
    const CConnection removed = connection;
    const CObjectRef host{&removed.GetHost()};
    const CObjectRef attached{&removed.GetAttached()};

    // The undo record and both notifications come while the connection is still whole and listed.
    // The erase destroys it, so from there on only the copy `removed` may be used.
    m_chart.GetUndoManager().Record<CConnectionUndo>(*this, connection, CConnectionUndo::Change::Removed);
    host->OnConnectionRemoved(connection);
    attached->OnConnectionRemoved(connection);
    host->RemoveConnection(connection);
    attached->RemoveConnection(connection);
    m_connections.erase(removed.GetId());

    if (CLine* const line = attached->AsLine(); line && event == Event::Fire)
        FireLineConnectionEvent(*host, *line, removed, false);
}

void CConnectionList::DisconnectAll(CDiagramObject& object) {
    // Walks a copy, because `Disconnect` takes entries out of the object's own list.
    for (CConnection* connection : ConnectionArray{object.GetConnections()})
        Disconnect(*connection);
}

void CConnectionList::DisconnectByIds(std::span<const std::uint32_t> ids, Event event) {
    for (const std::uint32_t id : ids) {
        // Each id is looked up afresh, so one that is repeated, or whose connection went away
        // during an earlier round, is skipped.
        if (CConnection* const connection = FindById(id))
            Disconnect(*connection, event);
    }
}

void CConnectionList::SetPair(CConnection& connection, const CAttachPair& pair) {
    // An unchanged pair leaves no undo record and no bounds notice, so callers may set a
    // recomputed pair without comparing it first.
    if (pair == connection.m_attach)
        return;
    // Recorded before the assignment, while the connection still has its old pair.
    m_chart.GetUndoManager().Record<CAttachPairUndo>(*this, connection);
    connection.m_attach = pair;
    connection.GetAttached().NoteBoundsChanged();
}

void CConnectionList::UpdateAttachPoints(CDiagramObject& host) {
    if (!host.HasCapability(Capability::RecomputesAttachPoints))
        return;
    for (CConnection* connection : HostedConnections(host)) {
        CAttachPair pair = connection->GetPair();
        // The host rewrites a local copy of the pair; the stored one changes through `SetPair`
        // alone, so that undo sees it.
        host.GetAttachPoint(pair, connection->GetAttached());
        SetPair(*connection, pair);
    }
}

// Unlike `DisconnectAll`, this records no undo and sends no notifications. The objects must drop
// their entries before the map is emptied, or they would keep pointers to destroyed connections.
void CConnectionList::Clear() {
    for (const CConnection& connection : m_connections | std::views::values) {
        connection.GetHost().RemoveConnection(connection);
        connection.GetAttached().RemoveConnection(connection);
    }
    m_connections.clear();
    m_unresolved.clear();
    m_pending.clear();
}

void CConnectionList::WriteAll(CArchive& ar) const {
    std::vector<const CConnection*> all;
    all.reserve(m_connections.size());
    for (const CConnection& connection : m_connections | std::views::values)
        all.push_back(&connection);
    WriteConnections(ar, all);
}

void CConnectionList::WriteSubset(CArchive& ar, const CObjectSet& objects) const {
    std::vector<const CConnection*> inside;
    for (const CDiagramObject& object : objects) {
        for (const CConnection* connection : object.GetConnections()) {
            // A connection is written only if both its parties are in the set; it is picked up
            // from its attached side.
            if (&connection->GetAttached() == &object && objects.Contains(connection->GetHost()))
                inside.push_back(connection);
        }
    }
    // The walk yields connections in the order of the objects, while `WriteConnections` expects
    // them by age. Sorting by id restores that and brings duplicates together for `unique`.
    SortByKey(inside, [](const CConnection* connection) { return connection->GetId(); });
    inside.erase(std::ranges::unique(inside).begin(), inside.end());
    WriteConnections(ar, inside);
}

void CConnectionList::ReadAll(CArchive& ar) {
    for (const StoredConnection& connection : ReadConnections(ar))
        AddUnresolved(connection);
}

void CConnectionList::FixupAfterRead(const ObjectLookup& findObject) {
    // The member is emptied before the loop, so a second call does not connect the same records
    // again.
    for (const StoredConnection& stored : std::exchange(m_unresolved, {})) {
        CDiagramObject* const host = findObject(stored.hostId);
        CDiagramObject* const attached = findObject(stored.attachedId);
        // The temporary connection with id 0 serves only the validity check and is never listed by
        // its objects.
        if (host && attached && CConnection{0, *host, *attached, stored.pair}.IsValid())
            Connect(*host, *attached, stored.pair);
    }
}

void CConnectionList::MakePending(CConnection& connection) {
    // Ids and pair are copied out first, since `Disconnect` destroys the connection.
    m_pending.push_back({connection.GetHost().GetId(), connection.GetAttached().GetId(), connection.GetPair()});
    Disconnect(connection);
}

void CConnectionList::ResolvePending(const ObjectLookup& findObject, const Replacements& replacements) {
    for (StoredConnection& stored : std::exchange(m_pending, {})) {
        // Replacements apply to the host alone; the attached party is looked up under its own id.
        CDiagramObject* const host = findObject(FollowReplacements(stored.hostId, replacements));
        CDiagramObject* const attached = findObject(stored.attachedId);
        // A host that already rests on the attached object is refused, as the new connection would
        // close a ring. Refused records are dropped, since the pending list is already empty.
        if (!host || !attached || host == attached || !host->HasCapability(Capability::RecomputesAttachPoints) ||
            IsHostOf(*host, *attached))
            continue;
        // The saved pair was made for the earlier host, so the host found now adjusts it before
        // the connection is made.
        host->GetAttachPoint(stored.pair, *attached);
        Connect(*host, *attached, stored.pair);
    }
}

}  // namespace ledgrove
