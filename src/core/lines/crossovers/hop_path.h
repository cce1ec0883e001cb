// The path of a line with a hop or a gap at its crossings.
#pragma once

#include "core/lines/crossovers/crossovers.h"
#include "core/lines/line_types.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/poly_points.h"

namespace ledgrove {

/// Whether this line, of the two, is the one that shows the crossing.
bool ShowsCrossing(const CLine& line, const CCrossover& crossing);

/// The area in which the line can show it.
Rect GetHopBounds(const CLine& line, const CCrossover& crossing);

/// Hops rise above a horizontal segment and to the right of a vertical one.
CPolyPoints BuildHopPath(const CLine& line);

/// Draws one hop on the way between two points with the selected pen, for a sample in a dialog. A gap draws nothing.
void DrawCrossoverSample(HDC dc, Point centre, int radius, Point from, Point to, CrossoverStyle style);

}  // namespace ledgrove
