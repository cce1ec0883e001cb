// Vector and angle arithmetic for scripts, at the precision of the chart's angles: tenths of a degree.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmMath`: no owner, no state. Angles are degrees; those given are first rounded to tenths, half away from zero,
/// and those answered are whole tenths.
class COmMath final : public OmClass<COmMath, IOmMathGlue<COmMath>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmMath); }

    double Length(double x1, double y1, double x2, double y2) const;
    /// The direction from the first point to the second.
    double Angle(double x1, double y1, double x2, double y2) const;
    double Cos(double degrees) const;
    double Sin(double degrees) const;
    double ArcTan(double value) const;
    double ArcTan2(double y, double x) const;
    double RSin(double radius, double degrees) const;
    double RCos(double radius, double degrees) const;
    double RadiansToDegrees(double radians) const;
    double DegreesToRadians(double degrees) const;
    double GetPi() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;
};

/// A new one on every call; E_FAIL for a model version other than 8.
HRESULT GetOmMath(IOmMath** result, int version);

}  // namespace ledgrove
