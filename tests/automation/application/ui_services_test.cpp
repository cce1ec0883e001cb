// The application object's user-interface services in the editor's own main frame: colours, the status bar, the
// percent gauge, message boxes, the viewer windows, the keys and the help library's mode.
#include <gtest/gtest.h>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "core/app/grov_app.h"
#include "support/automation/script_host.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/common/help_library.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/percent_gauge.h"
#include "ui/simulation/entity_manager.h"
#include "ui/view/grov_view.h"
#include "ui/view/note_viewer.h"
#include "ui/view/zoom_window.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

/// The editor's main frame with a new diagram, and a script that knows the application object as App.
class UiServices : public testing::Test {
protected:
    // The desktop is chosen before the editor shows its windows, and the script gets the
    // application object only after Start. Whether Start worked is kept for the tests to assert,
    // because ASSERT cannot be used in a constructor.
    UiServices() {
        test::UseOwnDesktop();
        started = editor.Start(SW_SHOWNORMAL, {});
        host.AddObject("App", GetApplicationDispatch().Get());
    }
    // The percent gauge is one shared instance, not a member, so it would otherwise stay for the
    // next test. This body runs before the members are destroyed, so the gauge is hidden and
    // released while the editor's frame still exists. Tests that never made a gauge find null
    // here.
    ~UiServices() override {
        if (CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance())
            gauge->Show(false);
        CPercentGaugeDlg::ReleaseInstance();
    }

    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }
    // A failing script is reported with its error text, but the test goes on, since EXPECT does
    // not leave the function.
    void Run(const std::string& statements) { EXPECT_TRUE(host.Run(statements + "\n")) << host.DescribeError(); }
    HWND Main() { return editor.GetMainFrame().GetSafeHwnd(); }

    ScopedAutoApp application;
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    bool started = false;
    ScriptHost host{ScriptLanguage::VBScript};
};

TEST_F(UiServices, ColoursAreRgbValuesAndTheBasicOnesAreNumberedWithWhiteForAnyOtherNumber) {
    // A colour is red plus 256 times green plus 65536 times blue: MakeRGB(1, 2, 3) is 1 + 512 +
    // 196608 = 197121. Only the low byte of each part counts, so a red of 256 becomes 0, and a
    // green of 511 becomes 255, which gives 65280.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"App.WHITE", "16777215"},
        {"App.BLACK", "0"},
        {"App.RED", "255"},
        {"App.BLUE", "16711680"},
        {"App.DK_YELLOW", "32639"},
        {"App.GRAY", "12632256"},
        {"App.AutomaticColor", "285212672"},
        {"App.BasicColor(1)", "0"},
        {"App.BasicColor(2)", "255"},
        {"App.BasicColor(15)", "8355711"},
        {"App.BasicColor(16)", "16777215"},
        {"App.BasicColor(-1)", "16777215"},
        {"App.MakeRGB(1, 2, 3)", "197121"},
        {"App.MakeRGB(256, 0, 0)", "0"},
        {"App.MakeRGB(0, 511, 0)", "65280"},
        // The field viewer and the index have no window here.
        {"App.FieldViewerVisible", "0"},
        {"App.FieldViewerWindowHandle", "0"},
        {"App.IndexVisible", "0"},
        {"App.IndexWindowHandle", "0"},
    };
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(Evaluate(expression), value) << expression;
    // Setting these raises no script error even though there is no window to show.
    Run("App.FieldViewerVisible = True\nApp.FieldViewerWindowHandle = 5\nApp.IndexVisible = True");
    // The & operator joins texts, so the booleans appear here as False, where a boolean on its own
    // is reported as "0".
    EXPECT_EQ(Evaluate("App.FieldViewerVisible & App.FieldViewerWindowHandle & App.IndexVisible"), "False0False");
}

TEST_F(UiServices, AHintShowsInTheStatusBarWhichScriptsShowAndHide) {
    ASSERT_TRUE(started);
    Run("App.Hint \"Counting the orders\"");
    EXPECT_EQ(Evaluate("App.StatusBar"), "Counting the orders");
    Run("App.StatusBar = \"Sorting\"");
    // The script's property writes the first pane of the frame's own status bar, the same pane
    // that Hint filled.
    EXPECT_EQ(editor.GetMainFrame().GetStatusBar().GetPaneText(0), "Sorting");
    EXPECT_EQ(Evaluate("App.StatusBarVisible"), "-1");
    Run("App.StatusBarVisible = False");
    EXPECT_FALSE(editor.GetMainFrame().GetStatusBar().IsWindowVisible());
    EXPECT_EQ(Evaluate("App.StatusBarVisible"), "0");
    Run("App.StatusBarVisible = True");
    EXPECT_TRUE(editor.GetMainFrame().GetStatusBar().IsWindowVisible());
}

