// The program's sheets and pages: modal for the whole process, their templates and help, and the symbol sheets.
#include <gmock/gmock.h>

#include "platform/framework/application.h"
#include "platform/framework/dialog_template.h"
#include "support/dialog_driver.h"
#include "support/dialog_resources.h"
#include "support/windows.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

constexpr UINT kFillTemplate = 7701;
constexpr UINT kLineTemplate = 7702;
constexpr int kWidth = 1001;

// Builds a page's template in memory, so the tests need no compiled resources. The style has a
// caption because the sheet takes the tab's text from it.
std::vector<std::uint8_t> PageTemplate(const std::string& caption) {
    DialogTemplateWriter page{
        WS_CHILD | WS_CAPTION | DS_CONTROL, {0, 0, 180, 60}, caption, DialogTemplateWriter::Font{8, "MS Shell Dlg"}};
    // The label stands directly before the edit field, so its access key W moves the focus to that
    // field, as Windows passes it on to the next control.
    page.AddItem(WS_CHILD | WS_VISIBLE, {7, 9, 40, 8}, -1, ControlClass::Static, "&Width:");
    page.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, {50, 7, 50, 14}, kWidth, ControlClass::Edit, "");
    return page.Finish();
}

// Stands in for the program's application and notes each request for help instead of opening any.
class HelpRecordingApp : public CWinApp {
public:
    HelpRecordingApp() : CWinApp("", "test.ini") {}
    void WinHelp(DWORD helpId, UINT command) override { requests.push_back({helpId, command}); }
    void HelpInfo(DWORD helpId, const HELPINFO& request) override {
        // Stores the control's id where WinHelp stores its command, so both kinds of request share
        // one list in the order they came.
        requests.push_back({helpId, static_cast<UINT>(request.iCtrlId)});
    }
    std::vector<std::pair<DWORD, UINT>> requests;
};

/// A format page: its apply step asks the sheet to apply the set, after writing its width into it.
class WidthPage : public CPropertyPageGrovEx {
public:
    // Without a set the page just exchanges its width, as the tests of plain sheets need it.
    explicit WidthPage(UINT templateId, CAttributeSet* attributes = nullptr)
        : CPropertyPageGrovEx(templateId), m_attributes(attributes) {}
    int width = 0;

protected:
    // Works in both directions: it fills the field from width when the page is shown, and reads it
    // back when the page is left or applied.
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, kWidth, width); }
    bool OnApply() override {
        if (m_attributes)
            m_attributes->SetAttribute(Attribute::LineWidth, width);
        // A plain CGrovPropertySheet is no applier and gives null here, so its pages skip this
        // step. The set must already hold the new width, since the sheet passes on what is in it
        // at this moment.
        if (auto* applier = dynamic_cast<CAttributeApplier*>(GetSheet()))
            applier->Apply();
        return CPropertyPageGrovEx::OnApply();
    }

private:
    // Not owned: the set belongs to the test and must live as long as the page is in use.
    CAttributeSet* m_attributes;
};

/// A window of the process that asks not to be disabled by a modal run.
LRESULT CALLBACK RefusesToBeDisabled(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A result other than 0 to WM_DISABLEMODAL refuses; every other message gets the default
    // treatment.
    return message == WM_DISABLEMODAL ? 1 : ::DefWindowProcA(window, message, wParam, lParam);
}

