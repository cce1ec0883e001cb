// Turns figures into polygons and polylines of the device.
#include "platform/graphics/drawing/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/base/scope.h"
#include "platform/graphics/drawing/dashes.h"
#include "platform/graphics/drawing/gradient_bands.h"
#include "platform/graphics/drawing/patterns.h"

namespace ledgrove {
namespace {

/// In line widths. A sharper corner is cut off.
constexpr float kLongestMitre = 3;
/// In pixels.
constexpr int kWidestPen = 1024;
/// GDI spends time on every row of a polygon, seen or not. One that reaches this many pixels out is clipped first.
constexpr int kFarOut = 4096;

}  // namespace

std::int32_t Stroke::GetReach(std::int32_t width) {
    return std::max(RoundToCoordinate(width * (kLongestMitre / 2.0)), CDrawInfo::PointSizetoLP(1));
}

Painter::Painter(CDrawInfo& info) : m_info{info}, m_pixelSize{info.GetPixelSize()} {
    constexpr double kLeastScale = 1e-6;
    const PointF scaling = info.GetScaling();
    m_scale = std::max(kLeastScale, (scaling.x + scaling.y) / 2);
}

FlatFigures Painter::Flatten(const Outline& outline) const {
    constexpr double kPixelsOffCurve = 0.08;
    return outline.Flatten(kPixelsOffCurve * GetPixelLength(), &m_info.GetMapping());
}

PointF Painter::SnapToPixel(PointF point) const {
    const CXForm2D& mapping = m_info.GetMapping();
    const PointF exact = mapping.Transform(point);
    const PointF error = ToPointF(ToPoint(exact)) - exact;
    return point + PointF{error.x / mapping.XAxis().x, error.y / mapping.YAxis().y};
}

Rect Painter::GetDrawableArea() const {
    constexpr int kGdiLimit = 1 << 26;
    RECT visible{};
    if (m_info.GetOutputKind() == OutputKind::Metafile || GetClipBox(m_info.GetDC(), &visible) == ERROR)
        return Rect{}.Inflated(kGdiLimit);
    return FromWin32(visible).Normalized().Inflated(RoundToCoordinate(kWidestPen * m_pixelSize));
}

int Painter::AppendDevicePoints(const FlatFigure& figure, std::vector<POINT>& points) const {
    FlatFigure device = figure.Transformed(m_info.GetMapping());
    const auto isFarOut = [limit = kFarOut * m_pixelSize](PointF point) {
        return std::abs(point.x) > limit || std::abs(point.y) > limit;
    };
    if (std::ranges::any_of(device.points, isFarOut)) {
        const Rect area = GetDrawableArea();
        ClipFigure(device, {-1, 0}, -1.0 * area.left);
        ClipFigure(device, {0, -1}, -1.0 * area.top);
        ClipFigure(device, {1, 0}, area.right);
        ClipFigure(device, {0, 1}, area.bottom);
    }
    const std::size_t first = points.size();
    for (const PointF point : device.points) {
        if (points.size() == first || FromWin32(points.back()) != ToPoint(point))
            points.push_back(ToWin32(ToPoint(point)));
    }
    if (points.size() < first + 2)
        points.resize(first);
    return static_cast<int>(points.size() - first);
}

void Painter::AddPolygons(std::span<const FlatFigure> figures) const {
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const FlatFigure& figure : figures) {
        if (const int count = figure.closed ? AppendDevicePoints(figure, points) : 0; count > 0)
            counts.push_back(count);
    }
    if (counts.empty())
        return;
    const HDC dc = m_info.GetDC();
    if (counts.size() == 1)
        Polygon(dc, points.data(), counts.front());
    else
        PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
}

COLORREF ResolveFillColor(const CDrawInfo& info, COLORREF color) {
    return info.ResolveColor(color == kWindowTextColor ? kWindowColor : color);
}

void Painter::FillWith(std::span<const FlatFigure> figures, HBRUSH brush) const {
    const ScopedSelect selectedPen{m_info.GetDC(), GetStockObject(NULL_PEN)};
    const ScopedSelect selectedBrush{m_info.GetDC(), brush};
    AddPolygons(figures);
}

