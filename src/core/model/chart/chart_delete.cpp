// Deleting a set of objects as one command, with all that has to go with them.
#include "core/model/chart/chart.h"

#include "core/data/links/record_labels.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/connections/dependents.h"
#include "core/lines/line.h"
#include "core/model/events/connector_events.h"
#include "core/model/events/events.h"
#include "core/model/objects/group.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "resources/chart_ids.h"

#include <utility>

namespace ledgrove {

namespace {

/// Adds what hangs on the objects, passing only through those that have the capability.
void AddDependents(CObjectSet& objects, std::optional<Capability> through) {
    // Gathered in a set of its own, so that the walk does not grow its own input. The walk marks
    // are set back to None, as ReturnToHosts does after the same walk in a layout update.
    CObjectSet dependents;
    UpdateDirtyObjects(objects, dependents, DependentScope::All, through);
    for (CDiagramObject& object : dependents) {
        object.SetWalkMark(WalkMark::None);
    }
    objects.AddAll(dependents);
}

/// The steps of one deletion, inside its transaction.
class Deletion {
public:
    Deletion(CChart& chart, CObjectSet& objects) : m_chart{chart}, m_objects{objects} {}

    // Lane contents join before the shapes are asked, and shapes go before lines, because healing
    // decides which lines survive. Pending connections find their new line before the dependents
    // are gathered, so that what hung on a swallowed line is not deleted with it.
    void Run() {
        DissolveGroups();
        AddLaneContents();
        DeleteShapes();
        m_chart.GetConnections().ResolvePending([&](ObjectId id) { return LookUp(m_chart.GetIdMap(), id); },
                                                m_replacements);
        AddDependents(m_objects, std::nullopt);
        DeleteOthers();
        m_chart.UpdateAllViews(ViewHint::BeforeChange);
        m_chart.GetSelection().DeselectAll();
        m_recordLabels.RestoreAll();
    }

private:
    void DissolveGroups() {
        for (CDiagramObject& object : m_objects) {
            DissolveGroupOf(object);
        }
    }

    void DissolveGroupOf(CDiagramObject& object) {
        // The Ref keeps the group alive through its own removal. It is marked dirty while it still
        // has members, since InvalidateObjectTree reaches them through GetMembers.
        if (const Ref<CGroup> group = object.GetGroup()) {
            m_chart.InvalidateObjectTree(*group);
            group->RemoveAllMembers();
            m_chart.RemoveObject(*group);
        }
    }

    void AddLaneContents() {
        for (CDiagramObject& object : m_objects) {
            if (CDepartment* const lane = object.AsDepartment(); lane && lane->GetKind() == DepartmentKind::Lane) {
                m_objects.AddAll(m_chart.GetDepartments().CollectLaneContents(*lane, m_objects));
            }
        }
    }

    /// Asks the object's handlers, who may also delete it themselves.
    bool MayDelete(CDiagramObject& object) const {
        // The first test spares handlers an object that an earlier handler took off the chart; the
        // last one catches removal by this object's own handlers.
        return object.GetChart() == &m_chart && QueryObjectEvent(object, ObjectEvent::OnQueryDelete) &&
               object.GetChart() == &m_chart;
    }

    void Remove(CDiagramObject& object) {
        // DissolveGroups saw only the first set; lane contents and dependents that joined later
        // can still be in a group.
        DissolveGroupOf(object);
        if (const CDepartment* const lane = object.AsDepartment()) {
            m_chart.GetDepartments().ReleaseObjects(*lane);
        }
        m_chart.InvalidateObjectTree(object);
        m_chart.RemoveObject(object);
    }

    void DeleteShapes() {
        // Walks a copy, because HealLines and a refusal change m_objects on the way.
        for (CDiagramObject& object : CObjectSet{m_objects}) {
            object.Redraw();
            CShape* const shape = object.AsShape();
            if (!shape) {
                continue;
            }
            if (MayDelete(*shape)) {
                HealLines(*shape);
                FireObjectEvent(*shape, ObjectEvent::OnDelete);
                Remove(*shape);
            } else {
                // So that its lines stay with it.
                m_objects.Remove(*shape);
            }
        }
    }

