// The list of a chart's lanes: finding, adding, deleting and moving them, and switching them on.
#include "core/diagramtypes/lanes/departments.h"

#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/lane_members.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"

#include <algorithm>
#include <ranges>

namespace ledgrove {

namespace {

bool IsLane(const CDiagramObject& department) {
    return department.AsDepartment()->GetKind() == DepartmentKind::Lane;
}

/// After the lanes were reordered, makes the shape span the named lanes again, and skip the others between them.
void RefitSpan(CShape& shape, const std::vector<std::string>& memberNames, const CDepartments& departments) {
    // `IndexOf` gives nothing for a department that has left this list or is of the second kind;
    // such a shape keeps its lanes as they are.
    const std::optional<int> from = departments.IndexOf(*shape.GetDepartment());
    const std::optional<int> to = departments.IndexOf(*shape.GetSecondDepartment());
    if (!from || !to) {
        return;
    }
    const std::vector<CDepartment*>& lanes = departments.GetLanes();
    const auto isMember = [&](int i) { return std::ranges::count(memberNames, lanes[i]->GetName()) > 0; };
    // Starts from the two present ends in their new order and widens to every named lane. If a
    // shape spans A to C in A, B, C, D and A moves to the end, the order is B, C, D, A: the ends
    // lie at 3 and 1, B widens the span to 0 to 3, and D is skipped.
    int first = std::min(*from, *to);
    int last = std::max(*from, *to);
    for (int i = 0; i < std::ssize(lanes); ++i) {
        if (isMember(i)) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    }

    // Must come before `ApplyTo`, since it saves the membership that undo restores.
    BeginLaneChange(shape);
    LaneMembership membership = LaneMembership::Of(shape);
    membership.first = lanes[first];
    membership.second = lanes[last];
    membership.skippedLanes.clear();
    for (int i = first + 1; i < last; ++i) {
        if (!isMember(i)) {
            membership.skippedLanes.push_back(lanes[i]->GetName());
        }
    }
    // Only the last lane is fitted to a spanning shape, so its start has to be brought into the first one.
    const int start = departments.Across(membership.storedPosition.GetRectBounds().TopLeft());
    // With a first lane of 1000 and a margin of 250, a shape that starts at 1200 is brought back
    // to 750. One that starts at 900 stays, as it is still inside the lane. In a lane narrower
    // than the margin the start becomes 0.
    const int latest = std::max(lanes[first]->GetSize().current - departments.GetLayout().laneMargin, 0);
    if (start >= lanes[first]->GetSize().current) {
        const Point back = departments.MakePoint(0, latest - start);
        membership.storedPosition.Translate(back.x, back.y);
    }
    membership.ApplyTo(shape);
}

}  // namespace

CDepartments::CDepartments(CChart* chart) : m_chart{chart}, m_members{std::make_unique<LaneMembers>(*this)} {}

// A virtual call from the base destructor would no longer reach this class's `OnRemoving`, so the
// list is emptied here.
CDepartments::~CDepartments() {
    RemoveAll();
}

void CDepartments::OnAdded(CDiagramObject& object) {
    object.AsDepartment()->m_owner = this;
    NoteGeometryChanged();
}

// The next lane is looked up while `m_owner` is still set. Clearing the two noted origins makes
// the lane count as moved if it is linked again, so its objects are told anew.
void CDepartments::OnRemoving(CDiagramObject& object) {
    CDepartment& department = *object.AsDepartment();
    if (CDepartment* const next = m_enabled && m_chart ? department.GetNextLane() : nullptr) {
        m_chart->MarkDirty(*next);
    }
    department.m_owner = nullptr;
    department.m_indexedOrigin.reset();
    department.m_laidOutOrigin.reset();
    NoteGeometryChanged();
}

// The result is a cache that is refilled by the first query after `NoteGeometryChanged`. A loop
// that changes lanes and may query them on the way needs a copy.
const std::vector<CDepartment*>& CDepartments::GetLanes() const {
    UpdateOffsets();
    return m_lanes;
}

const std::vector<CDepartment*>& CDepartments::GetDepartmentsOfKind(DepartmentKind kind) const {
    UpdateOffsets();
    return kind == DepartmentKind::Lane ? m_lanes : m_secondKind;
}

// `GetLaneCount` brings `m_lanes` up to date before it is indexed. A negative index gives null, on
// which `AppendDepartment` relies.
CDepartment* CDepartments::GetAt(int index) const {
    return index >= 0 && index < GetLaneCount() ? m_lanes[index] : nullptr;
}

// The stored index means something only in the owning list, and the second kind is counted
// separately, so both cases are ruled out first.
std::optional<int> CDepartments::IndexOf(const CDepartment& lane) const {
    UpdateOffsets();
    return lane.m_owner == this && IsLane(lane) ? std::optional{lane.m_displayIndex} : std::nullopt;
}

CDepartment* CDepartments::FindById(std::uint32_t id) const {
    const auto found = std::ranges::find(*this, id, &CDiagramObject::GetId);
    return found != end() ? (*found).AsDepartment() : nullptr;
}

// Among lanes with the same name, the last displayed one is found. Departments of the second kind
// are not searched.
CDepartment* CDepartments::FindByName(std::string_view name) const {
    const auto lastFirst = GetLanes() | std::views::reverse;
    const auto found = std::ranges::find(lastFirst, name, &CDepartment::GetName);
    return found != lastFirst.end() ? *found : nullptr;
}

CDepartment& CDepartments::InsertDepartment(int index, std::string_view name, DepartmentKind kind) {
    const auto department =
        MakeRef<CDepartment>(m_chart->GetDocument().GetDepartmentNames().FindOrAdd(name, kind), kind);
    if (kind == DepartmentKind::Lane) {
        // The list runs against the display order, so linking after a lane displays the new one
        // before it. With A, B, C the list is C, B, A; index 1 links X after B, and X is displayed
        // second. A null lane makes X the head, displayed last.
        InsertAfter(*department, GetAt(index));
    } else {
        AddTail(*department);
    }
    department->SetAttributes(m_chart->GetDefaultAttributes(DefaultAttributes::Department));
    department->SetLaneFill(m_chart->GetDefaultAttributes(DefaultAttributes::LaneBody));
    m_chart->AddObject(*department);
    department->InitDefaultText(0);
    department->SetCharFormat(m_chart->GetDefaultFontStyle(DefaultFont::Department), 0);
    m_chart->InvalidateObjectAndChildren(*department);
    // The lane is linked by now, so when this switches the lanes on there is a first lane to take
    // the objects. If they are on already, nothing happens.
    SetEnabled(true);
    SkipLikeNeighbours(*department);
    return *department;
}

CDepartment& CDepartments::AppendDepartment(std::string_view name, DepartmentKind kind) {
    return InsertDepartment(-1, name, kind);
}

// Needs the new lane's index, so the lane must be linked. If a shape skips B, a new lane directly
// before or after B is skipped as well. At either end `GetAt` gives null, which counts as not
// skipped.
void CDepartments::SkipLikeNeighbours(const CDepartment& lane) {
    const std::optional<int> index = IndexOf(lane);
    if (!index) {
        return;
    }
    for (CShape* shape : FindSpanningShapes()) {
        const auto skips = [&](const CDepartment* other) {
            return other && shape->HasDepartmentName(other->GetName());
        };
        if (skips(GetAt(*index - 1)) || skips(GetAt(*index + 1))) {
            BeginLaneChange(*shape);
            shape->AddDepartmentName(lane.GetName());
        }
    }
}

void CDepartments::AddDepartment(CDepartment& department) {
    // Steps back over the second kind at the tail, so a lane lands behind the other lanes but
    // ahead of those departments. If there are no lanes yet, `after` ends as null and the lane
    // becomes the head.
    CDiagramObject* after = GetTail();
    while (after && IsLane(department) && !IsLane(*after)) {
        after = after->GetPrev();
    }
    InsertAfter(department, after);
}

void CDepartments::AddDepartmentAt(CDepartment& department, CDepartment* after) {
    InsertAfter(department, after);
    // The layer is chosen only while the lanes are still off, so this has to come before they are
    // switched on. A negative current layer becomes 0.
    if (!m_enabled && m_chart) {
        m_layerIndex = std::max(m_chart->GetCurrentLayerIndex(), 0);
    }
    SwitchOnAsTheyAre();
}

void CDepartments::SwitchOnAsTheyAre() {
    // The flag comes first, because `Invalidate` does nothing while the lanes are off.
    m_enabled = true;
    NoteGeometryChanged();
    Invalidate();
}

// Noting the present origins as laid out keeps `InvalidateMovedObjects` from taking the lanes that
// were just read for moved ones. The count of lanes replaces whatever flag `Read` left.
void CDepartments::SettleAfterRead() {
    m_enabled = GetLaneCount() > 0;
    for (CDepartment* lane : GetLanes()) {
        lane->m_laidOutOrigin = lane->GetOrigin();
    }
}

void CDepartments::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    if (!enabled || !m_chart) {
        // Here the repaint comes before the flag changes, since once the lanes are off
        // `Invalidate` would do nothing.
        Invalidate();
        m_enabled = enabled;
        NoteGeometryChanged();
        return;
    }
    CChartTransaction edit{*m_chart, kNoUndoLabel};
    // If the transaction does not begin, the lanes stay off and no object is touched. Inside it,
    // `FitLanes` comes last because it needs the lanes on and the objects in them.
    if (edit.Begin()) {
        SwitchOnAsTheyAre();
        PutEverythingIntoFirstLane();
        FitLanes();
        edit.End();
    }
}

