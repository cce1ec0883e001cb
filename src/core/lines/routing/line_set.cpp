// The OrgChart lines that share an end, and so leave their parent along one common middle segment.
#include "core/lines/routing/line_set.h"

#include <algorithm>

#include "core/app/preferences.h"
#include "core/lines/line.h"
#include "core/lines/line_queries.h"
#include "core/lines/routing/right_angle_router.h"
#include "core/lines/routing/route_connector.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {
namespace {

bool IsVerticalLeg(Point from, Point to) {
    return from.x == to.x && from.y != to.y;
}

/// Judged by the first leg where the middle one has no length.
bool HasVerticalMiddle(Path points) {
    return points[1] == points[2] ? !IsVerticalLeg(points[0], points[1]) : IsVerticalLeg(points[1], points[2]);
}

int GetMiddle(Path points) {
    return HasVerticalMiddle(points) ? points[1].x : points[1].y;
}

void MoveMiddle(std::span<Point> points, bool isVertical, int coordinate) {
    for (Point& point : points.subspan(1, 2))
        (isVertical ? point.x : point.y) = coordinate;
}

/// Moves the route's middle leg to where the model has its own, unless that leads the route back through an end.
void TakeMiddle(std::vector<Point>& route, Path model) {
    if (route.size() != CLineSet::kPointCount || model.size() != CLineSet::kPointCount ||
        HasVerticalMiddle(route) != HasVerticalMiddle(model))
        return;
    std::vector<Point> aligned = route;
    MoveMiddle(aligned, HasVerticalMiddle(route), GetMiddle(model));
    const auto keepsDirection = [&](LineEnd end) {
        const PointF before = ToPointF(GetEndSegment(route, end).GetVector());
        return Dot(before, ToPointF(GetEndSegment(aligned, end).GetVector())) > 0;
    };
    if (std::ranges::all_of(kLineEnds, keepsDirection))
        route = std::move(aligned);
}

}  // namespace

bool SharesEnd(const LineEnds& ends, const CLine& line) {
    return line.GetPoints().size() == CLineSet::kPointCount && std::ranges::any_of(kLineEnds, [&](LineEnd end) {
               const CLineEndInfo info = line.GetEndInfo(end);
               return info == ends.source || info == ends.destination;
           });
}

CLineSet::CLineSet(const CChart& chart, const LineEnds& ends)
    : m_lines(FindLinesAtEnds(chart, std::array{ends.source, ends.destination})) {
    std::erase_if(m_lines,
                  [&](const CLine* line) { return !IsOrgChart(line->GetRoutingStyle()) || !SharesEnd(ends, *line); });
}

CLineSet::CLineSet(const CChart& chart, CLine& line) : CLineSet(chart, line.GetEnds()) {
    std::erase(m_lines, &line);
    m_lines.insert(m_lines.begin(), &line);
}

void CLineSet::AlignRoute(std::vector<Point>& route) const {
    if (route.size() != kPointCount || m_lines.empty() || m_lines.front()->GetPoints().size() != kPointCount)
        return;
    // The first line may have yet to follow a move, so its middle is taken from the route that it is going to have.
    const CLine& first = *m_lines.front();
    RouteEnd source = ToRouteEnd(first.GetSourceConnection());
    RouteEnd destination = ToRouteEnd(first.GetDestinationConnection());
    std::vector<Point> leading = RouteRightAngle(source, destination, GetLineSpacing());
    TakeMiddle(leading, first.GetPoints());
    TakeMiddle(route, leading);
}

void CLineSet::AlignToLine(const CLine& line) {
    if (line.GetPoints().size() == kPointCount)
        SetMiddle(GetMiddle(line.GetPoints()));
}

void CLineSet::SetMiddle(int coordinate) {
    if (m_lines.empty() || m_lines.front()->GetPoints().size() != kPointCount)
        return;
    const bool isVertical = HasVerticalMiddle(m_lines.front()->GetPoints());
    for (CLine* line : m_lines) {
        CPtsArray points = line->GetPoints();
        if (points.size() != kPointCount || HasVerticalMiddle(points) != isVertical || GetMiddle(points) == coordinate)
            continue;
        MoveMiddle(points, isVertical, coordinate);
        if (CUndoManager* const undo = line->GetRecordingUndoManager())
            undo->Record<CObjectUndo>(*line);
        line->Redraw();
        line->SetPoints(std::move(points));
        line->Redraw();
    }
}

}  // namespace ledgrove
