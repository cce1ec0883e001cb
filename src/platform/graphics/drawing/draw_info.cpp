// One pass of drawing: its mapping and its tools.
#include "platform/graphics/drawing/draw_info.h"

#include <cmath>

#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/patterns.h"
#include "platform/graphics/drawing/tool_cache.h"
#include "platform/graphics/geometry/geometry.h"

namespace ledgrove {
namespace {

constexpr int kSharpPenStyle = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER;
constexpr int kRoundJointPenStyle = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND;

bool IsRecording(HDC dc) {
    const DWORD type = GetObjectType(dc);
    return type == OBJ_METADC || type == OBJ_ENHMETADC;
}

// Without a device context the pass counts as screen drawing. Recording is tested first, so a
// metafile is a Metafile whatever device it refers to.
OutputKind FindOutputKind(HDC dc) {
    if (!dc)
        return OutputKind::Screen;
    if (IsRecording(dc))
        return OutputKind::Metafile;
    const int technology = GetDeviceCaps(dc, TECHNOLOGY);
    return technology == DT_RASPRINTER || technology == DT_PLOTTER ? OutputKind::Print : OutputKind::Screen;
}

bool HasArea(const Rect& rect) {
    return rect.Width() != 0 && rect.Height() != 0;
}

// A length that is not zero never shrinks to nothing: 3 at a factor of 0.1 gives 1, and -3 gives
// -1. Zero stays zero, so a hairline remains one.
std::int32_t ScaleLength(std::int32_t length, double factor) {
    const std::int32_t scaled = RoundToCoordinate(length * factor);
    return scaled != 0 ? scaled : (length > 0) - (length < 0);
}

/// An old-style metafile cannot be asked for its mapping; there, and on failure, a unit counts as a pixel.
double MeasurePixel(HDC dc) {
    // DPtoLP answers in whole units, so a single pixel would measure too coarsely. If 1000 pixels
    // span 250 units, a pixel is 0.25.
    constexpr LONG kPixels = 1000;
    POINT ends[] = {{0, 0}, {kPixels, 0}};
    if (!dc || GetObjectType(dc) == OBJ_METADC || !::DPtoLP(dc, ends, std::size(ends)))
        return 1;
    const double length = Length(ToPointF(FromWin32(ends[1])) - ToPointF(FromWin32(ends[0])));
    return length > 0 ? length / kPixels : 1;
}

bool IsPixelForPixel(HDC dc) {
    // The distance shows small differences in scale that a short one would round away. Only
    // differences are compared, so a shifted origin still passes, while a mirrored axis gives
    // -1000 and fails.
    constexpr LONG kProbe = 1000;
    POINT ends[] = {{0, 0}, {kProbe, kProbe}};
    return dc && GetObjectType(dc) != OBJ_METADC && GetGraphicsMode(dc) == GM_COMPATIBLE &&
           ::LPtoDP(dc, ends, std::size(ends)) && ends[1].x - ends[0].x == kProbe && ends[1].y - ends[0].y == kProbe;
}

// Only a memory context is judged by its selected bitmap; any other kind counts as coloured.
bool IsMonochrome(HDC dc) {
    BITMAP bitmap{};
    return GetObjectType(dc) == OBJ_MEMDC && GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap) &&
           bitmap.bmBitsPixel == 1;
}

GdiPen MakePen(HDC dc, COLORREF color, int width, int style) {
    // A pen is not dithered: in black and white, a pale line would vanish.
    if (color != kWhite && IsMonochrome(dc))
        color = kBlack;
    if (style != kSharpPenStyle && style != kRoundJointPenStyle)
        return GdiPen{color, width, style};
    // A geometric pen is made only for widths above 1; thinner lines get a plain pen, without the
    // requested caps and joints.
    if (width <= 1 || GetObjectType(dc) == OBJ_METADC)  // an old metafile has no such pens
        return GdiPen{color, width};
    const LOGBRUSH ink{BS_SOLID, color, 0};
    return GdiPen{ExtCreatePen(style, width, &ink, 0, nullptr)};
}

}  // namespace

