// Small drawing services that work in a context's own coordinates.
#include "platform/graphics/drawing/gdi_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// Far more device pixels than any device has, and still exact as a double.
constexpr double kBeyondMeasure = 0x1p52;

std::vector<POINT> ToWin32Points(std::span<const Point> points) {
    std::vector<POINT> converted;
    converted.reserve(points.size());
    for (const Point point : points)
        converted.push_back(ToWin32(point));
    return converted;
}

COLORREF Darken(COLORREF color, int percent) {
    // Whole-number division drops the fraction: a channel of 200 at 10 percent becomes 180, but
    // one of 10 stays 10 until the percentage reaches 10.
    const auto darken = [&](int channel) { return channel - channel * percent / 100; };
    return RGB(darken(GetRValue(color)), darken(GetGValue(color)), darken(GetBValue(color)));
}

}  // namespace

void FillRectSolid(HDC dc, const Rect& rect, COLORREF color) {
    const ScopedBkColor background{dc, color};
    const RECT filled = ToWin32(rect);
    // With no text, ETO_OPAQUE just fills the rectangle with the background colour, so no brush is
    // needed.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &filled, nullptr, 0, nullptr);
}

void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, Point at, COLORREF transparent) {
    BITMAP description{};
    if (!GetObjectA(bitmap, sizeof description, &description))
        return;
    // The bitmap's size is in pixels; in logical units it covers as many device pixels as it has.
    // Subtracting the corners removes the origin, and the absolute value allows for axes that run
    // the other way.
    POINT corners[] = {{0, 0}, {description.bmWidth, description.bmHeight}};
    DPtoLP(dc, corners, std::size(corners));
    const MemoryDC source{dc};
    const ScopedSelect selected{source, bitmap};
    TransparentBlt(dc, at.x, at.y, std::abs(corners[1].x - corners[0].x), std::abs(corners[1].y - corners[0].y), source,
                   0, 0, description.bmWidth, description.bmHeight, transparent);
}

Size GetLogicalInch(HDC dc) {
    POINT corners[] = {{0, 0}, {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)}};
    DPtoLP(dc, corners, std::size(corners));
    // Signs are kept: cy is negative where the logical y axis points up.
    return {corners[1].x - corners[0].x, corners[1].y - corners[0].y};
}

COLORREF GetDistinctNearestColor(HDC dc, COLORREF color, COLORREF avoid) {
    // A metafile has no colours of its own to choose from, so the screen answers for it.
    if (GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE)
        return GetDistinctNearestColor(WindowDC{}, color, avoid);
    COLORREF nearest = GetNearestColor(dc, color);
    if (nearest == CLR_INVALID)
        return color;
    // Stops at the first shade that the device tells from `avoid`. A colour equal to `avoid` is
    // not darkened at all.
    for (int percent = 1; percent < 100 && nearest == avoid && color != avoid; ++percent)
        nearest = GetNearestColor(dc, Darken(color, percent));
    return nearest;
}

void DrawSegments(HDC dc, std::span<const Point> points) {
    if (points.size() >= 2)
        Polyline(dc, ToWin32Points(points).data(), static_cast<int>(points.size()));
}

std::optional<CXForm2D> GetDeviceMapping(HDC dc) {
    XFORM world{1, 0, 0, 1, 0, 0};
    GetWorldTransform(dc, &world);
    SIZE window{};
    SIZE viewport{};
    POINT windowOrigin{};
    POINT viewportOrigin{};
    if (!GetWindowExtEx(dc, &window) || !GetViewportExtEx(dc, &viewport) || !GetWindowOrgEx(dc, &windowOrigin) ||
        !GetViewportOrgEx(dc, &viewportOrigin) || window.cx == 0 || window.cy == 0)
        return std::nullopt;
    const double x = static_cast<double>(viewport.cx) / window.cx;
    const double y = static_cast<double>(viewport.cy) / window.cy;
    // The world transform comes first, then window to viewport. With no world transform, extents
    // of 200 to 100 and origins of 50 and 10, the scale is 0.5 and the offset (0 - 50) * 0.5 + 10
    // = -15, so logical 150 lands on 60.
    return CXForm2D{
        {world.eM11 * x, world.eM12 * y},
        {world.eM21 * x, world.eM22 * y},
        {(world.eDx - windowOrigin.x) * x + viewportOrigin.x, (world.eDy - windowOrigin.y) * y + viewportOrigin.y}};
}

std::optional<std::int64_t> GetDeviceExtent(HDC dc, LONG width, LONG height) {
    const std::optional<CXForm2D> mapping = GetDeviceMapping(dc);
    if (!mapping)
        return std::nullopt;
    const PointF vector = mapping->TransformVector({static_cast<double>(width), static_cast<double>(height)});
    const double across = std::max(std::abs(vector.x), std::abs(vector.y));
    // Written as a negation so that NaN fails too; llround needs a value that fits its result.
    if (!(across < kBeyondMeasure))
        return std::nullopt;
    return std::llround(across);
}

bool ShrinkToTallestFont(HDC dc, LONG& height, LONG& width) {
    const std::optional<std::int64_t> across = GetDeviceExtent(dc, width, height);
    if (across && *across <= kTallestSymbolFont)
        return false;
    // An extent of 4096 gives 0.5, so a height of -300 becomes -150; the casts cut toward zero, so
    // rounding never enlarges the font. Without a measurable extent both sizes become 0, which
    // asks GDI for its default.
    const double shrink = across ? static_cast<double>(kTallestSymbolFont) / static_cast<double>(*across) : 0.0;
    height = static_cast<LONG>(height * shrink);
    width = static_cast<LONG>(width * shrink);
    return true;
}

}  // namespace ledgrove
