// Vector and angle arithmetic in tenths of a degree.
#include "automation/objectmodel/om_math.h"

#include <cmath>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

/// Radians of the angle rounded to tenths of a degree, half away from zero.
double RoundedRadians(double degrees) {
    // 12.34 degrees becomes 123.4, then 123.9, and is cut to 123 tenths; -12.36 becomes -123.6,
    // then -124.1, and is cut to -124. Adding 0.5 to a negative value would round it the wrong
    // way.
    double tenths = degrees * 10.0;
    tenths = std::trunc(tenths >= 0 ? tenths + 0.5 : tenths - 0.5);
    // 1800 tenths make half a turn, so 900 tenths give pi / 2.
    return tenths * CPosition2D::pi * (1.0 / 1800.0);
}

/// Whole tenths of a degree, as degrees.
double ToDegrees(double radians) {
    return CPosition2D::RadiansToTenthsOfDegrees(radians) * 0.1;
}

}  // namespace

double COmMath::Length(double x1, double y1, double x2, double y2) const {
    // No angle is involved, so nothing is rounded to tenths: (0, 0) to (3, 4) gives 5.
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double COmMath::Angle(double x1, double y1, double x2, double y2) const {
    // atan2 takes the y difference first. From (0, 0) to (0, 5) it gets (5, 0) and the answer is
    // 90; two equal points give 0, not an error.
    return ToDegrees(std::atan2(y2 - y1, x2 - x1));
}

double COmMath::Cos(double degrees) const {
    return std::cos(RoundedRadians(degrees));
}

double COmMath::Sin(double degrees) const {
    return std::sin(RoundedRadians(degrees));
}

double COmMath::ArcTan(double value) const {
    return ToDegrees(std::atan(value));
}

double COmMath::ArcTan2(double y, double x) const {
    return ToDegrees(std::atan2(y, x));
}

double COmMath::RSin(double radius, double degrees) const {
    // The angle is rounded, the product is not: a radius of 2 at 30.04 degrees is worked out at
    // 30.0 and gives about 1.
    return Sin(degrees) * radius;
}

double COmMath::RCos(double radius, double degrees) const {
    return Cos(degrees) * radius;
}

double COmMath::RadiansToDegrees(double radians) const {
    return ToDegrees(radians);
}

double COmMath::DegreesToRadians(double degrees) const {
    // More than a change of unit, since the rounding applies here too: 0.04 degrees gives 0
    // radians.
    return RoundedRadians(degrees);
}

double COmMath::GetPi() const {
    return CPosition2D::pi;
}

ComPtr<IOmApplication> COmMath::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmApplication> COmMath::GetParent() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmMath(IOmMath** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmMath>(result);
}

}  // namespace ledgrove
