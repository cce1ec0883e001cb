// The steps in which older files and the format lists count pen widths, arrowhead sizes and depths.
#pragma once

namespace ledgrove {

/// A width, size or index that is not set.
inline constexpr int kUnsetSize = -1;

/// Indexes 1 to 5 are the widths 0, 5, 9, 13 and 18. An unset index stays unset; any other gives 0.
int StemWidthFromIndex(int index);
int StemWidthToIndex(int width);

/// A pen of n points, in logical units, is stored as the width of index n + 1; one wider than 4 points as the widest.
int PenWidthToOld(int logicalWidth);
int PenWidthFromOld(int storedWidth);

/// Index 0 is `kArrowSizeFollowsPen`, and 1 to 5 are the sizes 0 to 4.
int ArrowSizeFromIndex(int index);
int ArrowSizeToIndex(int size);

/// The size itself, or for `kArrowSizeFollowsPen` the size that suits a pen of that width in logical units.
int ResolveArrowSize(int size, int penWidth);

/// Older files count a 3-D depth in fortieths.
inline constexpr int kOldDepthStep = 40;

constexpr int ScaleDownBy40(int storedDepth) {
    return storedDepth / kOldDepthStep;
}

}  // namespace ledgrove
