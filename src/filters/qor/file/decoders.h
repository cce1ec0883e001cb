// Unpacks the records that several steps of the import need: routes, lanes, fonts, formats and texts.
#pragma once

#include "filters/qor/file/document.h"

namespace ledgrove::qor {

// --- Routes: `route` is a `route_record` of the chart's heap ---

/// The alternate piece of a route that has none is its own.
enum class RoutePiece { Own, Alternate };
/// Where an end of a route points, away from the route.
enum class RouteSide { Down = 0, Right = 1, Up = 2, Left = 3 };
enum class RouteEnd { Start, End };

/// Stands between two pieces of a decoded route.
constexpr Point kBreakPoint{INT32_MAX, INT32_MAX};
constexpr bool QorIsBreakPoint(Point point) {
    return point == kBreakPoint;
}

/// The start, and the point after each move. Moves alternate between x and y.
std::vector<Point> QorDecodeRoute(std::span<const std::int16_t> moves, Point start);
std::vector<Point> QorGetRoutePoints(const QorHeap& heap, const QorRecord& route, RoutePiece piece);
RouteSide QorGetRouteEndSide(const QorHeap& heap, const QorRecord& route, RouteEnd end, RoutePiece piece);
bool QorRouteHasBreak(const QorHeap& heap, const QorRecord& route, RoutePiece piece);
/// Fills in the route's end point and its bounds.
void QorComputeRouteBounds(const QorHeap& heap, const QorRecord& route);

struct QorRouteFlags {
    bool routeOption = false;
    bool holdStart = false;
    bool holdEnd = false;
};
/// Nothing for a route without an alternate piece.
std::optional<QorRouteFlags> QorGetRouteFlags(const QorHeap& heap, const QorRecord& route);

// --- Lanes of a process chart ---

/// A `lane_entry`; `lane` may be kExtraLane.
std::optional<QorRecord> QorGetLane(const QorChartEntry& chart, int lane);
bool QorHasLaneOffset(const QorChartEntry& chart);
Point QorGetLaneOrigin(const QorChartEntry& chart, int lane);
/// A `lane_item`.
std::optional<QorRecord> QorGetLaneItem(const QorChartEntry& chart, ItemKey key);

// --- Fonts and formats ---

struct QorFontRecord {
    int points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int alignment = 0;
    COLORREF color = 0;
    std::string faceName;
};

struct QorFormatRecord {
    static constexpr COLORREF kWhite = 0xFFFFFF;

    int fillPattern = 0;
    COLORREF fillColor = kWhite;
    COLORREF fillBackgroundColor = kWhite;
    int borderStyle = 0;
    COLORREF borderColor = 0;
    bool shadow = false;
    COLORREF shadowColor = kWhite;
    int lineWidth = 0;
    COLORREF lineColor = 0;
    int startArrowhead = 0;
    int endArrowhead = 0;
    int arrowheadOption = 0;
    int verticalPlacement = 1;
    int horizontalPlacement = 1;
    bool transparent = false;
};

/// An index that names no entry gives the defaults.
QorFontRecord QorReadFontRecord(const QorDocEntry& document, int index);
QorFormatRecord QorReadFormatRecord(const QorDocEntry& document, int index);

// --- Texts ---

enum class LineBreaks { Keep, ToBlanks };
/// Drops soft breaks and line feeds, so that a carriage return alone ends a line.
std::string QorConvertLineBreaks(std::string_view text, LineBreaks breaks);

}  // namespace ledgrove::qor