// The zoom is at least 1 percent, so the mapping that UpdateMapping derives from it can always be
// inverted.
CDrawInfo::CDrawInfo(HDC dc, std::optional<Rect> clip, int zoomPercent)
    : m_dc{dc}, m_outputKind{FindOutputKind(dc)}, m_clip{clip}, m_zoom{std::max(zoomPercent, 1) / 100.0} {
    UpdateMapping();
}

CDrawInfo::~CDrawInfo() = default;

void CDrawInfo::SetDC(HDC dc) {
    // The output kind is determined again only if there was no context before. Exchanging one
    // context for another keeps it: a pass begun on a printer still counts as Print when it goes
    // on in a memory context.
    if (!std::exchange(m_dc, dc))
        m_outputKind = FindOutputKind(dc);
    // Pixel measurements and pens depend on the context, the pens because MakePen looks at its
    // type and bitmap. Brushes, fonts and system colours do not, and are kept.
    if (m_tools) {
        m_tools->pixelSize.reset();
        m_tools->pixelForPixel.reset();
        m_tools->pens = {};
    }
}

void CDrawInfo::SetLogicalRect(const Rect& rect) {
    m_logicalRect = rect;
    UpdateMapping();
}

void CDrawInfo::SetOutputRect(const Rect& rect) {
    m_outputRect = rect;
    UpdateMapping();
}

// Until both rectangles have an area, the zoom alone scales, about the origin. After that the zoom
// plays no part. With logical left 100 and width 200, and output left 10 and width 400, the scale
// is 2 and the origin 10 - 200 = -190, so 100 maps to 10.
void CDrawInfo::UpdateMapping() {
    if (!HasArea(m_logicalRect) || !HasArea(m_outputRect)) {
        m_mapping = {{m_zoom, 0}, {0, m_zoom}, {}};
        return;
    }
    const double x = static_cast<double>(m_outputRect.Width()) / m_logicalRect.Width();
    const double y = static_cast<double>(m_outputRect.Height()) / m_logicalRect.Height();
    m_mapping = {
        {x, 0}, {0, y}, {m_outputRect.left - m_logicalRect.left * x, m_outputRect.top - m_logicalRect.top * y}};
}

// Absolute values, because a rectangle of negative extent mirrors its axis, and lengths must not
// change sign with it.
PointF CDrawInfo::GetScaling() const {
    return {std::abs(m_mapping.XAxis().x), std::abs(m_mapping.YAxis().y)};
}

// A single length follows the vertical scale. At scales of 2 across and 3 down, the length 10
// becomes 30, but the size 10 by 10 becomes 20 by 30.
std::int32_t CDrawInfo::Scale(std::int32_t length) const {
    return ScaleLength(length, GetScaling().y);
}

Size CDrawInfo::Scale(Size size) const {
    return {ScaleLength(size.cx, GetScaling().x), Scale(size.cy)};
}

Rect CDrawInfo::LPtoDP(const Rect& rect) const {
    return Rect::FromCorners(LPtoDP(rect.TopLeft()), LPtoDP(rect.BottomRight()));
}

// Dividing axis by axis is a full inverse because the mapping only scales and shifts. Neither
// divisor is zero, thanks to HasArea and the smallest zoom.
Point CDrawInfo::DPtoLP(Point point) const {
    const PointF offset = ToPointF(point) - m_mapping.Origin();
    return ToPoint({offset.x / m_mapping.XAxis().x, offset.y / m_mapping.YAxis().y});
}

Rect CDrawInfo::DPtoLP(const Rect& rect) const {
    return Rect::FromCorners(DPtoLP(rect.TopLeft()), DPtoLP(rect.BottomRight()));
}

void CDrawInfo::UnMapPoints(std::span<Point> points) const {
    for (Point& point : points)
        point = DPtoLP(point);
}

void CDrawInfo::MapGeometry(CPolyGeometry& geometry) const {
    geometry.Transform(m_mapping);
}

