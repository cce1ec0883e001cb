// The connect points of a shape through the dual model: the points where lines end on it, which are also the
// shape's own handles.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CShape;

/// A fraction of a shape's frame as the thousandths that the shape keeps: cut toward zero, but not a value that only
/// lies below a whole number through the fraction's binary form; NaN gives 0, and what lies beyond saturates.
std::int32_t FractionToThousandths(double fraction);

/// `COmConnectPoints`, linked to its shape with the shape's wrapper cache: one wrapper a shape. Each change is one
/// undo step of the shape's chart; while the history undoes or redoes, a change answers E_FAIL and makes none.
class COmConnectPoints final : public OmClass<COmConnectPoints, IOmConnectPointsGlue<COmConnectPoints>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmConnectPoints); }

    /// Appends the point, in fractions of the frame; no range.
    void DoAdd(double x, double y);
    std::int32_t GetCount() const;
    /// From 1; IDE_OM_ITEM_NOT_FOUND for an index that is no whole number or lies outside.
    ComPtr<IOmConnectPoint> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmShape> GetParent() const;

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
};

/// `COmConnectPoint`: a place in the shape's list, not a point; it keeps its place when the list changes. A place
/// past the list's end answers IDE_OM_ITEM_NOT_FOUND.
class COmConnectPoint final : public OmClass<COmConnectPoint, IOmConnectPointGlue<COmConnectPoint>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmConnectPoint); }

    double GetX() const;
    /// Drags the point's handle there, so that the shape's handle events may correct it; one undo step.
    void SetX(double x);
    double GetY() const;
    void SetY(double y);
    /// The points after it move down by one, and this wrapper then stands for the next.
    void DoRemove();
    ComPtr<IOmApplication> GetApplication() const;
    /// The Application, not the shape.
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }

    void SetIndex(int index) { m_index = index; }

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
    int CheckedIndex() const;
    /// Moves the point to the place in thousandths of the frame through the handle's three phases.
    void MoveTo(std::int32_t x, std::int32_t y);

    int m_index = 0;
};

/// The shape's one wrapper of its connect points; E_FAIL for a model version other than 8.
HRESULT GetOmConnectPoints(CShape* shape, int version, IOmConnectPoints** result);
/// A new wrapper on every call, for the 0-based place.
HRESULT GetOmConnectPoint(CShape* shape, int index, int version, IOmConnectPoint** result);

}  // namespace ledgrove
