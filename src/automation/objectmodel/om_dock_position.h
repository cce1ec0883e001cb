// The dual model's numbers of the place where a command bar or a docking window stands: 0 at the left, 1 at the top,
// 2 at the right, 3 at the bottom, 4 floating.
#pragma once

#include <cstdint>

#include "platform/controls/bars/bar_window.h"

namespace ledgrove {

std::int32_t DockPositionOfSide(DockSide side);
/// Any number but 0 to 3 floats.
DockSide DockSideOfPosition(std::int32_t position);

}  // namespace ledgrove
