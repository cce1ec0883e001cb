// Finds an installed face of a font family.
#pragma once

#include <string>

#include "platform/base/win32.h"

namespace ledgrove {

/// A TrueType face of that pitch and family in the system's character set; failing that any TrueType face, then any
/// face. A pitch or a family of 0 matches all. Empty when there is none.
std::string GetFontFaceForFamily(BYTE pitchAndFamily);

}  // namespace ledgrove
