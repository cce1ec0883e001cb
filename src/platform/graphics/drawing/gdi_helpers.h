// Small drawing services that work in a context's own coordinates.
#pragma once

#include <span>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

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

}  // namespace ledgrove
