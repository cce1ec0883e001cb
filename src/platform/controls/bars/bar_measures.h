// What the layout and the painting of a command bar share: its measures at the screen's scale, its font, and the text
// that an item's face shows.
#pragma once

#include <string>

#include "platform/base/system/win32.h"
#include "platform/controls/painting.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CBarItem;

namespace bar_measures {

struct Metrics {
    int border = ScaleToScreen(2);
    int gripper = ScaleToScreen(8);
    int separator = ScaleToScreen(8);
    int arrow = ScaleToScreen(10);
    /// The overflow button's room beyond its drop-down arrow, for its two chevrons.
    int chevrons = ScaleToScreen(6);
    Size button;
    Size image;
};

/// With the buttons' size for the images that the bars show now, small or large.
Metrics GetMetrics();
/// The bar's font, shared by every bar.
HFONT BarFont();
/// Whether the item's face shows a text rather than an image.
bool ShowsText(const CBarItem& item);
/// The item's own text, or else its command's tip.
std::string FaceText(const CBarItem& item);

}  // namespace bar_measures
}  // namespace ledgrove
