// The two ends of a line: what they rest on, and connecting them.
#include "core/lines/line.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/routing/obstacle_router.h"
#include "core/model/chart/chart.h"

namespace ledgrove {
namespace {

// Ties the ends of a line to the objects on which they rest, and answers questions about those
// ties. ConnectEnd turns a CLineEndInfo into a pair of attach points for the chart's connection
// list, and GetEndInfo builds such a description back from the connection. What an end rests on is
// known only from that connection, while its side is kept in the route, so ConnectEnd and
// ReverseEnds have to change both.
CAttachPoint PointOnShape(const CLineEndInfo& info) {
    switch (info.kind) {
    case AttachKind::InFrame:
        return CAttachPoint::InFrame(info.attachData);
    case AttachKind::AtAnchor:
        return CAttachPoint::AtAnchor(AnchorOf(info.side));
    case AttachKind::OnSide: {
        // Counted from the host's corner, so the place moves with the host. With the corner at
        // (100, 200), a point at (100, 230) on the left side gives 30.
        const Point offset = info.point - info.object->GetBounds().TopLeft();
        return CAttachPoint::OnSide(info.side, IsSideways(info.side) ? offset.y : offset.x);
    }
    default:
        return CAttachPoint{info.kind};
    }
}

// Needs an object in the description; ConnectEnd tests for it. On a line the kind asked for does
// not count: the end goes to the nearest point of the host's path.
CAttachPoint HostPointOf(const CLineEndInfo& info) {
    if (info.object->IsKindOf(ObjectType::Shape))
        return PointOnShape(info);
    if (const CLine* const host = info.object->AsLine()) {
        if (const std::optional<NearestPoint> nearest = host->GetNearestPoint(info.point))
            return GetSegmentAttachPoint(host->GetPolyline(), nearest->segment, nearest->point);
    }
    return {};
}

LineDirection DirectionOf(bool runsInto, bool leaves) {
    if (runsInto == leaves)
        return runsInto ? LineDirection::Both : LineDirection::Neither;
    return runsInto ? LineDirection::Into : LineDirection::OutOf;
}

}  // namespace

CConnection* CLine::GetEndConnection(LineEnd end) const {
    const auto found = std::ranges::find_if(GetConnections(), [&](const CConnection* connection) {
        // Lines that rest on this one have their connections in the same list, so without the test
        // of the attached object a branch's end could be taken for this line's own.
        return &connection->GetAttached() == this && connection->IsLineEnd(end);
    });
    return found == GetConnections().end() ? nullptr : *found;
}

CDiagramObject* CLine::GetConnectedObject(LineEnd end) const {
    const CConnection* const connection = GetEndConnection(end);
    return connection && &connection->GetHost() != this ? &connection->GetHost() : nullptr;
}

CLineEndInfo CLine::GetEndInfo(LineEnd end) const {
    CLineEndInfo info{.point = GetEndPoint(end), .side = GetEndSide(end)};
    const CConnection* const connection = GetEndConnection(end);
    if (!connection)
        return info;
    const CAttachPoint& hostPoint = connection->GetHostPoint();
    info.object = &connection->GetHost();
    info.kind = hostPoint.GetKind();
    // The line's own end point stands in when the host can give no position, for instance because
    // the segment is gone.
    info.point = ClampToWorld(info.object->GetAttachPosition(hostPoint).value_or(info.point));
    if (info.kind == AttachKind::InFrame)
        info.attachData = hostPoint.GetFramePoint();
    else if (info.kind == AttachKind::OnSide)
        info.attachData = info.point;
    return info;
}

bool CLine::EndsAtHosts() const {
    // Other styles end on the point itself.
    const int limit = IsRightAngle(m_route.style) ? kEndShiftLimit : 1;
    return std::ranges::all_of(kLineEnds, [&](LineEnd end) {
        const Point offset = GetEndPoint(end) - GetEndInfo(end).point;
        return (offset.x == 0 && std::abs(offset.y) < limit) || (offset.y == 0 && std::abs(offset.x) < limit);
    });
}

void CLine::ConnectEnd(LineEnd end, const CLineEndInfo& info) {
    SetEndSide(end, info.side);
    SetFlag(ObjectFlag::LayoutPending);
    CChart* const chart = FindChart();
    if (!chart)
        return;
    // The old connection goes first, since GetEndConnection returns the first match and an end
    // must not have two.
    if (CConnection* const old = GetEndConnection(end))
        chart->GetConnections().Disconnect(*old);
    if (info.object)
        chart->GetConnections().Connect(*info.object, *this, {HostPointOf(info), CAttachPoint::AtLineEnd(end)});
}

void CLine::ReverseEnds() {
    const int segments = CountSegments(m_route.points);
    std::ranges::reverse(m_route.points);
    std::ranges::reverse(m_route.sides);
    if (!m_route.fixedSegments.empty()) {
        // The marks may be fewer than the segments and have to be filled up before they are
        // mirrored. With three segments and only the first marked, {true} becomes {true, false,
        // false} and then {false, false, true}; unfilled, the mark would stay on the first.
        m_route.fixedSegments.resize(segments);
        std::reverse(m_route.fixedSegments.begin(), m_route.fixedSegments.end());
    }
    std::ranges::reverse(m_route.offPage.placedByUser);
    if (m_route.offPage.hiddenSegment != 0)
        m_route.offPage.hiddenSegment = segments + 1 - m_route.offPage.hiddenSegment;
    OnPointsChanged();

    CChart* const chart = FindChart();
    if (!chart)
        return;
    // Both connections are fetched before either is changed. After the first swap both can sit at
    // the same end, where a new search might find the wrong one.
    for (CConnection* connection : {GetEndConnection(LineEnd::Source), GetEndConnection(LineEnd::Destination)}) {
        if (!connection)
            continue;
        // A copy, because the host and the places are still read after Disconnect.
        const CConnection old = *connection;
        const LineEnd end = OtherEnd(old.GetAttachedPoint().GetLineEnd());
        chart->GetConnections().Disconnect(*connection);
        chart->GetConnections().Connect(old.GetHost(), *this, {old.GetHostPoint(), CAttachPoint::AtLineEnd(end)});
    }
}

LineDirection CLine::GetDirectionTo(const CDiagramObject& object, bool byArrowheads) const {
    const bool starts = StartsAt(object);
    const bool ends = EndsAt(object);
    // With both ends on the object, arrowheads cannot tell the directions apart, so the ends
    // decide here too.
    if (!byArrowheads || (starts && ends))
        return DirectionOf(ends, starts);

    // A branch that starts on this line lies downstream of it, and one that ends on it upstream.
    const CLine* const branch = object.AsLine();
    LineEnd nearEnd = starts ? LineEnd::Source : LineEnd::Destination;
    if (!starts && !ends) {
        // An object with no tie to the line in either direction gives Both, not Neither.
        if (!branch || !(branch->StartsAt(*this) || branch->EndsAt(*this)))
            return LineDirection::Both;
        nearEnd = branch->StartsAt(*this) ? LineEnd::Destination : LineEnd::Source;
    }
    const int nearStyle = m_format.GetArrowhead(nearEnd).style;
    const int farStyle = m_format.GetArrowhead(OtherEnd(nearEnd)).style;
    // DirectionOf would answer Neither here, but a line without arrowheads counts as running both
    // ways.
    if (nearStyle == kNoArrow && farStyle == kNoArrow)
        return LineDirection::Both;
    // An arrowhead at the near end points into the object, and one at the far end points away from
    // it. A line that starts at the object with its only arrowhead at the source thus gives Into.
    return DirectionOf(nearStyle > kNoArrow, farStyle > kNoArrow);
}

void CLine::GetBranchLines(CObjectSet& lines) const {
    for (const CConnection* connection : HostedConnections(*this)) {
        // Hosted texts are passed over by their type, and lines that end here by their end.
        if (connection->IsLineEnd(LineEnd::Source) && connection->GetAttached().IsKindOf(ObjectType::Line))
            lines.AddUnique(connection->GetAttached());
    }
}

}  // namespace ledgrove
