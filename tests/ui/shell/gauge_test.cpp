// The dialog base and the percent gauge: parents disabled while they show, the gauge's cancel, and their help.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "core/app/grov_app.h"
#include "platform/base/text/resource_strings.h"
#include "resources/shell_ids.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/common/dialog_base.h"
#include "ui/common/message_box.h"
#include "ui/common/suppressed_messages.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/percent_gauge.h"

namespace ledgrove {
namespace {

/// A main window for the dialogs to belong to.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        // The tests read ownership, enabled state and screen position from the system, so they
        // need a real window rather than a bare CWnd object.
        m_main.CreateEx(0, CWnd::RegisterWindowClass(0), "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 700, 500},
                        nullptr, 0);
        // A dialog opened without a parent belongs to the application's main window, so this has
        // to be set before a test opens one.
        GetGrovApp().SetMainWnd(&m_main);
    }
    ~MainWindowTest() override {
        // The gauge is a shared instance, and ReleaseInstance leaves a showing gauge alone, so it
        // is hidden first. Otherwise it would live on into the next test, where FindInstance() is
        // expected to give null at the start.
        if (CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance())
            gauge->Show(false);
        CPercentGaugeDlg::ReleaseInstance();
        // Cleared while m_main still exists, so that the application does not keep a pointer to a
        // window that is gone.
        GetGrovApp().SetMainWnd(nullptr);
        m_main.DestroyWindow();
    }
    HWND Main() const { return m_main.GetSafeHwnd(); }

private:
    CWnd m_main;
};

using PercentGauge = MainWindowTest;

TEST_F(PercentGauge, DisablesItsParentOnlyWhileItShowsAndOnlyOnce) {
    ASSERT_EQ(CPercentGaugeDlg::FindInstance(), nullptr);
    CPercentGaugeDlg& gauge = CPercentGaugeDlg::Open();
    ASSERT_TRUE(gauge.IsWindow());
    EXPECT_EQ(::GetParent(gauge.GetSafeHwnd()), Main());
    EXPECT_TRUE(gauge.IsShown() && gauge.IsWindowVisible());
    EXPECT_FALSE(::IsWindowEnabled(Main()));
    // Centred on its parent.
    const Rect parent = CWnd::FromHandle(Main())->GetWindowRect();
    const Rect own = gauge.GetWindowRect();
    // Halving drops the odd pixel: edges at 101 and 400 give 250 rather than 250.5, hence the
    // tolerance of 1.
    EXPECT_NEAR((own.left + own.right) / 2, (parent.left + parent.right) / 2, 1);
    EXPECT_NEAR((own.top + own.bottom) / 2, (parent.top + parent.bottom) / 2, 1);

    // Showing a gauge that already shows must not count as a second disable: the single
    // Show(false) after it has to give the parent back.
    gauge.Show(true);
    gauge.Show(false);
    EXPECT_TRUE(::IsWindowEnabled(Main()));
    EXPECT_FALSE(gauge.IsWindowVisible());
    // Hidden twice: the parent is not touched again.
    ::EnableWindow(Main(), FALSE);
    // Here the test itself disabled the parent. A hide that enabled it without checking that the
    // gauge was showing would undo a disable that is not the gauge's own.
    gauge.Show(false);
    EXPECT_FALSE(::IsWindowEnabled(Main()));
    ::EnableWindow(Main(), TRUE);
    test::TakeScreenshot(Main(), "gauge-parent");
}

