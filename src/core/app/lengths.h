// Lengths as the user types them.
#pragma once

#include <optional>

namespace ledgrove {

enum class LengthUnit { Inches, Centimeters };

/// In logical units, rounded up; nothing for a length beyond the drawing bounds.
std::optional<int> LengthToUnits(double length, LengthUnit unit);

}  // namespace ledgrove
