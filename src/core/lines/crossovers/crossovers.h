// Finds the places where the lines of a layer cross one another.
#pragma once

#include "core/lines/connections/attach_point.h"

namespace ledgrove {

class CChart;
class CLine;

/// One crossing as one of its two lines sees it. The other line holds the matching record.
struct CCrossover {
    CLine* other = nullptr;
    Point point{};
    SegmentPlace place;    ///< On this line's drawn path.
    bool isUpper = false;  ///< This line is nearer the top of the drawing order than the other.

    friend constexpr bool operator==(const CCrossover&, const CCrossover&) = default;
};

/// Finds the crossings of every line that asked for it since the last call. The cost follows the number of those lines.
void RecomputeCrossovers(CChart& chart);

}  // namespace ledgrove
