// Clips figures against the growing figure of a gradient.
#include "platform/graphics/drawing/gradient_bands.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

// Cuts closed figures into nested bands by clipping them with half-planes. The constructor moves
// the figures into a space whose origin is the gradient's centre and measures how far they reach
// there. ForEach clips copies of them at growing distances, pairs each result with the one before
// and hands over the ring in page coordinates. ChooseCount gives a count that ForEach can take.
std::vector<PointF> GetSideNormals(const GRADIENTDATA& gradient) {
    constexpr int kSidesOfCircle = 40;
    const int sides = gradient.kind == GradientKind::Radial   ? kSidesOfCircle
                      : gradient.kind == GradientKind::Square ? 4
                                                              : 2;
    std::vector<PointF> normals;
    for (int i = 0; i < sides; ++i)
        normals.push_back(CPosition2D::Direction(kQuarterTurn - gradient.angle + i * kFullTurn / sides));
    return normals;
}

PointF GetCenter(const GRADIENTDATA& gradient) {
    const PointF fractions{gradient.xPercent / 100.0, gradient.yPercent / 100.0};
    if (gradient.kind != GradientKind::Linear)
        return fractions;
    // A linear gradient ignores xPercent and shifts its centre along its own direction. At 45
    // degrees the extent is about 1.41, so a yPercent of 100 moves the centre 0.71, from the
    // middle to a corner.
    const PointF down = CPosition2D::Direction(kQuarterTurn - gradient.angle);
    const double extent = std::abs(down.x) + std::abs(down.y);  // of the unit square, in that direction
    return PointF{0.5, 0.5} + down * ((fractions.y - 0.5) * extent);
}

}  // namespace

GradientBands::GradientBands(std::span<const FlatFigure> figures, const GRADIENTDATA& gradient, const CXForm2D& frame)
    : m_normals{GetSideNormals(gradient)}, m_toPage{CXForm2D{{1, 0}, {0, 1}, GetCenter(gradient)}.Then(frame)} {
    // A frame without an inverse leaves no figures and a reach of 0, so the bands come out empty.
    const std::optional<CXForm2D> fromPage = m_toPage.Inverse();
    if (!fromPage)
        return;
    std::ranges::copy_if(figures, std::back_inserter(m_figures), &FlatFigure::closed);
    TransformFigures(m_figures, *fromPage);
    for (const FlatFigure& figure : m_figures) {
        for (const PointF point : figure.points) {
            for (const PointF normal : m_normals)
                m_reach = std::max(m_reach, Dot(point, normal));
        }
    }
}

int GradientBands::ChooseCount(COLORREF first, COLORREF second, double pixelLength) const {
    constexpr double kPixelsPerBand = 1.5;
    constexpr int kMostBands = 96;
    const int levels =
        std::max({std::abs(GetRValue(first) - GetRValue(second)), std::abs(GetGValue(first) - GetGValue(second)),
                  std::abs(GetBValue(first) - GetBValue(second))});
    const double pixels = m_reach * std::max(Length(m_toPage.XAxis()), Length(m_toPage.YAxis())) / pixelLength;
    // ForEach divides by count - 1, hence at least 2, even for equal colours. Black to RGB(10, 0,
    // 0) gives 11 bands where the pixels allow.
    return std::clamp(std::min(levels + 1, RoundToCoordinate(pixels / kPixelsPerBand)), 2, kMostBands);
}

FlatFigures GradientBands::GetPartWithin(double distance) const {
    FlatFigures part = m_figures;
    for (FlatFigure& figure : part) {
        for (const PointF normal : m_normals)
            ClipFigure(figure, normal, distance);
    }
    TransformFigures(part, m_toPage);
    return part;
}

void GradientBands::ForEach(int count, const std::function<void(const FlatFigures&, double)>& visit) const {
    FlatFigures inner;
    for (int i = 0; i < count; ++i) {
        FlatFigures outer = GetPartWithin(m_reach * (i + 1) / count);
        // `inner` must take its copy before the figures of `outer` are moved into the band. The
        // even-odd rule then leaves the ring between both outlines; the first band has no inner
        // one. A count of 4 gives the shades 0, 1/3, 2/3 and 1.
        FlatFigures band = std::exchange(inner, outer);
        std::ranges::move(outer, std::back_inserter(band));
        visit(band, static_cast<double>(i) / (count - 1));
    }
}

}  // namespace ledgrove
