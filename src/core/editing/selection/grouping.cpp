// Grouping, ungrouping and duplicating the selected objects.
#include "core/editing/selection/selection_cmd_target.h"

#include <algorithm>

#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/group.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"

namespace ledgrove {

// Each operation works on a snapshot from `GetObjects`, because dissolving groups or emptying the
// selection changes what is selected. Grouping and ungrouping ask each member for consent, change
// the chart inside `RunEdit` and send the finished notices only if that succeeded. `Group` and
// `DissolveGroups` share `RemoveSelectedGroups`, which has to run inside an open transaction.
// Duplicating checks the undo manager itself and then selects the set it handed to the chart.
void CSelectionCmdTarget::Group() {
    if (m_selection.IsEmpty() || !std::ranges::all_of(GetObjects(), FireOnGroup))
        return;
    const CObjectSet members = GetObjects();
    const auto group = MakeRef<CGroup>();
    const bool grouped = RunEdit(CChartTransaction{m_chart, IDS_UNDO_GROUP}, [&] {
        m_chart.UpdateAllViews(ViewHint::BeforeChange);
        // Old groups go first, so the new one takes their members directly: selected groups of two
        // and three objects become one group of five, not a group of two groups.
        RemoveSelectedGroups();
        m_chart.AddObject(*group);
        group->AddMembers(members);
        m_selection.Add(*group);
        m_chart.InvalidateObjectAndChildren(*group);
    });
    if (!grouped)
        return;
    m_chart.UpdateAllViews(ViewHint::AfterChange);
    for (CDiagramObject& member : members)
        FireOnGroupFinished(member, *group);
}

void CSelectionCmdTarget::Ungroup() {
    if (m_selection.GetSelectedGroups().IsEmpty()) {
        UngroupGraphics();
    } else {
        DissolveGroups();
    }
}

void CSelectionCmdTarget::DissolveGroups() {
    // Collected while the members still have their group; after `RemoveSelectedGroups` this test
    // would no longer find them.
    const CObjectSet members = GetObjects([](const CDiagramObject& object) { return object.GetGroup() != nullptr; });
    const auto mayLeave = [](CDiagramObject& member) {
        const CObjectRef group = member.GetGroup();
        return !group || FireOnUngroup(member, *group);
    };
    // A single refusal stops the check before a transaction is made, so all the groups stay whole.
    if (std::ranges::all_of(members, mayLeave) &&
        RunEdit(CChartTransaction{m_chart, IDS_UNDO_UNGROUP}, [&] { RemoveSelectedGroups(); }))
        std::ranges::for_each(members, FireOnUngroupFinished);
}

// Each group is emptied first, so that its members stay selected.
void CSelectionCmdTarget::RemoveSelectedGroups() {
    // The loop runs over a copy, since `RemoveGroup` changes the set of selected groups on the
    // way.
    for (CDiagramObject& object : CObjectSet{m_selection.GetSelectedGroups()}) {
        CGroup& group = *object.AsGroup();
        m_chart.InvalidateObjectTree(group);
        group.RemoveAllMembers();
        m_selection.RemoveGroup(group);
        m_chart.RemoveObject(group);
    }
}

void CSelectionCmdTarget::Duplicate() {
    CObjectSet objects = GetObjects();
    if (objects.IsEmpty() || m_chart.GetUndoManager().IsBusy())
        return;
    m_chart.UpdateAllViews(ViewHint::BeforeChange);
    m_selection.RemoveAll();
    m_chart.DuplicateObjects(objects, {kUnitsPerInch, kUnitsPerInch}, true);
    m_selection.AddSet(objects);
    m_chart.UpdateAllViews(ViewHint::AfterChange);
}

}  // namespace ledgrove
