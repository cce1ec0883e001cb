// The colour values that wells and colour buttons exchange besides plain RGB colours.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove {

/// The colour that the thing coloured takes by itself: the text colour for text, the system's for a frame.
inline constexpr COLORREF kAutomaticColor = kWindowTextColor;

/// The RGB colour that a value shows as: the system's window or window text colour for the special values. A fill's
/// automatic colour is the window's, as an automatic fill is painted in the colour of the paper.
COLORREF ResolveColor(COLORREF color, bool fill = false);

}  // namespace ledgrove
