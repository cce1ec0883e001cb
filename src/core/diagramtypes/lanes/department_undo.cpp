// The undo actions of the lanes: their names, sizes, order, layout and formats, and which objects lie in them.
#include "core/diagramtypes/lanes/department_undo.h"

#include "core/diagramtypes/lanes/lane_members.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/text_block.h"
#include "core/model/undo/undo_manager.h"

#include <utility>

namespace ledgrove {

namespace {

/// Gives the object the position that is stored as `stored` in its present lane.
void SetStoredPosition(CDiagramObject& object, CPosition2D stored) {
    // The gap between the page position and the raw one is the origin of the object's present
    // lane, so the lane must be set before this runs. With the page position at (500, 300) and the
    // raw one at (100, 50), the origin is (400, 250), and a stored (20, 30) is set as (420, 280).
    const Point origin = object.GetPosition().TopLeft() - object.GetRawPosition().TopLeft();
    stored.Translate(origin.x, origin.y);
    object.SetPosition(stored, PositionChange::Adjust);
}

}  // namespace

LaneMembership LaneMembership::Of(const CDiagramObject& object) {
    LaneMembership membership;
    membership.first = GetLaneOf(object);
    membership.storedPosition = object.GetRawPosition();
    if (const CShape* const shape = object.AsShape()) {
        membership.second = shape->GetSecondDepartment();
        membership.flags = shape->GetLaneFlags();
        membership.secondOffset = shape->GetSecondDepartmentOffset();
        membership.skippedLanes = shape->GetDepartmentNames();
    }
    return membership;
}

// The lanes go in first, because the stored position is turned into a page position by the lane
// that the object has at that moment. Flags, offset and skipped names come last, so they end up as
// saved whatever the calls before them did.
void LaneMembership::ApplyTo(CDiagramObject& object) const {
    if (CShape* const shape = object.AsShape()) {
        shape->SetDepartment(first.Get());
        shape->SetSecondDepartment(second.Get());
        shape->SetUseSecondDepartment(false, false);
        SetStoredPosition(*shape, storedPosition);
        shape->SetLaneFlags(flags);
        shape->SetSecondDepartmentOffset(secondOffset);
        shape->SetDepartmentNames(skippedLanes);
    } else if (CTextBlock* const block = object.AsTextBlock()) {
        block->SetDepartment(first.Get());
        SetStoredPosition(*block, storedPosition);
    }
}

// The object must already be in a chart. The record copies the membership when it is made, so a
// call after the change would save the new state.
void BeginLaneChange(CDiagramObject& object) {
    CChart& chart = *object.GetChart();
    chart.InvalidateObjectTree(object);
    chart.GetUndoManager().Record<CDepartmentMembershipUndo>(object);
}

bool CDepartmentMembershipUndo::ChangedNothing() const {
    return m_object && LaneMembership::Of(*m_object) == m_saved;
}

void CDepartmentMembershipUndo::Exchange() {
    CChart* const chart = m_object->GetChart();
    if (chart) {
        chart->InvalidateObjectTree(*m_object);
    }
    // `Of` reads the present membership before the saved one is applied, so the same action then
    // holds what redo needs.
    std::exchange(m_saved, LaneMembership::Of(*m_object)).ApplyTo(*m_object);
    if (chart) {
        chart->InvalidateObjectAndChildren(*m_object);
    }
}

// Without a document nothing is exchanged, and the saved name waits. Afterwards `m_saved` holds
// the name just replaced, which is also what the rename event receives.
void CDepartmentRenameUndo::Exchange() {
    CDepartment& department = *m_department;
    if (CGrovDoc* const document = department.GetDocument()) {
        const std::string restored = std::exchange(m_saved, department.GetName());
        department.SetNameEntry(
            document->GetDepartmentNames().FindOrAdd(restored, department.GetKind(), department.GetNameEntry().get()));
        FireDepartmentOnRename(department, m_saved);
    }
}

void CDepartmentSizeUndo::Exchange() {
    m_department->SetSize(std::exchange(m_saved, m_department->GetSize()));
}

// Uses `Relink` and not `MoveBefore`, which would record again and refit the spans. If A of A, B,
// C was moved to the end, the saved neighbour is B: undo puts A before B and keeps null, which
// stands for the last place.
void CDepartmentOrderUndo::Exchange() {
    if (CDepartments* const owner = m_lane->GetOwner()) {
        owner->Relink(*m_lane, std::exchange(m_savedNext, m_lane->GetNextLane()).Get());
    }
}

void CDepartmentHeaderUndo::Exchange() {
    m_departments.SetLayout(std::exchange(m_saved, m_departments.GetLayout()));
}

void CDepartmentFormatsUndo::Exchange() {
    m_departments.SetFormatBundles(std::exchange(m_saved, m_departments.GetFormatBundles()));
}

// Writes the field itself, because `SetDefaultLaneSize` would also resize the lanes that match the
// old default.
void CDefaultLaneSizeUndo::Exchange() {
    m_saved = std::exchange(m_departments.m_defaultLaneSize, m_saved);
}

}  // namespace ledgrove
