// Menu items whose images the window that owns the menu draws. A menu that draws an item's bitmap itself inverts it
// while the item is highlighted, whatever its transparency; an item marked here is measured and drawn through the
// framework's window procedure instead: the same image on the highlight as off it, and greyed while it is disabled.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// Gives the item at the position an image that its owner draws: a 32-bit bitmap with premultiplied alpha, which the
/// caller keeps for as long as a menu may show it. A bitmap whose pixels are all clear holds a place and draws nothing.
void SetMenuItemImage(HMENU menu, int position, HBITMAP image);

/// An image for `SetMenuItemImage` from its pixels, row after row from the top, each 0xAARRGGBB with premultiplied
/// colour; null when the pixels are fewer than the size needs. The caller owns it.
HBITMAP MakeMenuItemImage(Size size, std::span<const std::uint32_t> pixels);

/// The image of `SetMenuItemImage` that the item at the position shows, or null.
HBITMAP GetMenuItemImage(HMENU menu, int position);

/// Answers WM_MEASUREITEM and WM_DRAWITEM for an item with an image of `SetMenuItemImage`, with the result that the
/// window procedure returns; false for every other message.
bool AnswerMenuItemImage(UINT id, LPARAM lParam, LRESULT& result);

/// The greyed form of an image, as a disabled item shows it: the image's ink, every pixel that is neither clear nor
/// white, in the shadow colour over the same ink in the highlight colour a pixel down and to the right. Made once an
/// image and pair of colours.
HBITMAP GetGreyedMenuImage(HBITMAP image);

}  // namespace ledgrove
