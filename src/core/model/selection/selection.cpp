// A set of objects of one chart that a command works on, and the chart's own selection.
#include "core/model/selection/selection.h"

#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/group.h"
#include "core/model/selection/selection_format.h"
#include "core/ports/macro_port.h"
#include "core/ports/view_port.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

CSelection::CSelection(CChart& chart) : m_chart{chart} {}

CSelection::CSelection(CChart& chart, CObjectSet objects) : m_chart{chart}, m_objects{std::move(objects)} {}

CSelection::CSelection(CChart& chart, const CObjectList& list) : m_chart{chart} {
    for (CDiagramObject& object : list) {
        m_objects.Append(object);
    }
}

CSelection::CSelection(CDiagramObject& object) : m_chart{*object.GetChart()} {
    Add(object);
}

CSelection::CSelection(const CSelection& other) : m_chart{other.m_chart}, m_quiet{other.m_quiet} {
    AddSet(other.m_objects);
}

CSelection::~CSelection() = default;

bool CSelection::IsChartSelection() const {
    return this == &m_chart.GetSelection();
}

CObjectSet CSelection::GetObjectsOfType(ObjectType type) const {
    CObjectSet objects;
    for (CDiagramObject& object : m_objects) {
        if (object.IsKindOf(type)) {
            objects.Append(object);
        }
    }
    return objects;
}

CObjectSet CSelection::GetTopLevelObjects() const {
    CObjectSet objects;
    for (CDiagramObject& object : m_objects) {
        if (!object.GetGroup()) {
            objects.Append(object);
        }
    }
    objects.AddAll(m_groups);
    return objects;
}

CDiagramObject* CSelection::FindFirstOfType(ObjectType type) const {
    const auto found = std::ranges::find_if(m_objects, [&](const auto& object) { return object.IsKindOf(type); });
    return found != m_objects.end() ? &*found : nullptr;
}

void CSelection::Add(CDiagramObject& object) {
    if (object.GetChart()) {
        AddOne(object);
    }
}

void CSelection::AddNew(CDiagramObject& object) {
    if (CanAdd(object)) {
        m_objects.Append(object);
    }
    MarkFormatStale();
}

void CSelection::AddOne(CDiagramObject& object) {
    const CObjectRef keepAlive{&object};
    if (CGroup* const group = object.AsGroup()) {
        AddGroup(*group);
    } else if (CanAdd(object)) {
        m_objects.AddUnique(object);
    }
    MarkFormatStale();
}

void CSelection::AddSet(const CObjectSet& objects) {
    m_objects.Reserve(m_objects.GetCount() + objects.GetCount());
    for (CDiagramObject& object : objects) {
        AddOne(object);
    }
}

void CSelection::AddListObjects(const CObjectList& list) {
    // Through a snapshot, because a handler of the select event may change the list.
    AddSet(CSelection{m_chart, list}.m_objects);
}

void CSelection::AddGroup(CGroup& group) {
    if (!m_groups.Contains(group) && CanAdd(group)) {
        m_groups.Append(group);
        MarkFormatStale();
        AddSet(group.GetMemberSet());
    }
}

void CSelection::Remove(CDiagramObject& object) {
    const CObjectRef keepAlive{&object};
    MarkFormatStale();
    if (CGroup* const group = object.AsGroup()) {
        RemoveGroup(*group);
    } else {
        m_objects.Remove(object);
        OnRemove(object);
    }
}

void CSelection::RemoveSet(const CObjectSet& objects) {
    for (CDiagramObject& object : objects) {
        if (object.IsKindOf(ObjectType::Group) || m_objects.Contains(object)) {
            Remove(object);
        }
    }
}

void CSelection::RemoveGroup(CGroup& group) {
    const CObjectRef keepAlive{&group};
    if (m_groups.Remove(group)) {
        MarkFormatStale();
        OnRemove(group);
    }
    RemoveSet(group.GetMemberSet());
}

void CSelection::RemoveAll() {
    MarkFormatStale();
    const CObjectSet groups = std::exchange(m_groups, {});
    const CObjectSet objects = std::exchange(m_objects, {});
    for (const CObjectSet* set : {&groups, &objects}) {
        for (CDiagramObject& object : *set) {
            OnRemove(object);
        }
    }
}

const SelectionFormat& CSelection::GetFormat() const {
    if (!m_format) {
        m_format = std::make_unique<SelectionFormat>();
    }
    if (!m_formatValid) {
        *m_format = SelectionFormat::PickUp(*this);
        m_formatValid = true;
    }
    return *m_format;
}

CChartSelection::CChartSelection(CChart& chart) : CSelection{chart} {}

CChartSelection::~CChartSelection() = default;

void CChartSelection::SelectOnly(CDiagramObject& object) {
    if (!m_frozen) {
        const CObjectRef keepAlive{&object};
        RemoveAll();
        Add(object);
    }
}

void CChartSelection::DeselectAll() {
    if (!m_frozen) {
        RemoveAll();
    }
}

void CChartSelection::Deselect(CDiagramObject& object) {
    if (!m_frozen) {
        Remove(object);
    }
}

void CChartSelection::ClickSelect(CDiagramObject& object, bool toggle) {
    if (m_frozen || (!toggle && GetCount() == 1 && GetFirstObject() == &object)) {
        return;
    }
    const CObjectRef keepAlive{&object};
    GetChart().UpdateAllViews(ViewHint::BeforeChange);
    if (!toggle) {
        SelectOnly(object);
        m_anchor = object.GetChart() ? &object : nullptr;
    } else if (object.IsSelected()) {
        Deselect(object);
    } else {
        Add(object);
    }
    GetChart().UpdateAllViews(ViewHint::AfterChange);
}

void CChartSelection::Forget(CDiagramObject& object) {
    if (object.IsSelected()) {
        Remove(object);
    }
    for (CDiagramObject** remembered : {&m_anchor, &m_previousAnchor, &m_focusMember}) {
        if (*remembered == &object) {
            *remembered = nullptr;
        }
    }
}

bool CChartSelection::CanAdd(CDiagramObject& object) {
    if (m_frozen || object.IsSelected()) {
        return false;
    }
    if (CGroup* const group = object.GetGroup(); group && !group->IsSelected()) {
        AddGroup(*group);
        m_focusMember = object.IsSelected() ? &object : nullptr;
        return false;
    }
    Port<MacroPort>::Get().ActivateObjectItem(object);
    m_focusMember = nullptr;
    // A handler of either event may delete the object.
    if (!FireOnQuerySelect(object) || !object.GetChart()) {
        return false;
    }
    object.SetFlag(ObjectFlag::Selected);
    Port<ViewPort>::Get().OnSelectionChanged(GetChart());
    FireObjectEvent(object, ObjectEvent::OnSelect);
    m_changes.NotifyObservers();
    return object.IsSelected();
}

void CChartSelection::OnRemove(CDiagramObject& object) {
    const bool wasSelected = object.IsSelected();
    object.SetFlag(ObjectFlag::Selected, false);
    if (m_frozen) {
        return;
    }
    if (CGroup* const group = object.GetGroup(); group && GetSelectedGroups().Contains(*group)) {
        RemoveGroup(*group);
    }
    if (wasSelected) {
        Port<ViewPort>::Get().OnSelectionChanged(GetChart());
        FireObjectEvent(object, ObjectEvent::OnDeselect);
        m_changes.NotifyObservers();
    }
}

}  // namespace ledgrove
