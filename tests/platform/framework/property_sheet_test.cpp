// Property sheets over the system's control, answered through their real buttons and pages.
#include <gmock/gmock.h>

#include "platform/framework/application.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/property_sheet.h"
#include "support/dialog_driver.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Runs property sheets of small in-memory pages and checks what their buttons, page changes and
// keys do to the pages' data. DoModal does not return until the sheet closes, so each modal test
// first queues a handler with the driver or a timer, which acts from inside the sheet's loop.
// NumberPage and LoggingSheet write to one log passed by reference, which shows the order of
// events. The last tests cover the disabling of owned windows and keyboard input in a real loop.
constexpr int kValue = 100;

std::vector<std::uint8_t> PageTemplate(const std::string& caption) {
    DialogTemplateWriter page{
        WS_CHILD | WS_CAPTION | DS_CONTROL, {0, 0, 180, 80}, caption, DialogTemplateWriter::Font{8, "MS Shell Dlg"}};
    // The label comes right before the edit field because its mnemonic, Alt+V, moves the focus to
    // the next control that can take it. Nothing looks the label up, so it has no id of its own.
    page.AddItem(WS_CHILD | WS_VISIBLE, {7, 9, 50, 8}, -1, ControlClass::Static, "&Value:");
    page.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, {60, 7, 50, 14}, kValue, ControlClass::Edit, "");
    return page.Finish();
}

/// A page with one number; it records what happened to it.
class NumberPage : public CPropertyPage {
public:
    NumberPage(const std::string& caption, std::vector<std::string>& log, UINT templateId = 0)
        : CPropertyPage(PageTemplate(caption), caption), m_name(caption), m_log(log) {
        // Set after the base class was built from a template in memory, which has no resource id.
        // The wizard test needs one, since its pages name each other by it.
        m_templateId = templateId;
    }

    // Lies within the 0 to 99 that the page accepts and differs from each number typed in the
    // tests, so an unchanged value can be told from a saved one.
    int value = 5;
    int applied = 0;
    // What the page answers to Next: 0 goes to the following page, -1 stays, and another value
    // names the template of the page to go to.
    LRESULT wizardNext = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override {
        // The transfer has to precede the range check, which on saving must see the number just
        // typed: 17 passes, 123 is refused.
        DDX_Text(dx, kValue, value);
        DDV_MinMaxInt(dx, value, 0, 99);
    }
    bool OnInitDialog() override {
        // A page is made when it is first shown, so this entry also tells which pages were
        // visited.
        m_log.push_back(m_name + " made");
        return CPropertyPage::OnInitDialog();
    }
    bool OnApply() override {
        m_log.push_back(m_name + " applies");
        ++applied;
        return CPropertyPage::OnApply();
    }
    LRESULT OnWizardNext() override { return wizardNext; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

/// Sees the pages' notifications before they do.
class LoggingSheet : public CPropertySheet {
public:
    LoggingSheet(std::vector<std::string>& log) : CPropertySheet("Format"), m_log(log) {}
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        // The PSN_ codes are negative while NMHDR's code is unsigned, hence the cast before
        // comparing.
        if (reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY))
            m_log.push_back("sheet sees apply");
        // Passing the notification on after logging is what lets the page apply; without this call
        // OnApply would not follow.
        return CPropertySheet::OnNotify(wParam, lParam, result);
    }

private:
    std::vector<std::string>& m_log;
};

