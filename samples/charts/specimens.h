// The specimen sheet: everything that the graphics library can draw, on one page.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The sheet's size in pixels at 96 to the inch.
inline constexpr Size kSpecimenSheetSize{1500, 1460};

/// Draws the sheet, without a background, over a rectangle of the context.
void DrawSpecimens(HDC dc, const Rect& target);

}  // namespace ledgrove
