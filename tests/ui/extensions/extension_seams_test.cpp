// What the dialogs ask of the active extensions: panels and a shape test for Select, field components for Insert
// Field; and the extensible sheet's site.
#include <gmock/gmock.h>

#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/com_object.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/fields/insert_field_dialog.h"
#include "ui/dialogs/select_dialog.h"
#include "ui/extensions/extensible_sheet.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

/// Adds a panel of its height to the Select dialog, and offers the field components it is given.
class PanelExtension final : public ComObject<IGrovExtension, IGrovSelectCriterion, IGrovFieldComponents> {
public:
    explicit PanelExtension(int height) : m_height(height) {}
    STDMETHODIMP Activate(IGrovUIServices*) override { return S_OK; }
    STDMETHODIMP Deactivate() override { return S_OK; }
    STDMETHODIMP AcceptObject(IDispatch*, BOOL* accept) override {
        *accept = TRUE;
        return S_OK;
    }
    // Ignores the offered width except to record it, so the panel is always 120 wide and m_height
    // high. Each call adds one entry to widths, which lets a test count the panels made as well as
    // check the width.
    STDMETHODIMP CreatePanel(HWND dialog, LONG width, UINT, HWND* panel) override {
        widths.push_back(width);
        *panel = ::CreateWindowExA(0, "STATIC", "Extension panel", WS_CHILD, 0, 0, 120, m_height, dialog, nullptr,
                                   nullptr, nullptr);
        return S_OK;
    }
    // The count follows categories alone, so a test that leaves it empty offers no components,
    // whether or not field is set.
    STDMETHODIMP GetCount(LONG* count) override {
        *count = static_cast<LONG>(categories.size());
        return S_OK;
    }
    // The caller receives a reference of its own, hence the AddRef, and a newly allocated category
    // string. Without field set, index 0 also hands out the extension itself. An index past the
    // end of categories makes at() throw, so GetCount must bound the calls.
    STDMETHODIMP GetComponent(LONG index, IUnknown** component, BSTR* category) override {
        // Only the first is a field component; the second answers no such interface and is passed over.
        *component = index == 0 && field ? field.Get() : static_cast<IGrovExtension*>(this);
        (*component)->AddRef();
        *category = ::SysAllocString(categories.at(static_cast<std::size_t>(index)).c_str());
        return S_OK;
    }

    std::vector<LONG> widths;
    std::vector<std::wstring> categories;
    ComPtr<IUnknown> field;

private:
    int m_height;
};

