// Connectors from Qor's routes, and the labels of those that leave a decision.
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "filters/qor/convert/formats.h"
#include "filters/qor/convert/objects/objects.h"

namespace ledgrove::qor {
namespace {

/// A route of no more points is what our router finds by itself.
constexpr std::size_t kMostPlainPoints = 3;
constexpr int kOutcomeLabelGap = kUnitsPerInch / 16;

// Collects the points of a connector together with what the line must be told about its segments.
// `Add` clamps each point, so callers can hand over plain sums.
struct LinePath {
    void Add(Point point) { points.push_back(ClampToWorld(point)); }

    /// The points between a piece's ends. The segments from bend to bend count as placed by hand.
    void AddBends(std::span<const Point> piece, Point shift = {}) {
        for (std::size_t index = 1; index + 1 < piece.size(); ++index) {
            if (QorIsBreakPoint(piece[index]))
                continue;
            // A segment has the number of its first point, the one about to be added. In a piece
            // of five points whose start is already in the path, the bends are 1, 2 and 3:
            // segments 1 and 2 are fixed, and those that touch the ends are not.
            if (index + 2 < piece.size())
                fixedSegments.push_back(static_cast<int>(points.size()));
            Add(piece[index] + shift);
        }
    }

    CPtsArray points;
    std::vector<int> fixedSegments;
    /// The one between the two pieces of a route that leaves the page.
    std::optional<int> hiddenSegment;
    bool editedByHand = false;
};

/// On Qor's page.
Point GetRouteEnd(const QorHeap& heap, const QorRecord& route, LineEnd end) {
    if (end == LineEnd::Source)
        return GetPoint(route, route_record::kStart);
    // A route with an alternate ends where the alternate does, not at its own end.
    const std::optional<QorRecord> alternate = heap.Find(route.Get(route_record::kAlternate));
    return alternate ? GetPoint(*alternate, alternate_route::kEnd) : GetPoint(route, route_record::kEnd);
}

LinePath TraceWholeRoute(const ChartImport& chart, const QorRecord& route) {
    const std::vector<Point> piece = QorGetRoutePoints(chart.heap, route, RoutePiece::Own);
    LinePath path;
    // Four points or more count as edited. With three or fewer, only the two ends are passed on
    // and a bend is dropped, as the router finds it again.
    path.editedByHand = piece.size() > kMostPlainPoints;
    path.Add(chart.FromPage(GetRouteEnd(chart.heap, route, LineEnd::Source)));
    // `FromPage` of the zero point is the shift itself: with lanes that start at 300 it is (0,
    // -300), which takes a bend from (500, 700) to (500, 400).
    if (path.editedByHand)
        path.AddBends(piece, chart.FromPage({}));
    path.Add(chart.FromPage(GetRouteEnd(chart.heap, route, LineEnd::Destination)));
    return path;
}

LinePath TraceBrokenRoute(const ChartImport& chart, const QorRecord& route) {
    std::vector<Point> first = QorGetRoutePoints(chart.heap, route, RoutePiece::Own);
    while (first.size() > 1 && QorIsBreakPoint(first.back()))
        first.pop_back();  // a break is no place for the piece to end
    const std::vector<Point> second = QorGetRoutePoints(chart.heap, route, RoutePiece::Alternate);
    LinePath path;
    path.editedByHand = first.size() > kMostPlainPoints || second.size() > kMostPlainPoints;
    path.Add(first.front());
    path.AddBends(first);
    path.Add(first.back());
    path.hiddenSegment = static_cast<int>(path.points.size());
    path.Add(second.front());
    path.AddBends(second);
    path.Add(GetRouteEnd(chart.heap, route, LineEnd::Destination));
    return path;
}

Ref<CLine> MakeLine(const ChartImport& chart, const QorRecord& route) {
    // Flags that are present select the tracing in two pieces. Without them the route is traced as
    // one, and neither end is marked as placed by the user.
    const std::optional<QorRouteFlags> flags = QorGetRouteFlags(chart.heap, route);
    const Ref<CLine> line = MakeRef<CLine>();
    line->SetAttributes(MakeLineAttributes(chart.document.ReadFormat(route.Get(route_record::kFormat)),
                                           {.arrowheads = true,
                                            .offPage = flags && flags->routeOption,
                                            .crossover = chart.info.Get(chart_info::kCrossover)}));

    const LinePath path = flags ? TraceBrokenRoute(chart, route) : TraceWholeRoute(chart, route);
    line->SetPoints(path.points);
    line->SetRoutingStyle(path.editedByHand ? RoutingStyle::RightAngleEdited : RoutingStyle::RightAngle);
    // Segment numbers refer to the points set above, so these calls have to come after
    // `SetPoints`.
    for (const int segment : path.fixedSegments)
        line->SetSegmentFixed(segment);
    if (path.hiddenSegment)
        line->SetOffPageBreak(*path.hiddenSegment);
    if (flags && flags->holdStart)
        line->SetEndPlacedByUser(LineEnd::Source);
    if (flags && flags->holdEnd)
        line->SetEndPlacedByUser(LineEnd::Destination);
    return line;
}

/// An end that points down meets its shape's top.
Side GetSideMet(RouteSide pointing) {
    // Indexed by the value of `RouteSide`, 0 to 3. Each entry is the side opposite to the
    // direction, and `at` throws for any other value.
    constexpr std::array kSides{Side::Top, Side::Left, Side::Bottom, Side::Right};
    return kSides.at(static_cast<std::size_t>(pointing));
}

CLineEndInfo ComputeLineEnd(const ChartImport& chart, const QorRecord& route, LineEnd end) {
    using namespace route_record;
    const bool atStart = end == LineEnd::Source;
    const ItemKey key = GetKey(route, atStart ? kStartItem : kEndItem);
    // The end is carried over by its place within the lane, as our lanes may start elsewhere. If
    // Qor's lane starts at (0, 1000) and ours at (0, 600), an end at (500, 1200) is (500, 200) in
    // the lane and (500, 800) on our chart.
    const Point inLane = GetRouteEnd(chart.heap, route, end) - QorGetLaneOrigin(chart.source, key.lane);
    CLineEndInfo info{
        .object = chart.FindShape(key),
        .point = ClampToWorld(inLane + chart.GetLaneOrigin(key.lane == kExtraLane ? 0 : key.lane)),
        .side = GetSideMet(atStart ? QorGetRouteEndSide(chart.heap, route, RouteEnd::Start, RoutePiece::Own)
                                   : QorGetRouteEndSide(chart.heap, route, RouteEnd::End, RoutePiece::Alternate)),
        .kind = route.Get(atStart ? kFreeStart : kFreeEnd) ? AttachKind::OnSide : AttachKind::InFrame};
    if (const std::optional<QorRecord> item = QorGetLaneItem(chart.source, key)) {
        // Expresses the attachment in thousandths of the item's frame: 150 into an item 600 wide
        // is 250. MulDiv keeps the product in 64 bits and rounds the result; for a width or height
        // of 0 it returns -1.
        const Point inItem = inLane - GetPoint(*item, lane_item::kTopLeft);
        info.attachData = ClampToWorld(Point{::MulDiv(inItem.x, kThousandths.right, item->Get(lane_item::kWidth)),
                                             ::MulDiv(inItem.y, kThousandths.bottom, item->Get(lane_item::kHeight))});
    }
    return info;
}

/// The `graphic_record` that shows the outcome to which the item's route reference at `position` belongs.
std::optional<QorRecord> FindOutcomeGraphic(const ChartImport& chart, const QorRecord& item, int position) {
    for (const QorRecord& group : chart.heap.Entries(item, lane_item::kOutcomeRoutes)) {
        // Counts down through the groups: with groups of 2, 1 and 3 routes, position 4 becomes 2,
        // then 1, then -2, so it belongs to the third. A position past the last group finds
        // nothing.
        position -= group.Get(outcome_routes::kRouteCount);
        if (position < 0)
            return chart.heap.FindIn(chart.info, chart_info::kGraphics, group.Get(outcome_routes::kLabel));
    }
    return std::nullopt;
}

void QorAddOutcomeLabel(const ChartImport& chart, CLine& line, const std::string& outcome,
                        const std::optional<QorRecord>& graphic) {
    CTextBlock& label = *chart.target.AddTextBlockAt(line.GetFirstPoint());
    label.InitDefaultText(0);
    PathOffset place{kOutcomeLabelGap, kOutcomeLabelGap};
    if (graphic) {
        // Keeps the label where the graphic lies in relation to the line, measured from the source
        // end.
        place = line.GetDistanceAndOffset(chart.GetGraphicFrame(*graphic), LineEnd::Source);
        ApplyFontToObject(label, chart.document.ReadFont(graphic->Get(graphic_record::kFont)),
                          chart.document.ReadFormat(graphic->Get(graphic_record::kFormat)), WithOpaque::Yes);
    }
    line.AttachText(label, kTextBesideLine, place.distance, place.offset);
    label.SetText(0, outcome, false);
    label.SetRecordLabel(true);
    label.UpdateAttached();
}

/// Null when the route stands for none of that item's outcomes.
const CObjectRecord* FindOutcome(const ChartImport& chart, ItemKey item, int routeNumber) {
    const auto index = chart.outcomesByRoute.find(routeNumber);
    const CShape* const shape = chart.FindShape(item);
    if (index == chart.outcomesByRoute.end() || !shape || !shape->FindRecordList())
        return nullptr;
    return shape->FindRecordList()->GetAt(index->second);
}

void ImportRoutesFrom(ChartImport& chart, ItemKey key, const QorRecord& item) {
    const QorArray references = chart.heap.Entries(item, lane_item::kRouteReferences);
    // The position counts skipped references as well, because `FindOutcomeGraphic` adds up the
    // groups over the whole list.
    for (int position = 0; references.Has(position); ++position) {
        const int number = GetRouteNumber(references[position]);
        // A route is taken from the reference at its start, so that its outcome is looked up on
        // the item that it leaves. The map keeps another reference to the same number from making
        // it twice.
        if (references[position].Get(route_reference::kIsEnd) || chart.connectorsByRoute.contains(number))
            continue;
        const std::optional<QorRecord> route = chart.heap.FindIn(chart.info, chart_info::kRoutes, number);
        if (!route)
            continue;

        const Ref<CLine> line = MakeLine(chart, *route);
        chart.target.AddObject(*line);
        chart.connectorsByRoute[number] = line;
        for (const LineEnd end : kLineEnds)
            line->ConnectEnd(end, ComputeLineEnd(chart, *route, end));
        // The outcome label is placed against the line's course, so the route is brought up to
        // date first, with both ends connected.
        line->UpdateRoute();
        if (const CObjectRecord* const outcome = FindOutcome(chart, key, number))
            QorAddOutcomeLabel(chart, *line, outcome->name, FindOutcomeGraphic(chart, item, position));
    }
}

}  // namespace

// Needs the lanes, shapes and outcomes of the chart in its maps already: an end whose shape is not
// there gets a null object, and a route without an entry in `outcomesByRoute` gets no label.
void QorImportLines(ChartImport& chart) {
    for (const int lane : chart.GetLaneNumbers()) {
        for (const auto& [key, item] : chart.GetItems(lane))
            ImportRoutesFrom(chart, key, item);
    }
}

}  // namespace ledgrove::qor
