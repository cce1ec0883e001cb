// Rectangle operations for placing windows and gathering areas, in which an all-zero rectangle means "none".
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// What ConstrainRect does with a rectangle that is too large.
enum class Overhang { Keep, Clip };

/// `rect` moved into `bounds` less a margin; when it does not fit, its left and top edges win.
Rect ConstrainRect(const Rect& bounds, Rect rect, std::int32_t margin, Overhang overhang);

constexpr bool RectContainsRect(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

constexpr bool IsRectZero(const Rect& rect) {
    return rect == Rect{};
}

constexpr Rect UnionRectIgnoringZero(const Rect& a, const Rect& b) {
    if (IsRectZero(a) || IsRectZero(b))
        return IsRectZero(b) ? a : b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

constexpr Rect NormalizeRect(const Rect& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

}  // namespace ledgrove
