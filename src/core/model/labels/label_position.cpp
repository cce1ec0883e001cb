// The preset places of labels, and the arithmetic that puts a label on the page.
#include "core/model/labels/label_position.h"

#include <algorithm>
#include <array>

namespace ledgrove {
namespace {

using enum LabelAnchor;

/// Between a label and the edge of its shape.
constexpr int kGap = 90;

// The index is the value of `LabelPreset`, so rows must keep their places. A row gives the point
// in thousandths of the shape's frame, the offset from it and the part of the label that lies
// there. The first puts the label's bottom right corner 90 to the left of and above the shape's
// top left corner.
constexpr std::array<LabelPosition, 29> kPresets{{
    // Above
    {{0, 0}, {-kGap, -kGap}, BottomRight},
    {{0, 0}, {0, -kGap}, BottomCentre},
    {{0, 0}, {0, -kGap}, BottomLeft},
    {{500, 0}, {0, -kGap}, BottomCentre},
    {{1000, 0}, {0, -kGap}, BottomRight},
    {{1000, 0}, {0, -kGap}, BottomCentre},
    {{1000, 0}, {kGap, -kGap}, BottomLeft},
    // Below
    {{0, 1000}, {-kGap, kGap}, TopRight},
    {{0, 1000}, {0, kGap}, TopCentre},
    {{0, 1000}, {0, kGap}, TopLeft},
    {{500, 1000}, {0, kGap}, TopCentre},
    {{1000, 1000}, {0, kGap}, TopRight},
    {{1000, 1000}, {0, kGap}, TopCentre},
    {{1000, 1000}, {kGap, kGap}, TopLeft},
    // Left, then right
    {{0, 0}, {-kGap, 0}, TopRight},
    {{0, 500}, {-kGap, 0}, MiddleRight},
    {{0, 1000}, {-kGap, 0}, BottomRight},
    {{1000, 0}, {kGap, 0}, TopLeft},
    {{1000, 500}, {kGap, 0}, MiddleLeft},
    {{1000, 1000}, {kGap, 0}, BottomLeft},
    // Inside
    {{0, 0}, {kGap, 0}, TopLeft},
    {{500, 0}, {0, 0}, TopCentre},
    {{1000, 0}, {-kGap, 0}, TopRight},
    {{0, 500}, {kGap, 0}, MiddleLeft},
    {{500, 500}, {0, 0}, Centre},
    {{1000, 500}, {-kGap, 0}, MiddleRight},
    {{0, 1000}, {kGap, 0}, BottomLeft},
    {{500, 1000}, {0, 0}, BottomCentre},
    {{1000, 1000}, {-kGap, 0}, BottomRight},
}};

/// None, half or all of a length.
int Share(int length, int halves) {
    // `halves` is 0, 1 or 2, as the anchor's columns and rows are counted. The product is in 64
    // bits, as doubling a long length could overflow.
    return Saturate(std::int64_t{length} * halves / 2);
}

}  // namespace

LabelPosition LabelPosition::FromPreset(LabelPreset preset) {
    LabelPosition position;
    position.SetPresetPosition(preset);
    return position;
}

bool LabelPosition::SetPresetPosition(LabelPreset preset) {
    const auto index = static_cast<std::size_t>(preset);
    // An unknown preset leaves the position as it was. A known one replaces it whole, the rotation
    // included, which the rows leave at its default.
    if (index >= kPresets.size())
        return false;
    *this = kPresets[index];
    return true;
}

std::optional<LabelPreset> LabelPosition::FindPresetPosition() const {
    const auto found = std::ranges::find_if(
        kPresets, [this](const LabelPosition& preset) { return preset.place == place && preset.anchor == anchor; });
    if (found == kPresets.end())
        return std::nullopt;
    return static_cast<LabelPreset>(found - kPresets.begin());
}

LabelPlacement ComputeLabelRect(const CPosition2D& host, Size text, const LabelPosition& position) {
    const CPosition2D frame = host.GetNormalized();
    // Only the frame's rectangle is used here: the label is first placed as if the shape were not
    // rotated, and the shape's angle is applied at the end.
    const Point point = CPosition2D{frame.GetRect()}.MapPoint(kThousandths, position.place) +
                        Point{position.offset.cx, position.offset.cy};
    const int column = position.GetAnchorColumn();
    const int row = position.GetAnchorRow();

    // The origin of a turned text is the bottom left corner of what it covers, or the top right one.
    CPosition2D turned;
    if (position.rotation == LabelRotation::Upward) {
        // Turned text covers its height across and its width down, so the two lengths change
        // roles. A text of 400 by 100 with column 1 and row 1 starts 50 left of and 200 below the
        // point, and its cover is centred there.
        const Point origin = point + Point{-Share(text.cy, column), Share(text.cx, 2 - row)};
        turned = CPosition2D{Rect::FromSize(origin, text), -kQuarterTurn};
    } else if (position.rotation == LabelRotation::Downward) {
        const Point origin = point + Point{Share(text.cy, 2 - column), -Share(text.cx, row)};
        turned = CPosition2D{Rect::FromSize(origin, text), kQuarterTurn};
    } else {
        const Point origin = point - Point{Share(text.cx, column), Share(text.cy, row)};
        // This rectangle is still to be rotated about the shape's corner, while the turned ones
        // below pivot on their own. Callers must therefore apply the pivot and angle that come
        // with the rectangle, as `ComputeLabelPosition` does.
        return {Rect::FromSize(origin, text), frame.angle, frame.TopLeft()};
    }
    // Carries the label around with the shape; its own quarter turn and the shape's angle then add
    // up.
    turned.Rotate(frame.TopLeft(), frame.angle);
    return {turned.GetRect(), turned.angle, turned.TopLeft()};
}

CPosition2D ComputeLabelPosition(const CPosition2D& host, Size text, const LabelPosition& position) {
    const LabelPlacement placement = ComputeLabelRect(host, text, position);
    CPosition2D placed{placement.rect};
    placed.Rotate(placement.pivot, placement.rotation);
    return placed;
}

Rect ComputeLabelBounds(const CPosition2D& host, Size text, const LabelPosition& position) {
    return ComputeLabelPosition(host, text, position).GetRectBounds();
}

}  // namespace ledgrove