// The stored positions stay and become relative to the lane, which moves the shapes clear of its header.
void CDepartments::PutEverythingIntoFirstLane() {
    CDepartment* const lane = GetFirstLane();
    for (CDiagramObject& object : CObjectIterator{*m_chart, LayerMode::All, false}) {
        if (CShape* const shape = object.AsShape()) {
            BeginLaneChange(object);
            shape->SetDepartment(lane);
            shape->SetUseSecondDepartment(false, true);
        } else if (object.IsAttached()) {
            // Attached objects get no lane of their own, not even text blocks, which is why this
            // test stands before the one for text blocks.
            m_chart->InvalidateObjectTree(object);
        } else if (CTextBlock* const block = object.AsTextBlock()) {
            BeginLaneChange(object);
            block->SetDepartment(lane);
        } else if (CPosition2D position = object.GetPosition();
                   ClampIntoLanes(position) && position != object.GetPosition()) {
            // Reached only when clamping changed the position, so objects that already lie clear
            // leave no undo record.
            m_chart->InvalidateObjectTree(object);
            m_chart->GetUndoManager().Record<CObjectUndo>(object);
            object.SetPosition(position, PositionChange::Adjust);
        }
        object.NoteBoundsChanged();
    }
}

void CDepartments::DeleteDepartment(CDepartment& department) {
    if (m_chart) {
        CObjectSet doomed{department};
        m_chart->DeleteObjects(doomed);
    } else {
        Remove(department);
    }
}

