// The placement: the outline and the connector preview while the pointer moves, and the shape, its connector or the
// split line at the end.
#include "ui/tools/trackers/place_shape_tracker.h"

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/editing/tracking/move_objects.h"
#include "core/editing/tracking/reattach.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/commands/tree_layout.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/lines/routing/route_connector.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/events/events.h"
#include "core/model/properties/property_lists.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "core/ports/view_port.h"
#include "core/text/editing/formatter.h"
#include "platform/framework/input_state.h"
#include "resources/editing_ids.h"
#include "resources/shapes_ids.h"
#include "ui/controls/record_windows.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// How far around the connection source the new shape counts as lying on it.
constexpr int kSourceMargin = 8;

// The comparisons are strict, so rectangles that only touch do not overlap: 0 to 10 and 10 to 20
// share just an edge, and 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// The centre moves onto that of a shape at an end of the line when it is nearly there already.
void AlignToLineEndShapes(CShape& shape, const CLine& line) {
    const Point centre = shape.GetBounds().Center();
    // Differences of 40 units or more are never taken. Each axis is judged alone, so x may come
    // from one end and y from the other: ends that are off by (5, 60) and (70, -3) leave (5, -3).
    int bestX = 40;
    int bestY = 40;
    Point best;
    for (const LineEnd end : {LineEnd::Source, LineEnd::Destination}) {
        const CDiagramObject* object = line.GetConnectedObject(end);
        if (!object || !object->IsKindOf(ObjectType::Shape))
            continue;
        const Point difference = object->GetBounds().Center() - centre;
        if (std::abs(difference.x) < bestX) {
            bestX = std::abs(difference.x);
            best.x = difference.x;
        }
        if (std::abs(difference.y) < bestY) {
            bestY = std::abs(difference.y);
            best.y = difference.y;
        }
    }
    // The second limit, an eighth of an inch, is also applied to each axis alone, so the shape may
    // shift in one direction only.
    const Point offset{bestX < kUnitsPerInch / 8 ? best.x : 0, bestY < kUnitsPerInch / 8 ? best.y : 0};
    if (offset == Point{})
        return;
    CPosition2D position = shape.GetPosition();
    position.Translate(offset.x, offset.y);
    shape.SetPosition(position, PositionChange::Placement);
}

}  // namespace

Ref<CShape> MakeShapeOfCurrentClass(CChart& chart, Point centre) {
    // Without a current class there is nothing to make, and callers get null.
    ShapeSource* source = chart.GetCurrentShapeClass();
    if (!source)
        return nullptr;
    auto shape = MakeRef<CShape>();
    source->ApplyToShape(*shape);
    // The size is read after the class has been applied, since applying it may set the size. A 100
    // by 60 shape centred on (200, 200) gets its top left corner at (150, 170).
    const Size size = shape->GetBounds().GetSize();
    shape->SetPosition(CPosition2D{Rect::FromSize(centre - Point{size.cx / 2, size.cy / 2}, size)},
                       PositionChange::Initial);
    // The shape is not on the chart yet; only the returned reference holds it.
    return shape;
}

CPlaceShapeTracker::CPlaceShapeTracker(CTrackerHost& host, CShape& shape, ShapeSource* source, CDiagramObject* pressed)
    : CMoveTracker(host, &shape, nullptr, GridOrigin::Page), m_shape(&shape), m_source(source) {
    // A pressed object that takes no connections is no source, and the shape is then placed
    // without a connector.
    const bool connects = pressed && pressed->HasCapability(Capability::AcceptsConnections);
    if (connects)
        m_connectionSource = pressed;
    // With a source, a click must be told from a drag, because PlaceShape answers a click on a
    // shape by selecting it.
    SetClickMode(connects ? ClickMode::DistanceAndTime : ClickMode::Immediate);
    SetOptions({TrackerOption::OwnKeys, TrackerOption::RightButtonCancels, TrackerOption::AutoScroll,
                TrackerOption::EscapeCancels});
    // Only the new shape follows the pointer: the selection neither moves nor leaves the window with it.
    SetMovedObjects(CObjectSet{});
    // The base starts with drag-out enabled, so it has to be turned off here.
    DisableDragOut();
    m_ends.source.object = pressed;
    m_ends.destination.object = &shape;
}

