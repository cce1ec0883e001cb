// Where connectors attach to a shape, and how a shape follows the snap sheet that carries it.
#include <algorithm>
#include <cstdlib>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/lines/connections/connection.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/object_set.h"
#include "core/model/shapes/shape.h"
#include "platform/graphics/symbols/form_fit.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Both starting limits in `FindClassPoint`. The first point has to beat their sum, twice this
// reach, and the winner's distance along the side has to be below the reach itself.
constexpr int kConnectPointReach = kUnitsPerInch / 8;

// `Along` is the coordinate that runs with a side and `Across` the one at right angles to it, so
// one piece of code serves all sides. For a horizontal side the point {30, 70} is 30 along and 70
// across; for a vertical one it is the reverse.
int Along(Side side, Point point) {
    return IsHorizontalSide(side) ? point.x : point.y;
}

int Across(Side side, Point point) {
    return IsHorizontalSide(side) ? point.y : point.x;
}

// The inverse of `Along` and `Across`: their two results for a point, given with the same side,
// make that point again.
Point PointOn(Side side, int along, int across) {
    return IsHorizontalSide(side) ? Point{along, across} : Point{across, along};
}

/// A later point wins only when it is both nearer to the target and nearer to the side than the best so far.
std::optional<ConnectPoint> FindClassPoint(std::span<const Point> points, const CPosition2D& position, Point target,
                                           Side side) {
    std::optional<ConnectPoint> best;
    std::int64_t bestAlong = kConnectPointReach;
    std::int64_t bestAcross = kConnectPointReach;
    for (const Point point : points) {
        const Point page = position.MapPoint(kThousandths, point);
        // Widened before `std::abs`, since the lowest `int` has no positive counterpart and the
        // sum below could overflow.
        const std::int64_t along = std::abs(std::int64_t{Along(side, page - target)});
        const std::int64_t across = std::abs(std::int64_t{Across(side, page - target)});
        // With a reach of 100, a first point 20 along and 150 across is taken, as 170 < 200. A
        // second one 10 along and 155 across then loses: its sum of 165 is smaller, but 155 is not
        // below 150.
        if (along + across < bestAlong + bestAcross && (!best || across < bestAcross)) {
            best = ConnectPoint{page, point, true};
            bestAlong = along;
            bestAcross = across;
        }
    }
    // When no point was taken, `bestAlong` still equals the reach, so this one test also covers
    // the empty case.
    return bestAlong < kConnectPointReach ? best : std::nullopt;
}

}  // namespace

// The span only views the list that the class owns, so don't keep it across a change of class or
// of its points. Empty without a class.
std::span<const Point> CShape::GetClassConnectPoints() const {
    return m_shapeClass ? std::span{m_shapeClass->GetConnectPoints()} : std::span<const Point>{};
}

int CShape::GetConnectPointCount() const {
    return static_cast<int>(GetClassConnectPoints().size());
}

// Class points take precedence over the centre: a class whose list is empty gives no points, even
// if the shape also has the centre option. The points are stored in thousandths of the frame, so a
// copy is mapped to the page.
std::vector<Point> CShape::GetConnectPoints(Flags<ConnectPointKind> kinds) const {
    if (m_shapeClass && (kinds & m_connectionOptions).Has(ConnectPointKind::ClassPoints)) {
        std::vector<Point> points = m_shapeClass->GetConnectPoints();
        GetPosition().MapPoints(kThousandths, points);
        return points;
    }
    if (m_connectionOptions.Has(ConnectPointKind::Centre))
        return {GetBounds().Center()};
    return {};
}

std::optional<ConnectPoint> CShape::FindConnectPoint(Point target, Side side) const {
    // `Side::Any` has no direction, so along and across would mean nothing.
    if (side == Side::Any)
        return std::nullopt;
    const CPosition2D position = GetPosition();
    if (const auto found = FindClassPoint(GetClassConnectPoints(), position, target, side))
        return found;
    const Point page = FindOutlinePoint(target, side);
    // The page point is turned back into thousandths, so that a line attached by `frame` keeps its
    // relative place when the shape is resized. A class point needs no such step: it brings its
    // stored value along.
    return ConnectPoint{page, position.UnMapPoint(kThousandths, page), false};
}

std::optional<ConnectPoint> CShape::FindConnectPointAtSide(Side side) const {
    return FindConnectPoint(GetPosition().MiddleOfSide(side), side);
}

// Only the target's coordinate along the side counts here; how far it lies from the side is
// ignored. The outline is searched at that coordinate, and the result always has a value, if need
// be on the side of the bounds.
Point CShape::FindOutlinePoint(Point target, Side side) const {
    int along = Along(side, GetChart() ? SnapToGrid(GetChart()->GetGrid(), target) : target);
    const CPosition2D position = GetPosition();
    std::optional<int> edge;
    if (const CSymbol* symbol = GetSymbol()) {
        edge = symbol->FindEdge(side, along, position);
        if (!edge) {
            const Rect extent =
                position.CreateMappedPosition(symbol->GetCoordinateSpace(), symbol->GetNativeGeometricBounds())
                    .GetRectBounds();
            // The target lies beside the graphic, so it is moved to the nearest end of the
            // graphic's extent and the search is repeated. With an extent from 100 to 300, a
            // target at 350 is searched again at 300.
            along = std::clamp(along, Along(side, extent.TopLeft()), Along(side, extent.BottomRight()));
            edge = symbol->FindEdge(side, along, position);
        }
    }
    return PointOn(side, along, edge.value_or(Across(side, GetSidePoint(AnchorOf(side), GetBounds()))));
}

