// Points and point lists.
#include "automation/dispatch/points.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/preferences.h"
#include "platform/base/ref.h"

namespace ledgrove {
namespace {

// The unit is asked for on each call, so a stored point reads in whichever unit applies at that
// moment.
double PointToUser(std::int32_t units) {
    return AutoInternalToUserUnits(units, AutoIsMetric());
}

// Empty when the value cannot be converted; each caller must handle that case.
std::optional<std::int32_t> PointFromUser(double value) {
    return AutoUserUnitsToInternal(value, AutoIsMetric());
}

}  // namespace

const DispatchTable& CAutoPoint::ClassDispatchTable() {
    return dispatch_tables::IAutoPoint<CAutoPoint>();
}

CAutoPoint::CAutoPoint(Point point) : m_point{point} {
    SetInterfaceIDs(&__uuidof(IAutoPoint), &__uuidof(IAutoPointEvents));
}

// Nothing sets the flags back. The coordinates stay and can still be read.
void CAutoPoint::Invalidate() {
    m_deleted = true;
    m_valid = false;
}

double CAutoPoint::GetX() const {
    return PointToUser(m_point.x);
}

// A value that cannot be converted leaves the old coordinate in place, and the caller is not told.
void CAutoPoint::SetX(double value) {
    if (const std::optional<std::int32_t> units = PointFromUser(value))
        m_point.x = *units;
}

double CAutoPoint::GetY() const {
    return PointToUser(m_point.y);
}

void CAutoPoint::SetY(double value) {
    if (const std::optional<std::int32_t> units = PointFromUser(value))
        m_point.y = *units;
}

ComPtr<IDispatch> CAutoPoint::GetApplication() const {
    return GetApplicationDispatch();
}

const DispatchTable& CAutoPoints::ClassDispatchTable() {
    return dispatch_tables::IAutoPoints<CAutoPoints>();
}

// Both coordinates are converted before a point is made, so one bad value adds nothing.
ComPtr<IDispatch> CAutoPoints::Add(double x, double y) {
    const std::optional<std::int32_t> left = PointFromUser(x);
    const std::optional<std::int32_t> top = PointFromUser(y);
    if (!left || !top)
        return nullptr;
    ComPtr<IDispatch> point = MakePointDispatch({*left, *top});
    if (FAILED(CAutoCollection::Add(point.Get())))
        return nullptr;
    return point;
}

ComPtr<IDispatch> CAutoPoints::Item(const VARIANT& index) const {
    if (ComPtr<IDispatch> element = CAutoCollection::Item(index))
        return element;
    // A new default point on each call, not part of the list, so setting its coordinates does not
    // change the list.
    const Ref<CAutoPoint> missing = MakeRef<CAutoPoint>();
    missing->Invalidate();
    return missing->Share();
}

// The argument is read as a position first; -1 marks one that gave no number, and only then is it
// taken as an object. Positions below -1 find nothing and answer false.
bool CAutoPoints::Remove(const VARIANT& which) {
    const std::int32_t index = AutoVariantToLong(which, -1);
    ComPtr<IDispatch> element;
    if (index != -1) {
        if (index >= 0)
            element = GetAt(index);
    } else {
        element = AutoVariantToDispatch(which);
    }
    // Refuses a point that is not in this list, such as one from another list.
    if (!element || IndexOf(element.Get()) == -1)
        return false;
    auto* point = CDispatchTarget::FromDispatch<CAutoPoint>(element.Get());
    if (!point)
        return false;
    // `element` still holds a reference after the removal, so `point` can be marked invalid
    // afterwards.
    CAutoCollection::Remove(element.Get());
    point->Invalidate();
    return true;
}

bool CAutoPoints::RemoveAll() {
    CAutoCollection::RemoveAll();
    // Asks the base for its count, as this class's own GetCount narrows it to 16 bits.
    return CAutoCollection::GetCount() == 0;
}

ComPtr<IDispatch> MakePointDispatch(Point point) {
    return MakeRef<CAutoPoint>(point)->Share();
}

// Add takes the user's unit, so each point is converted here and converted back there. One that
// Add refuses is left out.
ComPtr<IDispatch> MakePointsDispatch(std::span<const Point> points) {
    const Ref<CAutoPoints> list = MakeRef<CAutoPoints>();
    for (const Point& point : points)
        list->Add(PointToUser(point.x), PointToUser(point.y));
    return list->Share();
}

// Positions run from 1. What `into` already holds is kept, and elements that are not points are
// skipped.
void ReadPointsDispatch(IDispatch* points, std::vector<Point>& into) {
    const auto* list = CDispatchTarget::FromDispatch<CAutoPoints>(points);
    if (!list)
        return;
    const std::int32_t count = list->GetCount();
    for (std::int32_t i = 1; i <= count; ++i) {
        CDispatchTarget* element = nullptr;
        // Holds a reference while the bare `element` pointer is in use.
        const ComPtr<IDispatch> held = list->GetAt(i, &element);
        const auto* point = dynamic_cast<CAutoPoint*>(element);
        if (!point)
            continue;
        const std::optional<std::int32_t> x = PointFromUser(point->GetX());
        const std::optional<std::int32_t> y = PointFromUser(point->GetY());
        if (x && y)
            into.push_back({*x, *y});
    }
}

}  // namespace ledgrove