TEST_F(PercentGauge, TextsFallBackToTheirUsualOnesAndTheBarFollowsThePosition) {
    CPercentGaugeDlg& gauge = CPercentGaugeDlg::Open();
    gauge.SetCaption("Updating");
    // Null means different things here: the caption keeps its last value, while each text line
    // goes back to its resource string.
    gauge.SetCaption(nullptr);
    EXPECT_EQ(gauge.GetCaption(), "Updating");
    gauge.SetText1("Reading rows");
    gauge.SetText2(nullptr);
    EXPECT_EQ(gauge.GetText1(), "Reading rows");
    EXPECT_EQ(gauge.GetText2(), LoadResString(IDS_GAUGE_TEXT2));
    gauge.SetText1(nullptr);
    EXPECT_EQ(gauge.GetText1(), LoadResString(IDS_GAUGE_TEXT1));

    gauge.SetPos(40);
    EXPECT_EQ(gauge.GetPos(), 40);
    // Asks the control itself, so that the position the dialog reports and the bar the person sees
    // cannot drift apart.
    EXPECT_EQ(::SendMessageA(gauge.GetDlgItem(IDC_GAUGE_PROGRESS), PBM_GETPOS, 0, 0), 40);
    test::TakeScreenshot(gauge.GetSafeHwnd(), "gauge");

    // Opening again brings the bar back to 0 and keeps the texts.
    gauge.SetText1("Still reading");
    CPercentGaugeDlg& again = CPercentGaugeDlg::Open();
    // Opening reuses the instance, so references taken earlier stay good until a release.
    EXPECT_EQ(&again, &gauge);
    EXPECT_EQ(gauge.GetPos(), 0);
    EXPECT_EQ(::SendMessageA(gauge.GetDlgItem(IDC_GAUGE_PROGRESS), PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(gauge.GetText1(), "Still reading");
}

TEST_F(PercentGauge, CancelIsRememberedUntilTheNextOpenAndHidesTheGauge) {
    CPercentGaugeDlg& gauge = CPercentGaugeDlg::Open();
    EXPECT_FALSE(gauge.IsCancelled());
    gauge.EnableCancel(false);
    EXPECT_FALSE(::IsWindowEnabled(gauge.GetDlgItem(IDCANCEL)));
    gauge.EnableCancel(true);
    // The person clicks Cancel; the long operation learns of it when it asks.
    ::PostMessageA(gauge.GetDlgItem(IDCANCEL), BM_CLICK, 0, 0);
    // The click was only posted, and nothing has pumped messages since. IsCancelled therefore has
    // to dispatch the waiting messages itself before it answers, which is how a long operation
    // without a message loop gets to see the click.
    EXPECT_TRUE(gauge.IsCancelled());
    EXPECT_FALSE(gauge.IsWindowVisible());
    EXPECT_TRUE(::IsWindowEnabled(Main()));
    // Asking does not use the answer up; the flag holds until the next Open clears it.
    EXPECT_TRUE(gauge.IsCancelled());
    CPercentGaugeDlg::Open();
    EXPECT_FALSE(gauge.IsCancelled());
}

TEST_F(PercentGauge, OnlyAHiddenGaugeIsReleasedAndTheNextUseMakesANewOne) {
    CPercentGaugeDlg::Open();
    // Has no effect, because the gauge still shows; the same call after Show(false) destroys it.
    CPercentGaugeDlg::ReleaseInstance();
    ASSERT_NE(CPercentGaugeDlg::FindInstance(), nullptr);
    CPercentGaugeDlg::FindInstance()->Show(false);
    CPercentGaugeDlg::ReleaseInstance();
    EXPECT_EQ(CPercentGaugeDlg::FindInstance(), nullptr);

    // Asking a gauge that is not there makes one and shows it.
    EXPECT_FALSE(CPercentGaugeDlg::GetInstance().IsCancelled());
    // GetInstance, unlike FindInstance, creates what it does not find, so a mere question can
    // bring a gauge up and disable the main window.
    ASSERT_NE(CPercentGaugeDlg::FindInstance(), nullptr);
    EXPECT_TRUE(CPercentGaugeDlg::FindInstance()->IsShown());
}

TEST(PumpPendingMessages, StopsAtTheQuitAndLeavesItForTheLoop) {
    ::PostQuitMessage(3);
    // False tells the caller to unwind. The quit must still be there afterwards, or the outer
    // message loop would never end.
    EXPECT_FALSE(PumpPendingMessages());
    MSG quit{};
    ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code given to PostQuitMessage has to survive as well.
    EXPECT_EQ(quit.wParam, 3u);
    // The peek above took the quit out, so pumping succeeds again and later tests on this thread
    // do not inherit it.
    EXPECT_TRUE(PumpPendingMessages());
}

using DialogBase = MainWindowTest;

TEST_F(DialogBase, ADialogWithoutAParentBelongsToTheMainWindowWhichWaitsWhileItRuns) {
    test::DialogDriver driver;
    // Starts as the opposite of the expected value, so a handler that never ran makes the test
    // fail.
    bool mainEnabled = true;
    HWND owner = nullptr;
    // The handler runs inside DoModal's message loop, so it notes what it sees in locals that are
    // checked once the dialog has closed.
    driver.Expect(CPercentGaugeDlg::kTemplateId, [&](test::DialogAtHand& dialog) {
        mainEnabled = ::IsWindowEnabled(Main()) != FALSE;
        owner = ::GetParent(dialog.GetHwnd());
        dialog.Press(IDCANCEL);
    });
    CDlgEx dialog{CPercentGaugeDlg::kTemplateId};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(owner, Main());
    EXPECT_TRUE(::IsWindowEnabled(Main()));

    // A parent that was disabled before stays so.
    ::EnableWindow(Main(), FALSE);
    // DoModal has to restore the state it found rather than simply enable the parent at the end.
    driver.Expect(CPercentGaugeDlg::kTemplateId, [](test::DialogAtHand& open) { open.Press(IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(::IsWindowEnabled(Main()));
    ::EnableWindow(Main(), TRUE);

    // No dialog template has this id. The result is -1, which cannot be mistaken for a button.
    CDlgEx missing{4321};
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogBase, HelpGoesToTheHelpLibrary) {
    CDlgEx dialog{CPercentGaugeDlg::kTemplateId};
    ASSERT_TRUE(dialog.Create());
    // Nothing set a help id, so the dialog answers with its template id.
    EXPECT_EQ(dialog.GetHelpId(), CPercentGaugeDlg::kTemplateId);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(help_ids::kHelpButton, BN_CLICKED));
    const HWND popup = ::FindWindowA("HintcordHelpPopup", nullptr);
    ASSERT_NE(popup, nullptr);
    // No CWnd is attached to the popup, so it is handled and destroyed through its plain handle.
    EXPECT_EQ(CWnd::FromHandle(popup), nullptr);
    std::array<char, 256> text{};
    ::GetWindowTextA(popup, text.data(), static_cast<int>(text.size()));
    EXPECT_STRNE(text.data(), "");
    ::DestroyWindow(popup);
    dialog.DestroyWindow();
}

using EditorMessages = MainWindowTest;

TEST_F(EditorMessages, AMessageThatTheUserSilencesStaysSilentInTheNextRun) {
    EditorUserPort port;
    const UserMessage message{.text = "The links could not be updated.",
                              .id = 3471,
                              .buttons = MessageButtons::OkCancel,
                              .suppressible = true};
    test::DialogDriver driver;
    std::string shown;
    // Message boxes are expected under the id 0, dialogs from the resources under their template
    // id.
    driver.Expect(0, [&](test::DialogAtHand& box) {
        shown = box.GetText();
        box.Press(kMessageCheckBoxItem);
        box.Press(IDCANCEL);
    });
    EXPECT_EQ(port.Show(message), Answer::Cancel);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(shown, testing::HasSubstr(message.text));
    // The choice counts at once, before anything is read back from the profile, and although the
    // box was closed with Cancel.
    EXPECT_TRUE(port.IsMessageSuppressed(message.id));

    // The next run reads the silenced messages from the profile: the message answers its usual answer unseen.
    CSuppressedMessageSet::Get().Reload();
    EXPECT_TRUE(port.IsMessageSuppressed(message.id));
    // The answer is Ok although the person last pressed Cancel: a silenced message gives its
    // default answer, not the remembered one.
    EXPECT_EQ(port.Show(message), Answer::Ok);
    EXPECT_TRUE(driver.GetUnexpected().empty());

    // A message that may not be silenced has no check box, and shows every time.
    driver.Expect(0, [](test::DialogAtHand& box) {
        EXPECT_EQ(box.GetItem(kMessageCheckBoxItem), nullptr);
        box.Press(IDOK);
    });
    EXPECT_EQ(port.Show({.text = "Saved.", .id = 3472, .icon = MessageIcon::Information}), Answer::Ok);
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(EditorMessages, TheCoresGaugeShowsWithoutCancelAndGoesWhenItIsDone) {
    EditorUserPort port;
    port.ShowGauge(0);
    CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_FALSE(::IsWindowEnabled(gauge->GetDlgItem(IDCANCEL)));
    port.ShowGauge(60);
    // The second ShowGauge moves the same instance, so the pointer from before is still good.
    EXPECT_EQ(gauge->GetPos(), 60);
    port.HideGauge();
    // HideGauge releases the gauge as well as hiding it, so the `gauge` pointer must not be used
    // from here on.
    EXPECT_EQ(CPercentGaugeDlg::FindInstance(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(Main()));
}

}  // namespace
}  // namespace ledgrove
