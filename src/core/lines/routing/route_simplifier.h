// Tidies a right-angle path that the search found.
#pragma once

#include <vector>

#include "core/lines/routing/search_space.h"

namespace ledgrove {

/// A leg next to an end that is shorter than this, in logical units, is taken out by moving the end.
inline constexpr int kShortestJog = 20;

/// Which ends of a path may be moved a little to save it a jog.
struct LooseEnds {
    bool first = true;
    bool last = true;
};

/// Cuts loops and detours, slides each inner leg to the middle of its gap and takes out short jogs next to the ends.
void SimplifyRoute(std::vector<Point>& path, SearchSpace& space, LooseEnds loose);

}  // namespace ledgrove
