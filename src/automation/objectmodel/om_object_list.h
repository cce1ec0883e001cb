// A scratch list of diagrams of one document, which a script fills and empties; it never changes the document.
#pragma once

#include <cstdint>
#include <vector>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_scratch_list.h"

namespace ledgrove {

class CGrovDoc;

/// `COmObjectList`: linked to its document, whose end makes every member answer E_UNEXPECTED. Each entry is the very
/// diagram wrapper that was added, with one reference; an item is told apart by that pointer.
class COmObjectList final : public OmClass<COmObjectList, IOmObjectListGlue<COmObjectList>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmObjectList); }

    ~COmObjectList() override;

    // The methods that take the glue's own arguments are answered here.
    /// E_INVALIDARG for no diagram, E_FAIL for one whose chart is gone, 0x80050674 for a diagram of another document,
    /// 0x80050672 for one in the list already.
    void DoAdd(IOmDiagram* item);
    /// 0x80050673 for a diagram that is not in the list.
    void DoRemove(IOmDiagram* item);
    void DoRemoveAll();
    /// Each item of the other list that this one refuses or lacks is passed over; a null list does nothing.
    void DoAddItems(IOmObjectList* other);
    void DoRemoveItems(IOmObjectList* other);

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;
    std::int32_t GetCount() const { return m_items.GetCount(); }
    /// From 1; 0x80050600 for an index that is no whole number or lies outside.
    ComPtr<IDispatch> GetItem(const VARIANT& index) const { return m_items.GetItem(index); }
    /// The entries as they are now.
    ComPtr<IUnknown> GetNewEnum() const { return m_items.GetNewEnum(); }

private:
    CGrovDoc* GetDocument() const;

    OmScratchList<IOmDiagram, IOmObjectList> m_items;
};

/// A new, empty list of the document's diagrams on every call; E_FAIL for a model version other than 8.
HRESULT GetOmObjectList(CGrovDoc* document, int version, IOmObjectList** result);

}  // namespace ledgrove
