// Where the segments of a wide line nearly line up, GDI can leave a pixel out between them at a mitred joint. A round
// joint covers that gap and strays from the mitre by less than a pixel, so such joints are traced again with one.
#pragma once

#include <span>

#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

/// Whether the joint at `at` bends so little that, for a pen `width` device units wide, its round and mitred forms
/// look alike.
bool IsSmoothJoint(POINT before, POINT at, POINT after, int width);

/// Draws again with `roundPen`, a pen as wide with round joints and flat ends, each stretch of the device polygon or
/// polyline that has smooth joints within it. A sharp joint keeps its mitre.
void RetraceSmoothJoints(HDC dc, HPEN roundPen, std::span<const POINT> points, bool closed, int width);

}  // namespace ledgrove
