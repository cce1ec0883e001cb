// The steps in which older files and the format lists count pen widths, arrowhead sizes and depths.
#include "core/lines/legacy_sizes.h"

#include <algorithm>
#include <array>

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

// The place in the array is the pen width in points, and the list index is one more. The values
// must ascend for the binary search in StemWidthToIndex.
constexpr std::array kStemWidths{0, 5, 9, 13, 18};
constexpr int kStemWidthCount = static_cast<int>(kStemWidths.size());

bool IsArrowSize(int size) {
    return size >= 0 && size <= kLargestArrowSize;
}

}  // namespace

int StemWidthFromIndex(int index) {
    if (index == kUnsetSize)
        return kUnsetSize;
    return index >= 1 && index <= kStemWidthCount ? kStemWidths[index - 1] : 0;
}

int StemWidthToIndex(int width) {
    if (width == kUnsetSize)
        return kUnsetSize;
    // Counts the entries not above the width, so one between two steps takes the lower: 10 gives
    // index 3, the step 9. Negative widths give index 1.
    return std::max(1, static_cast<int>(std::ranges::upper_bound(kStemWidths, width) - kStemWidths.begin()));
}

int PenWidthToOld(int logicalWidth) {
    // A pen of 2 points has index 3 and is stored as 9. Pens above 4 points are stored as 18.
    return StemWidthFromIndex(std::clamp(CDrawInfo::LPtoPointSize(logicalWidth) + 1, 1, kStemWidthCount));
}

int PenWidthFromOld(int storedWidth) {
    return CDrawInfo::PointSizetoLP(std::max(StemWidthToIndex(storedWidth) - 1, 0));
}

int ArrowSizeFromIndex(int index) {
    if (index == kUnsetSize)
        return kUnsetSize;
    if (index == 0)
        return kArrowSizeFollowsPen;
    // Index 0 stands for following the pen, so sizes are shifted by one. An index out of range
    // gives size 0.
    return index > 0 && IsArrowSize(index - 1) ? index - 1 : 0;
}

int ArrowSizeToIndex(int size) {
    if (size == kUnsetSize)
        return kUnsetSize;
    if (size == kArrowSizeFollowsPen)
        return 0;
    return IsArrowSize(size) ? size + 1 : 1;
}

int ResolveArrowSize(int size, int penWidth) {
    if (size != kArrowSizeFollowsPen)
        return size;
    const int points = CDrawInfo::LPtoPointSize(penWidth);
    // A pen of more than kLargestArrowSize points gets size 0, not the largest.
    return IsArrowSize(points) ? points : 0;
}

}  // namespace ledgrove
