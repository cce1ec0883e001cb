// The colour values that wells and colour buttons exchange besides plain RGB colours.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The colour of a window's background, whatever the system's scheme makes it.
constexpr COLORREF kWindowColor = 0x10000000;
/// The colour that the thing coloured takes by itself: the text colour for text, the system's for a frame.
constexpr COLORREF kAutomaticColor = 0x11000000;

constexpr bool IsSpecialColor(COLORREF color) {
    return (color & 0xFF000000) != 0;
}

/// The RGB colour that a value shows as: the system's window or window text colour for the special values.
COLORREF ResolveColor(COLORREF color);

}  // namespace ledgrove
