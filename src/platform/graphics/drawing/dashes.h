// Dashed lines, cut here because GDI dashes wide pens in some contexts only, and thin ones by the pixel.
#pragma once

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/outline.h"

namespace ledgrove {

constexpr bool IsDashed(LineStyle style) {
    return style >= LineStyle::Dash && style <= LineStyle::DashDotDot;
}

/// The dashes of a dashed style, whose lengths are multiples of `unit`. A figure too long to dash comes back whole.
FlatFigures CutIntoDashes(const FlatFigure& figure, LineStyle style, double unit);

}  // namespace ledgrove
