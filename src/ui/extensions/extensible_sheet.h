// A property sheet into which extensions add pages of their own, in front of the sheet's pages; through the sheet's
// site the pages ask for the object that the sheet shows and whether it may be changed.
#pragma once

#include <vector>

#include "ledgrove/extension.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CExtensiblePropertySheet : public CGrovPropertySheet {
public:
    CExtensiblePropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CExtensiblePropertySheet() override;

    /// The object that the sheet shows, as the interface asked for; null when it shows none.
    virtual void GetObject(REFIID id, void** object) = 0;
    virtual bool IsReadOnly() const { return false; }

    /// Asks every extension of the sheets' context for its pages; called once, after the sheet's own pages were added
    /// and before its window exists.
    void AddExtensionPages(ExtensibleSheetKind kind);
    /// Tells the extensions that their pages go.
    void RemoveExtensionPages();

    /// Selects one of the sheet's own pages; false for a page of another sheet.
    bool SetActivePage(CPropertyPage& page);
    using CPropertySheet::SetActivePage;
    /// Opens the page that an extension asked to show first, when one did.
    void ActivateRequestedPage();

    IExtensibleSheetSite& GetSite() { return m_site; }
    int GetExtensionPageCount() const { return GetForeignPageCount(); }
    int GetRequestedPage() const { return m_requestedPage; }

private:
    class Site final : public IExtensibleSheetSite {
    public:
        explicit Site(CExtensiblePropertySheet& sheet) : m_sheet(sheet) {}

        STDMETHODIMP QueryInterface(REFIID id, void** object) override;
        // The site lives as long as its sheet.
        STDMETHODIMP_(ULONG) AddRef() override { return 1; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        STDMETHODIMP AddPage(HPROPSHEETPAGE page) override { return AddPageEx(page, FALSE); }
        STDMETHODIMP GetObject(REFIID id, void** object) override;
        STDMETHODIMP IsReadOnly() override { return m_sheet.IsReadOnly() ? S_OK : S_FALSE; }
        STDMETHODIMP AddPageEx(HPROPSHEETPAGE page, BOOL activate) override;

    private:
        CExtensiblePropertySheet& m_sheet;
    };

    Site m_site{*this};
    ExtensibleSheetKind m_kind = ExtensibleSheetKind::ShapeProperties;
    bool m_asked = false;
    int m_requestedPage = -1;
};

}  // namespace ledgrove
