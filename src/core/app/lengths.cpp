// Lengths as the user types them.
#include "core/app/lengths.h"

#include <cmath>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

std::optional<int> LengthToUnits(double length, LengthUnit unit) {
    constexpr double kInchesPerCentimeter = 0.39370078740157477;
    constexpr int kSixteenthsPerInch = 16;

    const double exact = kUnitsPerInch * length * (unit == LengthUnit::Centimeters ? kInchesPerCentimeter : 1);
    if (!(std::abs(exact) <= kDrawingBounds.right))
        return std::nullopt;
    const int whole = static_cast<int>(exact);
    const int units = whole == exact ? whole : whole + 1;
    // A sixteenth of an inch is the smallest size that callers accept, and rounding must not lift a length to it.
    const bool liftedToMinimum = units == kUnitsPerInch / kSixteenthsPerInch && length < 1.0 / kSixteenthsPerInch;
    return liftedToMinimum ? units - 1 : units;
}

}  // namespace ledgrove
