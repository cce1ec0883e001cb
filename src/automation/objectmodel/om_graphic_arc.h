// The arc and convertible views of a graphic: an arc's four points and kind, and a picture broken into its parts.
#pragma once

#include "automation/objectmodel/om_graphic.h"

namespace ledgrove {

class CSymArc;

/// `COmArcGraphic`: points 1 and 2 are the corners of the ellipse's box, 3 and 4 the points on the rays where the arc
/// starts and ends, each a fraction of the space of the outermost symbol that holds it. Nothing is clamped.
class COmArcGraphic final : public OmClass<COmArcGraphic, IOmArcGraphicGlue<COmArcGraphic>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmArcGraphic); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetParent() const;
    /// 0 open, 1 chord, 2 pie; a kind that is neither 1 nor 2 is kept as 0.
    std::int32_t GetArcKind() const;
    void SetArcKind(std::int32_t kind);
    double GetX1() const { return GetCoordinate(0, false); }
    void SetX1(double value) { SetCoordinate(0, false, value); }
    double GetY1() const { return GetCoordinate(0, true); }
    void SetY1(double value) { SetCoordinate(0, true, value); }
    double GetX2() const { return GetCoordinate(1, false); }
    void SetX2(double value) { SetCoordinate(1, false, value); }
    double GetY2() const { return GetCoordinate(1, true); }
    void SetY2(double value) { SetCoordinate(1, true, value); }
    double GetX3() const { return GetCoordinate(2, false); }
    void SetX3(double value) { SetCoordinate(2, false, value); }
    double GetY3() const { return GetCoordinate(2, true); }
    void SetY3(double value) { SetCoordinate(2, true, value); }
    double GetX4() const { return GetCoordinate(3, false); }
    void SetX4(double value) { SetCoordinate(3, false, value); }
    double GetY4() const { return GetCoordinate(3, true); }
    void SetY4(double value) { SetCoordinate(3, true, value); }

private:
    CSymArc& GetArcSymbol() const;
    double GetCoordinate(int point, bool vertical) const;
    void SetCoordinate(int point, bool vertical, double value);
};

/// `COmConvertibleGraphic`: a picture that the symbol library breaks into figures.
class COmConvertibleGraphic final
    : public OmClass<COmConvertibleGraphic, IOmConvertibleGraphicGlue<COmConvertibleGraphic>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmConvertibleGraphic); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetParent() const;
    /// Puts a group of the parts, over the same coordinate space, in the symbol's place: in its shape, text block or
    /// shape class, or among its group's members. E_FAIL for a symbol that nothing owns.
    void DoConvertToGroup();
};

/// New views over the link, which they own; E_FAIL for a model version other than 8.
HRESULT GetOmArcGraphic(std::unique_ptr<COmGraphicLink> link, int version, IOmArcGraphic** result);
HRESULT GetOmConvertibleGraphic(std::unique_ptr<COmGraphicLink> link, int version, IOmConvertibleGraphic** result);

}  // namespace ledgrove
