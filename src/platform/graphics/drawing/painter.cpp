// Turns figures into polygons and polylines of the device.
#include "platform/graphics/drawing/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory_resource>
#include <optional>

#include "platform/graphics/drawing/dashes.h"
#include "platform/graphics/drawing/gradient_bands.h"
#include "platform/graphics/drawing/patterns.h"
#include "platform/graphics/drawing/smooth_joints.h"

namespace ledgrove {
namespace {

/// In line widths. A sharper corner is cut off.
constexpr float kLongestMitre = 3;
/// In pixels.
constexpr int kWidestPen = 1024;
/// GDI spends time on every row of a polygon, seen or not. One that reaches this many pixels out is clipped first.
constexpr int kFarOut = 4096;

/// The device points of a few figures, kept on the stack unless they are many.
struct DeviceFigures {
    static constexpr std::size_t kRoomOnStack = 1024;

    std::array<std::byte, kRoomOnStack> room;
    std::pmr::monotonic_buffer_resource arena{room.data(), room.size()};
    std::pmr::vector<POINT> points{&arena};
    std::pmr::vector<INT> counts{&arena};
};

/// GDI fills a rectangle faster than the polygon of its corners. Under a one-pixel pen, and where units are pixels,
/// the two cover the same pixels: the rectangle leaves out its right and bottom edges, which the polygon's outline
/// takes in. The corners are distinct from their neighbours.
std::optional<RECT> FindUprightRectangle(std::span<const POINT> corners) {
    constexpr std::size_t kCorners = 4;
    if (corners.size() != kCorners)
        return std::nullopt;
    const auto [a, b, c, d] = std::array{corners[0], corners[1], corners[2], corners[3]};
    const bool acrossFirst = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
    const bool downFirst = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
    if (!acrossFirst && !downFirst)
        return std::nullopt;
    return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x) + 1, std::max(a.y, c.y) + 1};
}

/// Selects a pen, unless it is the one kept selected, with the mitre limit that a sharp wide one needs, until the
/// end of the scope.
class StrokeSelection {
public:
    StrokeSelection(HDC dc, HPEN pen, HPEN kept, bool mitred) : m_dc{dc} {
        if (pen != kept)
            m_pen.emplace(dc, pen);
        m_limited = mitred && SetMiterLimit(dc, kLongestMitre, &m_formerMitre);
    }
    StrokeSelection(const StrokeSelection&) = delete;
    StrokeSelection& operator=(const StrokeSelection&) = delete;
    ~StrokeSelection() {
        if (m_limited)
            SetMiterLimit(m_dc, m_formerMitre, nullptr);
    }

private:
    HDC m_dc;
    std::optional<ScopedSelect> m_pen;
    FLOAT m_formerMitre = 0;
    bool m_limited = false;
};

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

int Painter::AppendDevicePoints(const FlatFigure& figure, DevicePoints& points) const {
    const CXForm2D& mapping = m_info.GetMapping();
    const double limit = kFarOut * m_pixelSize;
    const std::size_t first = points.size();
    points.reserve(first + figure.points.size());
    // A point far out but inside the area that clipping keeps needs no clipping: a large picture or metafile has most
    // of its figures there, and clipping them would copy each to cut nothing.
    std::optional<Rect> kept;
    for (const PointF point : figure.points) {
        const PointF device = mapping.Transform(point);
        if (!(std::abs(device.x) <= limit && std::abs(device.y) <= limit)) {
            if (!kept)
                kept = GetDrawableArea();
            if (!(device.x >= kept->left && device.x <= kept->right && device.y >= kept->top &&
                  device.y <= kept->bottom)) {
                points.resize(first);
                return AppendClippedDevicePoints(figure, points);
            }
        }
        AppendDevicePoint(device, first, points);
    }
    return FinishDeviceFigure(first, points);
}

int Painter::AppendClippedDevicePoints(const FlatFigure& figure, DevicePoints& points) const {
    FlatFigure device = figure.Transformed(m_info.GetMapping());
    // Such a point has no place: GDI would take it for the farthest one, and spend minutes on the rows up to it.
    if (!std::ranges::all_of(device.points,
                             [](PointF point) { return std::isfinite(point.x) && std::isfinite(point.y); }))
        return 0;
    const Rect area = GetDrawableArea();
    ClipFigure(device, {-1, 0}, -1.0 * area.left);
    ClipFigure(device, {0, -1}, -1.0 * area.top);
    ClipFigure(device, {1, 0}, area.right);
    ClipFigure(device, {0, 1}, area.bottom);
    const std::size_t first = points.size();
    for (const PointF point : device.points)
        AppendDevicePoint(point, first, points);
    return FinishDeviceFigure(first, points);
}

void Painter::AppendDevicePoint(PointF device, std::size_t first, DevicePoints& points) {
    if (points.size() == first || FromWin32(points.back()) != ToPoint(device))
        points.push_back(ToWin32(ToPoint(device)));
}

int Painter::FinishDeviceFigure(std::size_t first, DevicePoints& points) {
    if (points.size() < first + 2)
        points.resize(first);
    return static_cast<int>(points.size() - first);
}