CPlaceShapeTracker::~CPlaceShapeTracker() = default;

CShape& CPlaceShapeTracker::GetShape() const {
    return *m_shape;
}

// Tracking.

bool CPlaceShapeTracker::OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) {
    // Over another view the capture passes to that view's host and the connection source is
    // dropped, so the shape will get no connector. The real cursor position is used because
    // `logical` is in this view's coordinates.
    if (!IsCancelled()) {
        if (CTrackerHost* under = host.OtherViewAt(InputState::Get().GetCursorPos(), false)) {
            TransferCapture(*under);
            m_connectionSource = nullptr;
            return true;
        }
    }
    return CMoveTracker::OnTrack(host, keyFlags, logical);
}

bool CPlaceShapeTracker::OnSetCursor(CTrackerHost&) {
    SetToolCursor(IsRefused() ? tool_cursors::kNoDrop : tool_cursors::kMove);
    return true;
}

bool CPlaceShapeTracker::IsRefused() const {
    const CChart* chart = GetChart();
    // The outline's bounds decide, not the pointer. Without a chart nothing counts as refused, so
    // Finish tests for the chart separately.
    return chart && !chart->IsPlacementAllowed(GetCurrentPosition().GetRectBounds());
}

bool CPlaceShapeTracker::OnKeyDown(CTrackerHost&, UINT virtualKey, UINT) {
    if (virtualKey == VK_ESCAPE)
        return OnCancel();
    // Space steps the record tip on while it is shown. Every key but Escape is reported as
    // handled, so none of them ends the placement.
    if (virtualKey == VK_SPACE && m_recordTip)
        m_recordTip->NextRecord();
    return true;
}

void CPlaceShapeTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    if (!info.GetDC())
        return;
    m_shape->DrawTrackingOutline(info, GetCurrentPosition());
    // The order matters: UpdateConnector rebuilds m_preview, and UpdateRecordTip then reads it to
    // decide whether the tip shows and where it starts.
    UpdateConnector();
    UpdateRecordTip();
    if (m_preview.size() >= 2) {
        // The points are mapped in a copy, so m_preview stays in logical units. The cast below
        // relies on Point having the same memory layout as POINT.
        std::vector<Point> device = m_preview;
        info.MapPoints(device);
        ::Polyline(info.GetDC(), reinterpret_cast<const POINT*>(device.data()), static_cast<int>(device.size()));
    }
}

void CPlaceShapeTracker::UpdateRecordTip() {
    CShape* source = m_connectionSource ? m_connectionSource->AsShape() : nullptr;
    CTrackerHost* const host = GetHost();
    // The tip lives only while a connector preview starts at a shape with records. In all other
    // cases, a line as the source among them, it is closed.
    if (m_preview.empty() || !source || !source->HasRecords() || !host) {
        m_recordTip.reset();
        return;
    }
    if (!m_recordTip) {
        m_recordTip = std::make_unique<CRecordTipWnd>(*source);
        // If the window cannot be created, the pointer is cleared again, so the next feedback
        // makes a new attempt.
        if (!host->CreateRecordTip(*m_recordTip)) {
            m_recordTip.reset();
            return;
        }
    }
    m_recordTip->Track(m_preview.front(), host->ToClient(GetCurrentPoint()));
}

void CPlaceShapeTracker::UpdateConnector() {
    // Clearing comes first, so each early return leaves no preview, and with it no record tip.
    m_preview.clear();
    CDiagramObject* source = m_connectionSource.Get();
    if (!source)
        return;
    // With the margin of 8, a source from 100 to 200 reaches from 92 to 208. An outline whose left
    // edge is at 205 still lies on it; one at 208 does not.
    const Rect around = source->GetBounds().Inflated(kSourceMargin, kSourceMargin);
    if (Overlap(around, GetCurrentPosition().GetRectBounds())) {
        // PlaceShape reads this flag at the end and then makes no connector.
        m_overlapsSource = true;
        m_ends.source.side = Side::Any;
        return;
    }
    m_overlapsSource = false;
    RoutePreview();
}

