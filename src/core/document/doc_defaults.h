// The roles of the default font styles and attribute sets that a document keeps for new objects.
#pragma once

#include <cstddef>

namespace ledgrove {

enum class DefaultFont { Shape = 0, Department = 1, Legend = 2, LineLabel = 3, TextBlock = 4, ShapeNumber = 5 };
inline constexpr std::size_t kDefaultFontCount = 6;

enum class DefaultAttributes {
    Shape = 0,  ///< Also what the format toolbar shows.
    Line = 1,
    Polygon = 2,
    Figure = 3,
    TextBlock = 4,  ///< Derived from Shape, and never saved.
    LineLabel = 5,
    Department = 6,
    LaneBody = 7,
    LaneLines = 8,
};
inline constexpr std::size_t kDefaultAttributesCount = 9;

}  // namespace ledgrove
