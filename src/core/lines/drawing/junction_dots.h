// The dots that a chart can show where one line joins or leaves another.
#pragma once

#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDrawInfo;
class CLine;

/// Where the line ends on another, and where it parts from one with which it left a host together.
std::vector<Point> FindJunctions(const CLine& line);

/// Draws nothing unless the line's chart shows the dots.
void DrawJunctionDots(CDrawInfo& info, const CLine& line);

}  // namespace ledgrove
