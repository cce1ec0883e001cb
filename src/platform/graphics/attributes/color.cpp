// Resolving and blending colours.
#include "platform/graphics/attributes/color.h"

#include <algorithm>
#include <cmath>

namespace ledgrove {

COLORREF ResolveSpecialColor(COLORREF color, bool forOutput) {
    if (color == kWindowColor)
        return forOutput ? kWhite : ::GetSysColor(COLOR_WINDOW);
    if (color == kWindowTextColor)
        return forOutput ? kBlack : ::GetSysColor(COLOR_WINDOWTEXT);
    return color;
}

// Each channel is blended by itself in signed arithmetic, so it can fall as well as rise: from 200
// to 100 at 0.25 gives 175. Clamping the fraction keeps the result between the two channels, hence
// within a byte.
COLORREF BlendColors(COLORREF from, COLORREF to, double fraction) {
    const auto blend = [share = std::clamp(fraction, 0.0, 1.0)](int a, int b) {
        return static_cast<BYTE>(std::lround(a + (b - a) * share));
    };
    return RGB(blend(GetRValue(from), GetRValue(to)), blend(GetGValue(from), GetGValue(to)),
               blend(GetBValue(from), GetBValue(to)));
}

}  // namespace ledgrove
