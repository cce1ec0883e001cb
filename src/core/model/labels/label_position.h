// Where a label lies on its shape: a point of the frame, an offset, and the corner of the label that meets them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The point of the label's rectangle that lies at the label's place; row by row.
enum class LabelAnchor : std::int16_t {
    TopLeft,
    TopCentre,
    TopRight,
    MiddleLeft,
    Centre,
    MiddleRight,
    BottomLeft,
    BottomCentre,
    BottomRight,
};

enum class LabelRotation : std::int16_t { None = 0, Upward = 1, Downward = 2 };

/// The stock places around and inside a shape. Files and automation hold these numbers.
enum class LabelPreset : std::int32_t {
    AboveBeyondLeft,
    AboveOnLeftEdge,
    AboveLeft,
    AboveCentre,
    AboveRight,
    AboveOnRightEdge,
    AboveBeyondRight,
    BelowBeyondLeft,
    BelowOnLeftEdge,
    BelowLeft,
    BelowCentre,
    BelowRight,
    BelowOnRightEdge,
    BelowBeyondRight,
    LeftTop,
    LeftMiddle,
    LeftBottom,
    RightTop,
    RightMiddle,
    RightBottom,
    InsideTopLeft,
    InsideTopCentre,
    InsideTopRight,
    InsideMiddleLeft,
    InsideCentre,
    InsideMiddleRight,
    InsideBottomLeft,
    InsideBottomCentre,
    InsideBottomRight,
};

struct LabelPosition {
    Point place{500, 0};  ///< In thousandths of the host's frame.
    Size offset{0, 0};    ///< In logical units, along the host's own axes.
    LabelAnchor anchor = LabelAnchor::BottomCentre;
    LabelRotation rotation = LabelRotation::None;

    bool operator==(const LabelPosition&) const = default;

    /// The default position for a number that names no preset.
    [[nodiscard]] static LabelPosition FromPreset(LabelPreset preset);

    /// Answers false, and changes nothing, for a number that names no preset.
    bool SetPresetPosition(LabelPreset preset);

    /// Ignores the offset and the rotation, so that a dragged label still counts as being at its preset.
    [[nodiscard]] std::optional<LabelPreset> FindPresetPosition() const;

    /// 0, 1 or 2 for an anchor on the left, in the centre or on the right.
    [[nodiscard]] int GetAnchorColumn() const { return static_cast<int>(anchor) % 3; }
    [[nodiscard]] int GetAnchorRow() const { return static_cast<int>(anchor) / 3; }
};

/// A label's rectangle before it is turned by `rotation` (tenths of a degree) about `pivot`.
struct LabelPlacement {
    Rect rect;
    int rotation = 0;
    Point pivot;
};

[[nodiscard]] LabelPlacement ComputeLabelRect(const CPosition2D& host, Size text, const LabelPosition& position);

/// The turned frame of the label on the page.
[[nodiscard]] CPosition2D ComputeLabelPosition(const CPosition2D& host, Size text, const LabelPosition& position);

[[nodiscard]] Rect ComputeLabelBounds(const CPosition2D& host, Size text, const LabelPosition& position);

}  // namespace ledgrove