    /// Lines that run into a shape with one way out go on along that way; all other lines go with the shape.
    void HealLines(const CShape& shape) {
        CObjectSet outgoing;
        CObjectSet incoming;
        shape.GetOutgoingLines(outgoing);
        shape.GetIncomingLines(incoming);
        m_objects.AddAll(outgoing);
        // With no way out, or with two, there is no single course to follow. A line that leaves
        // the shape and returns to it is in both sets and cannot be joined to itself.
        if (outgoing.GetCount() != 1 || incoming.Contains(*outgoing.GetAt(0))) {
            m_objects.AddAll(incoming);
            return;
        }
        CLine& onward = *outgoing.GetAt(0)->AsLine();
        for (CDiagramObject& line : CObjectSet{incoming}) {
            if (!Join(*line.AsLine(), onward)) {
                // Its handlers keep it on the shape, with which it goes.
                m_objects.AddUnique(line);
            } else if (!m_replacements.contains(onward.GetId())) {
                m_replacements[onward.GetId()] = line.GetId();
            }
        }
        // Were it left on the next shape, deleting that too would heal it back to life.
        for (CConnection* end : HostConnections(onward))
            m_chart.GetConnections().Disconnect(*end);
    }

    /// False when the line's handlers keep its end where it is.
    bool Join(CLine& line, CLine& onward) {
        const bool joined = ChangeLineEnds(
            line, line.GetConnectedObject(LineEnd::Source), onward.GetConnectedObject(LineEnd::Destination),
            [&] {
                CConnectionList& connections = m_chart.GetConnections();
                // What is attached to either line waits as pending until Run resolves it, since
                // the course it hangs on is about to change.
                for (const CLine* host : {&onward, &line}) {
                    for (CConnection* connection : HostedConnections(*host)) {
                        m_chart.MarkDirty(connection->GetAttached());
                        connections.MakePending(*connection);
                    }
                }
                m_chart.InvalidateObjectTree(line);
                m_chart.GetUndoManager().Record<CObjectUndo>(line);
                line.AppendLine(onward);
                line.UpdateAttached();
                m_chart.InvalidateObjectAndChildren(line);
            },
            EndObjectEvents::Yes);
        // A healed line leaves the set even if it was gathered with the shape; only when both
        // lines are selected may it stay and be deleted.
        if (joined && (!line.IsSelected() || !onward.IsSelected())) {
            m_objects.Remove(line);
        }
        return joined;
    }

    void DeleteOthers() {
        for (CDiagramObject& object : m_objects) {
            if (object.IsKindOf(ObjectType::Shape) || !MayDelete(object)) {
                continue;
            }
            FireObjectEvent(object, ObjectEvent::OnDelete);
            if (const CLine* const line = object.AsLine()) {
                m_recordLabels.Remember(*line);
            }
            Remove(object);
        }
    }

    CChart& m_chart;
    CObjectSet& m_objects;
    CConnectionList::Replacements m_replacements;
    CRecordLabelKeeper m_recordLabels;
};

}  // namespace

bool CChart::AllowsDeletion(CObjectSet& objects) {
    // Cleared first, so that only a request made during the event counts. Such a request swaps the
    // given objects for the selection, and an empty selection stops the deletion.
    m_deleteSelectionRequested = false;
    if (!QueryChartEvent(*this, ChartEvent::OnQueryDeleteObjects)) {
        return false;
    }
    if (std::exchange(m_deleteSelectionRequested, false)) {
        objects = GetSelection().GetObjects();
        return !objects.IsEmpty();
    }
    return true;
}

void CChart::DeleteObjects(CObjectSet& objects, unsigned label) {
    // Asked before the transaction begins, so a refusal leaves nothing to undo.
    if (!AllowsDeletion(objects)) {
        return;
    }
    objects = objects.CopyExpanded();
    AddDependents(objects, Capability::DeletesDependents);
    CObjectTransaction edit{*this, label == kNoUndoLabel ? IDS_UNDO_DELETE : label, objects, Record::Geometry};
    if (edit.Begin()) {
        Deletion{*this, objects}.Run();
        edit.End();
    }
}

}  // namespace ledgrove