// Gives each test an application with a visible main window, which sheets without a parent fall
// back on, and the templates that the pages name.
class SheetBases : public testing::Test {
protected:
    SheetBases() {
        // Comes before the first window is made, because Windows doesn't let a thread that has
        // windows change its desktop.
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    // The members go in reverse order, main before app, so the application must let go of its
    // pointer first.
    ~SheetBases() override { app.SetMainWnd(nullptr); }

    // Makes a popup owned by the main window. Windows doesn't disable such a popup along with its
    // owner, so a modal sheet has to do that itself. The test that makes it also destroys it.
    HWND MakeOwnedWindow(const char* className = "Static") {
        return ::CreateWindowExA(WS_EX_TOOLWINDOW, className, "Palette", WS_POPUP | WS_CAPTION | WS_VISIBLE, 600, 0,
                                 120, 90, main.GetSafeHwnd(), nullptr, nullptr, nullptr);
    }

    // Declared first and so destroyed last: the templates outlive the application, the windows and
    // the driver.
    test::DialogResources resources{{{kFillTemplate, PageTemplate("Fill")}, {kLineTemplate, PageTemplate("Line")}}};
    HelpRecordingApp app;
    CWnd main;
    DialogDriver driver;
};

TEST_F(SheetBases, AModalSheetDisablesTheProcessesOwnedWindowsAndEnablesOnlyThoseItDisabled) {
    WNDCLASSA refusing{.lpfnWndProc = &RefusesToBeDisabled,
                       .hInstance = ::GetModuleHandleA(nullptr),
                       .lpszClassName = "RefusesToBeDisabled"};
    ::RegisterClassA(&refusing);
    HWND palette = MakeOwnedWindow();
    // Disabled before the sheet opens. Afterwards it must still be so, which shows that the sheet
    // remembers what it disabled and doesn't enable every window it finds.
    HWND disabledBefore = MakeOwnedWindow();
    ::EnableWindow(disabledBefore, FALSE);
    HWND refuses = MakeOwnedWindow("RefusesToBeDisabled");

    CGrovPropertySheet outer{"Outer"};
    WidthPage outerPage{kFillTemplate};
    outer.AddPage(outerPage);
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_FALSE(::IsWindowEnabled(palette));
        EXPECT_TRUE(::IsWindowEnabled(refuses));
        // A sheet opened from this one leaves the palette disabled when it ends: the outer run disabled it.
        CGrovPropertySheet inner{"Inner", CWnd::FromHandle(sheet.GetHwnd())};
        WidthPage innerPage{kLineTemplate};
        inner.AddPage(innerPage);
        // Given to the driver while the outer steps still run. It answers the inner sheet, whose
        // DoModal on the next line runs inside the outer one.
        driver.Expect(0, [](DialogAtHand& second) { second.PressSheetButton(PSBTN_CANCEL); });
        EXPECT_EQ(inner.DoModal(), IDCANCEL);
        // Checked between the two ends: the inner sheet is gone, the outer one still holds the
        // palette.
        EXPECT_FALSE(::IsWindowEnabled(palette));
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(::IsWindowEnabled(palette));
    EXPECT_FALSE(::IsWindowEnabled(disabledBefore));
    EXPECT_TRUE(::IsWindowEnabled(refuses));
    for (HWND window : {palette, disabledBefore, refuses})
        ::DestroyWindow(window);
}

TEST_F(SheetBases, ASheetWithoutParentBelongsToTheMainWindow) {
    CGrovPropertySheet sheet{"Format"};
    WidthPage page{kFillTemplate};
    sheet.AddPage(page);
    driver.Expect(0, [&](DialogAtHand& hand) {
        // No parent was given, so the owner must have come from the application's main window.
        EXPECT_EQ(::GetWindow(hand.GetHwnd(), GW_OWNER), main.GetSafeHwnd());
        EXPECT_FALSE(main.IsWindowEnabled());
        hand.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(SheetBases, ASheetWithoutParentOpenedFromAnotherBelongsToItAndKeepsTheMainWindowHeld) {
    CGrovPropertySheet outer{"Define"};
    WidthPage outerPage{kFillTemplate};
    outer.AddPage(outerPage);
    HWND outerWindow = nullptr;
    HWND innerOwner = nullptr;
    bool mainHeld = false;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        outerWindow = sheet.GetHwnd();
        // Also without a parent, but now another sheet is running, and that sheet must become the
        // owner instead of the main window.
        CGrovPropertySheet inner{"Areas"};
        WidthPage innerPage{kLineTemplate};
        inner.AddPage(innerPage);
        driver.Expect(0, [&](DialogAtHand& second) {
            // Has to be read while the inner window exists; the comparison follows after both
            // sheets have closed.
            innerOwner = ::GetWindow(second.GetHwnd(), GW_OWNER);
            second.PressSheetButton(PSBTN_CANCEL);
        });
        EXPECT_EQ(inner.DoModal(), IDCANCEL);
        // Read after the inner sheet has ended and before the outer one does. Had the inner sheet
        // enabled the main window on its way out, this would be false.
        mainHeld = !main.IsWindowEnabled();
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(innerOwner, outerWindow);
    EXPECT_TRUE(mainHeld) << "the outer sheet still runs";
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(SheetBases, APageShowsItsTemplateAndAsksForHelpByItsTemplateId) {
    CGrovPropertySheet sheet{"Format"};
    WidthPage page{kFillTemplate};
    // Set before the sheet opens, and so shown in the field when the page is made.
    page.width = 3;
    sheet.AddPage(page);
    driver.Expect(0, [&](DialogAtHand& hand) {
        EXPECT_EQ(hand.GetItemText(kWidth), "3");
        // The tab takes the template's caption.
        char tab[32]{};
        TCITEMA item{.mask = TCIF_TEXT, .pszText = tab, .cchTextMax = sizeof tab};
        TabCtrl_GetItem(PropSheet_GetTabControl(hand.GetHwnd()), 0, &item);
        EXPECT_STREQ(tab, "Fill");
        EXPECT_TRUE(hand.IsEnabled(IDHELP));
        hand.Press(IDHELP);
        // Imitates F1 on the width field: the request carries the control's id and window, and
        // goes to the page, which passes it to the application.
        HELPINFO request{.cbSize = sizeof(HELPINFO),
                         .iContextType = HELPINFO_WINDOW,
                         .iCtrlId = kWidth,
                         .hItemHandle = hand.GetItem(kWidth)};
        ::SendMessageA(hand.GetCurrentPage(), WM_HELP, 0, reinterpret_cast<LPARAM>(&request));
        hand.SetText(kWidth, "9");
        hand.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The 9 typed into the field replaces the 3 once OK reads the page.
    EXPECT_EQ(page.width, 9);
    using Request = std::pair<DWORD, UINT>;
    // The button asks with 0x20000 added to the template's id, 131072 + 7701 = 138773, while the
    // request for a control carries the bare id 7701 and the control's own.
    EXPECT_THAT(app.requests,
                testing::ElementsAre(Request{0x20000 + kFillTemplate, HELP_CONTEXT}, Request{kFillTemplate, kWidth}));
}

TEST_F(SheetBases, ASheetWithAPageWhoseTemplateIsMissingIsNotShown) {
    HWND palette = MakeOwnedWindow();
    CGrovPropertySheet sheet{"Format"};
    // No template is registered under 7799, so the page can't be made.
    WidthPage missing{7799};
    sheet.AddPage(missing);
    EXPECT_EQ(sheet.DoModal(), -1);
    // A sheet that fails to open must leave the windows usable, as there will be no closing step
    // to enable them.
    EXPECT_TRUE(::IsWindowEnabled(palette));
    EXPECT_TRUE(main.IsWindowEnabled());
    ::DestroyWindow(palette);
}

TEST_F(SheetBases, ASymbolSheetAppliesTheEditedSetOnOkAndNothingOnCancel) {
    const Ref<CSymbol> symbol = CreateRectangle({0, 0, 100, 50});
    // The count before any sheet exists. Each sheet below adds one reference and must give it back
    // when it is destroyed.
    const int references = symbol->GetRefCount();
    // Cancel comes first on purpose of the expected values: both passes use the same symbol, and
    // after OK its line width would be 40 and no longer 0.
    for (const bool ok : {false, true}) {
        CAttributeSet attributes;
        CSymbolAttributeSheet sheet{"Line", symbol.Get(), &attributes};
        EXPECT_EQ(symbol->GetRefCount(), references + 1);
        // Page and sheet share one set. On OK the page writes 40 into it and asks the sheet to
        // apply it to the symbol.
        WidthPage page{kLineTemplate, &attributes};
        sheet.AddPage(page);
        driver.Expect(0, [&](DialogAtHand& hand) {
            hand.SetText(kWidth, "40");
            hand.PressSheetButton(ok ? PSBTN_OK : PSBTN_CANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), ok ? IDOK : IDCANCEL);
        // The -1 would come back if the symbol had no line width, so the 0 after Cancel is a value
        // that it really holds.
        EXPECT_EQ(symbol->GetAttributes().GetAttribute(Attribute::LineWidth, -1), ok ? 40 : 0);
    }
    // Both sheets were destroyed at the end of their pass through the loop.
    EXPECT_EQ(symbol->GetRefCount(), references);
}

TEST_F(SheetBases, ASymbolSheetAppliesWithoutAWindowAsOftenAsAsked) {
    const Ref<CSymbol> symbol = CreateRectangle({0, 0, 100, 50});
    CAttributeSet attributes;
    attributes.SetAttribute(Attribute::LineColor, 0x0000FF);
    CSymbolAttributeSheet sheet{"Line", symbol.Get(), &attributes};
    // Applied twice without DoModal: the first call must neither need a window nor use up the set
    // or the reference to the symbol.
    sheet.Apply();
    sheet.Apply();
    EXPECT_EQ(symbol->GetAttributes().GetAttribute(Attribute::LineColor, 0), 0x0000FF);
    // What the set lacks, the symbol keeps.
    EXPECT_EQ(symbol->GetAttributes().GetAttribute(Attribute::FillColor, 0), 0xFFFFFF);
}

TEST_F(SheetBases, TheLineAndEndsSheetNamesItsTabs) {
    const Ref<CSymbol> symbol = CreateRectangle({0, 0, 100, 50});
    CAttributeSet attributes;
    // The sheet names the tabs by their position. The templates' own captions, "Line" and "Fill",
    // must not show.
    CLineAndEndsSheet sheet{"Line", symbol.Get(), &attributes};
    WidthPage line{kLineTemplate}, ends{kFillTemplate};
    sheet.AddPage(line);
    sheet.AddPage(ends);
    std::vector<std::string> tabs;
    driver.Expect(0, [&](DialogAtHand& hand) {
        for (int index = 0; index < 2; ++index) {
            char text[32]{};
            TCITEMA item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = sizeof text};
            TabCtrl_GetItem(PropSheet_GetTabControl(hand.GetHwnd()), index, &item);
            // Copied out while the sheet is open, because the tab control is gone when the names
            // are compared.
            tabs.emplace_back(text);
        }
        test::TakeScreenshot(hand.GetHwnd(), "line_and_ends_sheet");
        hand.PressSheetButton(PSBTN_CANCEL);
    });
    sheet.DoModal();
    EXPECT_THAT(tabs, testing::ElementsAre("Lines", "Line Ends"));
}

}  // namespace
}  // namespace ledgrove
