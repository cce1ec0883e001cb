// The picture by which programs that know nothing of the engine take a copy.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

#include <functional>

namespace ledgrove {

class DataSource;

/// Offers what `draw` draws, now, as CF_ENHMETAFILE and CF_METAFILEPICT. It is to set the context's window to the
/// whole picture, whose size in HIMETRIC is `extent`.
void OfferPicture(DataSource& source, Size extent, const std::function<void(HDC)>& draw);

}  // namespace ledgrove