void CPlaceShapeTracker::RoutePreview() {
    // UpdateConnector has checked that there is a source, which this function needs.
    CDiagramObject& source = *m_connectionSource;
    CChart* chart = GetChart();
    if (!chart)
        return;
    // While the pointer is on the source's own body no route is drawn, and the side is left open.
    if (source.HitTest(GetCurrentPoint()).code.Has(Hit::OnBody)) {
        m_ends.source.side = Side::Any;
        return;
    }
    // The shape is where the outline is while the ends are chosen.
    const CPosition2D kept = m_shape->GetPosition();
    // Choosing the ends looks at the shape's own position, so the shape stands at the outline for
    // a moment.
    m_shape->SetPosition(GetCurrentPosition(), PositionChange::Initial);
    m_ends = FillEndsBetweenObjects(source, *m_shape);
    // On a line the connector starts at the point nearest to the pointer, provided it lies within
    // an eighth of an inch or no side was chosen. Both distances are compared squared, which saves
    // a root.
    if (const CLine* line = source.AsLine()) {
        const auto nearest = line->GetNearestPoint(GetCurrentPoint());
        const std::int64_t eighth = kUnitsPerInch / 8;
        if (nearest && (nearest->distanceSquared <= eighth * eighth || m_ends.source.side == Side::Any)) {
            m_ends.source.point = m_ends.source.attachData = nearest->point;
            // The side is the one that faces from the point on the line towards the pointer.
            m_ends.source.side = ChooseSidesFromOffset(GetCurrentPoint() - nearest->point).leave;
        }
    }
    // The trial position must not remain, since PlaceShape compares the shape's own bounds with
    // the source to recognise a click.
    m_shape->SetPosition(kept, PositionChange::Initial);
    // Routing works on a copy, so m_ends keeps the chosen ends. PlaceShape takes the source end
    // from it when the source is a line.
    LineEnds ends = m_ends;
    m_preview = RouteConnector(*chart, ends, RoutingStyle::Direct);
}

// The end.

void CPlaceShapeTracker::Finish() {
    CChart* chart = GetChart();
    // A refused place ends the drag without any change to the chart.
    if (!chart || IsRefused())
        return;
    // PlaceShape opens its own object transaction inside this one, so the shape, its connector and
    // a split line are all made within it.
    CChartTransaction outer{*chart, IDS_UNDO_DRAW_SHAPE};
    if (!outer.Begin())
        return;
    PlaceShape(*chart);
    outer.End();
}

