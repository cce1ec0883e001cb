// The property list wrapper of the dispatch model.
#include "automation/dispatch/property_list.h"

#include "automation/dispatch/dispatch_dispatch.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/properties/property_lists.h"
#include "platform/base/exceptions.h"

namespace ledgrove {

// Lets scripts read, change and delete the named values of a property list through a wrapper that
// is linked to it. Each access starts from GetList and tests it for null, so a wrapper whose list
// is gone gives an empty, zero or false answer instead of an error. Changes that go through end in
// MarkOwnerModified, which climbs from the list to the document it belongs to.
const DispatchTable& CAutoPropertyList::ClassDispatchTable() {
    return dispatch_tables::IAutoPropertyList<CAutoPropertyList>();
}

CAutoPropertyList::CAutoPropertyList(CPropertyList* list) {
    SetInterfaceIDs(&__uuidof(IAutoPropertyList), &__uuidof(IAutoPropertyListEvents));
    // The wrapper cache belongs to the list, so its address can be taken only after the test for
    // null.
    Link(list, list ? &list->GetWrapperCache() : nullptr);
}

ComPtr<IDispatch> CAutoPropertyList::Make(CPropertyList* list) {
    if (!list)
        return nullptr;
    return MakeRef<CAutoPropertyList>(list)->Share();
}

// A list may belong to a document, a chart or an object, so the owners are tried in that order
// until one leads to a document. An object that is in no chart leads to none, and then nothing is
// marked.
void CAutoPropertyList::MarkOwnerModified() const {
    CPropertyList* list = GetList();
    if (!list)
        return;
    const CPropertyLists& lists = list->GetOwner();
    CGrovDoc* document = lists.GetOwnerDocument();
    if (!document && lists.GetOwnerChart())
        document = &lists.GetOwnerChart()->GetDocument();
    if (!document && lists.GetOwnerObject() && lists.GetOwnerObject()->GetChart())
        document = &lists.GetOwnerObject()->GetChart()->GetDocument();
    if (document)
        document->SetModifiedFlag();
}

bool CAutoPropertyList::DeleteProperty(const std::string& name) {
    CPropertyList* list = GetList();
    // When nothing was removed the document stays unmarked.
    if (!list || !list->RemoveProperty(name))
        return false;
    MarkOwnerModified();
    return true;
}

Variant CAutoPropertyList::GetPropertyValue(const std::string& name) const {
    const CPropertyList* list = GetList();
    const CPropertyValue* property = list ? list->FindProperty(name) : nullptr;
    // A missing list and a missing property give the same empty value, so a script cannot tell the
    // two apart.
    return property ? Variant{property->GetValue()} : Variant{};
}

bool CAutoPropertyList::SetPropertyValue(const std::string& name, const VARIANT& value) {
    CPropertyList* list = GetList();
    if (!list)
        return false;
    // The value itself, not the script's variable that it may refer to; the engine's variables need not be aligned
    // as a VARIANT is, so the system's copy reads through the reference.
    Variant copy;
    // The copy comes before the list is touched: if it fails, the old value stays and the document
    // is not marked.
    ThrowIfFailed(::VariantCopyInd(copy.Put(), const_cast<VARIANT*>(&value)));
    list->SetValue(name, copy);
    MarkOwnerModified();
    return true;
}

std::int16_t CAutoPropertyList::GetPropertyCount() const {
    const CPropertyList* list = GetList();
    return static_cast<std::int16_t>(list ? list->GetCount() : 0);
}

std::string CAutoPropertyList::GetPropertyName(std::int16_t index) const {
    const CPropertyList* list = GetList();
    const CPropertyValue* property = list ? list->GetPropertyAt(index) : nullptr;
    return property ? std::string{property->GetName()} : std::string{};
}

}  // namespace ledgrove
