// Turning special colour values into what they show.
#include "platform/controls/colors.h"

namespace ledgrove {

COLORREF ResolveColor(COLORREF color, bool fill) {
    switch (color) {
    case kWindowColor:
        return GetSysColor(COLOR_WINDOW);
    case kAutomaticColor:
        return GetSysColor(fill ? COLOR_WINDOW : COLOR_WINDOWTEXT);
    default:
        return color & 0x00FFFFFF;
    }
}

}  // namespace ledgrove