bool CShape::IsAttachKindSupported(AttachKind kind) const {
    return kind == AttachKind::InFrame || kind == AttachKind::AtAnchor || kind == AttachKind::Nowhere ||
           kind == AttachKind::OnSide || kind == AttachKind::FromCentre;
}

// Works out the kinds that name a side and leaves the others to the base class. There is no grid
// snap or clamping as in `FindOutlinePoint`, so a stored offset is used as it stands.
std::optional<Point> CShape::GetAttachPosition(const CAttachPoint& point) const {
    const AttachKind kind = point.GetKind();
    const Side side = kind == AttachKind::AtAnchor || kind == AttachKind::OnSide ? point.GetSide() : Side::Any;
    if (side == Side::Any)
        return CDiagramObject::GetAttachPosition(point);

    const CPosition2D position = GetPosition();
    const Rect bounds = position.GetRectBounds();
    // An offset counts from the top left corner; an anchor means the middle. Bounds that start at
    // 100 and are 60 wide put a horizontal side's anchor at 100 + 30 = 130.
    const int offset =
        kind == AttachKind::OnSide ? point.GetSideOffset() : Along(side, {bounds.Width(), bounds.Height()}) / 2;
    // Saturated, because an offset held in an attach point may be too large to add to the corner.
    const int along = SaturatedSum(Along(side, bounds.TopLeft()), offset);
    const CSymbol* symbol = GetSymbol();
    const auto edge = symbol ? symbol->FindEdge(side, along, position) : std::nullopt;
    return PointOn(side, along, edge.value_or(Across(side, GetSidePoint(AnchorOf(side), bounds))));
}

// Rewrites the host half of the pair to suit where the attached end is now. A side attachment
// keeps its side, while a frame attachment takes the side closest to the end. On every early
// return the pair stays as it was.
void CShape::GetAttachPoint(CAttachPair& pair, const CDiagramObject& attached) const {
    const bool onSide = pair.host.GetKind() == AttachKind::OnSide;
    if (!onSide && pair.host.GetKind() != AttachKind::InFrame)
        return;
    const auto end = attached.GetAttachPosition(pair.attached);
    if (!end)
        return;

    const CPosition2D position = GetPosition();
    const Side side = onSide ? pair.host.GetSide() : position.ClosestSide(*end);
    // The target is moved onto the side itself, so class points are measured from the side and not
    // from an end that may still be far away.
    const auto found =
        FindConnectPoint(PointOn(side, Along(side, *end), Across(side, position.MiddleOfSide(side))), side);
    if (!found)
        return;
    // Must mirror `GetAttachPosition`, which adds the same corner again: a point found at 130 on
    // bounds that start at 100 is stored as 30.
    pair.host = onSide ? CAttachPoint::OnSide(side, Along(side, found->page - position.GetRectBounds().TopLeft()))
                       : CAttachPoint::InFrame(found->frame);
}

void CShape::AddRouteObstacles(std::vector<Rect>& obstacles) const {
    if (GetAvoidMe())
        obstacles.push_back(GetBounds());
}

// Places the shape anew on its snap sheet. If the host is no snap sheet or offers no place, the
// shape lets go of its hosts and keeps its position; a shape without a graphic is left alone.
void CShape::FollowCarrier(CConnection& connection) {
    const CSymbol* symbol = GetSymbol();
    if (!symbol)
        return;
    const CSnapSheet* sheet = connection.GetHost().AsSnapSheet();
    const CPlacementRequest request{GetNormalizedPosition(), HasOption(ObjectOption::KeepAspectRatio), std::nullopt};
    const auto placed = sheet ? sheet->PlaceAtAnchor(request, connection.GetHostPoint()) : std::nullopt;
    if (!placed) {
        DetachFromHosts();
        return;
    }
    // A default fit is set when the sheet gives none or the graphic can't take one, so that the
    // fit of an earlier placement doesn't linger.
    SetFormFit(placed->formFit && symbol->QuerySymbol(SymbolQuery::CanFormFit) ? *placed->formFit : CFormFit{});
    SetNormalizedPosition(placed->position, PositionChange::Adjust);
}

// The shape's connections also include those in which it isn't the host, hence the test. A line
// with both ends on the shape is found for either end, and `AddUnique` keeps it from entering one
// set twice.
void CShape::GetLinesAtEnd(CObjectSet& lines, LineEnd end) const {
    for (const CConnection* connection : GetConnections()) {
        CDiagramObject& attached = connection->GetAttached();
        if (&connection->GetHost() == this && attached.IsKindOf(ObjectType::Line) && connection->IsLineEnd(end))
            lines.AddUnique(attached);
    }
}

void CShape::GetOutgoingLines(CObjectSet& lines) const {
    GetLinesAtEnd(lines, LineEnd::Source);
}

void CShape::GetIncomingLines(CObjectSet& lines) const {
    GetLinesAtEnd(lines, LineEnd::Destination);
}

}  // namespace ledgrove
