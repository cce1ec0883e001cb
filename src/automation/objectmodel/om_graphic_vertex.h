// One point of a graphic's path, and the two control points of its curve, as fractions of the symbol's own space.
#pragma once

#include <optional>

#include "automation/objectmodel/om_graphic.h"
#include "platform/graphics/geometry/geometry.h"

namespace ledgrove {

/// What a vertex and its curve share: the figure and the 0-based point that they stand for, a place in the point list
/// rather than one point. Each call reads the figure afresh; a point that the figure no longer has fails with
/// IDE_OM_ITEM_NOT_FOUND, a figure that the symbol no longer has changes nothing and reads nothing.
class COmPointViewBase : public COmGraphicViewBase {
public:
    void SetPlace(std::int32_t figure, std::int32_t point) {
        m_figure = figure;
        m_point = point;
    }
    std::int32_t GetFigureIndex() const { return m_figure; }
    std::int32_t GetPointIndex() const { return m_point; }

protected:
    COmPointViewBase() = default;
    ~COmPointViewBase() = default;

    std::optional<CGeometry> ReadPoint() const;
    /// Changes the figure as one graphic edit; `change` gets the figure and the point's index.
    template <class Change>
    void ChangePoint(Change&& change) const;

private:
    std::int32_t m_figure = 0;
    std::int32_t m_point = 0;
};

/// `COmVertex`.
class COmVertex final : public OmClass<COmVertex, IOmVertexGlue<COmVertex>, COmPointViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmVertex); }

    /// E_FAIL when the symbol has no such figure.
    void DoSmooth();
    void DoUnsmooth();
    double GetX() const;
    void SetX(double x);
    double GetY() const;
    void SetY(double y);
    ComPtr<IOmVertexCurve> GetCurve() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetParent() const;
    void DoMoveTo(double x, double y);
};

/// `COmVertexCurve`: each control point as a position, as an offset from the point (a fraction of the space's width
/// and height), as the length of that offset and as its direction in degrees.
class COmVertexCurve final : public OmClass<COmVertexCurve, IOmVertexCurveGlue<COmVertexCurve>, COmPointViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmVertexCurve); }

    double GetControlPoint1X() const { return GetPosition(1, false); }
    void SetControlPoint1X(double value) { SetPosition(1, false, value); }
    double GetControlPoint1Y() const { return GetPosition(1, true); }
    void SetControlPoint1Y(double value) { SetPosition(1, true, value); }
    double GetControlPoint2X() const { return GetPosition(2, false); }
    void SetControlPoint2X(double value) { SetPosition(2, false, value); }
    double GetControlPoint2Y() const { return GetPosition(2, true); }
    void SetControlPoint2Y(double value) { SetPosition(2, true, value); }
    double GetControlPoint1DeltaX() const { return GetDelta(1, false); }
    void SetControlPoint1DeltaX(double value) { SetDelta(1, false, value); }
    double GetControlPoint1DeltaY() const { return GetDelta(1, true); }
    void SetControlPoint1DeltaY(double value) { SetDelta(1, true, value); }
    double GetControlPoint2DeltaX() const { return GetDelta(2, false); }
    void SetControlPoint2DeltaX(double value) { SetDelta(2, false, value); }
    double GetControlPoint2DeltaY() const { return GetDelta(2, true); }
    void SetControlPoint2DeltaY(double value) { SetDelta(2, true, value); }
    double GetControlPoint1Length() const { return GetLength(1); }
    /// Keeps the direction; IDE_OM_NEGATIVE_NUMBER below 0.
    void SetControlPoint1Length(double value) { SetLength(1, value); }
    double GetControlPoint2Length() const { return GetLength(2); }
    void SetControlPoint2Length(double value) { SetLength(2, value); }
    /// From 0 up to 360.
    double GetControlPoint1Angle() const { return GetAngle(1); }
    /// Keeps the length; IDE_OM_NEGATIVE_NUMBER outside 0 to 360.
    void SetControlPoint1Angle(double value) { SetAngle(1, value); }
    double GetControlPoint2Angle() const { return GetAngle(2); }
    void SetControlPoint2Angle(double value) { SetAngle(2, value); }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmVertex> GetParent() const;

private:
    double GetPosition(int control, bool vertical) const;
    void SetPosition(int control, bool vertical, double value);
    double GetDelta(int control, bool vertical) const;
    void SetDelta(int control, bool vertical, double value);
    double GetLength(int control) const;
    void SetLength(int control, double value);
    double GetAngle(int control) const;
    void SetAngle(int control, double value);
};

/// New views over the link, which they own; E_FAIL for a model version other than 8.
HRESULT GetOmVertex(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, std::int32_t point, int version,
                    IOmVertex** result);
HRESULT GetOmVertexCurve(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, std::int32_t point, int version,
                         IOmVertexCurve** result);

}  // namespace ledgrove
