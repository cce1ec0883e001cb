// The gallery, its tabs and one tab: which page shows, which tabs may be chosen, and which view a page shows.
#include "automation/objectmodel/om_gallery.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/gallery_page.h"

namespace ledgrove {
namespace {

// Gives scripts the gallery bar, its tabs and the views of a tab's page. The wrappers keep no
// window: calls that read or change the gallery go through FindOmGalleryBar, which throws when
// there is no bar. A tab holds just its position, which Page turns into a window handle, and a
// null handle makes its setters do nothing and its getters give false or 0. Scripts count tabs and
// views from 1 while the bar and its pages count from 0; GetItem, GetView and SetView convert
// between the two.
ComPtr<IOmGalleryTab> TabWrapper(int index) {
    ComPtr<IOmGalleryTab> tab;
    ThrowIfFailed(GetOmGalleryTab(index, kOmModelVersion, tab.Put()));
    return tab;
}

/// The attribute page of a tab's window, or null for any other page.
CGalleryPage* AttributePage(HWND page) {
    // FromHandle gives a temporary plain CWnd for a handle that no object is attached to, and the
    // cast turns that into null as well.
    return page ? dynamic_cast<CGalleryPage*>(CWnd::FromHandle(page)) : nullptr;
}

}  // namespace

// A missing main window and a main window without a bar end in the same error, so callers can use
// the reference without a test.
CGalleryBar& FindOmGalleryBar() {
    HWND main = OmMainHandle();
    CGalleryBar* bar = main ? GalleryBarOf(main) : nullptr;
    if (!bar)
        ThrowOmError(E_UNEXPECTED);
    return *bar;
}

// Gallery

bool COmGallery::GetHidden() const {
    return FindOmGalleryBar().IsHidden();
}

void COmGallery::SetHidden(bool hidden) {
    FindOmGalleryBar().Hide(hidden);
}

ComPtr<IOmGalleryTabs> COmGallery::GetTabs() const {
    ComPtr<IOmGalleryTabs> tabs;
    ThrowIfFailed(GetOmGalleryTabs(kOmModelVersion, tabs.Put()));
    return tabs;
}

ComPtr<IOmApplication> COmGallery::GetApplication() const {
    return GetOmApplicationInterface();
}

// Tabs

std::int32_t COmGalleryTabs::GetCount() const {
    return static_cast<std::int32_t>(FindOmGalleryBar().GetPages().size());
}

ComPtr<IOmGalleryTab> COmGalleryTabs::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    // With three tabs, 3 gives index 2, while 0, 4 and a value that converts to no number all fail
    // alike.
    if (!VariantToLong(index, number) || number < 1 || number > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return TabWrapper(number - 1);
}

ComPtr<IUnknown> COmGalleryTabs::GetNewEnum() const {
    // The bounds are first and last index: 0 and 2 for three tabs, 0 and -1 for none.
    return MakeObjectEnumerator(0, GetCount() - 1, [&](int index) { return TabWrapper(index); });
}

ComPtr<IOmApplication> COmGalleryTabs::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGallery> COmGalleryTabs::GetParent() const {
    ComPtr<IOmGallery> gallery;
    ThrowIfFailed(GetOmGallery(kOmModelVersion, gallery.Put()));
    return gallery;
}

// Tab

HWND COmGalleryTab::Page() const {
    // Looked up by position each time, so after tabs have moved the same object can stand for a
    // different page.
    return FindOmGalleryBar().GetGallery().GetPageAt(m_index);
}

void COmGalleryTab::DoActivate() {
    if (HWND page = Page())
        FindOmGalleryBar().SelectPage(page);
}

bool COmGalleryTab::GetActive() const {
    HWND page = Page();
    // The page is tested first, so that a missing page cannot equal a null current page and count
    // as active.
    return page && FindOmGalleryBar().GetCurrentPage() == page;
}

bool COmGalleryTab::GetEnabled() const {
    HWND page = Page();
    return page && FindOmGalleryBar().GetGallery().IsTabEnabled(page);
}

void COmGalleryTab::SetEnabled(bool enabled) {
    if (HWND page = Page())
        FindOmGalleryBar().GetGallery().EnableTab(page, enabled);
}

std::int16_t COmGalleryTab::GetView() const {
    const CGalleryPage* page = AttributePage(Page());
    // The visible well counts from 0: well 2 is view 3, and -1 for none becomes 0.
    return static_cast<std::int16_t>(page ? page->GetVisibleWell() + 1 : 0);
}

void COmGalleryTab::SetView(std::int16_t view) {
    CGalleryPage* page = AttributePage(Page());
    // Tested before 1 is taken away, so view 0 never reaches the page as -1; with four wells,
    // views 1 to 4 become 0 to 3.
    if (!page || view < 1 || view > page->GetWellCount())
        return;
    page->SetWellSel(view - 1);
    page->SelectWell(view - 1);
}

std::int16_t COmGalleryTab::GetViewCount() const {
    const CGalleryPage* page = AttributePage(Page());
    return static_cast<std::int16_t>(page ? page->GetWellCount() : 0);
}

ComPtr<IOmApplication> COmGalleryTab::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGalleryTabs> COmGalleryTab::GetParent() const {
    ComPtr<IOmGalleryTabs> tabs;
    ThrowIfFailed(GetOmGalleryTabs(kOmModelVersion, tabs.Put()));
    return tabs;
}

// Accessors

HRESULT GetOmGallery(int version, IOmGallery** result) {
    // Compared with S_OK rather than through FAILED, so a success code other than S_OK also ends
    // the call.
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmGallery>(result);
}

HRESULT GetOmGalleryTabs(int version, IOmGalleryTabs** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmGalleryTabs>(result);
}

HRESULT GetOmGalleryTab(int index, int version, IOmGalleryTab** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (const HRESULT made = CreateOmObject<COmGalleryTab>(result); FAILED(made))
        return made;
    // The cast holds because the object was made as a COmGalleryTab just above. Until this call
    // its index is 0, the first tab.
    static_cast<COmGalleryTab*>(*result)->SetIndex(index);
    return S_OK;
}

}  // namespace ledgrove
