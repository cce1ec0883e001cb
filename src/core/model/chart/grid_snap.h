// Moving a point onto the grid of a chart.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// `unit` is `CChart::GetGrid`: 1/8, 1/12 or 1/16 inch, or 1/2, 1/5 or 1/10 centimetre. The point stays as it is for
/// any other unit, and while the user has snapping switched off.
[[nodiscard]] Point SnapToGrid(std::int32_t unit, Point point);

}  // namespace ledgrove
