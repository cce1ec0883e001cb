// Trigonometry in whole numbers: angles in ten-thousandths of a degree, sines and cosines times 10000.
#pragma once

#include <cstdint>

namespace ledgrove {

/// The values come from a truncated table, so the sine of a right angle is 9999.
std::int32_t TrigSin(std::int32_t angle);
std::int32_t TrigCos(std::int32_t angle);
/// The direction of the vector (x, y), within [0, 3600000).
std::int32_t TrigAngle(std::int32_t y, std::int32_t x);
std::int32_t ScaledSin(std::int32_t radius, std::int32_t angle);
std::int32_t ScaledCos(std::int32_t radius, std::int32_t angle);

}  // namespace ledgrove
