// Points that scripts hand to the model and get from it: a free point in the user's unit, a list of them, and the
// conversions from and to the point lists of the drawing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "automation/dispatch/collection.h"
#include "automation/dispatch/event_source.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// A value: changing it changes nothing in a drawing until a list holding it is handed back to a member.
class CAutoPoint : public CEventSource {
public:
    explicit CAutoPoint(Point point = {});

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    Point GetPoint() const { return m_point; }
    /// The point was taken out of its list, or stands for an item that is missing.
    void Invalidate();

    double GetX() const;
    void SetX(double value);
    double GetY() const;
    void SetY(double value);
    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    bool GetValid() const { return m_valid; }
    bool GetDeleted() const { return m_deleted; }

private:
    Point m_point;
    bool m_deleted = false;
    bool m_valid = true;
};

class CAutoPoints : public CAutoCollection {
public:
    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const { return CAutoCollection::GetApplication(); }
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    std::int32_t GetCount() const { return static_cast<std::int16_t>(CAutoCollection::GetCount()); }
    bool GetCurve() const { return m_curve; }
    void SetCurve(bool value) { m_curve = value; }
    ComPtr<IUnknown> Get_NewEnum() const { return CAutoCollection::Get_NewEnum(); }
    /// A new point at the end, in the user's unit; nothing for a length beyond the drawing.
    ComPtr<IDispatch> Add(double x, double y);
    /// By position; a new point that is not valid when there is none.
    ComPtr<IDispatch> Item(const VARIANT& index) const;
    /// By position, or the point itself; the point taken out is no longer valid.
    bool Remove(const VARIANT& which);
    /// The points taken out stay valid.
    bool RemoveAll();

private:
    bool m_curve = false;
};

/// A new point at the logical place, with the caller's reference.
ComPtr<IDispatch> MakePointDispatch(Point point);
/// A new list of the logical points, with the caller's reference.
ComPtr<IDispatch> MakePointsDispatch(std::span<const Point> points);
/// Appends the points of a list of this model, in logical units; nothing for anything else or an empty list.
void ReadPointsDispatch(IDispatch* points, std::vector<Point>& into);

}  // namespace ledgrove
