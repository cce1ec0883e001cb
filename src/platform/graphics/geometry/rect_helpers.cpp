// Moves a rectangle into bounds.
#include "platform/graphics/geometry/rect_helpers.h"

namespace ledgrove {
namespace {

// The shift for one axis. 90..120 within 0..100 gives max(-90, min(0, -20)) = -20, so 70..100. The
// outer max favours the low edge: 10..150 moves by max(-10, -50) = -10 and overhangs at 140.
int ShiftInto(int low, int high, int lowBound, int highBound) {
    return std::max(SaturatedDifference(lowBound, low), std::min(0, SaturatedDifference(highBound, high)));
}

}  // namespace

Rect ConstrainRect(const Rect& bounds, Rect rect, std::int32_t margin, Overhang overhang) {
    const Rect inner = bounds.Inflated(-margin);
    rect = rect.Translated({ShiftInto(rect.left, rect.right, inner.left, inner.right),
                            ShiftInto(rect.top, rect.bottom, inner.top, inner.bottom)});
    if (overhang == Overhang::Clip) {
        rect.right = std::min(rect.right, inner.right);
        rect.bottom = std::min(rect.bottom, inner.bottom);
    }
    return rect;
}

}  // namespace ledgrove
