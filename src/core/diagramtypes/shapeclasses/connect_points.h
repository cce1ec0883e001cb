// Connect points for a graphic that comes without any.
#pragma once

#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CSymbol;

/// Where the graphic meets the centre lines of its frame, in thousandths, seen from the right, the left, the top and
/// the bottom in that order. A side from which nothing is seen gives no point.
[[nodiscard]] std::vector<Point> GenerateConnectPoints(const CSymbol* graphic);

}  // namespace ledgrove
