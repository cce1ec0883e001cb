// The extensible property sheet and its site.
#include "ui/extensions/extensible_sheet.h"

#include <algorithm>

#include "platform/base/com/com_object.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

// Built anew at each call from the extensions registered for property sheets, leaving out those
// without the page interface. The list holds references, so its extensions stay alive during the
// loop over it.
std::vector<ComPtr<IGrovSheetPages>> SheetExtensions() {
    std::vector<ComPtr<IGrovSheetPages>> found;
    for (IUnknown* extension : GetExtensionManager().GetExtensionsForContext(ExtensionUiContext::PropertySheets)) {
        if (ComPtr<IGrovSheetPages> pages = QueryAs<IGrovSheetPages>(extension))
            found.push_back(std::move(pages));
    }
    return found;
}

}  // namespace

CExtensiblePropertySheet::CExtensiblePropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CGrovPropertySheet(captionId, parent, selectPage) {}

CExtensiblePropertySheet::~CExtensiblePropertySheet() {
    RemoveExtensionPages();
}

void CExtensiblePropertySheet::AddExtensionPages(ExtensibleSheetKind kind) {
    // The kind is kept because RemoveExtensionPages has to name the same one.
    m_kind = kind;
    m_asked = true;
    for (const ComPtr<IGrovSheetPages>& extension : SheetExtensions())
        extension->AddPages(kind, &m_site);
}

void CExtensiblePropertySheet::RemoveExtensionPages() {
    // The flag is cleared as it is read, so the destructor's call does nothing after an explicit
    // one, or when no extension was ever asked.
    if (!std::exchange(m_asked, false))
        return;
    for (const ComPtr<IGrovSheetPages>& extension : SheetExtensions())
        extension->RemovePages(m_kind, &m_site);
}

bool CExtensiblePropertySheet::SetActivePage(CPropertyPage& page) {
    const auto found = std::ranges::find(m_pages, &page);
    if (found == m_pages.end())
        return false;
    return CPropertySheet::SetActivePage(static_cast<int>(found - m_pages.begin()));
}

void CExtensiblePropertySheet::ActivateRequestedPage() {
    // -1 means that no extension asked for a page.
    if (m_requestedPage >= 0 && m_requestedPage < GetExtensionPageCount())
        SetActiveControlPage(m_requestedPage);
}

HRESULT CExtensiblePropertySheet::Site::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    // An id that cannot be read counts as an unknown interface. No reference is added, because the
    // site's count is constant.
    const std::optional<GUID> wanted = ReadInterfaceId(id);
    *object = wanted && (*wanted == IID_IUnknown || *wanted == __uuidof(IExtensibleSheetSite))
                  ? static_cast<IExtensibleSheetSite*>(this)
                  : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
}

HRESULT CExtensiblePropertySheet::Site::GetObject(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The sheet's method returns nothing, so success is judged by the pointer, which was cleared
    // beforehand.
    m_sheet.GetObject(id, object);
    return *object ? S_OK : E_FAIL;
}

HRESULT CExtensiblePropertySheet::Site::AddPageEx(HPROPSHEETPAGE page, BOOL activate) {
    if (!page)
        return E_HANDLE;
    m_sheet.AddForeignPage(page);
    // The first request wins. The page was just appended, so its index is the count less one: the
    // third page gets 2.
    if (activate && m_sheet.m_requestedPage < 0)
        m_sheet.m_requestedPage = m_sheet.GetForeignPageCount() - 1;
    return S_OK;
}

}  // namespace ledgrove
