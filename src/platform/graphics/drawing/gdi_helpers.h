// Small drawing services that work in a context's own coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

void FillRectSolid(HDC dc, const Rect& rect, COLORREF color);
/// Draws a bitmap but for its pixels of the colour `transparent`.
void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, Point at, COLORREF transparent);
/// One inch in the context's logical units.
Size GetLogicalInch(HDC dc);
/// The device's nearest colour, darkened as far as it takes to tell it from `avoid`.
COLORREF GetDistinctNearestColor(HDC dc, COLORREF color, COLORREF avoid);

/// A polyline with the selected pen.
void DrawSegments(HDC dc, std::span<const Point> points);

/// From the context's logical coordinates to its device's, in full: LPtoDP rounds, and fails where device coordinates
/// end. Nothing when the window has no extent.
std::optional<CXForm2D> GetDeviceMapping(HDC dc);
/// The longer side, on the device, of a box of that size in logical units; nothing when it is beyond all measure. Taken
/// from the context's scales alone: under a far origin both corners of a box would fall outside what device
/// coordinates hold, and the system pins them both to the same edge.
std::optional<std::int64_t> GetDeviceExtent(HDC dc, LONG width, LONG height);
/// Shrinks a font's size, in logical units, so that it is no taller on the device than kTallestSymbolFont. Answers
/// whether it had to.
bool ShrinkToTallestFont(HDC dc, LONG& height, LONG& width);

}  // namespace ledgrove
