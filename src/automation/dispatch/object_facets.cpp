// The group, embedded-object and text-block facets.
#include "automation/dispatch/object_facets.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/objects.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

const DispatchTable& CAutoGroup::ClassDispatchTable() {
    return dispatch_tables::IAutoGroup<CAutoGroup>();
}

// Keeps only the counted wrapper and no plain pointer, so that UnGroup can drop the group by
// resetting one member.
CAutoGroup::CAutoGroup(CAutoObject* parent) {
    SetInterfaceIDs(&__uuidof(IAutoGroup), &__uuidof(IAutoGroupEvents));
    if (parent)
        m_parent = parent->Share();
}

CDiagramObject* CAutoGroup::GetDiagramObject() const {
    return AutoObjectFromDispatch(m_parent.Get());
}

ComPtr<IDispatch> CAutoGroup::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoGroup::GetParent() const {
    return m_parent ? m_parent : CAutoObject::NewEmpty();
}

ComPtr<IDispatch> CAutoGroup::GetObjects() const {
    CDiagramObject* group = GetDiagramObject();
    CChart* chart = group ? group->GetChart() : nullptr;
    if (!chart)
        return nullptr;
    // Starts from an empty collection on the group's chart and adds a wrapper for each member, so
    // the chart's other objects stay out.
    const ComPtr<IDispatch> collection =
        CAutoObjects::Make(GetAutoChart(*chart).Get(), chart, CAutoObjects::Fill::Empty);
    auto* members = CDispatchTarget::FromDispatch<CAutoObjects>(collection.Get());
    CObjectSet set;
    group->GetMembers(set);
    for (CDiagramObject& member : set)
        members->Add(CAutoObject::GetObjectDispatch(&member).Get());
    return collection;
}

// A second call finds no wrapper and returns at once.
void CAutoGroup::UnGroup() {
    if (!m_parent)
        return;
    CDiagramObject* group = GetDiagramObject();
    if (group && group->GetChart()) {
        // The command works on a selection, so it gets one that holds just this group.
        CSelection alone{*group};
        alone.ExecuteCommand(cmd::kUngroup);
    }
    // Also reached when the group was already gone or had no chart. Setting m_deleted keeps
    // GetValid true once the wrapper is released.
    m_parent.Reset();
    m_deleted = true;
}

const DispatchTable& CAutoOLE::ClassDispatchTable() {
    return dispatch_tables::IAutoOLE<CAutoOLE>();
}

std::string CAutoOLE::GetObjectType() const {
    const CDiagramObject* object = GetObjectOfKind(ObjectType::OleObject);
    const COleObject* ole = object ? object->AsOleObject() : nullptr;
    // The item may hold no OLE object, so each link in the chain is tested before use.
    IOleObject* embedded = ole && ole->GetItem() ? ole->GetItem()->GetOleObject() : nullptr;
    LPOLESTR name = nullptr;
    // On success COM hands over a string from the task allocator, which the caller must free.
    if (!embedded || FAILED(embedded->GetUserType(USERCLASSTYPE_SHORT, &name)) || !name)
        return {};
    // Converted to a string of its own before the memory is freed.
    const std::string text = ToAnsi(name);
    ::CoTaskMemFree(name);
    return text;
}

void CAutoOLE::DoVerb(const VARIANT& verb) {
    CDiagramObject* object = GetObjectOfKind(ObjectType::OleObject);
    COleObject* ole = object ? object->AsOleObject() : nullptr;
    // A verb that is not given becomes 0, which is OLE's primary verb.
    if (ole && ole->GetItem())
        ole->GetItem()->DoVerb(AutoVariantToLong(verb, 0));
}

const DispatchTable& CAutoTextBlock::ClassDispatchTable() {
    return dispatch_tables::IAutoTextBlock<CAutoTextBlock>();
}

// Takes hold of the object once, here; later calls use it without going through the wrapper.
CAutoTextBlock::CAutoTextBlock(CAutoObject* parent) : CAutoObjectFacet{parent} {
    if (CDiagramObject* object = parent ? parent->GetDiagramObject() : nullptr)
        m_block = object;
}

// The kind is tested on each call, so a facet made for another kind of object behaves as if it had
// none.
CDiagramObject* CAutoTextBlock::GetDiagramObject() const {
    return m_block && m_block->IsKindOf(ObjectType::TextBlock) ? m_block.Get() : nullptr;
}

bool CAutoTextBlock::GetAttachedToLine() const {
    const CDiagramObject* block = GetDiagramObject();
    return block && block->IsAttached();
}

void CAutoTextBlock::UnattachFromLine() {
    CDiagramObject* block = GetDiagramObject();
    // A block without a host is left alone, so no change is noted.
    if (!block || !block->GetHostConnection())
        return;
    block->DetachFromHosts();
    CAutoObject::NoteChange(*block);
}

}  // namespace ledgrove
