// Quarter turns and mirrorings of points and rectangles, as the rotate and flip commands code them.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The low two bits count clockwise quarter turns; the mirrorings are applied after them.
using OrientationCode = std::uint32_t;

inline constexpr OrientationCode kOrientationTurns = 3;
inline constexpr OrientationCode kOrientationFlipVertical = 4;
inline constexpr OrientationCode kOrientationFlipHorizontal = 8;

constexpr Point TransformPointByCode(Point point, Point pivot, OrientationCode code) {
    Point offset = point - pivot;
    for (OrientationCode turn = 0; turn < (code & kOrientationTurns); ++turn)
        offset = {-offset.y, offset.x};
    if (code & kOrientationFlipVertical)
        offset.y = -offset.y;
    if (code & kOrientationFlipHorizontal)
        offset.x = -offset.x;
    return pivot + offset;
}

/// The rectangle turned about its own centre.
constexpr Rect TransformRectByCode(const Rect& rect, OrientationCode code) {
    if (code % 2 == 0)
        return rect;
    const Point centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const Point half{(rect.bottom - rect.top) / 2, (rect.right - rect.left) / 2};
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

}  // namespace ledgrove
