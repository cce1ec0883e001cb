// The dots that a chart can show where one line joins or leaves another.
#include "core/lines/drawing/junction_dots.h"

#include <algorithm>

#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// In device units.
constexpr int kSmallestDotRadius = 3;

// Turns the path round for the destination end, so that lines attached to one host can be compared
// point by point outward from it. It works on a copy, which leaves the line's own points in their
// order.
CPtsArray WalkFrom(const CLine& line, LineEnd end) {
    CPtsArray points = line.GetPolyline();
    if (end == LineEnd::Destination)
        std::ranges::reverse(points);
    return points;
}

/// Where two paths that start at the same point part.
std::optional<Point> FindBranchPoint(Path own, Path other) {
    const auto [ownNext, otherNext] = std::ranges::mismatch(own, other);
    // No branch is reported when the first points already differ, or when one path runs out before
    // a difference shows.
    if (ownNext == own.begin() || ownNext == own.end() || otherNext == other.end())
        return std::nullopt;
    // The paths agree up to the point before `ownNext`, so the search is limited to the own
    // segment after it. From a shared (0,0), with the own path going on to (100,0) and the other
    // to (60,0), 60 lies within 0 to 100 and the result is (60,0). Had the other gone on to
    // (150,0), clamping would give the own corner (100,0).
    const Rect segment = Rect::FromCorners(*(ownNext - 1), *ownNext);
    if (ownNext->x != otherNext->x)
        return Point{std::clamp(otherNext->x, segment.left, segment.right), ownNext->y};
    return Point{ownNext->x, std::clamp(otherNext->y, segment.top, segment.bottom)};
}

void AddBranchPoints(const CLine& line, LineEnd end, const CDiagramObject& host, std::vector<Point>& junctions) {
    const CPtsArray own = WalkFrom(line, end);
    for (const CConnection* connection : HostedConnections(host)) {
        const CLine* const other = connection->GetAttached().AsLine();
        // The host may hold parties that are not lines, and it also lists this line's own
        // connection, which would be compared with itself.
        if (!other || other == &line)
            continue;
        if (const auto point = FindBranchPoint(own, WalkFrom(*other, connection->GetAttachedPoint().GetLineEnd())))
            junctions.push_back(*point);
    }
}

void DrawJunctionDot(CDrawInfo& info, Point centre, int penPoints, NodeStyle style, COLORREF color) {
    // Grows with the pen in whole numbers: widths 0 to 2 give 3, and 4 gives 6. A large square
    // then turns 6 into 9. A style that is none of the three below draws nothing.
    int radius = penPoints < kSmallestDotRadius ? kSmallestDotRadius : penPoints + penPoints / 2;
    if (style == NodeStyle::LargeSquare)
        radius += radius / 2;
    const Rect box = Rect::FromCorners(centre, centre).Inflated(radius);
    const ScopedSelect pen{info.GetDC(), info.GetPen(color)};
    const ScopedSelect brush{info.GetDC(), info.GetBrush(color)};
    if (style == NodeStyle::Circle)
        Ellipse(info.GetDC(), box.left, box.top, box.right, box.bottom);
    else if (style == NodeStyle::Square || style == NodeStyle::LargeSquare)
        Rectangle(info.GetDC(), box.left, box.top, box.right, box.bottom);
}

}  // namespace

// Treats each end by itself. A point can come up more than once, as when several lines part from
// this one at the same place.
std::vector<Point> FindJunctions(const CLine& line) {
    std::vector<Point> junctions;
    for (const LineEnd end : kLineEnds) {
        const CDiagramObject* const host = line.GetConnectedObject(end);
        if (host && !line.IsOffPageMarked())
            AddBranchPoints(line, end, *host, junctions);
        if (host && host->IsKindOf(ObjectType::Line))
            junctions.push_back(line.GetEndPoint(end));
    }
    return junctions;
}

void DrawJunctionDots(CDrawInfo& info, const CLine& line) {
    if (!line.GetChart() || !line.GetChart()->GetSettings().ShowsNodes())
        return;
    const ChartSettings& settings = line.GetChart()->GetSettings();
    const CLineBundle& pen = line.GetFormat().pen;
    // A node colour of `kWindowTextColor` stands for no choice of its own, and the dot takes the
    // colour of the line's pen.
    const COLORREF color = info.ResolveColor(settings.nodeColor == kWindowTextColor ? pen.color : settings.nodeColor);
    for (const Point junction : FindJunctions(line))
        DrawJunctionDot(info, info.LPtoDP(junction), CDrawInfo::LPtoPointSize(pen.width), settings.nodeStyle, color);
}

}  // namespace ledgrove
