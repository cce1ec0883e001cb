// The list of components: membership by the component's document, identity by the wrapper's pointer.
#include "automation/objectmodel/om_item_list.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_document.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "platform/base/exceptions.h"

namespace ledgrove {

COmItemList::~COmItemList() = default;

void COmItemList::DoAdd(IOmDocComponent* item) {
    // The function tells the list which document a component belongs to, for comparison with this
    // list's own. It receives an untyped pointer, which must be a CDocComponent.
    m_items.Add(item, GetDocument(),
                [](void* component) { return &static_cast<CDocComponent*>(component)->GetDocument(); });
}

void COmItemList::DoRemove(IOmDocComponent* item) {
    m_items.Remove(item);
}

void COmItemList::DoRemoveAll() {
    m_items.Clear();
}

void COmItemList::DoAddItems(IOmItemList* other) {
    if (!other)
        return;
    // A foreign or duplicate item is passed over.
    for (const ComPtr<IOmDocComponent>& item : m_items.ItemsOf(*other))
        Add(item.Get());
}

void COmItemList::DoRemoveItems(IOmItemList* other) {
    if (!other)
        return;
    for (const ComPtr<IOmDocComponent>& item : m_items.ItemsOf(*other))
        Remove(item.Get());
}

ComPtr<IOmApplication> COmItemList::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmItemList::GetParent() const {
    ComPtr<IOmDocument> document;
    ThrowIfFailed(GetOmDocument(GetDocument(), kOmModelVersion, document.Put()));
    return document;
}

HRESULT GetOmItemList(CGrovDoc* document, int version, IOmItemList** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // MakeOm, and not GetCachedOm, because each caller needs a list of its own: two scripts
    // filling one shared list would see each other's items.
    return MakeOm<COmItemList>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