void Painter::FillWithPattern(std::span<const FlatFigure> figures, std::int32_t pattern, COLORREF foreground,
                              COLORREF background) const {
    if (m_info.GetOutputKind() != OutputKind::Print)
        return FillWith(figures, m_info.GetPatternBrush(pattern, foreground, background));
    const HDC dc = m_info.GetDC();
    const ScopedSaveDC saved{dc};
    BeginPath(dc);
    AddPolygons(figures);
    EndPath(dc);
    if (SelectClipPath(dc, RGN_AND))
        TilePattern(dc, pattern, foreground, background);
}

void Painter::Fill(std::span<const FlatFigure> figures, COLORREF color) const {
    FillWith(figures, m_info.GetBrush(m_info.ResolveColor(color)));
}

void Painter::Fill(std::span<const FlatFigure> figures, const CFillBundle& fill, const CXForm2D& frame) const {
    if (std::ranges::none_of(figures, &FlatFigure::closed))
        return;
    const COLORREF first = ResolveFillColor(m_info, fill.color);
    const COLORREF second = m_info.ResolveColor(fill.secondColor);
    switch (fill.kind) {
    case FillKind::Solid:
        Fill(figures, first);
        break;
    case FillKind::Hatch:
        FillWithPattern(figures, GetHatchPattern(fill.pattern), first, second);
        break;
    case FillKind::Pattern:
        FillWithPattern(figures, fill.pattern, first, second);
        break;
    case FillKind::Gradient: {
        // Rounding can leave a pixel between the bands and the border: it should not show what lies beneath.
        Fill(figures, BlendColors(first, second, 0.5));
        const GradientBands bands{figures, fill.gradient, frame};
        bands.ForEach(bands.ChooseCount(first, second, GetPixelLength()), [&](const FlatFigures& band, double shade) {
            FillWith(band, GdiBrush{BlendColors(first, second, shade)});
        });
        break;
    }
    case FillKind::None:
        break;
    }
}

int Painter::GetPenWidth(std::int32_t width) const {
    constexpr std::int32_t kHairlineOnPaper = kUnitsPerInch / 144;
    if (m_info.GetOutputKind() == OutputKind::Print)
        width = std::max(width, kHairlineOnPaper);
    const double device = std::min(width * m_scale, kWidestPen * std::max(m_pixelSize, 1.0));
    const double onePixel = m_info.GetOutputKind() == OutputKind::Metafile ? 1.5 : 1.5 * m_pixelSize;
    return device < onePixel ? 0 : RoundToCoordinate(device);
}

void Painter::Draw(std::span<const FlatFigure> figures, const Stroke& stroke) const {
    const int width = GetPenWidth(stroke.width);
    const ScopedSelect selected{
        m_info.GetDC(), stroke.rounded ? m_info.GetPen(stroke.color, width) : m_info.GetSharpPen(stroke.color, width)};
    FLOAT formerMitre = 0;
    const bool limited = width > 0 && !stroke.rounded && SetMiterLimit(m_info.GetDC(), kLongestMitre, &formerMitre);
    const ScopeExit restore{[&] {
        if (limited)
            SetMiterLimit(m_info.GetDC(), formerMitre, nullptr);
    }};
    if (!IsDashed(stroke.style))
        return DrawWithCurrentPen(figures);
    const double unit = std::max({width / m_scale, GetPixelLength(), 0.75 * CDrawInfo::PointSizetoLP(1)});
    for (const FlatFigure& figure : figures)
        DrawWithCurrentPen(CutIntoDashes(figure, stroke.style, unit));
}

void Painter::DrawWithCurrentPen(std::span<const FlatFigure> figures) const {
    const HDC dc = m_info.GetDC();
    std::vector<POINT> points;
    for (const FlatFigure& figure : figures) {
        points.clear();
        const int count = AppendDevicePoints(figure, points);
        if (count == 0)
            continue;
        if (figure.closed) {
            const ScopedSelect hollow{dc, GetStockObject(NULL_BRUSH)};
            Polygon(dc, points.data(), count);
        } else {
            Polyline(dc, points.data(), count);
        }
    }
}

}  // namespace ledgrove
