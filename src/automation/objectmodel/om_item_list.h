// A scratch list of components of one document, which a script fills and empties; it never changes the document.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_scratch_list.h"

namespace ledgrove {

class CGrovDoc;

/// `COmItemList`: linked to its document, whose end makes every member answer E_UNEXPECTED. Each entry is the very
/// component wrapper that was added, with one reference, so that two wrappers of one component are two items.
class COmItemList final : public OmClass<COmItemList, IOmItemListGlue<COmItemList>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmItemList); }

    ~COmItemList() override;

    /// E_INVALIDARG for no component, E_FAIL for one that is gone, 0x80050674 for a component of another document,
    /// 0x80050672 for a wrapper in the list already.
    void DoAdd(IOmDocComponent* item);
    /// 0x80050673 for a wrapper that is not in the list.
    void DoRemove(IOmDocComponent* item);
    void DoRemoveAll();
    /// Each item of the other list that this one refuses or lacks is passed over; a null list does nothing.
    void DoAddItems(IOmItemList* other);
    void DoRemoveItems(IOmItemList* other);
    std::int32_t GetCount() const { return m_items.GetCount(); }
    /// From 1; 0x80050600 for an index that is no whole number or lies outside.
    ComPtr<IDispatch> GetItem(const VARIANT& index) const { return m_items.GetItem(index); }
    /// The entries as they are now.
    ComPtr<IUnknown> GetNewEnum() const { return m_items.GetNewEnum(); }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;

private:
    CGrovDoc* GetDocument() const { return static_cast<CGrovDoc*>(GetOwnerObject()); }

    OmScratchList<IOmDocComponent, IOmItemList> m_items;
};

/// A new, empty list of the document's components on every call; E_FAIL for a model version other than 8.
HRESULT GetOmItemList(CGrovDoc* document, int version, IOmItemList** result);

}  // namespace ledgrove
