// A shape's connect points: adding, moving and removing them, each one undo step of the shape's chart.
#include "automation/objectmodel/om_connect_point.h"

#include <cmath>
#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_variants.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "resources/drawing_ids.h"

namespace ledgrove {
namespace {

// Lets automation clients read and edit a shape's connect points by position. Fractions of the
// shape's frame become whole thousandths on the way in and are divided back on the way out.
// Changes pass through ChangePoints, which opens a transaction and gives the change an undo
// manager to record in before it touches the shape. The wrappers hold no coordinates: reads go to
// the shape's current list, and a point's wrapper keeps only an index, which is checked whenever
// the point is read or changed.
constexpr double kScale = 1000.0;

/// Runs the change as one undo step of the shape's chart that records the shape as it was; E_FAIL without error
/// information while the history undoes or redoes. A shape on no chart belongs to the history, which alone may change
/// it.
template <class Change>
void ChangePoints(CShape& shape, Change&& change) {
    CChart* chart = shape.GetChart();
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    CObjectTransaction edit{*chart, IDS_UNDO_EDIT_POINTS, CObjectSet{shape}, Record::Symbol};
    if (!edit.Begin())
        ThrowOmResultOnly(E_FAIL);
    // The manager is asked for only once Begin has succeeded, and it can be null, so each change
    // tests it before recording.
    change(shape.GetRecordingUndoManager());
    edit.End();
}

// Takes the index from 0 and doesn't check it: GetItem and the enumerator keep it in range, and
// the point's wrapper checks it again on use.
ComPtr<IOmConnectPoint> PointAt(CShape& shape, int index) {
    ComPtr<IOmConnectPoint> point;
    ThrowIfFailed(GetOmConnectPoint(&shape, index, kOmModelVersion, point.Put()));
    return point;
}

}  // namespace

// In doubles 1.005 * 1000 gives 1004.9999999999999, which truncation alone would cut to 1004; the
// slack lifts it to 1005. The slack takes the value's sign, so negative fractions behave alike:
// -0.0015 gives -1. A real remainder is still cut: 0.3339 gives 333.
std::int32_t FractionToThousandths(double fraction) {
    constexpr double kSlack = 1e-6;
    const double scaled = fraction * kScale;
    return TruncateToInt32(std::isfinite(scaled) ? scaled + std::copysign(kSlack, scaled) : scaled);
}

// The undo record is made before the list is replaced, because it must see the old points.
// Appending shifts no index, so wrappers already handed out keep their points; on a shape with
// four points the new one is item 5.
void COmConnectPoints::DoAdd(double x, double y) {
    const Point point{FractionToThousandths(x), FractionToThousandths(y)};
    ChangePoints(Native(), [&](CUndoManager* undo) {
        CShape& shape = Native();
        if (undo)
            undo->Record<CConnectPointsUndo>(shape);
        std::vector<Point> points = shape.GetControlPoints();
        points.push_back(point);
        shape.SetControlPoints(std::move(points));
    });
}

std::int32_t COmConnectPoints::GetCount() const {
    return static_cast<std::int32_t>(Native().GetControlPoints().size());
}

// With four points, 4 leads to index 3, while 0 and 5 are not found. The count is asked for only
// after the variant has converted.
ComPtr<IOmConnectPoint> COmConnectPoints::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    if (!VariantToLong(index, number) || number < 1 || number > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return PointAt(Native(), number - 1);
}

// The bounds are worked out once, at this call; an empty list gives the range 0 to -1, which holds
// no index.
ComPtr<IUnknown> COmConnectPoints::GetNewEnum() const {
    return MakeObjectEnumerator(0, GetCount() - 1, [&](int index) { return PointAt(Native(), index); });
}

ComPtr<IOmApplication> COmConnectPoints::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmConnectPoints::GetParent() const {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(&Native(), kOmModelVersion, shape.Put()));
    return shape;
}

// Needed on each access because the list can shrink while a wrapper lives: index 3 is refused once
// only three points are left.
int COmConnectPoint::CheckedIndex() const {
    if (m_index < 0 || m_index >= static_cast<int>(Native().GetControlPoints().size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return m_index;
}

// The check runs inside the subscript, so a stale index throws before the list is accessed. A
// stored 333 reads as 0.333.
double COmConnectPoint::GetX() const {
    return Native().GetControlPoints()[CheckedIndex()].x / kScale;
}

double COmConnectPoint::GetY() const {
    return Native().GetControlPoints()[CheckedIndex()].y / kScale;
}

// The other coordinate is taken in stored thousandths, not through GetY, so it reaches MoveTo
// without another conversion.
void COmConnectPoint::SetX(double x) {
    MoveTo(FractionToThousandths(x), Native().GetControlPoints()[CheckedIndex()].y);
}

void COmConnectPoint::SetY(double y) {
    MoveTo(Native().GetControlPoints()[CheckedIndex()].x, FractionToThousandths(y));
}

void COmConnectPoint::MoveTo(std::int32_t x, std::int32_t y) {
    // The connect points' handles are numbered after the sizing handles, so index 2 is handle
    // kSizingHandleCount + 2. Checking here, ahead of the transaction, keeps a stale index from
    // opening an undo step.
    const int handle = CheckedIndex() + kSizingHandleCount;
    ChangePoints(Native(), [&](CUndoManager* undo) {
        CShape& shape = Native();
        if (undo)
            undo->Record<CConnectPointUndo>(shape, handle);
        // OnMouse works with places relative to the shape's actual position, so the thousandths
        // are mapped onto it first.
        const Point place = shape.GetPosition().MapPoint(kThousandths, Point{x, y});
        // As a drag of the handle does it: the handle events may correct the point on each phase.
        for (const DragPhase phase : {DragPhase::Begin, DragPhase::Move, DragPhase::End})
            shape.OnMouse(place, handle, phase);
    });
}

// With four points, removing index 1 makes the old 2 and 3 the new 1 and 2; a wrapper for index 3
// then answers not found.
void COmConnectPoint::DoRemove() {
    const int index = CheckedIndex();
    ChangePoints(Native(), [&](CUndoManager* undo) {
        CShape& shape = Native();
        if (undo)
            undo->Record<CConnectPointsUndo>(shape);
        std::vector<Point> points = shape.GetControlPoints();
        points.erase(points.begin() + index);
        shape.SetControlPoints(std::move(points));
    });
}

ComPtr<IOmApplication> COmConnectPoint::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmConnectPoints(CShape* shape, int version, IOmConnectPoints** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmConnectPoints>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr});
}

HRESULT GetOmConnectPoint(CShape* shape, int index, int version, IOmConnectPoint** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The index is stored unchecked; a place outside the list shows only when the point is used.
    return MakeOm<COmConnectPoint>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr}, {},
                                   [&](COmConnectPoint& made) { made.SetIndex(index); });
}

}  // namespace ledgrove
