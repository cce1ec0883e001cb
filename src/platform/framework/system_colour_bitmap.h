// Bitmaps of the resources drawn in the classic greys, shown in the colours that the user chose for buttons.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

/// Loads the bitmap `id` of `module` with its black, dark grey, light grey and white pixels turned into the system's
/// colours of button text, button shadow, button face and button highlight. Null when the module has no such bitmap.
GdiBitmap LoadSysColorBitmap(HMODULE module, UINT id);
/// The same for a bitmap at hand, which stays as it is: a 32-bit copy with those colours turned.
GdiBitmap MapSysColors(HBITMAP source);

}  // namespace ledgrove
