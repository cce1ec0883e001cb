// Colours: plain RGB values, and two that stand for the colours of whatever is drawn on.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The window's background. A line of this colour is not drawn.
inline constexpr COLORREF kWindowColor = 0x10000000;
/// The window's text, also called automatic. An arrowhead of this colour takes its line's.
inline constexpr COLORREF kWindowTextColor = 0x11000000;

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

constexpr bool IsSpecialColor(COLORREF color) {
    return color == kWindowColor || color == kWindowTextColor;
}

/// The special colours become white and black for output (paper, files), else the system's. Others are kept.
COLORREF ResolveSpecialColor(COLORREF color, bool forOutput);

/// The plain colour at `fraction` (0 to 1) of the way between two plain colours.
COLORREF BlendColors(COLORREF from, COLORREF to, double fraction);

}  // namespace ledgrove
