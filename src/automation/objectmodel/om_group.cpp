// The group wrapper.
#include "automation/objectmodel/om_group.h"

#include <memory>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_selection.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/group.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"
#include "resources/object_model_ids.h"

namespace ledgrove {

// Opens a native group to automation: its members can be listed, it can be dissolved, and its
// diagram or general object wrapper can be fetched. The calls that concern the group reach it
// through Native(), and those that need its chart fail when it has none. Members go out as a newly
// built selection that owns its set, apart from the group. Ungrouping is the one change made here,
// and it has to run between the begin and the end of a transaction.
ComPtr<IOmSelection> COmGroup::GetObjects() const {
    CGroup& group = Native();
    CChart* chart = group.GetChart();
    if (!chart)
        ThrowOmError(IDE_OM_NOT_ON_DIAGRAM);
    CObjectSet members;
    group.GetMembers(members);
    ComPtr<IOmSelection> selection;
    ThrowIfFailed(
        MakeOmSelection(std::make_unique<CSelection>(*chart, std::move(members)), kOmModelVersion, selection.Put()));
    return selection;
}

void COmGroup::DoUnGroup() {
    CGroup& group = Native();
    // A group off its chart is held by the history, which alone may change it.
    CChart* chart = group.GetChart();
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    // The transaction needs the group and its members, because freeing them changes both sides.
    // The set must be filled first: after RemoveAllMembers the group could no longer name them.
    CObjectSet changed{group};
    for (CDiagramObject& member : group.GetMemberSet())
        changed.AddUnique(member);
    CObjectTransaction edit{*chart, IDS_UNDO_UNGROUP, std::move(changed)};
    // If the transaction does not begin, the group keeps its members.
    if (!edit.Begin())
        return;
    group.RemoveAllMembers();
    edit.End();
}

ComPtr<IOmApplication> COmGroup::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmGroup::GetParent() const {
    CChart* chart = Native().GetChart();
    if (!chart)
        ThrowOmError(IDE_OM_NOT_ON_DIAGRAM);
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(chart, kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IOmObject> COmGroup::GetObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

// With a null group the wrapper gets neither an owner nor a cache, which is why the cache is asked
// for only when there is a group.
HRESULT GetOmGroup(CGroup* group, int version, IOmGroup** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return MakeOm<COmGroup>(result, {group, group ? &group->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
