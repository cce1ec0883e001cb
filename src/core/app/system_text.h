// Text services of the system's fonts.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/text/resource_strings.h"

namespace ledgrove {

/// In the font selected into the context.
int GetTextWidth(HDC dc, std::string_view text);

/// The text, or as much of it as fits the width together with a suffix: that string, or an ellipsis for 0.
std::string FitTextToWidth(HDC dc, std::string_view text, int maxWidth, ResourceId suffixId = 0);

/// An installed face of that pitch and family, or else any; empty when the system has no font at all.
std::string GetFontFaceForFamily(BYTE pitchAndFamily);

}  // namespace ledgrove
