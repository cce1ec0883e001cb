// The record that one diagram object rests on another: a line end on a shape, a text on a line.
#pragma once

#include <cstdint>
#include <vector>

#include "core/lines/connections/attach_point.h"

namespace ledgrove {

class CDiagramObject;

/// Joins a host and the party attached to it. The chart's `CConnectionList` owns it and both objects list it; it keeps
/// neither of them alive.
class CConnection {
public:
    CConnection(std::uint32_t id, CDiagramObject& host, CDiagramObject& attached, const CAttachPair& pair)
        : m_id(id), m_host(&host), m_attached(&attached), m_attach(pair) {}

    /// Unique within the chart, kept through undo and redo, and larger for a later connection.
    std::uint32_t GetId() const { return m_id; }
    CDiagramObject& GetHost() const { return *m_host; }
    CDiagramObject& GetAttached() const { return *m_attached; }

    /// The pair is changed through `CConnectionList::SetPair`, which records the change for undo.
    const CAttachPair& GetPair() const { return m_attach; }
    const CAttachPoint& GetHostPoint() const { return m_attach.host; }
    const CAttachPoint& GetAttachedPoint() const { return m_attach.attached; }

    /// Whether the attached party is a line that rests on the host with that end.
    bool IsLineEnd(LineEnd end) const {
        return m_attach.attached.GetKind() == AttachKind::AtLineEnd && m_attach.attached.GetLineEnd() == end;
    }

    /// False for an object attached to itself, and for an attach kind that its object does not support.
    bool IsValid() const;

private:
    friend class CConnectionList;

    std::uint32_t m_id;
    CDiagramObject* m_host;
    CDiagramObject* m_attached;
    CAttachPair m_attach;
};

/// The connections in which the object is the host, oldest first. The list is a copy: its members may be disconnected.
std::vector<CConnection*> HostedConnections(const CDiagramObject& object);

/// The connections in which the object is the attached party, oldest first. The list is a copy.
std::vector<CConnection*> HostConnections(const CDiagramObject& object);

/// Whether `object` rests on `host`, directly or through a chain of connections.
bool IsHostOf(const CDiagramObject& object, const CDiagramObject& host);

}  // namespace ledgrove
