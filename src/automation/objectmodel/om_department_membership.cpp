// The department membership wrappers of a shape in the dual model.
#include "automation/objectmodel/om_department_membership.h"

#include <algorithm>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_link.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_variants.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/department_names.h"
#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/geometry/position.h"
#include "resources/define_shape_ids.h"
#include "resources/lanes_ids.h"

namespace ledgrove {
namespace {

/// A change of the shape's lanes as one undo step of its chart that keeps its place and lanes; false when the chart
/// refuses, or there is none.
template <class Change>
bool ChangeMembership(CShape& shape, UndoLabel label, Change&& change) {
    // A shape on no diagram has no chart to record an edit in, so the callback never runs and the
    // caller gets false. Callers that collect a result by reference must therefore give it a start
    // value that is right for "nothing happened".
    CChart* chart = shape.GetChart();
    if (!chart)
        return false;
    // The transaction is given this one shape and its geometry, so a callback should keep its
    // edits to the shape and leave the lanes themselves alone.
    CObjectTransaction edit{*chart, label, CObjectSet{shape}, Record::Geometry};
    if (!edit.Begin())
        return false;
    // Has to run after Begin succeeds and before the callback touches the shape, since it is the
    // state before the change that undo must bring back. The lanes are kept here, beside the
    // geometry that the transaction was asked for.
    BeginLaneChange(shape);
    change(chart->GetDepartments());
    // A plain return inside a callback leaves the callback alone: End still runs and the answer is
    // still true. Add relies on this when dropping a skipped name is all there is to do.
    edit.End();
    return true;
}

/// The index from 1 of a script's number; 0 for anything else.
std::int32_t MembershipIndex(const VARIANT& index) {
    // The start value of 0 is what puts a failed conversion outside the positions from 1, so the
    // one range check in each GetItem covers both a bad number and something that is no number.
    std::int32_t position = 0;
    VariantToLong(index, position);
    return position;
}

}  // namespace

// COmShapeDepartments

std::vector<CDepartment*> COmShapeDepartments::GetMembers() const {
    // Worked out afresh from the shape's state. A stretched shape spanning lanes A, B and C with
    // "B" among its skipped names gives A and C; a shape that is not stretched gives its one lane,
    // or nothing.
    const CShape& shape = Native();
    const CChart* chart = shape.GetChart();
    if (!chart || !chart->GetDepartments().IsEnabled())
        return {};
    // The skipped names are not looked at here: they matter for a stretched shape alone, so a name
    // left in the list does not take a shape out of its single lane.
    if (!shape.GetLaneFlags().Has(LaneFlag::Stretched)) {
        CDepartment* first = shape.GetDepartment();
        return first ? std::vector<CDepartment*>{first} : std::vector<CDepartment*>{};
    }
    std::vector<CDepartment*> members;
    // The span can hold departments of other kinds, which are no members. Skips are matched by
    // name, so spanned lanes that share a name are skipped together.
    for (CDepartment* lane : shape.GetSpannedDepartments())
        if (lane->GetKind() == DepartmentKind::Lane && !shape.HasDepartmentName(lane->GetName()))
            members.push_back(lane);
    return members;
}

bool COmShapeDepartments::Add(IDispatch* department) {
    CDiagramObject* behind = DiagramObjectBehind(department);
    CDepartment* lane = behind ? behind->AsDepartment() : nullptr;
    CShape& shape = Native();
    // A lane without an owner belongs to no list and has no offset to reach for, and one of
    // another chart lies in other coordinates. Both are turned away before an undo step is opened.
    if (!lane || lane->GetChart() != shape.GetChart() || !lane->GetOwner())
        return false;
    return ChangeMembership(shape, IDS_UNDO_INSERT_DEPARTMENT, [&](CDepartments& lanes) {
        // Comes before the range test, because for a lane already between the first and the last
        // one this is the whole change: the rectangle stays and the lane merely counts again.
        shape.RemoveDepartmentName(lane->GetName());
        CDepartment* first = shape.GetDepartment();
        CDepartment* last = shape.GetCurrentDepartment();
        // Positions in the lane list from 0, empty for a lane that the list does not hold. A shape
        // without a first or a last lane gives no edge to measure from, so it is not stretched.
        const std::optional<int> at = lanes.IndexOf(*lane);
        const std::optional<int> from = first ? lanes.IndexOf(*first) : std::nullopt;
        const std::optional<int> to = last ? lanes.IndexOf(*last) : std::nullopt;
        if (!at || !from || !to || (*at >= *from && *at <= *to))
            return;
        // The shape reaches into the lane along the axis across the lanes; its other edge stays where it is, and the
        // lanes that it passes on the way are skipped.
        const Rect bounds = shape.GetPosition().GetRect();
        // The moved edge keeps its distance from the start of its lane. With lanes of 100 at
        // offsets 0, 100, 200 and 300 and a shape from 120 to 180, adding the lane at 300 moves
        // the end by 200 to 380 and leaves the start at 120; adding the lane at 0 moves the start
        // to 20 and leaves the end at 180.
        int start = lanes.Across(bounds.TopLeft());
        int end = lanes.Across(bounds.BottomRight());
        if (*at < *from)
            start += lanes.GetOffset(*lane) - lanes.GetOffset(*first);
        else
            end += lanes.GetOffset(*lane) - lanes.GetOffset(*last);
        // Start and end are measured across the lanes, and the extent along them is carried over
        // unchanged. MakeRect turns the pair back into a rectangle for either direction of the
        // lanes.
        const Rect stretched =
            lanes.MakeRect(lanes.Along(bounds.TopLeft()), lanes.Along(bounds.BottomRight()), start, end);
        shape.SetUseSecondDepartment(true, false);
        shape.SetPosition(CPosition2D{stretched, shape.GetPosition().angle}, PositionChange::Placement);
        // Strictly between the target and the old span. From lane 1 alone to lane 4 this gives 2
        // to 3; from lanes 2 to 3 back to lane 0 it gives 1 to 1. For a neighbouring lane the
        // first exceeds the last, and the loop does nothing.
        const int passedFirst = std::min(*at, *to) + 1;
        const int passedLast = std::max(*at, *from) - 1;
        for (int index = passedFirst; index <= passedLast; ++index)
            if (index < *from || index > *to)
                shape.AddDepartmentName(lanes.GetAt(index)->GetName());
        // Comes last, when the rectangle and the skipped names are both final, so that the shape's
        // lanes are not refreshed from a half-made change.
        lanes.UpdateShapeDepartments(shape);
    });
}

bool COmShapeDepartments::Remove(IDispatch* department) {
    // The stretch is tested before the argument, so a shape in one lane fails with E_FAIL even
    // when the argument is no lane at all.
    CShape& shape = Native();
    // A shape in one lane cannot leave it: the failure alone, with no error information.
    if (!shape.GetLaneFlags().Has(LaneFlag::Stretched))
        ThrowOmResultOnly(E_FAIL);
    CDiagramObject* behind = DiagramObjectBehind(department);
    CDepartment* lane = behind ? behind->AsDepartment() : nullptr;
    if (!lane)
        return false;
    // The rectangle stays as it is: the lane is still crossed, but its name now makes GetMembers
    // leave it out. Add undoes this by taking the name off the list again.
    return ChangeMembership(shape, IDS_UNDO_DEFINE_SHAPE,
                            [&](CDepartments&) { shape.AddDepartmentName(lane->GetName()); });
}

std::int32_t COmShapeDepartments::GetCount() const {
    return static_cast<std::int32_t>(GetMembers().size());
}

ComPtr<IOmDepartment> COmShapeDepartments::GetItem(const VARIANT& index) const {
    // The range check and the access use the same list. Positions count members and not lanes of
    // the diagram: with A and C as members and B skipped, 2 is C.
    const std::vector<CDepartment*> members = GetMembers();
    const std::int32_t position = MembershipIndex(index);
    if (position < 1 || position > static_cast<std::int32_t>(members.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmDepartment> lane;
    ThrowIfFailed(GetOmDepartment(members[static_cast<std::size_t>(position - 1)], kOmModelVersion, lane.Put()));
    return lane;
}

ComPtr<IUnknown> COmShapeDepartments::GetNewEnum() const {
    // The members are worked out once, when the enumerator is asked for, and come in the order in
    // which GetItem numbers them.
    return MakeObjectEnumerator(GetMembers(), [&](CDepartment* member) {
        ComPtr<IOmDepartment> lane;
        ThrowIfFailed(GetOmDepartment(member, kOmModelVersion, lane.Put()));
        return lane;
    });
}

ComPtr<IOmApplication> COmShapeDepartments::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmShapeDepartments::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(Native().GetChart(), kOmModelVersion, diagram.Put()));
    return diagram;
}

// COmShapeDepartmentNames

bool COmShapeDepartmentNames::Add(const std::string& name) {
    CShape& shape = Native();
    // The name need only be among the document's lane names; the shape does not have to span such
    // a lane. The entry takes effect in GetMembers once a stretched shape crosses a lane of that
    // name.
    CGrovDoc* document = shape.GetDocument();
    if (!document || !document->GetDepartmentNames().Find(name, DepartmentKind::Lane))
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    return ChangeMembership(shape, IDS_UNDO_DEFINE_SHAPE, [&](CDepartments&) { shape.AddDepartmentName(name); });
}

bool COmShapeDepartmentNames::Remove(const std::string& name) {
    CShape& shape = Native();
    // Tested before ChangeMembership, so an unknown name throws without leaving an empty undo step
    // behind.
    if (!shape.HasDepartmentName(name))
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    // The answer of ChangeMembership is not used. This stays false when the callback did not run,
    // and is true when the shape itself reports that the name went.
    bool removed = false;
    ChangeMembership(shape, IDS_UNDO_DEFINE_SHAPE, [&](CDepartments&) { removed = shape.RemoveDepartmentName(name); });
    return removed;
}

std::int32_t COmShapeDepartmentNames::GetCount() const {
    return static_cast<std::int32_t>(Native().GetDepartmentNames().size());
}

std::string COmShapeDepartmentNames::GetItem(const VARIANT& index) const {
    const std::vector<std::string>& names = Native().GetDepartmentNames();
    const std::int32_t position = MembershipIndex(index);
    if (position < 1 || position > static_cast<std::int32_t>(names.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return names[static_cast<std::size_t>(position - 1)];
}

ComPtr<IUnknown> COmShapeDepartmentNames::GetNewEnum() const {
    // GetCount and GetItem go by the raw list, empty names included, so the two ways through it
    // can differ: for "A" and an empty name the count is 2, while the enumeration gives one item.
    std::vector<Variant> items;
    for (const std::string& name : Native().GetDepartmentNames())
        if (!name.empty())
            items.push_back(Variant::FromText(name));
    return MakeVariantEnumerator(std::move(items));
}

ComPtr<IOmApplication> COmShapeDepartmentNames::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmShapeDepartmentNames::GetParent() const {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(&Native(), kOmModelVersion, shape.Put()));
    return shape;
}

ComPtr<IOmDepartment> GetShapeLane(CShape& shape, bool current) {
    // A shape on no diagram gets the same error as one whose diagram shows no lanes, and neither
    // has its departments asked for.
    const CChart* chart = shape.GetChart();
    if (!chart || !chart->GetDepartments().IsEnabled())
        ThrowOmError(IDE_OM_NO_DEPARTMENTS);
    ComPtr<IOmDepartment> lane;
    ThrowIfFailed(
        GetOmDepartment(current ? shape.GetCurrentDepartment() : shape.GetDepartment(), kOmModelVersion, lane.Put()));
    return lane;
}

void MoveShapeToLane(CShape& shape, IDispatch* department) {
    if (!department)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    CDiagramObject* behind = DiagramObjectBehind(department);
    CDepartment* lane = behind ? behind->AsDepartment() : nullptr;
    if (!lane || lane->GetChart() != shape.GetChart() || !lane->GetOwner())
        return;
    ChangeMembership(shape, IDS_UNDO_MOVE_DEPARTMENT, [&](CDepartments& lanes) {
        // Works on a copy, so the shape takes its new place in a single step further down, after
        // its lane has been switched.
        CPosition2D position = shape.GetPosition();
        // Moves the shape by the distance between the two lanes' starts, so it keeps its size, its
        // angle and its place within the lane: 20 past the start of a lane at 0 becomes 170 when
        // the new lane begins at 150. Without a first lane in this list there is no start to
        // measure from, and the shape gets its new lane without being shifted.
        if (CDepartment* first = shape.GetDepartment(); first && first->GetOwner() == &lanes) {
            const Point by = lanes.MakePoint(0, lanes.GetOffset(*lane) - lanes.GetOffset(*first));
            position.Translate(by.x, by.y);
        }
        shape.SetDepartment(lane);
        shape.SetPosition(position, PositionChange::Placement);
        lanes.UpdateShapeDepartments(shape);
    });
}

void SetShapeCurrentLane(CShape& shape, IDispatch* department) {
    if (!department)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    CDiagramObject* behind = DiagramObjectBehind(department);
    CDepartment* lane = behind ? behind->AsDepartment() : nullptr;
    // Without a lane of the shape's chart behind the argument: the failure alone, with no error information.
    if (!lane || lane->GetChart() != shape.GetChart() || !lane->GetOwner())
        ThrowOmResultOnly(E_FAIL);
    CDepartment* first = shape.GetDepartment();
    if (lane == first) {
        // The shape already keeps to this lane alone, so no undo step is made.
        if (!shape.GetLaneFlags().Has(LaneFlag::Stretched))
            return;
        // Back into its first lane alone: its far edge comes back to the first lane's end.
        ChangeMembership(shape, IDS_UNDO_MOVE_DEPARTMENT, [&](CDepartments& lanes) {
            const Rect bounds = shape.GetPosition().GetRect();
            const int start = lanes.Across(bounds.TopLeft());
            const int laneEnd = lanes.GetOffset(*lane) + lane->GetSize().current;
            // The end comes to one unit before the lane's end, so that it does not touch the next
            // lane. For a lane from 100 to 180 and a shape from 120 to 300 it becomes 179. A shape
            // that starts at 179 ends at 180, as it must stay one unit wide, and the outer minimum
            // keeps a shape that already ends sooner from growing.
            const int end = std::min(lanes.Across(bounds.BottomRight()), std::max(laneEnd - 1, start + 1));
            shape.SetUseSecondDepartment(false, true);
            shape.SetPosition(CPosition2D{lanes.MakeRect(lanes.Along(bounds.TopLeft()),
                                                         lanes.Along(bounds.BottomRight()), start, end),
                                          shape.GetPosition().angle},
                              PositionChange::Placement);
            lanes.UpdateShapeDepartments(shape);
        });
        return;
    }
    // Any other lane goes through the same Add that scripts call, which brings its undo step and
    // its skipping of passed lanes. A lane before the first one thus draws the leading edge
    // towards it, not the far one.
    ComPtr<IOmDepartment> wrapper;
    ThrowIfFailed(GetOmDepartment(lane, kOmModelVersion, wrapper.Put()));
    ComPtr<IOmShapeDepartments> members;
    ThrowIfFailed(GetOmShapeDepartments(&shape, kOmModelVersion, members.Put()));
    // The cast holds because GetOmShapeDepartments hands out COmShapeDepartments objects. Add
    // takes a dispatch pointer, hence the wrapper made for a lane that was already at hand.
    static_cast<COmShapeDepartments&>(*members.Get()).Add(wrapper.Get());
}

HRESULT GetOmShapeDepartments(CShape* shape, int version, IOmShapeDepartments** result) {
    // The version and the result pointer are checked before the shape is looked at. The wrapper is
    // kept in the shape's own cache, so repeated calls share one object; a null shape is passed on
    // with a null cache and is not dereferenced here.
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return GetCachedOm<COmShapeDepartments>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr});
}

HRESULT GetOmShapeDepartmentNames(CShape* shape, int version, IOmShapeDepartmentNames** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return GetCachedOm<COmShapeDepartmentNames>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