void Painter::AddPolygons(std::span<const FlatFigure> figures, PenKind pen, const JointRetrace& smoothJoints) const {
    DeviceFigures device;
    for (const FlatFigure& figure : figures) {
        if (const int count = figure.closed ? AppendDevicePoints(figure, device.points) : 0; count > 0)
            device.counts.push_back(count);
    }
    if (device.counts.empty())
        return;
    const HDC dc = m_info.GetDC();
    const std::optional<RECT> box =
        device.counts.size() == 1 && pen == PenKind::Hairline ? FindUprightRectangle(device.points) : std::nullopt;
    if (box && m_info.MapsUnitsToPixels())
        Rectangle(dc, box->left, box->top, box->right, box->bottom);
    else if (device.counts.size() == 1)
        Polygon(dc, device.points.data(), device.counts.front());
    else
        PolyPolygon(dc, device.points.data(), device.counts.data(), static_cast<int>(device.counts.size()));
    if (!smoothJoints.pen)
        return;
    std::span<const POINT> rest = device.points;
    for (const INT count : device.counts) {
        RetraceSmoothJoints(dc, smoothJoints.pen, rest.first(static_cast<std::size_t>(count)), true,
                            smoothJoints.width);
        rest = rest.subspan(static_cast<std::size_t>(count));
    }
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

HPEN Painter::GetStrokePen(const Stroke& stroke, int width) const {
    return stroke.rounded ? m_info.GetPen(stroke.color, width) : m_info.GetSharpPen(stroke.color, width);
}

JointRetrace Painter::GetJointRetrace(const Stroke& stroke, int width) const {
    // A second pass would undo a pen that inverts or mixes with what lies beneath.
    if (width <= 1 || stroke.rounded || GetROP2(m_info.GetDC()) != R2_COPYPEN)
        return {};
    return {m_info.GetRoundJointPen(stroke.color, width), width};
}

void Painter::KeepPen(const Stroke& stroke) const {
    const OutputKind kind = m_info.GetOutputKind();
    if (m_keptPen || (kind != OutputKind::Screen && kind != OutputKind::Preview))
        return;
    m_kept = GetStrokePen(stroke, GetPenWidth(stroke.width));
    m_keptPen.emplace(m_info.GetDC(), m_kept);
}

void Painter::Draw(std::span<const FlatFigure> figures, const Stroke& stroke) const {
    const int width = GetPenWidth(stroke.width);
    const StrokeSelection selected{m_info.GetDC(), GetStrokePen(stroke, width), m_kept, width > 0 && !stroke.rounded};
    const JointRetrace smoothJoints = GetJointRetrace(stroke, width);
    if (!IsDashed(stroke.style))
        return DrawWithCurrentPen(figures, smoothJoints);
    const double unit = std::max({width / m_scale, GetPixelLength(), 0.75 * CDrawInfo::PointSizetoLP(1)});
    for (const FlatFigure& figure : figures)
        DrawWithCurrentPen(CutIntoDashes(figure, stroke.style, unit), smoothJoints);
}

void Painter::DrawWithCurrentPen(std::span<const FlatFigure> figures, const JointRetrace& smoothJoints) const {
    const HDC dc = m_info.GetDC();
    DeviceFigures device;
    for (const FlatFigure& figure : figures) {
        device.points.clear();
        const int count = AppendDevicePoints(figure, device.points);
        if (count == 0)
            continue;
        if (figure.closed) {
            const ScopedSelect hollow{dc, GetStockObject(NULL_BRUSH)};
            Polygon(dc, device.points.data(), count);
        } else {
            Polyline(dc, device.points.data(), count);
        }
        if (smoothJoints.pen)
            RetraceSmoothJoints(dc, smoothJoints.pen, device.points, figure.closed, smoothJoints.width);
    }
}

bool Painter::CanFillAndDrawAtOnce(std::span<const FlatFigure> figures, const Stroke& stroke) const {
    // A pen that is laid over the fill leaves the same pixels as one drawn after it, unless it mixes with what lies
    // beneath. A recording played draws the one call as it drew the two, and holds fewer records. A printer is given
    // the two calls as before.
    return m_info.GetOutputKind() != OutputKind::Print && !IsDashed(stroke.style) &&
           std::ranges::all_of(figures, &FlatFigure::closed) && GetForegroundMix(m_info.GetDC()) == R2_COPYPEN;
}

void Painter::FillAndDraw(std::span<const FlatFigure> figures, COLORREF fill, const Stroke& stroke) const {
    if (!CanFillAndDrawAtOnce(figures, stroke)) {
        Fill(figures, fill);
        return Draw(figures, stroke);
    }
    const int width = GetPenWidth(stroke.width);
    const HDC dc = m_info.GetDC();
    const StrokeSelection selected{dc, GetStrokePen(stroke, width), m_kept, width > 0 && !stroke.rounded};
    const ScopedSelect brush{dc, m_info.GetBrush(m_info.ResolveColor(fill))};
    AddPolygons(figures, width == 0 ? PenKind::Hairline : PenKind::Other, GetJointRetrace(stroke, width));
}

void Painter::FillAndDraw(std::span<const FlatFigure> figures, const CFillBundle& fill, const CXForm2D& frame,
                          const Stroke& stroke) const {
    if (fill.kind == FillKind::Solid && std::ranges::any_of(figures, &FlatFigure::closed))
        return FillAndDraw(figures, ResolveFillColor(m_info, fill.color), stroke);
    Fill(figures, fill, frame);
    Draw(figures, stroke);
}

}  // namespace ledgrove