bool CPlaceShapeTracker::PlaceShape(CChart& chart) {
    // The result is true only when the shape has been placed. A click on the source, a transaction
    // that does not begin and a chart that does not keep the shape all give false.
    CDiagramObject* source = m_connectionSource.Get();
    // A click on a shape selects it instead.
    if (!IsDragging() && source && source->IsKindOf(ObjectType::Shape) &&
        Overlap(source->GetBounds().Inflated(1, 1), m_shape->GetBounds())) {
        // The bounds of the source were grown by one unit for the test, so a shape that just
        // touches it counts as well. The main window is then told that the tool has finished.
        chart.GetSelection().ClickSelect(*source, false);
        if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
            ::SendMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
        return false;
    }
    // The overlap is worked out again for the final position, as the last feedback may have been
    // drawn for another one.
    UpdateConnector();
    if (m_overlapsSource)
        source = nullptr;
    CObjectTransaction edit{chart, IDS_UNDO_DRAW_SHAPE};
    if (!edit.Begin())
        return false;
    chart.UpdateAllViews(ViewHint::BeforeChange);
    CShape& shape = *m_shape;
    // The shape joins the transaction's objects before anything about it is changed.
    edit.GetObjects().AddUnique(shape);
    shape.SetChart(chart, false);
    if (m_source)
        m_source->AddToChart(chart, shape);
    shape.InitDefaultText(0);
    if (const CFontStyle* style = m_source ? m_source->GetShapeDefinition().FindFontStyle() : nullptr)
        CRTFormatter{*shape.GetTextArea(0)}.ApplyFontStyle(*style);
    chart.AddNewShape(shape);
    // Membership of the chart shows whether the shape was taken. If not, the work stops before
    // anything is tied to it.
    if (!shape.GetChart())
        return false;
    // Until now the shape had the position it was made with. Here it goes to where the snapped
    // outline was shown.
    shape.SetPosition(GetCurrentPosition(), PositionChange::Placement);
    chart.InvalidateObjectAndChildren(shape);
    CObjectRef created;
    CTrackSnapContext* snap = GetSnapContext();
    // A line end found by the snap goes first, then a sheet. The lookup for a line to split comes
    // in the sheet case here, or further down when there is no connector.
    const bool onSheet = snap && snap->GetSnapSheetHit().has_value();
    if (snap && snap->Find<LineEndAttachment>()) {
        // Put down over the free end of a cause-and-effect line, the shape takes that end.
        AttachShapeToLineEnd(chart, shape, *snap);
    } else if (onSheet) {
        // The sheet that took the shape carries it from now on, in the cell under the pointer.
        created = InsertIntoLine(chart);
        // The shape already stands at its place, so the offset is zero. The move is made for its
        // effect on the sheet, and the pointer tells where in it the shape belongs.
        CObjectSet placed;
        placed.Append(shape);
        MoveObjects(chart, placed, {}, {.object = &shape, .pointer = GetCurrentPoint()});
    }
    // The sheet's move has told of the move already.
    if (!onSheet && QueryObjectEvent(shape, ObjectEvent::OnMove))
        FireObjectEvent(shape, ObjectEvent::OnMoveFinished);
    shape.Recalc();
    chart.GetSelection().SelectOnly(shape);

    if (source) {
        // The ends are worked out anew from the shape's final place. Only a line as the source
        // keeps its previewed end, so the connector starts at the very point that was shown.
        LineEnds ends = FillEndsBetweenObjects(*source, shape);
        if (m_ends.source.object == source && source->AsLine())
            ends.source = m_ends.source;
        CLine& line = CreateConnector(chart, ends, RoutingStyle::Direct);
        edit.GetObjects().AddUnique(line);
        // The record picked with the space bar goes to the new line, so the tip must live until
        // here.
        if (m_recordTip)
            m_recordTip->ApplyToLine(line);
        line.Recalc();
        // The shape is selected once more, so that it and not the connector ends up selected.
        chart.GetSelection().SelectOnly(shape);
    } else if (!onSheet) {
        created = InsertIntoLine(chart);
    }
    m_recordTip.reset();
    // Objects that the class's property lists name are looked up again, now on this chart.
    if (CPropertyLists* lists = shape.FindPropertyLists(); lists && !lists->IsEmpty())
        lists->Rebind();
    edit.End();
    // Listeners hear of the new line only after the transaction has ended. Nothing is sent when no
    // line was created, even if an existing one was rerouted.
    if (created)
        FireChartNotify(chart, ClientEvent::LineCreated);
    return true;
}