/// A field component that only answers what the Insert Field list needs.
class FakeFieldComponent final : public ComObject<IFieldComponent> {
public:
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream*) override { return S_OK; }
    STDMETHODIMP Save(IStream*, BOOL) override { return S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP GetText(IDispatch*, BSTR* text) override {
        *text = ::SysAllocString(L"x");
        return S_OK;
    }
    STDMETHODIMP IsSame(IFieldComponent*, BOOL) override { return S_FALSE; }
    STDMETHODIMP GetName(LONG, BSTR* name) override {
        *name = ::SysAllocString(L"Reviewer");
        return S_OK;
    }
    // S_FALSE is a success code that means no, here and in the other yes-or-no answers of this
    // class.
    STDMETHODIMP CanEdit() override { return S_FALSE; }
    STDMETHODIMP Edit(IFieldComponent**, LONG, HWND) override { return S_FALSE; }
    STDMETHODIMP HasSettingsPanel() override { return S_FALSE; }
    STDMETHODIMP CreateSettingsPanel(HWND, LONG, LONG, IDispatch*, HWND*) override { return E_NOTIMPL; }
    // The component has no state that could differ between copies, so it can hand out itself, with
    // one more reference for the caller to release.
    STDMETHODIMP Clone(IFieldComponent** copy) override {
        *copy = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP GetDefaultLabelOption(LONG, LONG*) override { return E_NOTIMPL; }

protected:
    // IFieldComponent derives from IPersistStream, which derives from IPersist, so one pointer
    // answers for both ids. Other ids go to the base lookup.
    void* FindInterface(REFIID id) override {
        if (id == IID_IPersistStream || id == IID_IPersist)
            return static_cast<IPersistStream*>(this);
        return ComObject::FindInterface(id);
    }
};

// Works on the shared extension manager, so what a test adds must be dropped when it ends, or the
// dialogs of the next test would show it too. The destructor does this even after a failed ASSERT.
class ExtensionSeams : public ChartTest {
protected:
    ExtensionSeams() { test::UseOwnDesktop(); }
    ~ExtensionSeams() override { GetExtensionManager().Reset(); }

    /// Active at once, as an application object handed in is.
    Ref<PanelExtension> Add(int height) {
        auto extension = MakeRef<PanelExtension>(height);
        GetExtensionManager().AddExtensionObject(ComPtr<IUnknown>{extension->GetUnknown()},
                                                 ExtensionContext::Application, nullptr);
        // The test's own reference keeps the extension readable after the manager is reset.
        return extension;
    }

    test::DialogDriver driver;
};

TEST_F(ExtensionSeams, SelectPutsEachPanelBelowTheShapeFiltersAndGrowsByThem) {
    const Ref<PanelExtension> first = Add(20);
    const Ref<PanelExtension> second = Add(30);
    AddShapeAt(0, 0, "Order");
    // Filled by handlers that run inside DoModal, so these must outlive both dialogs.
    RECT plain{};
    RECT grown{};
    int linesMoved = 0;
    // The returned handler runs after measure has returned. It refers to the caller's RECT itself,
    // not to a copy, so the result lands in plain.
    const auto measure = [](RECT& into) {
        return [&into](test::DialogAtHand& dialog) {
            ::GetWindowRect(dialog.GetHwnd(), &into);
            dialog.Press(IDCANCEL);
        };
    };
    // Must be set before DoModal, which blocks until the dialog closes. The handler therefore also
    // has to press Cancel.
    driver.Expect(CSelectDlg::kTemplateId, [&](test::DialogAtHand& dialog) {
        ::GetWindowRect(dialog.GetHwnd(), &grown);
        RECT lines{};
        RECT anchor{};
        ::GetWindowRect(dialog.GetItem(IDC_SELECT_LINES), &lines);
        ::GetWindowRect(dialog.GetItem(IDC_SELECT_EXTENSIONS), &anchor);
        // Both rectangles are in screen coordinates, so they subtract directly. Panels of 20 and
        // 30 between the anchor and the line filters give at least 50.
        linesMoved = static_cast<int>(lines.top - anchor.bottom);
        test::TakeScreenshot(dialog.GetHwnd(), "select_extension_panels");
        dialog.Press(IDCANCEL);
    });
    CSelectDlg dialog{chart};
    dialog.DoModal();
    EXPECT_EQ(first->widths.size(), 1U);
    EXPECT_EQ(second->widths.size(), 1U);
    EXPECT_GT(first->widths[0], 0);
    // The second dialog must open with no extensions, as the baseline for the growth.
    GetExtensionManager().Reset();
    driver.Expect(CSelectDlg::kTemplateId, measure(plain));
    CSelectDlg without{chart};
    without.DoModal();
    // Both panels and their gaps: at least 50 pixels more.
    EXPECT_GE((grown.bottom - grown.top) - (plain.bottom - plain.top), 50);
    EXPECT_GE(linesMoved, 50);
}

TEST_F(ExtensionSeams, InsertFieldOffersTheExtensionsFieldComponentsUnderTheirCategories) {
    const Ref<PanelExtension> extension = Add(10);
    extension->field = ComPtr<IUnknown>{MakeRef<FakeFieldComponent>()->GetUnknown()};
    // GetCount now answers 2, but index 1 yields the extension itself, which is no field
    // component, so one offer remains.
    extension->categories = {L"Review\\People", L"Not a field"};
    const std::vector<FieldComponentOffer> offers = GetExtensionFieldComponents();
    ASSERT_EQ(offers.size(), 1U);
    EXPECT_EQ(offers[0].category, "Review\\People");
    EXPECT_TRUE(offers[0].component);
}

/// Two own pages over empty templates, and the site that extensions add pages through.
class TestSheet final : public CExtensiblePropertySheet {
public:
    TestSheet() : CExtensiblePropertySheet(0) {}
    // The null left here is what the site's GetObject turns into E_FAIL below.
    void GetObject(REFIID, void** object) override { *object = nullptr; }
};

TEST(ExtensibleSheet, TheSiteRefusesANullPageAndKeepsTheFirstRequestToShowFirst) {
    TestSheet sheet;
    IExtensibleSheetSite& site = sheet.GetSite();
    EXPECT_EQ(site.AddPageEx(nullptr, TRUE), E_HANDLE);
    EXPECT_EQ(sheet.GetExtensionPageCount(), 0);
    // Starts as non-null, so that the null found afterwards proves the call cleared it.
    void* object = &sheet;
    EXPECT_EQ(site.GetObject(IID_IUnknown, &object), E_FAIL);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(site.IsReadOnly(), S_FALSE);

    // An empty dialog template: the header followed by three zero words for no menu, the default
    // window class and no title. The pages refer to this memory instead of a resource, so it must
    // outlive them.
    std::vector<std::uint16_t> words(sizeof(DLGTEMPLATE) / 2 + 3, 0);
    reinterpret_cast<DLGTEMPLATE*>(words.data())->style = WS_CHILD | WS_CAPTION;
    PROPSHEETPAGEA record{};
    record.dwSize = sizeof record;
    record.dwFlags = PSP_DLGINDIRECT;
    record.pResource = reinterpret_cast<const DLGTEMPLATE*>(words.data());
    record.pfnDlgProc = [](HWND, UINT, WPARAM, LPARAM) CALLBACK -> INT_PTR { return FALSE; };
    EXPECT_EQ(site.AddPage(::CreatePropertySheetPageA(&record)), S_OK);
    EXPECT_EQ(site.AddPageEx(::CreatePropertySheetPageA(&record), TRUE), S_OK);
    EXPECT_EQ(site.AddPageEx(::CreatePropertySheetPageA(&record), TRUE), S_OK);
    EXPECT_EQ(sheet.GetExtensionPageCount(), 3);
    // Pages count from 0 in the order added. Page 0 made no request, page 1 asked first, and page
    // 2's later request does not replace it.
    EXPECT_EQ(sheet.GetRequestedPage(), 1);
}

}  // namespace
}  // namespace ledgrove
