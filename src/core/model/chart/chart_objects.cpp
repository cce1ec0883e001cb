// How objects enter and leave a chart, and the passes over all of them.
#include "core/model/chart/chart.h"

#include <utility>

#include "core/data/simulation/runplan_data.h"
#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart_data.h"
#include "core/model/events/connector_events.h"
#include "core/model/events/events.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/group.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/placement_undo.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/editing/text_blocks.h"

namespace ledgrove {

namespace {

/// The chart's next shape number as it was before a new shape took it, so that Undo of the shape's step gives the
/// number back and the next shape drawn gets it again. Kept by value in the step.
class CNextNumberUndo final {
public:
    // The counter is copied at construction, so the step has to be recorded before the chart's
    // number moves on.
    explicit CNextNumberUndo(CChart& chart) : m_chart{&chart}, m_saved{chart.GetNextNumber()} {}

    void Undo() { Exchange(); }
    void Redo() { Exchange(); }

private:
    // One swap serves both directions: the saved counter goes into the chart and the chart's own
    // takes its place. With {3} saved and {4} in the chart, Undo leaves {3} in the chart and keeps
    // {4} for Redo.
    void Exchange() { m_chart->SetNextNumber(std::exchange(m_saved, m_chart->GetNextNumber())); }

    CChart* m_chart;
    NumberCounters m_saved;
};

/// Announces that the ends of a line that is being removed leave their hosts.
void FireLineEndEventsOnRemove(CDiagramObject& object) {
    CLine* const line = object.AsLine();
    // Objects that are not lines, and lines removed with no transaction open, pass without an
    // event.
    if (!line || !object.GetChart()->GetOpenTransaction()) {
        return;
    }
    // Copies, because a handler may disconnect the line.
    std::vector<std::pair<CObjectRef, CConnection>> ends;
    for (const CConnection* connection : HostConnections(*line)) {
        ends.emplace_back(&connection->GetHost(), *connection);
    }
    for (const auto& [host, connection] : ends) {
        FireLineConnectionEvent(*host, *line, connection, false);
    }
}

// Empties a list from its head. The reference taken in the loop condition keeps each object alive
// between leaving the list and being told that it has left the chart.
void ReleaseAll(CObjectList& list) {
    while (const CObjectRef object = list.GetHead()) {
        list.Remove(*object);
        object->RemoveFromChart(false);
    }
}

}  // namespace

void CChart::InsertObject(CDiagramObject& object, int layerIndex, bool loading) {
    // A body has its master items before its layers.
    if (m_layers.empty() && layerIndex != kMasterLayer) {
        // An object for an ordinary layer may arrive before any layer exists, so one is made for
        // it. A master item does not cause this, which leaves the layers of a body being read to
        // come from their own records.
        AddDefaultLayer();
    }
    object.SetChart(*this, loading);
    CLayer* const layer = GetLayer(layerIndex);
    if (!layer) {
        return;
    }
    // The kind decides the list: groups go to the chart's own list and departments to theirs,
    // whatever layer was asked for. Only other objects join the layer itself.
    if (object.IsKindOf(ObjectType::Group)) {
        m_data->groups.AddTail(object);
    } else if (CDepartment* const department = object.AsDepartment()) {
        // A department that already stands in a list is not added a second time.
        if (!department->GetOwnerList()) {
            m_departments->AddDepartment(*department);
        }
    } else {
        layer->AddTail(object);
    }
    Register(object);
    GetUndoManager().Record<CInsertObjectUndo>(object);
}

// Enters an object in the lookups beside its owning list. Groups stay out of the set of all
// objects, so passes over that set do not meet them and RebuildIdMap has to visit them separately.
void CChart::Register(CDiagramObject& object) {
    // The flag answers for the set, which would otherwise need an index of every object to know its members.
    if (!object.IsKindOf(ObjectType::Group) && !object.HasFlag(ObjectFlag::Listed)) {
        object.SetFlag(ObjectFlag::Listed);
        m_data->allObjects.AddNew(object);
    }
    if (object.IsKindOf(ObjectType::Legend)) {
        m_data->legends.Append(object);
    }
    // An object without an id is left out until AssignObjectId gives it one. If two objects bring
    // the same id, the first one registered keeps the entry.
    if (object.GetId() != kNoObjectId) {
        m_idMap.try_emplace(object.GetId(), &object);
    }
}

// Erases the entry only if it leads to this very object. When two objects share id 7 and the map
// holds the first, forgetting the second leaves the first one findable.
void CChart::ForgetId(const CDiagramObject& object) {
    if (const auto found = m_idMap.find(object.GetId()); found != m_idMap.end() && found->second == &object) {
        m_idMap.erase(found);
    }
}

void CChart::AssignObjectId(CDiagramObject& object) {
    // The old entry must go while the object still carries the old id, which is the key to find it
    // by.
    ForgetId(object);
    object.SetId(GetDocument().TakeObjectId());
    // An object not yet in a list of this chart gets its id only; Register enters it in the map on
    // insertion.
    if (object.GetChart() == this && object.GetOwnerList()) {
        m_idMap[object.GetId()] = &object;
    }
}

void CChart::AddObject(CDiagramObject& object) {
    // The order matters: the id is mapped only for an object that has an owner list, and the
    // creation event comes after id and department are settled, so that its handlers find both.
    InsertObject(object);
    AssignObjectId(object);
    m_departments->UpdateShapeDepartments(object);
    QueueAddedObject(object);
    FireObjectAdded(object);
    SetModifiedFlag();
}

void CChart::AddNewShape(CShape& shape) {
    if (!GetNumberTextItems().IsEmpty()) {
        shape.GetNumberTextItems().MergeFrom(GetNumberTextItems());
    }
    // The shape takes the current number, the undo step then saves that same number, and only
    // afterwards does the counter advance. Recording after the increment would make Undo restore
    // the wrong number.
    shape.SetNumberValue(m_nextNumber);
    GetUndoManager().Record<CNextNumberUndo>(*this);
    IncrementLevel(m_nextNumber, shape.GetNumberFormat().GetDisplayStyle());
    if (shape.UsesDefaultAttributes()) {
        shape.SetAttributes(GetDefaultAttributes(DefaultAttributes::Shape));
    }
    AddObject(shape);
}

CLine& CChart::CreateLine() {
    const auto line = MakeRef<CLine>();
    line->SetAttributes(GetDefaultAttributes(DefaultAttributes::Line));
    AddObject(*line);
    return *line;
}

CTextBlock* CChart::AddTextBlockAt(Point point) {
    return CreateTextBlockAt(*this, point);
}

void CChart::FireObjectAdded(CDiagramObject& object) {
    if (GetOpenTransaction() && !object.IsKindOf(ObjectType::Group)) {
        FireObjectEvent(object, ObjectEvent::OnCreate);
    }
}

void CChart::RemoveObject(CDiagramObject& object, bool forGood) {
    if (object.GetChart() != this) {
        return;
    }
    // Leaving its group or its list may drop the last other reference, and the object is still
    // used below.
    const CObjectRef keepAlive{&object};
    if (CGroup* const group = object.GetGroup()) {
        group->RemoveMember(object);
    }
    // Announced while the connections still exist, since the event's data is copied from them.
    // DisconnectAll comes further down for that reason.
    FireLineEndEventsOnRemove(object);
    GetSelection().Forget(object);
    // A handler of those events may have removed it already.
    if (object.GetChart() != this) {
        return;
    }
    if (CGroup* const group = object.AsGroup(); group && !group->IsEmpty()) {
        group->RemoveAllMembers();
    }
    GetConnections().DisconnectAll(object);
    GetSimulationData().RemoveEntitiesOf(object);
    RemoveFromLists(object, forGood);
    SetModifiedFlag();
}

void CChart::RemoveFromLists(CDiagramObject& object, bool forGood) {
    const CObjectRef keepAlive{&object};
    if (CObjectList* const list = object.GetOwnerList()) {
        // Recorded before the removal, while the object still has its list and its place there. An
        // object without a list leaves no step.
        GetUndoManager().Record<CRemoveObjectUndo>(object);
        list->Remove(object);
    }
    if (!object.IsKindOf(ObjectType::Group)) {
        m_data->allObjects.Remove(object);
        // Flag and set change together; a flag left on would make Register pass over the object if
        // it came back.
        object.SetFlag(ObjectFlag::Listed, false);
    }
    m_data->legends.Remove(object);
    ForgetId(object);
    object.RemoveFromChart(forGood);
}

// Puts an object back at a given place. Unlike AddObject it records no step and assigns no id:
// Register maps the id the object already has.
void CChart::ReinsertObject(CDiagramObject& object, int layerIndex, CDiagramObject* following) {
    CObjectList* list = GetLayer(layerIndex);
    if (object.IsKindOf(ObjectType::Group)) {
        list = &m_data->groups;
    } else if (object.IsKindOf(ObjectType::Department)) {
        list = m_departments.get();
    } else if (!list) {
        // The layer may be gone by now; the object then goes to the layer being edited.
        list = &GetEditLayer();
    }
    // The neighbour counts only if it is still in the same list, as it may have moved or left
    // meanwhile.
    list->InsertBefore(object, following && following->GetOwnerList() == list ? following : nullptr);
    if (list == m_departments.get()) {
        m_departments->SwitchOnAsTheyAre();
    }
    object.SetChart(*this, false);
    Register(object);
    FireObjectAdded(object);
}

void CChart::WithdrawObject(CDiagramObject& object) {
    const CObjectRef keepAlive{&object};
    // Both events come before the removal, so handlers still find the object in place. Should one
    // of them remove it, RemoveObject sees that its chart has changed and returns.
    FireObjectEvent(object, ObjectEvent::OnQueryDelete);
    FireObjectEvent(object, ObjectEvent::OnDelete);
    RemoveObject(object);
}

// The chart is going: nothing is announced, recorded or repainted.
void CChart::RemoveAllObjects() {
    CChartData& data = *m_data;
    data.selection.SetFrozen(true);
    data.selection.RemoveAll();
    // The flags are cleared while the set can still name its members.
    for (CDiagramObject& object : data.allObjects.GetObjects()) {
        object.SetFlag(ObjectFlag::Listed, false);
    }
    data.allObjects.RemoveAll();
    data.legends.RemoveAll();
    data.offPageConnectors.Clear();
    data.connections.Clear();
    GetSimulationData().RemoveEntitiesOfChart(*this);
    m_idMap.clear();
    ReleaseAll(data.groups);
    // Starting at the master layer's index takes in that layer ahead of the ordinary ones.
    for (int index = kMasterLayer; index < GetLayerCount(); ++index) {
        ReleaseAll(*GetLayer(index));
    }
    ReleaseAll(*m_departments);
}

void CChart::RebuildIdMap() {
    m_idMap.clear();
    for (CDiagramObject& object : m_data->allObjects.GetObjects()) {
        m_idMap.try_emplace(object.GetId(), &object);
    }
    for (CDiagramObject& group : m_data->groups) {
        m_idMap.try_emplace(group.GetId(), &group);
    }
}

void CChart::NumberObjectsInOrder() {
    for (std::uint32_t number = 0; CDiagramObject & object : CObjectIterator{*this, IteratorKind::MasterAndLayers}) {
        object.SetLegacyNumber(number++);
    }
}

void CChart::RecalcFlaggedObjects(bool all) {
    for (CDiagramObject& object : CObjectIterator{*this, IteratorKind::MasterAndLayers}) {
        if (all || object.HasFlag(ObjectFlag::LayoutPending)) {
            // The flag is cleared after Recalc, so a request that Recalc itself raises does not
            // stay pending. The walk mark is reset on unflagged objects too.
            object.Recalc();
            object.NoteBoundsChanged();
            object.SetFlag(ObjectFlag::LayoutPending, false);
        }
        object.SetWalkMark(WalkMark::None);
    }
}

void CChart::RefreshLegends() {
    for (CDiagramObject& legend : m_data->legends) {
        legend.Refresh();
    }
}

bool CChart::UpdateFields(std::optional<TextFieldKind> kind) {
    bool changed = false;
    for (CDiagramObject& object : CObjectIterator{*this, IteratorKind::MasterAndLayers}) {
        // The operator does not short-circuit, so objects after the first changed one are updated
        // as well.
        changed |= object.UpdateFields(kind);
    }
    return changed;
}

// Returns the number as it was before advancing. {1, 2, 3} is returned as such and the counter
// becomes {1, 2, 4}; an empty counter stays empty.
NumberCounters CChart::GetNextNumber(bool advance) {
    NumberCounters number = m_nextNumber;
    if (advance && !m_nextNumber.empty()) {
        ++m_nextNumber.back();
    }
    return number;
}

void CChart::ApplyNumberFontToAllShapes() {
    for (CDiagramObject& object : CObjectIterator{*this, IteratorKind::MasterAndLayers}) {
        const CShape* const shape = object.AsShape();
        CShapeLabel* const label = shape ? shape->GetNumberTextItem() : nullptr;
        if (object.HasLinks() || label) {
            // Redrawn before and after the new layout, because the object's bounds may differ
            // between the two.
            object.Redraw();
            if (label) {
                label->FreeText();
            }
            object.SetFlag(ObjectFlag::TextLayoutPending);
            object.Recalc();
            object.Redraw();
        }
    }
}

// Lays the chart's field font over the base: fields set in the chart's font win, the others keep
// the value from the base.
FontStyleFields CChart::GetFieldFont(const FontStyleFields& base) const {
    CFontStyle font;
    static_cast<FontStyleFields&>(font) = base;
    CFontStyle fieldFont;
    static_cast<FontStyleFields&>(fieldFont) = m_settings.fieldFont;
    font.ApplySetFields(fieldFont);
    return font;
}

bool CChart::SetFieldFont(const FontStyleFields& font) {
    if (m_settings.fieldFont == font)
        return false;
    // Stored before the loop, so that the layouts made there already use the new font. An equal
    // font returns earlier and leaves the chart unmodified.
    m_settings.fieldFont = font;
    SetModifiedFlag();
    for (CDiagramObject& object : CObjectIterator{*this, IteratorKind::MasterAndLayers}) {
        const CShape* const shape = object.AsShape();
        CShapeLabelList* const labels = shape ? shape->FindNumberTextItems() : nullptr;
        if (!labels || !labels->FindByFieldKind(TextFieldKind::DataValues))
            continue;
        object.Redraw();
        labels->FreeTexts();
        object.SetFlag(ObjectFlag::TextLayoutPending);
        object.Recalc();
        object.Redraw();
    }
    return true;
}

}  // namespace ledgrove