TEST_F(UiServices, ThePercentGaugeShowsTheScriptsTextsMovesAndTellsOfCancel) {
    ASSERT_TRUE(started);
    Run("App.PercentGauge \"Import\", \"Reading the file\"");
    // The test goes on using this pointer after the second PercentGauge call, so showing the gauge
    // again must reuse the dialog and not replace it.
    CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_EQ(gauge->GetCaption(), "Import");
    EXPECT_EQ(gauge->GetText1(), "Reading the file");
    EXPECT_EQ(gauge->GetText2(), "");
    Run("App.PercentGaugeValue = 40");
    EXPECT_EQ(Evaluate("App.PercentGaugeValue"), "40");
    EXPECT_EQ(gauge->GetPos(), 40);
    EXPECT_EQ(Evaluate("App.PercentGaugeCancelled"), "0");

    // Disabling Cancel belongs to the gauge's state and not to one showing of it, which is why
    // PercentGauge is called again before the button is enabled.
    Run("App.PercentGaugeCancelEnabled = False");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(gauge->GetSafeHwnd(), IDCANCEL)));
    Run("App.PercentGauge \"Again\"");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(gauge->GetSafeHwnd(), IDCANCEL))) << "a new gauge keeps it disabled";
    Run("App.PercentGaugeCancelEnabled = True");
    // The press that follows means something only with the button enabled, so this check ends the
    // test if it is not.
    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(gauge->GetSafeHwnd(), IDCANCEL)));
    ::SendMessageA(gauge->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    // Cancel is kept as a flag that the script has to ask for; the script hides the gauge itself
    // afterwards.
    EXPECT_EQ(Evaluate("App.PercentGaugeCancelled"), "-1");
    Run("App.HidePercentGauge");
    EXPECT_FALSE(gauge->IsShown());
}