// For output, the special colours are fixed and need no cache. A system colour is asked for once
// and then reused: slot 0 is the window, slot 1 its text.
COLORREF CDrawInfo::ResolveColor(COLORREF color, bool forOutput) const {
    if (forOutput || !IsSpecialColor(color))
        return ResolveSpecialColor(color, forOutput);
    std::optional<COLORREF>& system = Tools().systemColors[color == kWindowTextColor ? 1 : 0];
    return system ? *system : system.emplace(ResolveSpecialColor(color, false));
}

// Created on first use, so a pass that needs no tools makes none. SetDC has nothing to reset until
// then.
ToolCache& CDrawInfo::Tools() const {
    if (!m_tools)
        m_tools = std::make_unique<ToolCache>();
    return *m_tools;
}

// The key holds the colour as requested, special or plain; it is resolved only when a pen has to
// be made. GetBrush and GetPatternBrush do the same.
HPEN CDrawInfo::GetPen(COLORREF color, int width, int style) {
    return Tools().pens.Get({color, width, style}, [&] { return MakePen(m_dc, ResolveColor(color), width, style); });
}

HPEN CDrawInfo::GetSharpPen(COLORREF color, int width) {
    return GetPen(color, width, kSharpPenStyle);
}

HPEN CDrawInfo::GetRoundJointPen(COLORREF color, int width) {
    return GetPen(color, width, kRoundJointPenStyle);
}

HBRUSH CDrawInfo::GetBrush(COLORREF color) {
    return Tools().brushes.Get(color, [&] { return GdiBrush{ResolveColor(color)}; });
}

HBRUSH CDrawInfo::GetPatternBrush(std::int32_t pattern, COLORREF foreground, COLORREF background) {
    return Tools().patternBrushes.Get({pattern, foreground, background}, [&] {
        return CreateStockPatternBrush(pattern, ResolveColor(foreground), ResolveColor(background));
    });
}

HFONT CDrawInfo::GetFont(const LOGFONTA& description) {
    // Whatever follows the face's terminator must not tell two fonts apart.
    LOGFONTA font = description;
    std::fill(std::ranges::find(font.lfFaceName, '\0'), std::end(font.lfFaceName), '\0');
    // The key is the whole LOGFONTA as bytes, which works because the structure has no padding.
    // Any differing field makes another font.
    return Tools().fonts.try_emplace(std::bit_cast<ToolCache::FontKey>(font), font).first->second;
}

// Measured once and kept until SetDC, so the context's own mapping must be in place before the
// first call. The same holds for MapsUnitsToPixels.
double CDrawInfo::GetPixelSize() {
    std::optional<double>& size = Tools().pixelSize;
    return size ? *size : size.emplace(MeasurePixel(m_dc));
}

bool CDrawInfo::MapsUnitsToPixels() {
    std::optional<bool>& pixelForPixel = Tools().pixelForPixel;
    return pixelForPixel ? *pixelForPixel : pixelForPixel.emplace(IsPixelForPixel(m_dc));
}

void CDrawInfo::MoveTo(Point point) const {
    const Point device = LPtoDP(point);
    MoveToEx(m_dc, device.x, device.y, nullptr);
}

void CDrawInfo::LineTo(Point point) const {
    const Point device = LPtoDP(point);
    ::LineTo(m_dc, device.x, device.y);
}

int CDrawInfo::ScreenLogPixelsX() {
    // Read once for the whole process; a later change of resolution is not noticed.
    static const int pixels = GetDeviceCaps(MemoryDC{}, LOGPIXELSX);
    return pixels;
}

int CDrawInfo::ScreenLogPixelsY() {
    static const int pixels = GetDeviceCaps(MemoryDC{}, LOGPIXELSY);
    return pixels;
}

void CDrawInfo::SetDCLogInch(HDC dc, std::int32_t unitsPerInch) {
    // The mode comes first because GDI ignores extents set in its fixed-scale modes. With 1440
    // units per inch on a 96 dpi device, a pixel then covers 15 units.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, unitsPerInch, unitsPerInch, nullptr);
    SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
}

}  // namespace ledgrove
