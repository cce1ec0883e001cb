// The list of diagrams: membership by the diagram's document, identity by the wrapper's pointer.
#include "automation/objectmodel/om_object_list.h"

#include <algorithm>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/exceptions.h"

namespace ledgrove {

COmObjectList::~COmObjectList() = default;

CGrovDoc* COmObjectList::GetDocument() const {
    return static_cast<CGrovDoc*>(GetOwnerObject());
}

void COmObjectList::AddItem(IOmDiagram* item) {
    void* native = nullptr;
    if (const HRESULT found = GetNativeFromWrapper(item, __uuidof(IOmDiagram), &native); FAILED(found))
        ThrowOmError(found);
    if (&static_cast<CChart*>(native)->GetDocument() != GetDocument())
        ThrowOmError(IDE_OM_OTHER_DOCUMENT);
    if (std::ranges::any_of(m_items, [item](const auto& entry) { return entry.Get() == item; }))
        ThrowOmError(IDE_OM_ALREADY_IN_LIST);
    m_items.emplace_back(item);
}

void COmObjectList::RemoveItem(IOmDiagram* item) {
    const auto found = std::ranges::find_if(m_items, [item](const auto& entry) { return entry.Get() == item; });
    if (!item || found == m_items.end())
        ThrowOmError(IDE_OM_NOT_IN_LIST);
    m_items.erase(found);
}

std::vector<ComPtr<IOmDiagram>> COmObjectList::ItemsOf(IOmObjectList& other) {
    // A snapshot: the other list may be this one, which the walk changes.
    std::vector<ComPtr<IOmDiagram>> items;
    LONG count = 0;
    if (FAILED(other.get_Count(&count)))
        return items;
    for (LONG position = 1; position <= count; ++position) {
        Variant index = Variant::FromInt(position);
        ComPtr<IDispatch> item;
        if (SUCCEEDED(other.get_Item(index, item.Put())) && item)
            items.push_back(item.As<IOmDiagram>());
    }
    return items;
}

void COmObjectList::DoAdd(IOmDiagram* item) {
    AddItem(item);
}

void COmObjectList::DoRemove(IOmDiagram* item) {
    RemoveItem(item);
}

void COmObjectList::DoRemoveAll() {
    m_items.clear();
}

void COmObjectList::DoAddItems(IOmObjectList* other) {
    if (!other)
        return;
    for (const ComPtr<IOmDiagram>& item : ItemsOf(*other)) {
        // A foreign or duplicate item is passed over.
        if (item)
            Add(item.Get());
    }
}

void COmObjectList::DoRemoveItems(IOmObjectList* other) {
    if (!other)
        return;
    for (const ComPtr<IOmDiagram>& item : ItemsOf(*other)) {
        if (item)
            Remove(item.Get());
    }
}

ComPtr<IOmApplication> COmObjectList::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmObjectList::GetParent() const {
    ComPtr<IOmDocument> document;
    ThrowIfFailed(GetOmDocument(GetDocument(), kOmModelVersion, document.Put()));
    return document;
}

ComPtr<IDispatch> COmObjectList::GetItem(const VARIANT& index) const {
    std::int32_t position = 0;
    if (!VariantToLong(index, position) || position < 1 || position > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return m_items[static_cast<std::size_t>(position - 1)].As<IDispatch>();
}

ComPtr<IUnknown> COmObjectList::GetNewEnum() const {
    std::vector<Variant> items;
    for (const ComPtr<IOmDiagram>& item : m_items) {
        Variant entry;
        entry.vt = VT_DISPATCH;
        entry.pdispVal = item.As<IDispatch>().Detach();
        items.push_back(std::move(entry));
    }
    return MakeVariantEnumerator(std::move(items));
}

HRESULT GetOmObjectList(CGrovDoc* document, int version, IOmObjectList** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return MakeOm<COmObjectList>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
