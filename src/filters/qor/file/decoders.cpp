// The decoders of routes, lanes, fonts, formats and texts.
#include "filters/qor/file/decoders.h"

#include <algorithm>

#include "platform/base/text/strings.h"

namespace ledgrove::qor {
namespace {

// Either extends the move that follows; the two together are a break.
constexpr std::int16_t kExtendForward = 0x7FFF;
constexpr std::int16_t kExtendBackward = -0x7FFF;

// An extension moves by the full 32767 without ending the line, so a move of 40000 is stored as
// 32767 and 7233.
bool IsExtension(std::int16_t move) {
    return move == kExtendForward || move == kExtendBackward;
}

// The order counts: forward then backward is a break, while backward then forward is two plain
// extensions.
bool IsBreak(std::int16_t first, std::int16_t second) {
    return first == kExtendForward && second == kExtendBackward;
}

struct PackedRoute {
    Point start;
    std::vector<std::int16_t> moves;
};

PackedRoute ReadPiece(const QorHeap& heap, const QorRecord& route, RoutePiece piece) {
    const auto alternate =
        piece == RoutePiece::Alternate ? heap.Find(route.Get(route_record::kAlternate)) : std::nullopt;
    PackedRoute packed{alternate ? GetPoint(*alternate, alternate_route::kStart)
                                 : GetPoint(route, route_record::kStart)};
    const QorArray moves =
        alternate ? heap.Entries(*alternate, alternate_route::kMoves) : heap.Entries(route, route_record::kMoves);
    // `kMoveEntry` fits both tables, as the entries of either are single 16-bit numbers.
    for (const QorRecord move : moves)
        packed.moves.push_back(move.Get(route_record::kMoveEntry));
    return packed;
}

// Needs at least one move. The side is opposite to the first move, as the end points away from the
// route: a route that sets off to the left has a start that points right. A leading zero means
// that the route sets off along y, so {0, 50} runs down and its start points up.
RouteSide SideAtStart(std::span<const std::int16_t> moves) {
    if (moves[0] != 0)
        return moves[0] < 0 ? RouteSide::Right : RouteSide::Left;
    return moves.size() > 1 && moves[1] > 0 ? RouteSide::Up : RouteSide::Down;
}

RouteSide SideAtEnd(std::span<const std::int16_t> moves) {
    // Moves alternate between x and y, so an odd number of them ends along x. Extensions keep the
    // direction and are left out, and with them both halves of a break. {100, 50, 30} has three
    // moves and ends to the right; {0, 50} has two and ends downwards.
    const bool alongX = (std::ssize(moves) - std::ranges::count_if(moves, IsExtension)) % 2 != 0;
    if (moves.back() > 0)
        return alongX ? RouteSide::Right : RouteSide::Down;
    return alongX ? RouteSide::Left : RouteSide::Up;
}

}  // namespace

// From (0, 0), the moves {100, 0x7FFF, 10, -20} give (0, 0), (100, 0), (100, 32777) and (80,
// 32777): the extension adds to the y move after it and yields no point of its own.
std::vector<Point> QorDecodeRoute(std::span<const std::int16_t> moves, Point start) {
    std::vector<Point> points{start};
    Point at = start;
    // A leading zero merely says that the route starts along y. The loop steps over it, so the
    // start is not repeated.
    bool alongX = moves.empty() || moves[0] != 0;
    for (std::size_t i = alongX ? 0 : 1; i < moves.size(); ++i) {
        // Tested before the pair can be taken for extensions, which would cancel out and leave no
        // trace of the break. Position and direction carry on across it: {100, 0x7FFF, -0x7FFF,
        // 50} from (0, 0) gives (0, 0), (100, 0), the break point and (100, 50).
        if (i + 1 < moves.size() && IsBreak(moves[i], moves[i + 1])) {
            points.push_back(kBreakPoint);
            ++i;
            continue;
        }
        at += alongX ? Point{moves[i], 0} : Point{0, moves[i]};
        if (!IsExtension(moves[i])) {
            points.push_back(at);
            alongX = !alongX;
        }
    }
    return points;
}

std::vector<Point> QorGetRoutePoints(const QorHeap& heap, const QorRecord& route, RoutePiece piece) {
    const PackedRoute packed = ReadPiece(heap, route, piece);
    return QorDecodeRoute(packed.moves, packed.start);
}

RouteSide QorGetRouteEndSide(const QorHeap& heap, const QorRecord& route, RouteEnd end, RoutePiece piece) {
    const std::vector<std::int16_t> moves = ReadPiece(heap, route, piece).moves;
    // `SideAtStart` and `SideAtEnd` read the first and the last move, so they must not get an
    // empty list.
    if (moves.empty())
        return RouteSide::Right;
    return end == RouteEnd::Start ? SideAtStart(moves) : SideAtEnd(moves);
}

bool QorRouteHasBreak(const QorHeap& heap, const QorRecord& route, RoutePiece piece) {
    const std::vector<std::int16_t> moves = ReadPiece(heap, route, piece).moves;
    // Uses the same pair test as `QorDecodeRoute`, so the two agree on what a break is.
    return std::ranges::adjacent_find(moves, IsBreak) != moves.end();
}

// Works on the route's own piece, whether or not it has an alternate. A start of (10, 20) with the
// moves {100, -50} gives the end (110, -30), the minimum (10, -30) and the maximum (110, 20).
void QorComputeRouteBounds(const QorHeap& heap, const QorRecord& route) {
    PackedRoute packed = ReadPiece(heap, route, RoutePiece::Own);
    packed.moves.push_back(0);  // so that a final extension ends in a point
    std::vector<Point> points = QorDecodeRoute(packed.moves, packed.start);
    // A break point has the largest coordinates there are and would become the maximum. The first
    // point is the start, so the search begins behind it.
    points.erase(std::remove(points.begin() + 1, points.end(), kBreakPoint), points.end());
    const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    SetPoint(route, route_record::kEnd, points.back());
    SetPoint(route, route_record::kMinimum, {left.x, top.y});
    SetPoint(route, route_record::kMaximum, {right.x, bottom.y});
}

std::optional<QorRouteFlags> QorGetRouteFlags(const QorHeap& heap, const QorRecord& route) {
    using namespace alternate_route;
    const std::optional<QorRecord> alternate = heap.Find(route.Get(route_record::kAlternate));
    if (!alternate)
        return std::nullopt;
    return QorRouteFlags{alternate->Get(kRouteOption), alternate->Get(kHoldStart), alternate->Get(kHoldEnd)};
}

std::optional<QorRecord> QorGetLane(const QorChartEntry& chart, int lane) {
    // The extra lane is not in the table of lanes; the chart's info has a handle of its own for
    // it.
    if (lane == kExtraLane)
        return chart.heap.Find(chart.GetInfo().Get(chart_info::kExtraLaneEntry));
    const QorArray lanes = chart.heap.Entries(chart.GetInfo(), chart_info::kLanes);
    return lanes.Has(lane) ? std::optional{lanes[lane]} : std::nullopt;
}

// Decides whether `QorGetLaneOrigin` shifts the lanes along x by `kCrossOffset`.
bool QorHasLaneOffset(const QorChartEntry& chart) {
    constexpr int kHeadersLeft = 1;
    constexpr int kHeadersOnBothSides = 3;
    const int placement = chart.GetInfo().Get(chart_info::kHeaderPlacement);
    return placement == kHeadersLeft || placement == kHeadersOnBothSides;
}

Point QorGetLaneOrigin(const QorChartEntry& chart, int lane) {
    const QorRecord info = chart.GetInfo();
    Point origin{QorHasLaneOffset(chart) ? info.Get(chart_info::kCrossOffset) : 0, info.Get(chart_info::kLanesTop)};
    const QorArray lanes = chart.heap.Entries(info, chart_info::kLanes);
    // Adds up the heights of the lanes above. With the lanes' top at 100 and heights of 50 and 70,
    // lane 2 starts at 220. For `kExtraLane` the loop does not run, which leaves the origin of the
    // first lane; a number past the end gives the bottom of the last one.
    for (int before = 0; before < lane && lanes.Has(before); ++before)
        origin += {0, lanes[before].Get(lane_entry::kHeight)};
    return origin;
}

// Empty when either the lane or the item is missing, so callers need not check the key first.
std::optional<QorRecord> QorGetLaneItem(const QorChartEntry& chart, ItemKey key) {
    const std::optional<QorRecord> lane = QorGetLane(chart, key.lane);
    return lane ? chart.heap.FindIn(*lane, lane_entry::kItems, key.item) : std::nullopt;
}

QorFontRecord QorReadFontRecord(const QorDocEntry& document, int index) {
    using namespace font_entry;
    const std::optional<QorRecord> entry = document.heap.FindIn(document.GetInfo(), doc_info::kFonts, index);
    if (!entry)
        return {};
    // `LF_FACESIZE` counts the terminating null, so the name may have one character less.
    return {.points = entry->Get(kPoints),
            .bold = entry->Get(kBold),
            .italic = entry->Get(kItalic),
            .underline = entry->Get(kUnderline),
            .strikeout = entry->Get(kStrikeout),
            .alignment = entry->Get(kAlignment),
            .color = entry->Get(kColor),
            .faceName = std::string{Truncate(document.heap.Text(entry->Get(kFaceName)), LF_FACESIZE - 1)}};
}

QorFormatRecord QorReadFormatRecord(const QorDocEntry& document, int index) {
    using namespace format_entry;
    const std::optional<QorRecord> entry = document.heap.FindIn(document.GetInfo(), doc_info::kFormats, index);
    // The defaults are not all zero: fills and shadow are white, and both placements are 1.
    if (!entry)
        return {};
    return {.fillPattern = entry->Get(kFillPattern),
            .fillColor = entry->Get(kFillColor),
            .fillBackgroundColor = entry->Get(kFillBackgroundColor),
            .borderStyle = entry->Get(kBorderStyle),
            .borderColor = entry->Get(kBorderColor),
            .shadow = entry->Get(kShadow),
            .shadowColor = entry->Get(kShadowColor),
            .lineWidth = entry->Get(kLineWidth),
            .lineColor = entry->Get(kLineColor),
            .startArrowhead = entry->Get(kStartArrowhead),
            .endArrowhead = entry->Get(kEndArrowhead),
            .arrowheadOption = entry->Get(kArrowheadOption),
            .verticalPlacement = entry->Get(kVerticalPlacement),
            .horizontalPlacement = entry->Get(kHorizontalPlacement),
            .transparent = entry->Get(kTransparent)};
}

std::string QorConvertLineBreaks(std::string_view text, LineBreaks breaks) {
    std::string converted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Has to come before the test of single characters, which would keep both carriage returns
        // as line ends. Together with the loop's own step, three characters are passed over:
        // "a\r\r\nb\r\nc" becomes "ab\rc", or "ab c" with `ToBlanks`. At the very end of the text
        // the step goes past the size, and the loop stops.
        if (text.substr(i).starts_with("\r\r"))
            i += 2;  // and the line feed that ends a soft break
        else if (text[i] != '\n')
            converted += text[i] == '\r' && breaks == LineBreaks::ToBlanks ? ' ' : text[i];
    }
    return converted;
}

}  // namespace ledgrove::qor
