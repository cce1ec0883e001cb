// The usual bullets as outlines, for systems that lack the symbol font.
#pragma once

#include "core/text/model/text_range.h"
#include "platform/graphics/geometry/xform.h"

#include <vector>

namespace ledgrove {

/// In font heights from the start of the baseline, y downward. A character without a figure of its own gets a dot.
std::vector<PointF> GetBulletFigure(CharCode bulletChar);

}  // namespace ledgrove
