// A shape's link: its target, type, name, shortcut keys, default flag, snap sheet and data flag, following it and
// removing it.
#include "automation/objectmodel/om_link_object.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_set.h"
#include "core/model/undo/transactions.h"
#include "resources/properties_ids.h"

namespace ledgrove {

// Reads and changes one link of a shape, fetching it through Native() on each call and keeping no
// copy of its state. The plain writers change the link and then call MarkModified, which climbs
// from the link to its array, the shape and the chart, and does nothing when one of them is
// absent. DoDelete works inside a transaction instead, and leaves the wrapper without an owner.
// Access to the snap sheet name passes CheckDefault first, which rests on GetIsDefault.
void COmShapeLink::MarkModified() const {
    const CLinkArray* links = Native().GetOwner();
    const CDiagramObject* shape = links ? links->GetOwnerObject() : nullptr;
    if (shape && shape->GetChart())
        shape->GetChart()->SetModifiedFlag();
}

void COmShapeLink::DoExecute() {
    Native().Execute(true);
}

void COmShapeLink::DoDelete() {
    CLink& link = Native();
    CLinkArray* links = link.GetOwner();
    // A link in no array has nothing to be removed from, so the call ends without an error.
    if (!links) {
        return;
    }
    CDiagramObject* shape = links->GetOwnerObject();
    if (!shape) {
        // A working copy of links, which no history follows.
        links->Remove(link);
        return;
    }
    // A shape off its chart is kept by the history, which alone may change it.
    CChart* chart = shape->GetChart();
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    CObjectTransaction edit{*chart, IDS_LINK_EDIT_CAPTION, CObjectSet{*shape}};
    const bool recorded = edit.Begin();
    // The undo record has to be taken while the link is still in the array. The removal below
    // happens whether or not the transaction began; the flag only keeps the record and End paired
    // with a Begin that succeeded.
    if (recorded)
        RecordLinkUndo(*shape);
    // Destroying the link tells this wrapper that it stands for nothing now.
    links->Remove(link);
    // The link is destroyed by now, so from here on only locals may be used, not `link` or
    // Native().
    if (recorded)
        edit.End();
}

std::string COmShapeLink::GetPath() const {
    return Native().GetPath();
}

void COmShapeLink::SetPath(const std::string& path) {
    Native().SetTarget(path);
    MarkModified();
}

std::int32_t COmShapeLink::GetType() const {
    // The enumerator's number is what scripts see, so changing the order of LinkType would change
    // the answers they get.
    return static_cast<std::int32_t>(Native().GetType());
}

ComPtr<IOmApplication> COmShapeLink::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmShapeLink::GetShape() const {
    const CLinkArray* links = Native().GetOwner();
    CDiagramObject* object = links ? links->GetOwnerObject() : nullptr;
    CShape* shape = object ? object->AsShape() : nullptr;
    // Null here covers three cases: a link in no array, an array that belongs to no object, and an
    // object that is not a shape.
    if (!shape)
        ThrowOmError(E_FAIL);
    ComPtr<IOmShape> wrapper;
    ThrowIfFailed(GetOmShape(shape, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

std::int32_t COmShapeLink::GetKeys() const {
    return LinkKeysToIndex(Native().GetKeys());
}

void COmShapeLink::SetKeys(std::int16_t keys) {
    // The index is tested before the lookup and before the link is touched: of eight entries 7
    // passes, while 8 and -1 throw and leave the old keys.
    if (keys < 0 || keys >= static_cast<std::int16_t>(LinkShortcutKeys.size()))
        ThrowOmError(IDE_OM_BAD_LINK_KEY);
    Native().SetKeys(LinkIndexToKeys(keys));
    MarkModified();
}

void COmShapeLink::CheckDefault() const {
    if (!GetIsDefault())
        ThrowOmError(IDE_OM_LINK_NOT_IN_DOCUMENT);
}

std::string COmShapeLink::GetSnapSheetName() const {
    CheckDefault();
    return Native().GetSnapSheetName();
}

void COmShapeLink::SetSnapSheetName(const std::string& name) {
    CheckDefault();
    Native().SetSnapSheetName(name);
    MarkModified();
}

bool COmShapeLink::GetIsDefault() const {
    const CLink& link = Native();
    // Inside an array the array decides, by comparing addresses, so no two of its links can both
    // answer true. A link in no array goes by its own flag.
    return link.GetOwner() ? link.GetOwner()->GetDefaultLink() == &link : link.IsDefault();
}

void COmShapeLink::SetIsDefault(bool isDefault) {
    CLink& link = Native();
    if (link.GetType() != LinkType::Page)
        ThrowOmError(IDE_OM_LINK_NOT_FILE);
    // Clearing goes straight to the link, but setting goes through the array when there is one,
    // because the array knows whether another link is the default already. With links A and B and
    // A the default, true on B leaves A in place and raises no error.
    if (!isDefault)
        link.SetDefault(false);
    else if (link.GetOwner())
        link.GetOwner()->SetDefaultIfNone(link);
    else
        link.SetDefault(true);
    // Reached on all three branches, so the document is marked even when the default did not
    // change.
    MarkModified();
}

bool COmShapeLink::GetAccumulateData() const {
    const CLink& link = Native();
    // The reader refuses as the writer does, so that false always means a link that could carry
    // data and does not.
    if (!link.CanAccumulate())
        ThrowOmError(IDE_OM_LINK_NOT_FILE);
    return link.GetAccumulateData();
}

void COmShapeLink::SetAccumulateData(bool accumulate) {
    CLink& link = Native();
    if (!link.CanAccumulate())
        ThrowOmError(IDE_OM_LINK_NOT_FILE);
    link.SetAccumulateData(accumulate);
    MarkModified();
}

std::string COmShapeLink::GetName() const {
    return Native().GetName();
}

void COmShapeLink::SetName(const std::string& name) {
    Native().SetName(name);
    MarkModified();
}

HRESULT GetOmShapeLink(CLink* link, int version, IOmShapeLink** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The null test guards the call to GetWrapperCache, which needs a link.
    return GetCachedOm<COmShapeLink>(result, {link, link ? &link->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
