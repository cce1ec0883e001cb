// Places an arrowhead's design at the end of a line, and paints it.
#include "platform/graphics/effects/arrow.h"

#include <algorithm>
#include <array>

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

std::vector<PointF> ToPointsF(std::span<const Point> points) {
    std::vector<PointF> result(points.size());
    std::ranges::transform(points, result.begin(), ToPointF);
    return result;
}

}  // namespace

CArrow::CArrow(const CLineBundle& line, ArrowEnd end, std::span<const Point> points)
    : CArrow{line, end, ToPointsF(points)} {}

CArrow::CArrow(const CLineBundle& line, ArrowEnd end, std::span<const PointF> points) {
    if (points.empty())
        return;
    const Arrowhead& head = end == ArrowEnd::Source ? line.source : line.dest;
    const PointF tip = end == ArrowEnd::Source ? points.front() : points.back();
    m_placement.Translate(tip.x, tip.y);
    const ArrowDesign* design = FindArrowDesign(head.style);
    if (!design)
        return;
    m_penWidth = std::max(line.width, 0);
    m_length = GetUnitLength(head.size, m_penWidth);
    m_color = head.color == kWindowTextColor ? line.color : head.color;

    // On a curve the head lies along the chord that it covers, so that the line meets the middle of its base.
    std::vector<PointF> toward{points.begin(), points.end()};
    if (end == ArrowEnd::Source)
        std::ranges::reverse(toward);
    const PointF back = UnitVector(StepBackFromEnd(toward, design->length * m_length).point - tip);
    if (back == PointF{})
        return;
    m_design = design;
    m_placement = {back * m_length, Perpendicular(back) * m_length, tip};
}

Rect CArrow::GetBoundingBox() const {
    Rect box = Rect::FromSize(ToPoint(m_placement.Origin()), {});
    if (!m_design)
        return box;
    for (const ArrowPart& part : m_design->parts)
        box = box.Hull(ledgrove::GetBoundingBox(std::array{part.figure.Transformed(m_placement)}));
    return box.Inflated(m_penWidth / 2 + 1);
}

double CArrow::GetSetback() const {
    return m_design ? m_design->length * m_length : 0;
}

void CArrow::Draw(CDrawInfo& info) const {
    if (!m_design)
        return;
    const FigurePainter painter{info};
    for (const ArrowPart& part : m_design->parts) {
        const PlainFigure figure = part.figure.Transformed(m_placement);
        if (part.paint != ArrowPaint::Stroked)
            painter.Fill(figure, part.paint == ArrowPaint::Filled ? m_color : kWindowColor);
        if (part.paint != ArrowPaint::Filled)
            painter.Stroke(figure, m_color, m_penWidth);
    }
}

}  // namespace ledgrove
