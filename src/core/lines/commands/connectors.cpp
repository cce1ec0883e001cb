// Makes connectors in one call, between objects or points, and moves their ends to other objects.
#include "core/lines/commands/connectors.h"

#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/lines/routing/route_connector.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/lines_ids.h"

namespace ledgrove {
namespace {

// Only Side::Any gives way to the chosen side. If the chosen side is Any as well, the answer is
// Any, so the choice passes on to whoever reads it next.
Side OrElse(Side wanted, Side chosen) {
    return wanted == Side::Any ? chosen : wanted;
}

// A free end names no object, so its attach data is simply the point itself.
CLineEndInfo FreeEnd(Point point, Side side) {
    return {.point = point, .attachData = point, .side = side};
}

/// An L that would turn inside the destination's extent goes straight into it instead.
ConnectionSides ChooseSidesBetween(const Rect& from, const Rect& to) {
    ConnectionSides sides = ChooseConnectionSides(from, to);
    const Point centre = from.Center();
    // Only the centre of `from` counts, measured across the leaving direction, and the borders of
    // `to` belong to it. With a centre at y = 50, a destination from y = 40 to 90 and a line that
    // leaves to the right, the line enters by the left side.
    const bool isLevel = IsSideways(sides.leave) ? centre.y >= to.top && centre.y <= to.bottom
                                                 : centre.x >= to.left && centre.x <= to.right;
    if (isLevel)
        sides.enter = OppositeSide(sides.leave);
    return sides;
}

// Being above or below takes precedence over being beside. If `from` has its centre at x = 100 and
// its bottom at 50, a `to` with left 150 and top 80 is left by the bottom and entered by the left
// side; were it to span x = 100, it would be entered by the top.
ConnectionSides ChooseSidesInChain(const Rect& from, const Rect& to) {
    const int middle = from.Center().x;
    const Side beside = to.left > middle ? Side::Left : to.right < middle ? Side::Right : Side::Any;
    if (from.bottom < to.top)
        return {Side::Bottom, OrElse(beside, Side::Top)};
    if (from.top > to.bottom)
        return {Side::Top, OrElse(beside, Side::Top)};
    // The two share some height or just touch, since the tests above are strict. A `to` on the
    // right gives Left for `beside`, so the line leaves by the right side.
    return {OppositeSide(beside), beside};
}

/// The side of the object at which the line's end attaches: the one asked for, or the one that faces the other end.
Side SideFacingOtherEnd(const CLine& line, LineEnd end, const CDiagramObject& object, Side side) {
    const Point toOtherEnd = line.GetEndInfo(OtherEnd(end)).point - object.GetBounds().Center();
    // ChooseSidesFromOffset takes the way from source to destination. Seen from the destination's
    // object, the vector to the other end points backwards, hence the minus sign.
    const Side chosen =
        end == LineEnd::Source ? ChooseSidesFromOffset(toOtherEnd).leave : ChooseSidesFromOffset(-toOtherEnd).enter;
    return OrElse(side, chosen);
}

bool ReconnectEnd(CChart& chart, CLine& line, LineEnd end, CDiagramObject& object, Side side) {
    CObjectSet changed{line};
    changed.AddUnique(object);
    CObjectTransaction edit{chart, IDS_UNDO_RESHAPE_CONNECTOR, std::move(changed), Record::Geometry};
    if (!edit.Begin())
        return false;
    // The side depends on where the other end lies now, so it is worked out before the line
    // changes.
    const Side attached = SideFacingOtherEnd(line, end, object, side);
    CDiagramObject* const other = line.GetConnectedObject(OtherEnd(end));
    const bool isSource = end == LineEnd::Source;
    // ChangeLineEnds is told both objects, so the end that stays is passed with the object it
    // already has. The transaction ends whatever the answer, and the caller gets false if the
    // change was not made.
    const bool connected = ChangeLineEnds(line, isSource ? &object : other, isSource ? other : &object,
                                          [&] { line.ConnectEnd(end, AttachAtSide(object, attached)); });
    edit.End();
    return connected;
}

/// An end of a new connector moves only when the side that faces the other end is not the one that it was drawn to:
/// moving it to where it is would lay out again everything that hangs on the object.
void ReconnectUnlessAttached(CChart& chart, CLine& line, LineEnd end, CDiagramObject& object, Side side) {
    // The requested side goes through SideFacingOtherEnd here just as in ReconnectEnd, so both
    // agree on what is already in place. An end that hangs on no object, or on another one, goes
    // on to ReconnectEnd.
    if (line.GetConnectedObject(end) == &object && line.GetEndSide(end) == SideFacingOtherEnd(line, end, object, side))
        return;
    ReconnectEnd(chart, line, end, object, side);
}

}  // namespace

// Tries three sources in turn: the shape's connect point at that side, the point of a line nearest
// to the middle of its bounds, and last the side of the bounding rectangle. A shape without a
// connect point there falls through to the rectangle.
CLineEndInfo AttachAtSide(CDiagramObject& object, Side side) {
    CLineEndInfo end{.object = &object, .side = side};
    const Rect bounds = object.GetBounds();
    const CShape* const shape = object.AsShape();
    const CLine* const line = object.AsLine();
    if (const auto found = shape ? shape->FindConnectPointAtSide(side) : std::nullopt) {
        // The end's point is in page coordinates, while the attach data keeps the same place in
        // the shape's own frame.
        end.point = found->page;
        end.attachData = found->frame;
        end.kind = found->isClassPoint ? AttachKind::InFrame : AttachKind::OnSide;
    } else if (const auto nearest = line ? line->GetNearestPoint(bounds.Center()) : std::nullopt) {
        end.point = end.attachData = nearest->point;
        end.kind = AttachKind::OnSegment;
    } else {
        // Attach data and kind keep their defaults here.
        end.point = GetSidePoint(AnchorOf(side), bounds);
    }
    return end;
}

// The destination is recalculated before its bounds are read, as both the sides and the attach
// point come from them. A wish for one side replaces that side alone and does not alter the other
// end's choice.
LineEnds FillEndsBetweenObjects(CDiagramObject& from, CDiagramObject& to, Side fromSide, Side toSide) {
    to.Recalc();
    const ConnectionSides sides = ChooseSidesBetween(from.GetBounds(), to.GetBounds());
    return {AttachAtSide(from, OrElse(fromSide, sides.leave)), AttachAtSide(to, OrElse(toSide, sides.enter))};
}

CLine& CreateConnector(CChart& chart, LineEnds ends, RoutingStyle style) {
    // The route is found before the line exists in the chart, and is set before the ends connect,
    // so a line whose ends are refused still has points to show.
    CPtsArray route = RouteConnector(chart, ends, style);
    CLine& line = chart.CreateLine();
    line.SetRoutingStyle(style);
    line.SetStyleParams(GetDefaultBoltOffsets(chart));
    line.SetPoints(std::move(route));
    const bool connected = ChangeLineEnds(line, ends.source.object, ends.destination.object, [&] {
        line.ConnectSource(ends.source);
        line.ConnectDestination(ends.destination);
    });
    // The label is set from the source only once the ends are connected.
    if (connected)
        line.SetLabelFromSource();
    line.Redraw();
    return line;
}

CLine& DrawFreeConnector(CChart& chart, Point from, Point to) {
    const ConnectionSides sides = ChooseSidesFromOffset(to - from);
    CLine& line = CreateConnector(chart, {FreeEnd(from, sides.leave), FreeEnd(to, sides.enter)}, kCurrentRoutingStyle);
    line.Recalc();
    return line;
}

// The ends are first drawn to sides chosen from the two bounds, then each is checked against the
// actual point of the other end, which can favour another side. The source goes first, so the
// destination's check sees the source where it finally lies. The original wishes are passed on, so
// Any is decided afresh.
CLine& DrawConnector(CChart& chart, CDiagramObject& from, CDiagramObject& to, Side fromSide, Side toSide) {
    CLine& line = CreateConnector(chart, FillEndsBetweenObjects(from, to, fromSide, toSide), kCurrentRoutingStyle);
    ReconnectUnlessAttached(chart, line, LineEnd::Source, from, fromSide);
    ReconnectUnlessAttached(chart, line, LineEnd::Destination, to, toSide);
    line.Recalc();
    return line;
}

// The direction runs from the free point to the object's centre, and `side` overrides only the
// side of entry.
CLine& DrawConnectorToObject(CChart& chart, CDiagramObject& object, Point from, Side side) {
    const ConnectionSides sides = ChooseSidesFromOffset(object.GetBounds().Center() - from);
    CLine& line = CreateConnector(chart, {FreeEnd(from, sides.leave), AttachAtSide(object, OrElse(side, sides.enter))},
                                  kCurrentRoutingStyle);
    line.Recalc();
    return line;
}

bool ReconnectSource(CChart& chart, CLine& line, CDiagramObject& object, Side side) {
    return ReconnectEnd(chart, line, LineEnd::Source, object, side);
}

bool ReconnectDestination(CChart& chart, CLine& line, CDiagramObject& object, Side side) {
    return ReconnectEnd(chart, line, LineEnd::Destination, object, side);
}

void ConnectSelectedShapes(CChart& chart) {
    CChartTransaction edit{chart, IDS_UNDO_NEW_CONNECTOR};
    if (!edit.Begin())
        return;
    // The chain is a copy, so the loop does not depend on the selection while connectors are made.
    const CObjectSet chain = chart.GetSelection().GetObjects();
    CObjectRef last;
    // Each object is joined to the one before it: four objects give three connectors. With fewer
    // than two none is made, `last` stays empty and the selection is left alone.
    for (int i = 1; i < chain.GetCount(); ++i) {
        CDiagramObject& from = *chain.GetAt(i - 1);
        CDiagramObject& to = *chain.GetAt(i);
        const ConnectionSides sides = ChooseSidesInChain(from.GetBounds(), to.GetBounds());
        last = &DrawConnector(chart, from, to, sides.leave, sides.enter);
    }
    edit.End();
    if (last)
        chart.GetSelection().SelectOnly(*last);
}

}  // namespace ledgrove
