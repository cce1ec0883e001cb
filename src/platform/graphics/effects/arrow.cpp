// Places an arrowhead's design at the end of a line, and paints it.
#include "platform/graphics/effects/arrow.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "platform/graphics/drawing/painter.h"
#include "platform/graphics/effects/arrow_designs.h"

namespace ledgrove {
namespace {

/// The length of the plain triangle on a hairline, by size.
constexpr std::array<double, kLargestArrowSize + 1> kLengths{90, 130, 175, 230, 300};

/// A head grows with its pen, so that it always stands out from the line.
double GetUnitLength(std::int32_t size, std::int32_t penWidth) {
    if (size == kArrowSizeFollowsPen)
        return kLengths.front() + 4.5 * penWidth;
    return kLengths[std::clamp(size, 0, kLargestArrowSize)] + 2.5 * penWidth;
}

}  // namespace

CArrow::CArrow(const CLineBundle& line, ArrowEnd end, std::span<const Point> points) {
    // The line's own points, each converted where it is read: a line's bounds place its heads each time.
    Place(line, end, points | std::views::transform([](Point point) { return ToPointF(point); }));
}

CArrow::CArrow(const CLineBundle& line, ArrowEnd end, std::span<const PointF> points) {
    Place(line, end, points);
}

template <class Points>
void CArrow::Place(const CLineBundle& line, ArrowEnd end, const Points& points) {
    if (std::ranges::empty(points))
        return;
    const Arrowhead& head = end == ArrowEnd::Source ? line.source : line.dest;
    const PointF tip = end == ArrowEnd::Source ? points.front() : points.back();
    m_placement.Translate(tip.x, tip.y);
    const ArrowDesign* design = FindArrowDesign(head.style);
    if (!design)
        return;
    m_penWidth = std::max(line.width, 0);
    const double unit = GetUnitLength(head.size, m_penWidth);
    m_color = head.color == kWindowTextColor ? line.color : head.color;

    // On a curve the head lies along the chord that it covers, so that the line meets the middle of its base.
    const auto findBase = [&](const auto& toward) {
        m_setback = GetLastRunLength(toward, design->length * unit);
        return GetTrimmedEnd(toward, m_setback);
    };
    const PointF base = end == ArrowEnd::Source ? findBase(std::views::reverse(points)) : findBase(points);
    const PointF back = UnitVector(base - tip);
    if (back == PointF{})
        return;
    m_design = design;
    m_placement = {back * unit, Perpendicular(back) * unit, tip};
}

Rect CArrow::GetBoundingBox() const {
    Rect box = Rect::FromSize(ToPoint(m_placement.Origin()), {});
    if (!m_design)
        return box;
    for (const ArrowPart& part : m_design->parts) {
        const int reach = part.paint == ArrowPaint::Filled ? 0 : Stroke::GetReach(m_penWidth);
        // The bounds of the placed figure, without a copy of it.
        std::optional<Rect> placed;
        for (const PointF point : part.figure.points) {
            const Rect spot = Rect::FromSize(ToPoint(m_placement.Transform(point)), {});
            placed = placed.value_or(spot).Hull(spot);
        }
        box = box.Hull(placed.value_or(Rect::FromSize(ToPoint(m_placement.Origin()), {})).Inflated(reach));
    }
    return box;
}

void CArrow::Draw(const Painter& painter) const {
    if (!m_design)
        return;
    // With its tip on a pixel, the two halves of a head round alike.
    const PointF shift = painter.SnapToPixel(m_placement.Origin()) - m_placement.Origin();
    const CXForm2D placement = CXForm2D{m_placement}.Translate(shift.x, shift.y);
    for (const ArrowPart& part : m_design->parts) {
        const std::array figure{part.figure.Transformed(placement)};
        painter.FillAndDraw(figure, part.paint == ArrowPaint::Filled ? m_color : kWindowColor,
                            {m_color, GetPenWidth(part.paint)});
    }
}

std::int32_t CArrow::GetPenWidth(ArrowPaint paint) const {
    constexpr double kWidestAroundHollow = 1.0 / 7;  // of the head, so that it stays hollow
    switch (paint) {
    case ArrowPaint::Filled:  // a hairline, since a fill alone leaves out its right and bottom edges
        return 0;
    case ArrowPaint::Hollow:
        return std::min(m_penWidth, RoundToCoordinate(Length(m_placement.XAxis()) * kWidestAroundHollow));
    default:
        return m_penWidth;
    }
}

std::vector<CArrow> MakeRoomForArrows(std::span<FlatFigure> figures, const CLineBundle& line) {
    auto open = figures | std::views::filter([](const FlatFigure& figure) { return !figure.closed; });
    if ((line.source.style == kNoArrow && line.dest.style == kNoArrow) || open.empty())
        return {};
    std::vector<PointF>& first = open.front().points;
    std::vector<PointF>& last = open.back().points;
    const CArrow source{line, ArrowEnd::Source, first};
    const CArrow dest{line, ArrowEnd::Dest, last};
    TrimEnd(last, dest.GetSetback());
    std::ranges::reverse(first);
    TrimEnd(first, source.GetSetback());
    std::ranges::reverse(first);
    return {source, dest};
}

}  // namespace ledgrove