// The lanes are gathered first, because deleting one changes the list that the first loop walks.
// Every lane with the name goes.
bool CDepartments::DeleteByName(std::string_view name) {
    CObjectSet doomed;
    for (CDepartment* lane : GetLanes()) {
        if (lane->GetName() == name) {
            doomed.Append(*lane);
        }
    }
    for (CDiagramObject& lane : doomed) {
        DeleteDepartment(*lane.AsDepartment());
    }
    return !doomed.IsEmpty();
}

bool CDepartments::DeleteById(std::uint32_t id) {
    CDepartment* const department = FindById(id);
    if (department) {
        DeleteDepartment(*department);
    }
    return department != nullptr;
}

void CDepartments::RemoveAllDepartments() {
    // Each pass must take the head out of the list, or the loop would not end. Departments that
    // were linked but never added to the chart are removed from the list alone.
    while (CDiagramObject* const department = GetHead()) {
        if (m_chart && department->GetChart() == m_chart) {
            m_chart->RemoveObject(*department);
        } else {
            Remove(*department);
        }
    }
}

bool CDepartments::MoveById(std::uint32_t id, int steps) {
    CDepartment* const lane = FindById(id);
    const std::optional<int> from = lane ? IndexOf(*lane) : std::nullopt;
    if (!from) {
        return false;
    }
    // The lane still holds its old place while the target is looked up, so a move to a later place
    // names the lane after it. From 1 by 1 step among four lanes, `to` is 2 and the lane goes
    // before the one at 3. By 10 steps, `to` is 3 and `GetAt(4)` is null, which means last. The
    // saturated sum keeps huge counts from overflowing.
    const int to = std::clamp(SaturatedSum(*from, steps), 0, GetLaneCount() - 1);
    MoveBefore(*lane, GetAt(to > *from ? to + 1 : to));
    return to != *from;
}

void CDepartments::MoveAfter(CDepartment& lane, CDepartment& other) {
    MoveBefore(lane, other.GetNextLane());
}

void CDepartments::MoveBefore(CDepartment& lane, CDepartment* other) {
    const auto isOurs = [&](const CDepartment& department) {
        return department.m_owner == this && department.GetKind() == lane.GetKind();
    };
    // A lane that already stands in the wanted place is left alone, so no empty undo record
    // arises.
    if (!isOurs(lane) || other == &lane || other == lane.GetNextLane() || (other && !isOurs(*other))) {
        return;
    }
    // The second kind lies before all lanes, so its order moves no lane.
    std::vector<std::pair<Ref<CShape>, std::vector<std::string>>> spans;
    // The names are taken before the relinking, because which lanes lie inside a span depends on
    // the order. The references keep the shapes alive until they are refitted.
    for (CShape* shape : IsLane(lane) ? FindSpanningShapes() : std::vector<CShape*>{}) {
        spans.emplace_back(shape, shape->GetActiveDepartmentNames());
    }
    if (m_chart) {
        m_chart->GetUndoManager().Record<CDepartmentOrderUndo>(lane);
    }
    // The record above saves the next lane, so it must be made before this line.
    Relink(lane, other);
    for (const auto& [shape, memberNames] : spans) {
        RefitSpan(*shape, memberNames, *this);
    }
}

// The list runs against the display order, lanes first, so the last of a kind is the first of it in the list.
void CDepartments::Relink(CDepartment& lane, CDepartment* other) {
    // The head is the last displayed lane, so without `other` a lane goes there. With `other`, the
    // place behind it in the list is the one displayed before it. For the second kind the loop
    // passes all lanes, and the moved department itself, to reach the last displayed of that kind.
    CDiagramObject* before = GetHead();
    if (other && other->m_owner == this) {
        before = other->GetNext();
    } else if (!IsLane(lane)) {
        while (before && (before == &lane || IsLane(*before))) {
            before = before->GetNext();
        }
    }
    CObjectList::MoveBefore(lane, before);
    NoteGeometryChanged();
    InvalidateLanes();
}

}  // namespace ledgrove
