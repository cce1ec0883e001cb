// The look of each arrowhead style.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/geometry/outline.h"

namespace ledgrove {

enum class ArrowPaint { Filled, Hollow, Stroked };

struct ArrowPart {
    FlatFigure figure;
    ArrowPaint paint = ArrowPaint::Filled;
};

/// The tip is at the origin, and x runs back along the line. The plain triangle is one unit long.
struct ArrowDesign {
    std::vector<ArrowPart> parts;
    double length = 0;  ///< Where the line takes over.
};

/// Null for kNoArrow and for a style outside the table.
const ArrowDesign* FindArrowDesign(std::int32_t style);

}  // namespace ledgrove
