// The list of diagrams: membership by the diagram's document, identity by the wrapper's pointer.
#include "automation/objectmodel/om_object_list.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_document.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/exceptions.h"

namespace ledgrove {

COmObjectList::~COmObjectList() = default;

CGrovDoc* COmObjectList::GetDocument() const {
    // The cast relies on GetOmObjectList, which links each list to a CGrovDoc.
    return static_cast<CGrovDoc*>(GetOwnerObject());
}

void COmObjectList::DoAdd(IOmDiagram* item) {
    // The callback leads from an item's chart to its document, which is compared with the list's
    // own to refuse diagrams of other documents.
    m_items.Add(item, GetDocument(), [](void* chart) { return &static_cast<CChart*>(chart)->GetDocument(); });
}

void COmObjectList::DoRemove(IOmDiagram* item) {
    m_items.Remove(item);
}

void COmObjectList::DoRemoveAll() {
    m_items.Clear();
}

void COmObjectList::DoAddItems(IOmObjectList* other) {
    if (!other)
        return;
    // A foreign or duplicate item is passed over.
    for (const ComPtr<IOmDiagram>& item : m_items.ItemsOf(*other))
        Add(item.Get());
}

void COmObjectList::DoRemoveItems(IOmObjectList* other) {
    if (!other)
        return;
    // Calls Remove rather than DoRemove and drops its result, so an item that this list lacks does
    // not stop the loop.
    for (const ComPtr<IOmDiagram>& item : m_items.ItemsOf(*other))
        Remove(item.Get());
}

ComPtr<IOmApplication> COmObjectList::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmObjectList::GetParent() const {
    ComPtr<IOmDocument> document;
    ThrowIfFailed(GetOmDocument(GetDocument(), kOmModelVersion, document.Put()));
    return document;
}

HRESULT GetOmObjectList(CGrovDoc* document, int version, IOmObjectList** result) {
    // The version and the result pointer are checked first, so nothing is made for a caller with
    // the wrong version.
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A null document gets this far, so its wrapper cache is read only when there is a document.
    return MakeOm<COmObjectList>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
