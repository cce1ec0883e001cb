// An open subject: its items, its selection, and its browser view inside the window that its user gave it.
#pragma once

#include <vector>

#include "catalog.h"

namespace catalogue {

/// Tells the library's user, through the callback registered for the code; 0 when none is.
std::intptr_t Notify(ledgrove::CatalogNotification code, std::intptr_t first, std::intptr_t second = 0);

class CatalogSubject final : public ledgrove::ComObject<ICatalogSubject> {
public:
    CatalogSubject(const Collection& collection, const SubjectEntry& subject);
    ~CatalogSubject() override;

    /// Makes the browser view in the host, which becomes the subject's window.
    void ShowIn(HWND host, const SIZE* requestedSize);
    const std::vector<ItemRef>& GetItems() const { return m_items; }
    const std::vector<int>& GetSelection() const { return m_selection; }
    HWND GetView() const { return m_view; }
    ledgrove::CatalogViewStyle GetStyle() const { return m_style; }

    HWND STDMETHODCALLTYPE GetWindow() override { return m_host; }
    HRESULT STDMETHODCALLTYPE GetNames(ledgrove::CatalogNames* names) override;
    std::int32_t STDMETHODCALLTYPE GetItemCount() override { return static_cast<std::int32_t>(m_items.size()); }
    IUnknown* STDMETHODCALLTYPE GetItem(std::int32_t index) override;
    std::int32_t STDMETHODCALLTYPE GetSelectionCount() override {
        return static_cast<std::int32_t>(m_selection.size());
    }
    std::int32_t STDMETHODCALLTYPE GetSelectedIndex(std::int32_t ordinal) override;
    IUnknown* STDMETHODCALLTYPE GetSelectedItem(std::int32_t ordinal) override;
    HRESULT STDMETHODCALLTYPE SetViewStyle(std::int32_t what, ledgrove::CatalogViewStyle style,
                                           std::int32_t reserved) override;
    HRESULT STDMETHODCALLTYPE ClearSelection() override;
    HRESULT STDMETHODCALLTYPE SelectItem(std::int32_t index, std::int32_t select) override;
    HRESULT STDMETHODCALLTYPE Refresh() override;
    /// The item takes every format of the data that it keeps; it stays in the subject while the library is loaded.
    std::int32_t STDMETHODCALLTYPE AddItem(IDataObject* data, const char* name) override;

    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved20() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved21() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved22() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved23() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved24() override { return E_NOTIMPL; }

    // The view's input.
    /// A click on an item (or on none, -1): it alone is selected, and the user hears of it.
    void PickItem(int index);
    void OnHostClosed();
    void OnHostGone();
    void OnViewGone() { m_view = nullptr; }

private:
    void Repaint() const;

    std::string m_name;
    std::string m_collection;
    std::vector<ItemRef> m_items;
    std::vector<int> m_selection;
    HWND m_host = nullptr;
    HWND m_view = nullptr;
    ledgrove::CatalogViewStyle m_style = ledgrove::CatalogViewStyle::IconsAndNames;
};

/// The browser view's window class; registered on first use.
HWND CreateBrowserView(HWND host, CatalogSubject& subject);

}  // namespace catalogue
