// Moves the selected objects to a page of their own, leaving a shape that links to it.
#pragma once

#include <optional>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CShape;

/// The new shape stands at `centre`, or in the middle of the selection; its link gathers the page's totals when
/// `accumulate` says so, else as a new link does. Null when nothing is selected or no shape can be drawn.
CShape* GroupAndLinkSelection(CChart& chart, std::optional<Point> centre = {},
                              std::optional<bool> accumulate = std::nullopt);

}  // namespace ledgrove
