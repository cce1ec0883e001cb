// Sines and directions interpolated between truncated values at whole degrees and whole hundredths.
#include "platform/graphics/geometry/fixed_trig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ledgrove {
namespace {

// Computes sines by interpolating between whole degrees, and directions by interpolating between
// ratios a hundredth apart, all in integers after the table values. Each public function first
// folds its input into the small range that its helper covers, then restores the sign or quadrant.
// The cosine and the scaled forms rest on TrigSin, so its truncation shows in them too.
constexpr std::int32_t kOne = 10000;  ///< Also one degree.
constexpr std::int32_t kEighthTurn = 45 * kOne;
constexpr std::int32_t kRightAngle = 90 * kOne;
constexpr std::int32_t kStraightAngle = 180 * kOne;
constexpr std::int32_t kWholeTurn = 360 * kOne;
constexpr std::int32_t kRatioStep = 100;

// Both are slightly off, and the results depend on it.
constexpr double kRadiansPerDegree = 0.01745329237161969;
constexpr double kDegreesPerRadian = 57.29578;

std::int32_t SineOfDegrees(std::int32_t degrees) {
    // Truncation gives 4999 for 30 degrees, as the factor is slightly low; the cap turns 10000
    // into 9999.
    return std::min(static_cast<std::int32_t>(std::sin(degrees * kRadiansPerDegree) * kOne), kOne - 1);
}

std::int32_t ArctangentOfSteps(std::int32_t steps) {
    // Also catches step 101, which Arctangent asks for when both sides are equal.
    if (steps * kRatioStep >= kOne)
        return kEighthTurn;
    return static_cast<std::int32_t>(std::atan(static_cast<double>(steps) / kRatioStep) * kDegreesPerRadian * kOne);
}

/// For `opposite` not above `adjacent`.
std::int32_t Arctangent(std::int64_t opposite, std::int64_t adjacent) {
    const auto ratio = static_cast<std::int32_t>(opposite * kOne / adjacent);
    const std::int32_t below = ArctangentOfSteps(ratio / kRatioStep);
    return below + (ArctangentOfSteps(ratio / kRatioStep + 1) - below) * (ratio % kRatioStep) / kRatioStep;
}

}  // namespace

std::int32_t TrigSin(std::int32_t angle) {
    // The remainder of a negative angle is negative, so a whole turn is added before the second
    // one.
    angle = (angle % kWholeTurn + kWholeTurn) % kWholeTurn;
    if (angle > kStraightAngle)
        return -TrigSin(kWholeTurn - angle);
    angle = std::min(angle, kStraightAngle - angle);
    const std::int32_t below = SineOfDegrees(angle / kOne);
    // At 30.5 degrees: 4999 + (151 * 5000 + 5000) / 10000 = 5075.
    return below + ((SineOfDegrees(angle / kOne + 1) - below) * (angle % kOne) + kOne / 2) / kOne;
}

std::int32_t TrigCos(std::int32_t angle) {
    // Reducing the angle first keeps the sum from overflowing.
    return TrigSin(angle % kWholeTurn + kRightAngle);
}

std::int32_t TrigAngle(std::int32_t y, std::int32_t x) {
    if (x == 0 && y == 0)
        return 0;
    // Widened first, because the lowest 32-bit value has no positive counterpart.
    const std::int64_t rise = std::abs(std::int64_t{y});
    const std::int64_t run = std::abs(std::int64_t{x});
    // Dividing the shorter side by the longer keeps the ratio within 1 and the divisor above zero.
    const std::int32_t base = rise > run ? kRightAngle - Arctangent(run, rise) : Arctangent(rise, run);
    if (x < 0)
        return y >= 0 ? kStraightAngle - base : kStraightAngle + base;
    // A tiny negative y can give base 0, and the remainder then turns 3600000 into 0.
    return y >= 0 ? base : (kWholeTurn - base) % kWholeTurn;
}

std::int32_t ScaledSin(std::int32_t radius, std::int32_t angle) {
    return static_cast<std::int32_t>(std::int64_t{radius} * TrigSin(angle) / kOne);
}

std::int32_t ScaledCos(std::int32_t radius, std::int32_t angle) {
    return static_cast<std::int32_t>(std::int64_t{radius} * TrigCos(angle) / kOne);
}

}  // namespace ledgrove
