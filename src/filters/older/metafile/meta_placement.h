// Where the coordinates of a metafile land in the rectangle that it is played into.
#pragma once

#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

/// A turn may be combined with one mirror, which then comes second.
enum class TurnCode : std::uint8_t {
    None = 0,
    Quarter = 1,
    Half = 2,
    ThreeQuarters = 3,
    MirrorTopToBottom = 4,
    MirrorLeftToRight = 8,
};

Point RotatePointByCode(Point point, Point centre, TurnCode turn);

/// The middle part of the rectangle that has the proportions of the size; all of it for a size without area.
Rect FitRectToAspect(Size naturalSize, const Rect& rect);

/// Along an axis on which the window has no extent, nothing is mapped.
class MetaPlacement {
public:
    MetaPlacement(const Rect& destination, TurnCode turn);

    Point TransformPoint(Point point) const;
    /// Sizes are not turned.
    Size ScaleSize(Size size) const;

    Point windowOrigin;
    Size windowExtent;

private:
    Rect m_unturned;
    TurnCode m_turn;
};

/// Closes the gaps that scaling leaves between the bands of one bitmap.
class BitmapSeams {
public:
    /// Takes the next band of the run, and answers it widened to the left.
    Rect Close(Rect band);

private:
    struct Column {
        int left;
        int right;
        /// Of the column before.
        std::optional<int> previousRight;
    };

    std::optional<Column> m_column;
};

}  // namespace ledgrove
