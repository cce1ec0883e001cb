// Flattens, walks and paints the figures of the effects.
#include "platform/graphics/effects/figures.h"

#include <optional>

#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/outline.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

PlainFigure PlainFigure::Transformed(const CXForm2D& transform) const {
    PlainFigure result = *this;
    for (PointF& point : result.points)
        point = transform.Transform(point);
    return result;
}

std::vector<PlainFigure> FlattenFigures(const CPolyGeometry& geometry) {
    std::vector<PlainFigure> figures;
    for (const CGeometry& figure : geometry) {
        CPtsArray points = figure.IsCurve() ? BezierToPolyline(figure.GetRawBezierPoints()) : figure.GetPoints();
        DropCollinearPoints(points);
        // A closed figure is kept without a repeat of its first point, since the side back to it
        // is implied. Stroke adds that point again for itself.
        if (figure.IsClosed() && points.size() > 1 && points.front() == points.back())
            points.pop_back();
        // What shrinks to a single point is left out, so the result can be shorter than the
        // geometry and positions in the two need not match.
        if (points.size() < 2)
            continue;
        PlainFigure& flat = figures.emplace_back(PlainFigure{.closed = figure.IsClosed()});
        for (const Point point : points)
            flat.points.push_back(ToPointF(point));
    }
    return figures;
}

std::vector<PlainFigure> FlattenFigures(const CSymbol& symbol, const CSymbolDrawInfo& how) {
    return FlattenFigures(symbol.GetOutline(how).ToGeometry());
}

Rect GetBoundingBox(std::span<const PlainFigure> figures) {
    // Stays empty until the first point, so that the box grows from there and not from a default
    // rectangle.
    std::optional<Rect> box;
    for (const PlainFigure& figure : figures) {
        for (const PointF point : figure.points) {
            const Rect dot = Rect::FromSize(ToPoint(point), {});
            box = box.value_or(dot).Hull(dot);
        }
    }
    return box.value_or(Rect{});
}

bool IsCorner(PointF before, PointF at, PointF after) {
    // A turn of 45 degrees has a cosine of 0.71 and is a corner; one of 20 degrees has 0.94 and is
    // not.
    constexpr double kCosineOfLeastTurn = 0.87;  // 30 degrees
    return Dot(UnitVector(at - before), UnitVector(after - at)) < kCosineOfLeastTurn;
}

// Needs at least one point. The index in the answer is that of the point just after the place: on
// (0,0), (100,0), (200,0) a distance of 130 uses up the last segment, then goes 30 into the one
// before, and gives (70,0) with index 1.
PlaceOnWay StepBackFromEnd(std::span<const PointF> points, double distance) {
    std::size_t index = points.size() - 1;
    std::optional<PointF> after;
    for (; index > 0; --index) {
        const PointF at = points[index];
        const PointF before = points[index - 1];
        const double length = Length(at - before);
        // A repeated point has no direction to compare, so it is passed over and `after` keeps the
        // last distinct point.
        if (length == 0)
            continue;
        // The walk ends at a corner even when some distance is left, and the corner itself is the
        // answer.
        if (after && IsCorner(before, at, *after))
            break;
        if (length > distance)
            return {Lerp(at, before, distance / length), index};
        distance -= length;
        after = at;
    }
    return {points[index], index};
}

void FigurePainter::AppendDevicePoints(const PlainFigure& figure, std::vector<POINT>& points) const {
    for (const PointF point : figure.points)
        points.push_back(ToWin32(ToPoint(m_info.GetMapping().Transform(point))));
}

void FigurePainter::Stroke(const PlainFigure& figure, COLORREF color, double width) const {
    std::vector<POINT> points;
    AppendDevicePoints(figure, points);
    // Polyline does not join its last point to its first.
    if (figure.closed)
        points.push_back(points.front());
    const ScopedSelect pen{m_info.GetDC(),
                           m_info.GetPen(m_info.ResolveColor(color), m_info.Scale(RoundToCoordinate(width)))};
    Polyline(m_info.GetDC(), points.data(), static_cast<int>(points.size()));
}

void FigurePainter::Fill(std::span<const PlainFigure> figures, COLORREF color) const {
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const PlainFigure& figure : figures) {
        AppendDevicePoints(figure, points);
        counts.push_back(static_cast<INT>(figure.points.size()));
    }
    if (points.empty())
        return;
    // PolyPolygon outlines with whatever pen is selected, so one of the fill's own colour keeps a
    // foreign border out.
    const ScopedSelect pen{m_info.GetDC(), m_info.GetPen(m_info.ResolveColor(color))};
    const ScopedSelect brush{m_info.GetDC(), m_info.GetBrush(m_info.ResolveColor(color))};
    // One call for all the figures lets the context's fill mode decide where they overlap, so that
    // a ring inside another can leave a hole.
    PolyPolygon(m_info.GetDC(), points.data(), counts.data(), static_cast<int>(counts.size()));
}

}  // namespace ledgrove
