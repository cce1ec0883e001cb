// Moving a point onto the grid of a chart.
#pragma once

#include <cstdint>

#include "platform/base/flags.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

enum class GridSnapOption : std::uint32_t { EverySecondLine = 0x1, KeepX = 0x2, KeepY = 0x4 };

// `unit` is `CChart::GetGrid`: 1/8, 1/12 or 1/16 inch, or 1/2, 1/5 or 1/10 centimetre. Any other is one logical unit.

/// The grid has a line through `origin` in each direction. The point stays while the user has snapping switched off.
[[nodiscard]] Point SnapToGrid(std::int32_t unit, Point point, Flags<GridSnapOption> options = {}, Point origin = {});

/// What brings the centre of the rectangle onto the grid.
[[nodiscard]] Point GetGridSnapOffset(std::int32_t unit, const Rect& rect, Flags<GridSnapOption> options = {},
                                      Point origin = {});

/// The length of that many steps, whether snapping is on or not; 1 for a unit that is none of the six.
[[nodiscard]] int GridStepsToUnits(std::int32_t unit, int steps);

}  // namespace ledgrove
