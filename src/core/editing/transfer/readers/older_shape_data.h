// What the earliest releases put on the clipboard beside the picture of a shape.
#pragma once

#include "core/diagramtypes/shapeclasses/shape_class.h"

#include <optional>
#include <vector>

namespace ledgrove {

/// The records of the 32-bit form.
enum class OlderShapeRecord : std::uint32_t {
    TextRect = 0x13001,
    Frame = 0x13002,
    Flags = 0x13004,
    Size = 0x13005,
    ConnectPoints = 0x13008,  ///< Small records of one point each, until one of (-1, -1).
    Orientation = 0x1300B,
    End = 0x13FFF,
};

struct OlderShapeData {
    /// Of its sizes, and of the pixels of a pasted bitmap.
    static constexpr int kStepsPerInch = 320;
    /// The whole shape, in thousandths.
    static constexpr Rect kWhole{0, 0, 1000, 1000};

    /// From the 32-bit form, or else the 16-bit one. Nothing when the data has neither; damaged data throws.
    static std::optional<OlderShapeData> Of(IDataObject& data);

    /// Of the frame, in logical units.
    Size GetSize() const;

    Rect textRect = kWhole;
    Rect frame = kWhole;
    Flags<ShapeClassFlag> flags{ShapeClassFlag::UsesDefaultFormat, ShapeClassFlag::UseLinkIndicator};
    Size steps{};
    std::vector<Point> connectPoints;
    /// A `ShapeTransform`, or another value for none.
    std::uint16_t orientation = 0;
};

}  // namespace ledgrove
