// The gallery of the main window in the dual model: the gallery, its tabs and one tab.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CGalleryBar;

/// `COmGallery`: the main window's gallery bar, found anew on every call.
class COmGallery final : public OmClass<COmGallery, IOmGalleryGlue<COmGallery>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGallery); }

    /// Whether the bar is folded to its caption.
    bool GetHidden() const;
    void SetHidden(bool hidden);
    ComPtr<IOmGalleryTabs> GetTabs() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

/// `COmGalleryTabs`: the tabs in their order.
class COmGalleryTabs final : public OmClass<COmGalleryTabs, IOmGalleryTabsGlue<COmGalleryTabs>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGalleryTabs); }

    std::int32_t GetCount() const;
    /// By position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmGalleryTab> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGallery> GetParent() const;
};

/// `COmGalleryTab`: the tab at a position from 0, kept from its making; a position that no tab has any longer
/// changes nothing.
class COmGalleryTab final : public OmClass<COmGalleryTab, IOmGalleryTabGlue<COmGalleryTab>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGalleryTab); }

    void SetIndex(int index) { m_index = index; }

    void DoActivate();
    bool GetActive() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);
    /// The chosen view of the tab's page from 1; 0 for a page without views or none chosen.
    std::int16_t GetView() const;
    /// A number outside the page's views changes nothing.
    void SetView(std::int16_t view);
    std::int16_t GetViewCount() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGalleryTabs> GetParent() const;

private:
    HWND Page() const;

    int m_index = 0;
};

/// The main window's gallery bar; E_UNEXPECTED while it has none.
CGalleryBar& FindOmGalleryBar();
HRESULT GetOmGallery(int version, IOmGallery** result);
HRESULT GetOmGalleryTabs(int version, IOmGalleryTabs** result);
HRESULT GetOmGalleryTab(int index, int version, IOmGalleryTab** result);

}  // namespace ledgrove
