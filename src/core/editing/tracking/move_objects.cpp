// Moving objects, between the events of a move.
#include "core/editing/tracking/move_objects.h"

#include "core/app/grov_app.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/tracking/sheet_snap.h"
#include "core/model/events/events.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/lane_undo.h"
#include "core/model/undo/object_update.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

// Moves one object and then settles which sheet carries it. MoveObjects calls this inside its
// transaction, after the undo records are made.
void MoveOneObject(CChart& chart, CDiagramObject& object, Point offset, const DraggedObject& dragged) {
    CPosition2D position = object.GetPosition();
    position.Translate(offset.x, offset.y);
    // The new position is set before the search for a sheet, because AcceptsBounds below reads the
    // object's bounds and has to see the new ones.
    object.SetPosition(position, PositionChange::Placement);

    // The pointer belongs to the held object alone. The others are offered to the sheets by their
    // position, without a pointer to choose the region.
    const bool isDragged = &object == dragged.object;
    const auto hit =
        SnapToSnapSheet(chart, position, object, isDragged ? std::optional{dragged.pointer} : std::nullopt);
    // The held object and one that a sheet already carries may go onto any sheet that offers a
    // place. Others that merely came along need the sheet to accept their bounds as well.
    if (hit && (isDragged || object.IsCarried() || hit->sheet->AcceptsBounds(object.GetBounds()))) {
        AttachToSnapSheet(object, *hit);
    } else if (object.IsCarried()) {
        object.DetachFromHosts();
    }
}

/// A sheet moves before what it carries, which would otherwise not find it at its new place.
CObjectSet WithSheetsFirst(CObjectSet objects) {
    objects.Sort([](const CDiagramObject& a, const CDiagramObject& b) { return a.AsSnapSheet() && !b.AsSnapSheet(); });
    return objects;
}

}  // namespace

bool MoveObjects(CChart& chart, const CObjectSet& objects, Point offset, const DraggedObject& dragged) {
    // This stays in force until the function returns, and so covers the finishing events too.
    const auto moving = GetGrovApp().BeginMovingObjects();
    CObjectSet moved;
    {
        // The inner scope ends the transaction object before OnMoveFinished is fired, and `moved`
        // is declared outside it to outlive it.
        CMoveTransaction edit{chart, objects};
        if (!edit.Begin())
            return false;
        // The set is read after Begin, which takes out vetoed and deleted objects.
        moved = edit.GetObjects();
        for (CDiagramObject& object : WithSheetsFirst(moved))
            MoveOneObject(chart, object, offset, dragged);
        edit.End();
    }
    for (CDiagramObject& object : moved)
        FireObjectEvent(object, ObjectEvent::OnMoveFinished);
    return true;
}

CMoveTransaction::CMoveTransaction(CChart& chart, CObjectSet objects)
    : CObjectSetTransaction{chart, IDS_UNDO_MOVE, std::move(objects)} {}

bool CMoveTransaction::Begin() {
    if (!CUndoTransaction::Begin())
        return false;
    CObjectSet& objects = GetObjects();
    for (CDiagramObject& object : objects) {
        if (!QueryObjectEvent(object, ObjectEvent::OnMove))
            objects.Remove(object);
    }
    // With every object vetoed, the outside programs are not asked at all.
    const bool proceed = !objects.IsEmpty() && FireChartNotify(GetChart(), ClientEvent::Moving);
    // Only now, because any handler may have deleted any object.
    for (CDiagramObject& object : objects) {
        if (!object.GetChart())
            objects.Remove(object);
    }
    if (!proceed)
        return false;

    const bool hasLanes = GetChart().GetDepartments().IsEnabled();
    for (CDiagramObject& object : objects) {
        GetChart().InvalidateObjectTree(object);
        // The lane is recorded separately, for shapes and text blocks and only while departments
        // are enabled.
        if (hasLanes && (object.IsKindOf(ObjectType::Shape) || object.IsKindOf(ObjectType::TextBlock)))
            GetUndoManager().Record<CObjectLaneUndo>(object);
        GetUndoManager().Record<CObjectUndo>(object);
    }
    // The handlers may have deleted all that was left, so the set is tested once more.
    return !objects.IsEmpty();
}

void CMoveTransaction::End() {
    // Begin invalidated the places the objects left; this pass covers the places they reached.
    for (CDiagramObject& object : GetObjects()) {
        if (object.GetChart())
            GetChart().InvalidateObjectAndChildren(object);
    }
    // The transaction is closed first, so programs that hear of the move find it complete.
    CChartTransaction::End();
    FireChartNotify(GetChart(), ClientEvent::Moved);
}

void CControlUndoAction::Undo() {
    UpdateObject(*m_owner, [this] { m_change->Undo(); });
}

void CControlUndoAction::Redo() {
    UpdateObject(*m_owner, [this] { m_change->Redo(); });
}

}  // namespace ledgrove