CLine* CPlaceShapeTracker::InsertIntoLine(CChart& chart) {
    CShape& shape = *m_shape;
    // The first crossing line in the chart's order is taken; later ones stay as they are.
    // Cause-and-effect lines are passed over.
    CLine* found = nullptr;
    std::optional<LineRectCrossing> crossing;
    for (CDiagramObject& object : chart.GetAllObjects().GetObjects()) {
        CLine* line = object.AsLine();
        if (!line || line->GetRoutingStyle() == RoutingStyle::CauseAndEffect)
            continue;
        if ((crossing = line->IntersectsRect(shape.GetBounds()))) {
            found = line;
            break;
        }
    }
    if (!found)
        return nullptr;
    // The crossing was found with the shape where it was put down. The alignment may shift it
    // slightly, but the segments and sides found before are still used.
    AlignToLineEndShapes(shape, *found);
    shape.Recalc();
    CLine& line = *found;
    // This is a copy, because the first half changes the line's points while the second half still
    // needs the old tail.
    const CPtsArray path = line.GetPoints();
    CLine* created = nullptr;
    // Segments count from 1, and 0 means no crossing. Take points P0 to P3 with entry segment 1
    // and exit segment 2: the first half runs from P0 to the shape, the second from the shape
    // through P2 to P3.
    const bool enters = crossing->entrySegment > 0;
    const bool leaves = crossing->exitSegment > 0;
    if (enters || leaves) {
        // Undo gives the line back its route, end sides included; putting its connections back alone does not.
        if (CUndoManager* const undo = line.GetRecordingUndoManager())
            undo->Record<CObjectUndo>(line);
        // The old destination is saved now, because the line's end is about to be tied to the
        // shape.
        const CLineEndInfo destination = line.GetDestinationConnection();
        const Side entrySide = crossing->entrySide;
        // When the exit has no real side, the side opposite the entry stands in for it.
        const Side exitSide = IsRealSide(crossing->exitSide) ? crossing->exitSide : OppositeSide(entrySide);
        const bool direct = line.GetRoutingStyle() == RoutingStyle::Direct;
        CLine* second = nullptr;
        if (enters) {
            const CLineEndInfo end = AttachAtSide(shape, entrySide);
            ChangeLineEnds(
                line, line.GetConnectedObject(LineEnd::Source), &shape,
                [&] {
                    // Points are written by hand only for a direct line. With other routing styles
                    // just the connection changes here.
                    if (direct) {
                        CPtsArray points(path.begin(),
                                         path.begin() + std::min<std::size_t>(crossing->entrySegment, path.size()));
                        points.push_back(end.point);
                        line.SetPoints(points);
                    }
                    line.ConnectDestination(end);
                },
                EndObjectEvents::Yes);
            line.Invalidate();
            // A second line is needed only when the old one comes out again. If it merely enters,
            // it now ends at the shape and its former tail is dropped.
            if (leaves) {
                second = created = &chart.CreateLine();
                second->CopyFormat(line);
                second->SetRoutingStyle(line.GetRoutingStyle());
            }
        } else {
            // The line starts inside the shape and only leaves it, so the line itself is kept and
            // gets the shape as its new source.
            second = &line;
        }
        if (second) {
            // A line that goes through leaves opposite its entry, whatever side the crossing gave.
            // The exit side counts only for a line that starts inside.
            const CLineEndInfo start = AttachAtSide(shape, enters ? OppositeSide(entrySide) : exitSide);
            CLine& part = *second;
            ChangeLineEnds(
                part, &shape, destination.object,
                [&] {
                    if (direct) {
                        CPtsArray points{start.point};
                        const std::size_t from = std::min<std::size_t>(crossing->exitSegment, path.size());
                        points.insert(points.end(), path.begin() + static_cast<std::ptrdiff_t>(from), path.end());
                        // If the old path has no points left after the exit, the old destination
                        // point completes the line, which needs two.
                        if (points.size() < 2)
                            points.push_back(destination.point);
                        part.SetPoints(points);
                    }
                    part.ConnectSource(start);
                    // A reused line still has its destination; only a newly created one must take
                    // it over.
                    if (&part != &line)
                        part.ConnectDestination(destination);
                },
                EndObjectEvents::Yes);
            part.Invalidate();
            if (CDiagramObject* far = destination.object; far && far->AsShape())
                PlaceChildShape(part, shape, {kUnitsPerInch / 2, kUnitsPerInch / 4});
        }
    }
    // The layout is brought up to date even when neither half had to change, as the alignment may
    // have moved the shape.
    chart.UpdateLayout();
    return created;
}

// A shape from a palette.

CDropPlaceTracker::CDropPlaceTracker(CTrackerHost& host, CShape& shape, std::unique_ptr<ShapeSource> source)
    : CPlaceShapeTracker(host, shape, source.get(), nullptr), m_ownedSource(std::move(source)) {
    // The base holds a plain pointer to the source. It is built before the source is moved into
    // m_ownedSource, and moving a unique_ptr does not change the address it holds.
    SetOptions({TrackerOption::NoCapture, TrackerOption::AutoScroll});
}

CDropPlaceTracker::~CDropPlaceTracker() = default;

void CDropPlaceTracker::Finish() {
    CChart* chart = GetChart();
    if (!chart || IsRefused())
        return;
    // The drop's object transaction is the outermost here, with the chart transaction and the one
    // in PlaceShape nested inside it. It is ended even when the chart transaction does not begin.
    CObjectTransaction edit{*chart, IDS_UNDO_DROP};
    if (!edit.Begin())
        return;
    CChartTransaction outer{*chart, IDS_UNDO_DRAW_SHAPE};
    if (outer.Begin()) {
        PlaceShape(*chart);
        outer.End();
    }
    edit.End();
}

}  // namespace ledgrove