TEST_F(UiServices, AMessageBoxIsOwnedByTheMainWindowTitledByTheProgramAndAnswersTheButton) {
    ASSERT_TRUE(started);
    // The start value of -1 cannot be mistaken for a depth, so it shows whether the driver's
    // function ran at all.
    int depth = -1;
    std::string title;
    std::string text;
    HWND owner = nullptr;
    test::DialogDriver driver;
    // The answer is arranged before the script runs, because MsgBox does not return until its box
    // is closed. What can be seen only while the box is open is copied out here and compared
    // afterwards.
    driver.Expect(0, [&](test::DialogAtHand& box) {
        title = box.GetTitle();
        text = box.GetText();
        owner = ::GetWindow(box.GetHwnd(), GW_OWNER);
        depth = GetAutoApp().GetMessageBoxDepth();
        box.Press(IDNO);
    });
    // Type 4 is MB_YESNO, and the answer to pressing No is IDNO, which is 7.
    EXPECT_EQ(Evaluate("App.MsgBox(\"Go on?\", 4)"), "7") << "No";
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(text, "Go on?");
    EXPECT_EQ(title, "Ledgrove");
    EXPECT_EQ(owner, Main());
    EXPECT_EQ(depth, 1);
    // The depth counts open boxes: it was 1 inside the driver's function and is back at 0 once
    // MsgBox has returned.
    EXPECT_EQ(GetAutoApp().GetMessageBoxDepth(), 0);

    driver.ExpectMessageBox(IDOK);
    EXPECT_EQ(Evaluate("App.MsgBox(\"Done\", , \"Import\")"), "1") << "a missing type shows OK alone";
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(UiServices, AMessageBoxTakesATextAndTitleOfAHundredThousandCharactersAndShowsTheTitleWhole) {
    ASSERT_TRUE(started);
    std::wstring title;
    test::DialogDriver driver;
    driver.Expect(0, [&](test::DialogAtHand& box) {
        // The buffer needs room for the terminating null, and the next line cuts the string to the
        // length really copied. For this title it grows to 100001 and ends at 100000 characters.
        title.resize(::GetWindowTextLengthW(box.GetHwnd()) + 1);
        title.resize(::GetWindowTextW(box.GetHwnd(), title.data(), static_cast<int>(title.size())));
        box.Press(IDOK);
    });
    EXPECT_EQ(Evaluate("App.MsgBox(String(100000, \"t\"), 0, String(100000, \"c\"))"), "1");
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(title, std::wstring(100000, L'c'));
}

TEST_F(UiServices, TheNoteViewerEntityManagerAndZoomWindowShowAndHideAsScriptsSay) {
    ASSERT_TRUE(started);
    Run("App.NoteViewerVisible = True");
    EXPECT_TRUE(CNoteViewer::IsVisible());
    CNoteViewer* viewer = NoteViewerOf(Main());
    ASSERT_NE(viewer, nullptr);
    // A script sees a window handle as a signed 32-bit number, so the expected text is made from
    // the handle in the same way.
    EXPECT_EQ(Evaluate("App.NoteViewerWindowHandle"), std::to_string(HandleToLong(viewer->GetSafeHwnd())));
    Run("App.NoteViewerVisible = False");
    // Waiting messages are handled first, so that the checks see the finished result of hiding the
    // viewer.
    test::PumpMessages();
    EXPECT_FALSE(CNoteViewer::IsVisible());
    // The flag that remembers the viewer as shown is checked apart from the window itself, as both
    // have to change.
    EXPECT_FALSE(CNoteViewer::IsShownFlagSet());

    EXPECT_EQ(Evaluate("App.EntityManagerVisible"), "0");
    // Reading the handle is what creates the dialog. It stays hidden until the script sets
    // EntityManagerVisible.
    const std::string handle = Evaluate("App.EntityManagerWindowHandle");
    CEntityManagerDlg* manager = CEntityManagerDlg::FindForFrame(Main());
    ASSERT_NE(manager, nullptr) << "asking for its window makes it";
    EXPECT_EQ(handle, std::to_string(HandleToLong(manager->GetSafeHwnd())));
    Run("App.EntityManagerVisible = True");
    EXPECT_TRUE(manager->IsWindowVisible());
    EXPECT_EQ(Evaluate("App.EntityManagerVisible"), "-1");
    Run("App.EntityManagerVisible = False");
    test::PumpMessages();
    // Hiding the manager does away with its dialog, so `manager` must not be used from here on.
    EXPECT_EQ(CEntityManagerDlg::FindForFrame(Main()), nullptr);

    Run("App.ZoomWindowVisible = True");
    EXPECT_TRUE(IsZoomWindowVisible());
    Run("App.ZoomWindowVisible = True");
    EXPECT_TRUE(IsZoomWindowVisible()) << "the same state again changes nothing";
    Run("App.ZoomWindowVisible = False");
    EXPECT_FALSE(IsZoomWindowVisible());
}

TEST_F(UiServices, TheKeysStateAndTheHelpLibrarysModeAndTheHourglass) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE held[256];
    // The change is made in a copy, so the untouched array can put the keyboard state back
    // afterwards.
    std::copy(std::begin(keys), std::end(keys), std::begin(held));
    // The high bit marks a key as down. SetKeyboardState changes the table of the calling thread
    // only, which works here because the script runs on that same thread.
    held[VK_CONTROL] = 0x80;
    held[VK_SHIFT] = 0;
    held[VK_MENU] = 0;
    ::SetKeyboardState(held);
    EXPECT_EQ(Evaluate("App.ControlKeyDown & App.ShiftKeyDown & App.AltKeyDown"), "TrueFalseFalse");
    ::SetKeyboardState(keys);

    ASSERT_TRUE(HelpLibrary::Get().IsLoaded());
    Run("App.HintcordMode = 1");
    EXPECT_EQ(Evaluate("App.HintcordMode"), "1");
    Run("App.HintcordMode = 0");
    EXPECT_EQ(Evaluate("App.HintcordMode"), "0");

    // The hourglass is counted and not simply switched: on, on, off leaves one request open. The
    // last line of the test takes that one back, so the wait cursor does not stay.
    Run("App.Hourglass = True\nApp.Hourglass = True\nApp.Hourglass = False");
    EXPECT_EQ(Evaluate("App.Hourglass"), "-1") << "turned on twice, off once: still on";
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    Run("App.Hourglass = False");
}

/// A host whose main window is not the editor's frame: no status bar to show or read.
TEST(UiServicesWithoutTheEditor, AnotherMainWindowHasNoStatusBar) {
    ScopedAutoApp application;
    CWnd main;
    main.CreateEx(0, CWnd::RegisterWindowClass(0), "Main", WS_POPUP, {0, 0, 300, 200}, nullptr, 0);
    // The program's main window is now a plain window, so code that expects the editor's frame has
    // to notice the difference and do without a status bar.
    GetGrovApp().SetMainWnd(&main);
    ScriptHost host{ScriptLanguage::JScript};
    host.AddObject("App", GetApplicationDispatch().Get());
    ASSERT_TRUE(host.Run("App.Hint('nobody reads this'); App.StatusBarVisible = true;\n")) << host.DescribeError();
    // The hint was accepted without an error, but there is no pane to keep it, so the text reads
    // back empty.
    EXPECT_EQ(host.Evaluate("App.StatusBar")->ToText(), "");
    EXPECT_EQ(host.Evaluate("App.StatusBarVisible")->ToText(), "0");
    // The program lets go of the window before it is destroyed and before the local object ends,
    // so no pointer to it is left behind.
    GetGrovApp().SetMainWnd(nullptr);
    main.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