class Sheets : public testing::Test {
protected:
    Sheets() {
        // Uses the system's Static class, so the main window needs no class registration of its
        // own.
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    // The body runs before the members are destroyed, so the application lets go of `main` while
    // it still exists.
    ~Sheets() override { app.SetMainWnd(nullptr); }

    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
    // Pages and sheets keep a reference to this; being locals of the test bodies, they are gone
    // before the fixture is.
    std::vector<std::string> log;
};

TEST_F(Sheets, OnlyThePagesThatWereShownApply) {
    LoggingSheet sheet{log};
    NumberPage fill{"Fill", log}, line{"Line", log};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    driver.Expect(0, [&](DialogAtHand& hand) {
        EXPECT_EQ(hand.GetTitle(), "Format");
        // Adding a page does not create its window; Line would get one only when selected.
        EXPECT_FALSE(line.IsCreated());
        hand.SetText(kValue, "17");
        hand.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The sheet's entry appears once because only Fill was made and so only one page is notified;
    // it stands before Fill's because the sheet logs first and then passes the notification on.
    EXPECT_THAT(log, testing::ElementsAre("Fill made", "sheet sees apply", "Fill applies"));
    EXPECT_EQ(fill.value, 17);
    EXPECT_EQ(line.applied, 0);
}

TEST_F(Sheets, LeavingAPageSavesItsDataAndABadValueKeepsItOpen) {
    CPropertySheet sheet{"Format"};
    NumberPage fill{"Fill", log}, line{"Line", log};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    driver.Expect(0, [&](DialogAtHand& hand) {
        hand.SetText(kValue, "123");
        // Queued before the page change, because the message box about 123 opens inside SelectPage
        // and has to be answered for that call to return.
        driver.ExpectMessageBox(IDOK);
        hand.SelectPage(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        hand.SetText(kValue, "12");
        hand.SelectPage(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // Already saved by leaving the page, before OK is pressed.
        EXPECT_EQ(fill.value, 12);
        hand.SetText(kValue, "8");
        hand.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Fill applies too although Line is the page in view at OK: every page made so far takes part,
    // in the order of the pages.
    EXPECT_THAT(log, testing::ElementsAre("Fill made", "Line made", "Fill applies", "Line applies"));
    EXPECT_EQ(line.value, 8);
}

TEST_F(Sheets, ASheetOpensCentredOnItsOwner) {
    // Spans 40 to 840 across and 30 to 630 down, so its centre is (440, 330), the point expected
    // below.
    main.MoveWindow({40, 30, 840, 630});
    CPropertySheet sheet{"Format"};
    NumberPage fill{"Fill", log};
    sheet.AddPage(fill);
    RECT shown{};
    driver.Expect(0, [&](DialogAtHand& hand) {
        ::GetWindowRect(hand.GetHwnd(), &shown);
        hand.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // One pixel of tolerance covers the halving of an odd sum.
    EXPECT_NEAR((shown.left + shown.right) / 2, 440, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, 330, 1);
}

TEST_F(Sheets, ASheetOpenedFromADialogBelongsToItAndLeavesTheMainWindowHeld) {
    DialogTemplateWriter form{DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                              {0, 0, 120, 50},
                              "Define",
                              DialogTemplateWriter::Font{8, "MS Shell Dlg"}};
    form.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {35, 20, 50, 14}, IDOK, ControlClass::Button, "OK");
    CDialog outer{form.Finish(), nullptr};
    CPropertySheet sheet{"Areas"};
    NumberPage fill{"Fill", log};
    sheet.AddPage(fill);
    HWND sheetOwner = nullptr;
    HWND defineWindow = nullptr;
    bool mainHeldAfter = false;
    bool outerActiveAfter = false;
    driver.Expect(0, [&](DialogAtHand& define) {
        defineWindow = define.GetHwnd();
        // Queued from inside the outer handler, since the sheet's DoModal below blocks until this
        // one has pressed Cancel.
        driver.Expect(0, [&](DialogAtHand& areas) {
            // Read while the sheet is open; its window is gone once DoModal returns.
            sheetOwner = ::GetWindow(areas.GetHwnd(), GW_OWNER);
            areas.PressSheetButton(PSBTN_CANCEL);
        });
        sheet.DoModal();
        // As closing the sheet leaves it: the dialog under it is still the one that takes the input.
        mainHeldAfter = !main.IsWindowEnabled();
        // Has to be read between the sheet's closing and the dialog's OK, because ending the
        // dialog enables the main window again.
        outerActiveAfter = ::IsWindowEnabled(define.GetHwnd()) && ::GetActiveWindow() == define.GetHwnd();
        define.Press(IDOK);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    // Without this, a handler that never ran would show only as the untouched starting values.
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(sheetOwner, defineWindow);
    EXPECT_TRUE(mainHeldAfter);
    EXPECT_TRUE(outerActiveAfter);
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(Sheets, CancelAppliesNothing) {
    CPropertySheet sheet{"Format"};
    NumberPage fill{"Fill", log};
    sheet.AddPage(fill);
    driver.Expect(0, [&](DialogAtHand& hand) {
        hand.SetText(kValue, "17");
        hand.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(fill.applied, 0);
    // The 17 stayed in the edit field; cancelling never carries it over to the member.
    EXPECT_EQ(fill.value, 5);
}

TEST_F(Sheets, AWizardPageGoesToThePageWhoseTemplateItNames) {
    CPropertySheet sheet{"Wizard"};
    // The flag goes into the header before DoModal, which builds the sheet from it.
    sheet.GetHeader().dwFlags |= PSH_WIZARD;
    NumberPage first{"First", log, 7001}, second{"Second", log, 7002}, third{"Third", log, 7003};
    for (NumberPage* page : {&first, &second, &third})
        sheet.AddPage(*page);
    driver.Expect(0, [&](DialogAtHand& hand) {
        first.wizardNext = -1;
        hand.PressSheetButton(PSBTN_NEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // Names Third's template, so Next goes from index 0 to 2 and passes over Second.
        first.wizardNext = 7003;
        hand.PressSheetButton(PSBTN_NEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        // Back goes by position and not by the path taken: from index 2 to 1, although Second was
        // never shown on the way forward.
        hand.PressSheetButton(PSBTN_BACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        hand.PressSheetButton(PSBTN_CANCEL);
    });
    sheet.DoModal();
    // Back did show Second, but its window went with the sheet when DoModal ended.
    EXPECT_FALSE(second.IsCreated());
}

TEST_F(Sheets, AModelessSheetAppliesAndGoesAwayOnOk) {
    CPropertySheet sheet{"Format"};
    NumberPage fill{"Fill", log};
    sheet.AddPage(fill);
    ASSERT_TRUE(sheet.Create(&main));
    // Unlike a modal run, Create leaves the owner usable.
    EXPECT_TRUE(main.IsWindowEnabled());
    ::SetDlgItemTextA(fill.GetSafeHwnd(), kValue, "42");
    sheet.PressButton(SheetButton::Apply);
    MSG message{};
    // No modal loop runs for this sheet, so the test has to dispatch the queued messages itself.
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&message);
    EXPECT_EQ(fill.applied, 1);
    EXPECT_EQ(fill.value, 42);
    EXPECT_TRUE(sheet.IsWindow());
    sheet.PressButton(SheetButton::Ok);
    for (int round = 0; round < 3; ++round) {
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&message);
    }
    // OK applies as well, which makes the second time after Apply.
    EXPECT_EQ(fill.applied, 2);
    EXPECT_FALSE(sheet.IsWindow());
}

/// A page that takes F2 for itself, before the sheet's dialog keys and the focused field see it.
class KeyPage : public NumberPage {
public:
    using NumberPage::NumberPage;
    int takenKeys = 0;
    bool PreTranslateMessage(MSG& message) override {
        // False lets the message go on its way, so F3 still reaches the field; true ends its
        // handling here.
        if (message.message != WM_KEYDOWN || message.wParam != VK_F2)
            return false;
        ++takenKeys;
        return true;
    }
};

TEST_F(Sheets, APageSeesItsWindowsMessagesFirstInAModalSheet) {
    CPropertySheet sheet{"Format"};
    KeyPage fill{"Fill", log};
    sheet.AddPage(fill);
    std::vector<UINT> fieldKeys;
    driver.Expect(0, [&](DialogAtHand& hand) {
        // The field records the keys that reach it; the posted keys go through the sheet's own loop.
        HWND field = hand.GetItem(kValue);
        // Static because a lambda used as a window procedure can capture nothing; both are set
        // anew before the procedure can be called.
        static std::vector<UINT>* s_keys = nullptr;
        static WNDPROC s_previous = nullptr;
        s_keys = &fieldKeys;
        s_previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND window, UINT id, WPARAM w, LPARAM l) -> LRESULT {
                if (id == WM_KEYDOWN)
                    s_keys->push_back(static_cast<UINT>(w));
                // Everything goes on to the field's former procedure, without which the edit
                // control would stop working.
                return ::CallWindowProcA(s_previous, window, id, w, l);
            })));
        // Posted and not sent: a sent message goes straight to the window procedure and would
        // bypass the loop in which the page gets its first look. OK is posted last, so both keys
        // are handled before the sheet closes.
        for (const UINT key : {VK_F2, VK_F3})
            ::PostMessageA(field, WM_KEYDOWN, key, 1);
        ::PostMessageA(hand.GetHwnd(), PSM_PRESSBUTTON, PSBTN_OK, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(fill.takenKeys, 1);
    EXPECT_THAT(fieldKeys, testing::ElementsAre(VK_F3));
}

/// An owned window that asks to stay enabled during modal runs.
class StaysEnabled : public CWnd {
public:
    bool OnWndMsg(Message& message) override {
        if (message.id != WM_DISABLEMODAL)
            return CWnd::OnWndMsg(message);
        // A true answer to WM_DISABLEMODAL exempts the window from being disabled.
        message.result = TRUE;
        return true;
    }
};

TEST(ModalWindowsDisabled, EnablesOnlyTheWindowsThatItDisabled) {
    CWnd owner, tool, keeper, lost;
    StaysEnabled palette;
    owner.CreateEx(0, "Static", "Owner", WS_OVERLAPPEDWINDOW, {0, 0, 300, 200}, nullptr, 0);
    for (CWnd* window : {&tool, &keeper, &lost, static_cast<CWnd*>(&palette)})
        window->CreateEx(WS_EX_TOOLWINDOW, "Static", "Owned", WS_POPUP, {0, 0, 50, 50}, owner.GetSafeHwnd(), 0);
    // Disabled before any guard exists, so no guard may enable it at the end.
    lost.EnableWindow(false);
    {
        const ModalWindowsDisabled outer;
        EXPECT_FALSE(tool.IsWindowEnabled());
        EXPECT_TRUE(palette.IsWindowEnabled());
        EXPECT_TRUE(owner.IsWindowEnabled());
        // Enabled by hand under the outer guard, so the inner one finds it enabled, disables it
        // and has to give it back. `tool` is already disabled by then and remains the outer
        // guard's to restore.
        keeper.EnableWindow(true);
        {
            const ModalWindowsDisabled inner;
            EXPECT_FALSE(keeper.IsWindowEnabled());
        }
        EXPECT_TRUE(keeper.IsWindowEnabled());
        EXPECT_FALSE(tool.IsWindowEnabled());
    }
    EXPECT_TRUE(tool.IsWindowEnabled());
    EXPECT_FALSE(lost.IsWindowEnabled());
}

/// The page that a modal sheet shows after the keys, and whether the focus is on its tabs, read from inside its loop.
int g_pageAfterKeys = -1;
// A timer callback gets no pointer from the test, so the results pass through globals.
bool g_focusOnTabs = false;

// A timer repeats until it is killed, so each callback first stops its own. This one must also
// press Cancel, or DoModal would never return, and it reads the page and the focus before that,
// while the sheet still exists.
void CALLBACK ReadPageAfterKeys(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    const HWND sheet = ::GetActiveWindow();
    g_pageAfterKeys = PropSheet_HwndToIndex(sheet, PropSheet_GetCurrentPageHwnd(sheet));
    g_focusOnTabs = ::GetFocus() == PropSheet_GetTabControl(sheet);
    PropSheet_PressButton(sheet, PSBTN_CANCEL);
}

// Puts the focus in the page's field first, since the test is about a focus that could stay behind
// there. The keys are injected as real input and handled by the sheet's loop only after this
// callback returns, so the result is read by a second timer.
void CALLBACK PressCtrlTab(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    const HWND sheet = ::GetActiveWindow();
    ::SetFocus(::GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), kValue));
    std::vector<INPUT> keys = test::KeyStrokes({VK_CONTROL, VK_TAB});
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    ::SetTimer(nullptr, 0, 300, ReadPageAfterKeys);
}

TEST(SheetKeys, CtrlTabInAModalSheetTurnsThePageAndTakesTheFocusOffTheHiddenOne) {
    test::UseOwnDesktop();
    DialogDriver driver;
    driver.LetOthersBe();
    CWinApp app{"", "test.ini"};
    CWnd main;
    main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0);
    app.SetMainWnd(&main);
    std::vector<std::string> log;
    CPropertySheet sheet{"Format"};
    NumberPage fill{"Fill", log}, line{"Line", log};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    ::SetTimer(nullptr, 0, 300, PressCtrlTab);
    // Its loop delivers both timers: the keys go out after about 300 ms, and the page is read some
    // 300 ms later.
    sheet.DoModal();
    app.SetMainWnd(nullptr);
    // Ctrl+Tab turned the sheet from Fill, index 0, to Line.
    EXPECT_EQ(g_pageAfterKeys, 1);
    EXPECT_TRUE(g_focusOnTabs) << "the control of the hidden page kept the focus, and with it every further key";
}

}  // namespace
}  // namespace ledgrove
