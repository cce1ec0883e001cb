// How an object hangs on its hosts, and how others hang on it.
#include "core/lines/connections/connection_list.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/text_block.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

bool IsCarrying(const CConnection& connection) {
    return connection.GetHostPoint().GetKind() == AttachKind::Carried;
}

}  // namespace

// The list is ordered by age, so that a connection which undo brings back takes its former place.
void CDiagramObject::AddConnection(CConnection& connection) {
    m_connections.insert(std::ranges::upper_bound(m_connections, connection.GetId(), {}, &CConnection::GetId),
                         &connection);
}

void CDiagramObject::RemoveConnection(const CConnection& connection) {
    const auto found = std::ranges::lower_bound(m_connections, connection.GetId(), {}, &CConnection::GetId);
    if (found != m_connections.end() && *found == &connection)
        m_connections.erase(found);
}

CConnection* CDiagramObject::GetHostConnection() const {
    for (CConnection* connection : m_connections) {
        if (&connection->GetHost() != this)
            return connection;
    }
    return nullptr;
}

CDiagramObject* CDiagramObject::GetCarrier() const {
    for (const CConnection* connection : m_connections) {
        if (&connection->GetHost() != this && IsCarrying(*connection))
            return &connection->GetHost();
    }
    return nullptr;
}

void CDiagramObject::GetAttachedObjects(CObjectSet& attached) const {
    for (const CConnection* connection : m_connections) {
        if (&connection->GetHost() == this)
            attached.AddUnique(connection->GetAttached());
    }
}

void CDiagramObject::DetachFromHosts() {
    if (!m_chart)
        return;
    // A text with a leader line is placed relative to its host, and has to stay where it was drawn.
    const CTextBlock* block = AsTextBlock();
    const std::optional drawnAt = block && block->HasLeaderLine() ? std::optional{GetPosition()} : std::nullopt;
    while (CConnection* connection = GetHostConnection())
        m_chart->GetConnections().Disconnect(*connection);
    if (drawnAt)
        SetPosition(*drawnAt, PositionChange::Adjust);
}

std::optional<Point> CDiagramObject::GetAttachPosition(const CAttachPoint& point) const {
    switch (point.GetKind()) {
    case AttachKind::InFrame:
        return GetPosition().MapPoint(kThousandths, point.GetFramePoint());
    case AttachKind::AtAnchor:
        return GetSidePoint(point.GetAnchor(), GetBounds());
    case AttachKind::FromCentre:
        return GetPosition().GetCenterPt() + point.GetOffset();
    default:
        return std::nullopt;
    }
}

void CDiagramObject::MoveAttachPointTo(const CAttachPoint& point, Point target) {
    const auto moveFrom = [&](Point present) {
        const Point offset = target - present;
        CPosition2D position = GetPosition();
        position.Translate(offset.x, offset.y);
        SetPosition(position, PositionChange::Adjust);
    };
    const std::optional<Point> present = GetAttachPosition(point);
    if (!present)
        return;
    moveFrom(*present);
    // A centre is rounded toward zero, so one that has crossed an edge of the drawing can be a unit off.
    if (const Point reached = *GetAttachPosition(point); reached != target)
        moveFrom(reached);
}

bool CDiagramObject::UpdateAttached() {
    SetFlag(ObjectFlag::LayoutPending);
    const std::vector<CConnection*> connections = HostConnections(*this);
    for (CConnection* connection : connections) {
        if (!IsAttached())
            break;  // A carrier had no place for the object, and all its hosts have let go.
        if (IsCarrying(*connection)) {
            FollowCarrier(*connection);
        } else if (const auto target = connection->GetHost().GetAttachPosition(connection->GetHostPoint())) {
            MoveAttachPointTo(connection->GetAttachedPoint(), *target);
        }
    }
    m_walkMark = WalkMark::None;
    return !connections.empty();
}

void CDiagramObject::FollowCarrier(CConnection& connection) {
    const CSnapSheet* sheet = connection.GetHost().AsSnapSheet();
    const std::optional<CPosition2D> place = sheet ? sheet->PlaceCarried(connection, GetPosition()) : std::nullopt;
    if (!place) {
        DetachFromHosts();
        return;
    }
    SetPosition(*place, PositionChange::Placement);
    Recalc();
}

// Depth first, on a stack of its own: a chain of connections can be as long as the chart is large.
void CDiagramObject::CollectConnected(CObjectSet& collected, std::optional<Capability> through) {
    // A layout collects from every changed object, most of which an earlier one's walk has reached.
    if (m_walkMark == WalkMark::Visited)
        return;
    std::vector<CDiagramObject*> pending{this};
    while (!pending.empty()) {
        CDiagramObject& object = *pending.back();
        pending.pop_back();
        if (object.m_walkMark == WalkMark::Visited)
            continue;
        object.m_walkMark = WalkMark::Visited;
        collected.Append(object);
        if (through && !object.HasCapability(*through))
            continue;
        for (const CConnection* connection : object.m_connections | std::views::reverse) {
            if (&connection->GetAttached() != &object)
                pending.push_back(&connection->GetAttached());
        }
    }
}

}  // namespace ledgrove
