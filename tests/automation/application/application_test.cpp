// The model's Application in the running editor, as scripts of both engines use it: the main window, the settings
// that the Options dialog shows, the current tool, the commands as the menus run them, the progress dialog and the
// small objects.
#include <gmock/gmock.h>

#include "application_fixture.h"
#include "automation/macros/macro_host.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_events.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_object_list.h"
#include "automation/objectmodel/om_timer_handlers.h"
#include "automation/objectmodel/wrapper_port.h"
#include "automation/scripting/script_consent.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/data/textfields/text_field.h"
#include "core/data/textfields/variant_fields.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/line_types.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "core/ports/help_port.h"
#include "core/ports/user_port.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "ledgrove/extension.h"
#include "platform/base/com/com_object.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/frame.h"
#include "resources/dispatch_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "support/windows.h"
#include "ui/common/help_library.h"
#include "ui/common/main_window_messages.h"
#include "ui/extensions/extension_manager.h"
#include "ui/extensions/ui_services.h"
#include "ui/shell/editor.h"
#include "ui/shell/output_window.h"
#include "ui/shell/percent_gauge.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/drawing_view.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using test::ApplicationTest;

// COM promises one stable pointer per object only for IUnknown, so each identity check here
// queries both sides for it. Comparing the IDispatch or IOmApplication pointers directly could
// differ for one and the same object.
TEST_F(ApplicationTest, IsTheOneApplicationOfEveryObjectAndOfTheExtensions) {
    ComPtr<IDispatch> again;
    ASSERT_EQ(GetOmApplication(again.Put(), kOmModelVersion), S_OK);
    EXPECT_EQ(QueryAs<IUnknown>(again.Get()), QueryAs<IUnknown>(application.Get()));
    EXPECT_EQ(QueryAs<IUnknown>(Port<WrapperPort>::Get().GetOmApplication().Get()),
              QueryAs<IUnknown>(application.Get()));
    // The chain goes down into small objects and back up through Application and Parent, so a
    // single link that returned the wrong object would break the final type name.
    EXPECT_EQ(Text(vbscript, "TypeName(App.Grid.Application.Cursor.Parent.StatusBar.Parent)"), "IOmApplication");
    EXPECT_EQ(Text(jscript, "App.Rulers.Parent.ProgressDialog.Application.Build"), "57");
    EXPECT_EQ(Text(vbscript, "App.Build & \"/\" & App.Version"), "57/8");
    EXPECT_EQ(Text(vbscript, "App.Name"), LoadResString(IDS_PROGRAM_NAME));
    // Path is FullName cut before its last backslash: a full name of C:\A\b.exe would give C:\A,
    // with no trailing separator.
    const std::string full = Text(vbscript, "App.FullName");
    EXPECT_EQ(Text(vbscript, "App.Path"), full.substr(0, full.rfind('\\')));
    // The events' dispatch interface is the default source, so that outside clients find the events.
    GUID source = GUID_NULL;
    EXPECT_EQ(application.As<IProvideClassInfo2>()->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, __uuidof(IOmApplicationEventsDisp));
    EXPECT_EQ(application.As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(__uuidof(IOmApplication)), S_OK);
    EXPECT_TRUE(application.As<IExternalConnection>());

    // The members keep their places: the arithmetic between running a command and asking whether it is available.
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(application->GetTypeInfo(0, 0, info.Put()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    std::vector<std::string> order;
    // A property with both a getter and a setter has two entries of the same name, and the search
    // below stops at the first. Math must therefore have a single entry for IsCommandAvailable to
    // follow it at once.
    for (UINT index = 0; index < attributes->cFuncs; ++index) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(info->GetFuncDesc(index, &function), S_OK);
        BSTR name = nullptr;
        if (SUCCEEDED(info->GetDocumentation(function->memid, &name, nullptr, nullptr, nullptr)))
            order.push_back(BstrToAnsi(name));
        ::SysFreeString(name);
        // The description belongs to the type info and has to go back through it, while the name
        // is a BSTR that the caller frees. SysFreeString accepts null, so it can run even when
        // GetDocumentation has failed.
        info->ReleaseFuncDesc(function);
    }
    info->ReleaseTypeAttr(attributes);
    const auto place = [&order](std::string_view name) { return std::ranges::find(order, name) - order.begin(); };
    EXPECT_EQ(place("Math"), place("ExecuteCommand") + 1);
    EXPECT_EQ(place("IsCommandAvailable"), place("Math") + 1);
}

// Each property is set by a script and checked against the real window through Win32, then read
// back, often from the other engine, so that a value kept only inside one engine would not pass.
TEST_F(ApplicationTest, ScriptsReadAndMoveTheMainWindow) {
    ::ShowWindow(main(), SW_SHOWNORMAL);
    ::MoveWindow(main(), 100, 80, 700, 500, TRUE);
    EXPECT_EQ(Text(vbscript, "App.Left & \",\" & App.Top & \",\" & App.Width & \",\" & App.Height"), "100,80,700,500");
    // Left keeps the right edge, Top the bottom edge.
    ASSERT_TRUE(vbscript.Run("App.Left = 50\nApp.Top = 60")) << vbscript.DescribeError();
    RECT rect{};
    ::GetWindowRect(main(), &rect);
    // The window started with its right edge at 100 + 700 = 800 and its bottom at 80 + 500 = 580.
    // Moving Left to 50 widens it to 750, and moving Top to 60 makes it 520 high.
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.top, 60);
    EXPECT_EQ(rect.bottom, 580);
    // Width and Height work the other way round from Left and Top: the left edge stays at 50 and
    // the right edge moves. A height of 0 raises no error, as only values below zero are refused;
    // the resulting height is not checked.
    ASSERT_TRUE(jscript.Run("App.Width = 640; App.Height = 0;")) << jscript.DescribeError();
    ::GetWindowRect(main(), &rect);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.left, 50);
    // A negative extent is refused in both engines and changes nothing.
    EXPECT_EQ(VbError("App.Height = -1"), IDE_OM_NEGATIVE_NUMBER);
    EXPECT_EQ(JsError("App.Width = -5"), IDE_OM_NEGATIVE_NUMBER);
    RECT after{};
    ::GetWindowRect(main(), &after);
    // The rectangle was read after the last accepted change, so equality shows that neither
    // refused assignment moved an edge.
    EXPECT_TRUE(::EqualRect(&rect, &after));

    EXPECT_EQ(Text(jscript, "App.WindowState"), "0");
    ASSERT_TRUE(vbscript.Run("App.WindowState = 1")) << vbscript.DescribeError();
    EXPECT_TRUE(::IsZoomed(main()));
    EXPECT_EQ(Text(vbscript, "App.WindowState"), "1");
    // The same value on a maximized window leaves it maximized; another one restores it first.
    ASSERT_TRUE(vbscript.Run("App.Left = App.Left")) << vbscript.DescribeError();
    EXPECT_TRUE(::IsZoomed(main()));
    ASSERT_TRUE(vbscript.Run("App.Left = App.Left + 10")) << vbscript.DescribeError();
    EXPECT_FALSE(::IsZoomed(main()));
    // The states in use are 0 for normal, 1 for maximized and 2 for minimized, so 3 and -1 are the
    // nearest values outside at either end. They give the general E_INVALIDARG, not one of the
    // model's own error numbers.
    EXPECT_EQ(VbError("App.WindowState = 3"), E_INVALIDARG);
    EXPECT_EQ(JsError("App.WindowState = -1"), E_INVALIDARG);

    ASSERT_TRUE(jscript.Run("App.Caption = 'Planning';")) << jscript.DescribeError();
    // The frame adds the active document's window to its title.
    EXPECT_THAT(frame().GetWindowText(), testing::StartsWith("Planning"));
    // Reading Caption returns the whole title, including what the frame has added, so it need not
    // equal the text that was last assigned.
    EXPECT_EQ(Text(vbscript, "App.Caption"), frame().GetWindowText());
    // The assignment also renames the application object, not just the window, so code that asks
    // for the program's name gets the script's text.
    EXPECT_EQ(CWinApp::Get()->GetAppName(), "Planning");
    ASSERT_TRUE(vbscript.Run("App.Caption = \"\"")) << vbscript.DescribeError();
    EXPECT_THAT(frame().GetWindowText(), testing::StartsWith(LoadResString(IDS_PROGRAM_NAME)));
    EXPECT_EQ(CWinApp::Get()->GetAppName(), LoadResString(IDS_PROGRAM_NAME));

    EXPECT_EQ(Text(vbscript, "App.Visible"), "true");
    ASSERT_TRUE(vbscript.Run("App.Visible = False")) << vbscript.DescribeError();
    EXPECT_FALSE(::IsWindowVisible(main()));
    EXPECT_EQ(Text(jscript, "App.Visible"), "false");
    // Activate is called while the window is hidden, and has to show it again by itself.
    ASSERT_TRUE(jscript.Run("App.Activate();")) << jscript.DescribeError();
    EXPECT_TRUE(::IsWindowVisible(main()));
}

// The layout commands need at least two document windows to have anything to arrange, so the test
// opens a second one first.
TEST_F(ApplicationTest, TheWindowMethodsArrangeTheDocumentsWindows) {
    frame().SendMessage(WM_COMMAND, cmd::kNewWindow);
    test::PumpMessages();
    // This has to stop the test on failure, because the code below indexes the first two children.
    ASSERT_EQ(Children().size(), 2u);
    // This run only shows that the four methods succeed. Tiling is repeated below, so that the
    // measured rectangles come from a known last arrangement.
    ASSERT_TRUE(vbscript.Run("App.TileVertically\nApp.Cascade\nApp.TileHorizontally\nApp.ArrangeIcons"))
        << vbscript.DescribeError();
    RECT first{};
    RECT second{};
    ASSERT_TRUE(jscript.Run("App.TileHorizontally();")) << jscript.DescribeError();
    ::GetWindowRect(Children()[0]->GetSafeHwnd(), &first);
    ::GetWindowRect(Children()[1]->GetSafeHwnd(), &second);
    // One above the other, as wide as each other.
    EXPECT_EQ(first.left, second.left);
    // Children lists the windows in their stacking order, which does not say which one was tiled
    // on top, so the check asks only that the tops differ.
    EXPECT_NE(first.top, second.top);
    ASSERT_TRUE(vbscript.Run("App.Minimize")) << vbscript.DescribeError();
    EXPECT_TRUE(::IsIconic(main()));
    EXPECT_EQ(Text(vbscript, "App.WindowState"), "2");
    ASSERT_TRUE(vbscript.Run("App.Restore\nApp.Maximize")) << vbscript.DescribeError();
    EXPECT_TRUE(::IsZoomed(main()));
}

// A setting is checked in up to three places: the preferences in memory, the stored profile and
// the value that a script reads back. A change that reached only one of them would be lost or
// would go unseen.
TEST_F(ApplicationTest, SettingsAreThoseThatTheOptionsDialogShowsAndStores) {
    ASSERT_TRUE(vbscript.Run("App.DefaultFilePath = \"C:\\Plans\"")) << vbscript.DescribeError();
    EXPECT_EQ(GetPreferences().lastChartDir, "C:\\Plans");
    EXPECT_EQ(GetGrovApp().GetProfileString("Settings", "LastChartDir"), "C:\\Plans");
    EXPECT_EQ(Text(jscript, "App.DefaultFilePath"), "C:\\Plans");

    ASSERT_TRUE(jscript.Run("App.AllowFinishDialog = false;")) << jscript.DescribeError();
    EXPECT_FALSE(GetPreferences().showFinishedDialog);
    EXPECT_EQ(Text(vbscript, "App.AllowFinishDialog"), "false");

    ASSERT_TRUE(vbscript.Run("App.Units = 1")) << vbscript.DescribeError();
    // One assignment must update the current unit, the metric preference and the stored profile
    // value together.
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Centimeters);
    EXPECT_TRUE(GetPreferences().metric);
    EXPECT_EQ(GetGrovApp().GetProfileInt("Settings", "Metric", 0), 1);
    EXPECT_EQ(Text(jscript, "App.Rulers.Units"), "1");
    // App.Rulers.Units and App.Units are the same setting. The value 2 raises no error, since Run
    // would then fail, and the unit still reads 0 afterwards.
    ASSERT_TRUE(jscript.Run("App.Rulers.Units = 0; App.Rulers.Units = 2;")) << jscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "App.Units"), "0");

    ASSERT_TRUE(vbscript.Run("App.Grid.ShowGridDots = True\nApp.Grid.SnapToGrid = False")) << vbscript.DescribeError();
    EXPECT_TRUE(GetPreferences().showGridDots);
    EXPECT_FALSE(GetPreferences().snapToGrid);
    // JScript builds one string here, so its own lower-case spelling of Booleans appears, and the
    // fixture's conversion of Booleans plays no part.
    EXPECT_EQ(Text(jscript, "App.Grid.ShowGridDots + ',' + App.Grid.SnapToGrid"), "true,false");
    ASSERT_TRUE(jscript.Run("App.Grid.LineSpacingX = -5; App.Grid.LineSpacingY = 40;")) << jscript.DescribeError();
    // A negative line spacing is valid, unlike a negative window extent, and is stored with its
    // sign.
    EXPECT_EQ(GetLineSpacing(), (Size{-5, 40}));

    // The routing style is the one that the line-type commands choose.
    EXPECT_EQ(Text(vbscript, "App.CurrentLineRouting"), "1");
    ASSERT_TRUE(vbscript.Run("App.CurrentLineRouting = 3")) << vbscript.DescribeError();
    EXPECT_EQ(GetCurrentRoutingStyle(), RoutingStyle::OrgChart);
    EXPECT_EQ(Text(jscript, "App.CurrentLineRouting"), "3");
    // The number 6 is refused above and -1 below, and the check after them confirms that the style
    // set by 3 is still in force.
    EXPECT_EQ(VbError("App.CurrentLineRouting = 6"), IDE_OM_BAD_VALUE);
    EXPECT_EQ(JsError("App.CurrentLineRouting = -1"), IDE_OM_BAD_VALUE);
    EXPECT_EQ(GetCurrentRoutingStyle(), RoutingStyle::OrgChart);
    // The style is read and set through free functions, not through a member of the fixture.
    // Without this line OrgChart could remain for later tests in the same process, while this test
    // starts by expecting the value 1.
    SetCurrentRoutingStyle(RoutingStyle::RightAngle);
}

// Spacing is stored in the current document's options, so these calls need an open document; the
// fixture provides one. The accepted values 0 and 5 border on the refused -1 and 6.
TEST_F(ApplicationTest, TheGridSpacingIsEachDocumentsAndSnapsThePointsOfTheCurrentOne) {
    CGrovDoc* document = GetGrovApp().GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(vbscript.Run("App.Grid.Spacing = 5")) << vbscript.DescribeError();
    EXPECT_EQ(document->GetOptions().alignToRulers, 5);
    EXPECT_EQ(VbError("App.Grid.Spacing = 6"), IDE_OM_BAD_GRID_SPACING);
    EXPECT_EQ(JsError("App.Grid.Spacing = -1"), IDE_OM_BAD_GRID_SPACING);
    EXPECT_EQ(document->GetOptions().alignToRulers, 5);

    // SnapPoint returns its result through its last two arguments. VBScript can pass variables by
    // reference, which JScript cannot, and the undeclared names stay in the engine for the
    // evaluations below. The same point is sent with snapping off and on, so the only difference
    // is the setting.
    ASSERT_TRUE(
        vbscript.Run("App.Grid.Spacing = 0\nApp.Grid.SnapToGrid = False\n"
                     "App.Grid.SnapPoint 130, 260, freeX, freeY\n"
                     "App.Grid.SnapToGrid = True\n"
                     "App.Grid.SnapPoint 130, 260, snappedX, snappedY"))
        << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "freeX & \",\" & freeY"), "130,260");
    const int eighth = kUnitsPerInch / 8;
    // Adding half a step before the integer division rounds to the nearest multiple. With a step
    // of 100, 130 would become 180 / 100 * 100 = 100, and 260 would become 310 / 100 * 100 = 300.
    // This holds for values from zero up, because integer division cuts towards zero.
    const auto nearest = [eighth](int value) { return (value + eighth / 2) / eighth * eighth; };
    EXPECT_EQ(Text(vbscript, "snappedX & \",\" & snappedY"),
              std::to_string(nearest(130)) + "," + std::to_string(nearest(260)));
}

// Setting CurrentTool only queues the tool's command, so messages must be pumped before the tool
// manager or the property is asked for the new tool.
TEST_F(ApplicationTest, TheCurrentToolIsChosenAsItsCommandChoosesIt) {
    CToolManager* tools = ToolManagerOf(main());
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(Text(vbscript, "App.CurrentTool"), "0");
    ASSERT_TRUE(vbscript.Run("App.CurrentTool = 19")) << vbscript.DescribeError();
    // The command runs after the method has returned, as a menu's would.
    test::PumpMessages();
    ASSERT_NE(tools->GetCurrentTool(), nullptr);
    EXPECT_EQ(tools->GetCurrentTool()->GetKind(), ToolKind::Zoom);
    EXPECT_EQ(Text(jscript, "App.CurrentTool"), "19");
    ASSERT_TRUE(jscript.Run("App.CurrentTool = 0;")) << jscript.DescribeError();
    test::PumpMessages();
    EXPECT_EQ(tools->GetCurrentTool()->GetKind(), ToolKind::Selector);
    EXPECT_EQ(Text(vbscript, "App.CurrentTool"), "0");
    // The values 3 and 4 lie between the accepted 0 and 19, so a plain range check would not be
    // enough to refuse them; -1 and 20 lie just outside.
    for (const char* bad : {"3", "4", "-1", "20"}) {
        EXPECT_EQ(VbError(std::string{"App.CurrentTool = "} + bad), IDE_OM_BAD_VALUE) << bad;
        EXPECT_EQ(JsError(std::string{"App.CurrentTool = "} + bad), IDE_OM_BAD_VALUE) << bad;
    }
    // A refused value that had still queued a command would change the tool only now, so the queue
    // is emptied before the tool is checked.
    test::PumpMessages();
    EXPECT_EQ(tools->GetCurrentTool()->GetKind(), ToolKind::Selector);
}

// The number of document windows serves as the counter: each New Window command that really runs
// adds one.
TEST_F(ApplicationTest, ExecuteCommandRunsACommandByItsPublicNumberAsItsMenuItemDoes) {
    ASSERT_EQ(Children().size(), 1u);
    // New Window.
    EXPECT_EQ(Text(vbscript, "App.IsCommandAvailable(53437)"), "true");
    ASSERT_TRUE(vbscript.Run("App.ExecuteCommand 53437")) << vbscript.DescribeError();
    // No messages are pumped before this check, so ExecuteCommand must have run the command by the
    // time it returns, unlike an assignment to CurrentTool.
    EXPECT_EQ(Children().size(), 2u);
    ASSERT_TRUE(jscript.Run("App.ExecuteCommand(53437);")) << jscript.DescribeError();
    EXPECT_EQ(Children().size(), 3u);
    // A program's own command id and a number of no command run nothing.
    ASSERT_TRUE(jscript.Run("App.ExecuteCommand(57648); App.ExecuteCommand(53385); App.ExecuteCommand(1);"))
        << jscript.DescribeError();
    // The run above also succeeded, so numbers that run nothing are ignored without a script
    // error. A script that needs to know must ask IsCommandAvailable first.
    EXPECT_EQ(Children().size(), 3u);
    EXPECT_EQ(Text(jscript, "App.IsCommandAvailable(57648)"), "false");
    // Save All is unavailable while nothing is modified: then it does not run.
    EXPECT_EQ(Text(vbscript, "App.IsCommandAvailable(53255)"), "false");
}

// All scripts work on one shared dialog. The variable progress lives in the VBScript engine and p
// in the JScript engine, and both stay alive between runs, so a change through one must be visible
// through the other.
TEST_F(ApplicationTest, ScriptsShowAndAdvanceTheProgressDialogAndSeeItsCancel) {
    ASSERT_TRUE(
        vbscript.Run("Set progress = App.ProgressDialog\n"
                     "progress.Caption = \"Importing\"\n"
                     "progress.Text1 = \"Reading the file\"\n"
                     "progress.Position = 40"))
        << vbscript.DescribeError();
    // The pointer stays in use after the dialog is hidden further down, so hiding must not destroy
    // the window. The fixture's destructor hides it and then releases it.
    CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance();
    ASSERT_NE(gauge, nullptr);
    // No statement above sets Visible: the dialog has come up through the other assignments alone.
    EXPECT_TRUE(gauge->IsWindowVisible());
    EXPECT_EQ(gauge->GetCaption(), "Importing");
    EXPECT_EQ(gauge->GetText1(), "Reading the file");
    EXPECT_EQ(gauge->GetPos(), 40);
    // VBScript joins Booleans into text as True and False with capitals, so this differs from a
    // lone Boolean read through Text.
    EXPECT_EQ(Text(vbscript, "progress.Position & \",\" & progress.Visible & \",\" & progress.Cancelled"),
              "40,True,False");
    // The main window waits while the dialog shows.
    EXPECT_FALSE(::IsWindowEnabled(::GetParent(gauge->GetSafeHwnd())));
    ASSERT_TRUE(jscript.Run("var p = App.ProgressDialog; p.Text2 = 'two'; p.CancelEnabled = false;"))
        << jscript.DescribeError();
    EXPECT_EQ(gauge->GetText2(), "two");
    EXPECT_FALSE(::IsWindowEnabled(gauge->GetDlgItem(IDCANCEL)));
    EXPECT_EQ(Text(jscript, "p.CancelEnabled + ',' + p.Text1 + ',' + p.Caption"), "false,Reading the file,Importing");
    ASSERT_TRUE(jscript.Run("p.CancelEnabled = true; p.Visible = false;")) << jscript.DescribeError();
    EXPECT_FALSE(gauge->IsWindowVisible());
    // Hiding also resets the position from 40 to 0 and enables the main window again, so the next
    // use starts from an empty bar.
    EXPECT_EQ(gauge->GetPos(), 0);
    EXPECT_TRUE(::IsWindowEnabled(main()));

    // The person presses Cancel while a script works: the dialog goes, and the script sees it.
    ASSERT_TRUE(vbscript.Run("progress.Visible = True\nprogress.Position = 10")) << vbscript.DescribeError();
    ::PostMessageA(gauge->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(gauge->GetDlgItem(IDCANCEL)));
    // The click is posted, not sent, and the test pumps no messages before this line. It must
    // therefore be handled while the property is being read, which is how a script busy in a loop
    // can notice the Cancel button.
    EXPECT_EQ(Text(jscript, "p.Cancelled"), "true");
    EXPECT_FALSE(gauge->IsWindowVisible());
    ASSERT_TRUE(vbscript.Run("progress.Visible = True")) << vbscript.DescribeError();
    // Showing the dialog again does not clear the cancelled state, and it is seen through the
    // VBScript variable although the JScript one read it first.
    EXPECT_EQ(Text(vbscript, "progress.Cancelled"), "true");
}

// StatusBar.Text and Hint write to the same first pane, so the later of the two replaces the
// earlier text.
TEST_F(ApplicationTest, TheStatusBarShowsAScriptsTextAndHides) {
    ASSERT_TRUE(vbscript.Run("App.StatusBar.Text = \"Half done\"")) << vbscript.DescribeError();
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), "Half done");
    EXPECT_EQ(Text(jscript, "App.StatusBar.Text"), "Half done");
    ASSERT_TRUE(jscript.Run("App.Hint('A hint');")) << jscript.DescribeError();
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), "A hint");
    EXPECT_EQ(Text(vbscript, "App.StatusBar.Visible"), "true");
    ASSERT_TRUE(vbscript.Run("App.StatusBar.Visible = False")) << vbscript.DescribeError();
    // The property acts on the frame's real status bar, so the check asks the window and not just
    // the script.
    EXPECT_FALSE(frame().GetStatusBar().IsWindowVisible());
    EXPECT_EQ(Text(jscript, "App.StatusBar.Visible"), "false");
    ASSERT_TRUE(jscript.Run("App.StatusBar.Visible = true;")) << jscript.DescribeError();
    EXPECT_TRUE(frame().GetStatusBar().IsWindowVisible());

    ASSERT_TRUE(vbscript.Run("App.Rulers.Visible = True")) << vbscript.DescribeError();
    EXPECT_TRUE(AreRulersShown());
    ASSERT_TRUE(jscript.Run("App.Rulers.Visible = false;")) << jscript.DescribeError();
    EXPECT_FALSE(AreRulersShown());
}

TEST_F(ApplicationTest, TheCursorFontNamesAndDockingWindowsAreReadAnew) {
    ASSERT_TRUE(vbscript.Run("App.Cursor.Shape = 1")) << vbscript.DescribeError();
    // Loading a predefined system cursor again gives the same shared handle, so handles can be
    // compared directly.
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    EXPECT_EQ(Text(jscript, "App.Cursor.Shape"), "1");
    EXPECT_EQ(JsError("App.Cursor.Shape = 3"), IDE_OM_BAD_CURSOR);
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    POINT place{};
    ::GetCursorPos(&place);
    // The position is in screen coordinates and is read twice, once here by Win32 and once by the
    // script, so the mouse must rest between the two.
    EXPECT_EQ(Text(vbscript, "App.Cursor.X & \",\" & App.Cursor.Y"),
              std::to_string(place.x) + "," + std::to_string(place.y));

    const auto fonts = GetScreenFonts().GetFonts();
    ASSERT_FALSE(fonts.empty());
    // The collection counts from 1: item 1 is the front of the editor's font list and item Count
    // its back. Calling the collection directly does the same as calling Item.
    EXPECT_EQ(Text(vbscript, "App.FontNames.Count"), std::to_string(fonts.size()));
    EXPECT_EQ(Text(jscript, "App.FontNames.Item(1)"), fonts.front().face);
    EXPECT_EQ(Text(vbscript, "App.FontNames(App.FontNames.Count)"), fonts.back().face);
    EXPECT_EQ(VbError("x = App.FontNames(0)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("x = App.FontNames.Item(App.FontNames.Count + 1)"), IDE_OM_ITEM_NOT_FOUND);
    // Fonts are found by number only, so a face name is refused even where a font of that name is
    // installed.
    EXPECT_EQ(VbError("x = App.FontNames.Item(\"Arial\")"), IDE_OM_ITEM_NOT_FOUND);
    // For Each goes through the collection's enumerator and not through Item, so both the number
    // of steps and the first face are compared with the font list.
    ASSERT_TRUE(
        vbscript.Run("walked = 0\nFor Each face In App.FontNames\n"
                     "If walked = 0 Then first = face\nwalked = walked + 1\nNext"))
        << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "walked"), std::to_string(fonts.size()));
    EXPECT_EQ(Text(vbscript, "first"), fonts.front().face);

    // The list follows the windows as they open, each time it is asked.
    ASSERT_TRUE(vbscript.Run("Set docked = App.DockingWindows\nbefore = docked.Count")) << vbscript.DescribeError();
    // Two reads with nothing opened in between must agree, otherwise the difference measured below
    // would prove nothing.
    EXPECT_EQ(Text(vbscript, "docked.Count = before"), "true");
    COutputWindow& output = frame().GetOutputWindow();
    output.SetVisibleState(1);
    test::PumpMessages();
    // The check uses the difference because the number of windows at the start is not fixed. The
    // object docked was fetched before the output window opened, so its Count must be worked out
    // at each call.
    EXPECT_EQ(Text(vbscript, "docked.Count - before"), "1");
    EXPECT_EQ(Text(vbscript, "TypeName(docked(docked.Count))"), "IOmDockingWindow");
    // Each entry is pasted into the statement as VBScript source, so the script itself works out
    // docked.Count + 1. The last entry is a string, which must not be turned into the number 1.
    for (const char* bad : {"0", "docked.Count + 1", "\"1\""})
        EXPECT_EQ(VbError(std::string{"Set w = docked("} + bad + ")"), IDE_OM_ITEM_NOT_FOUND) << bad;
    EXPECT_EQ(Text(jscript, "App.DockingWindows.Parent.Build"), "57");
}

TEST_F(ApplicationTest, ScriptsDoVectorAndAngleArithmeticThroughTheMath) {
    // The arguments are two points, (0, 0) and (3, 4), whose distance is the square root of 9 +
    // 16, which is 5.
    EXPECT_EQ(Text(vbscript, "App.Math.Length(0, 0, 3, 4)"), "5");
    // The angle is in degrees; 60 radians would give about -0.95. As the text must match exactly,
    // a remainder such as 0.5000000000000001 would fail.
    EXPECT_EQ(Text(jscript, "App.Math.Cos(60)"), "0.5");
    EXPECT_EQ(Text(jscript, "App.Math.Parent == App"), "true");
}

// Each read of App.PolygonBuilder makes a fresh builder, so a script must keep it in a variable,
// as b does here. Drawing on one read and asking another for its Graphic would use two different
// builders.
TEST_F(ApplicationTest, EachPolygonBuilderIsANewOneThatBuildsAGraphic) {
    ASSERT_TRUE(vbscript.Run("Set b = App.PolygonBuilder\nb.Ellipse 0, 0, 1, 1\nSet g = b.Graphic"))
        << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "g.Type"), "0");
    // VBScript's Is compares object identity and not content.
    EXPECT_EQ(Text(vbscript, "App.PolygonBuilder Is b"), "false");
    EXPECT_EQ(Text(jscript, "App.PolygonBuilder.Parent == App"), "true");
}

// The fixture's recording user answers each message at once, so the failed calls do not wait on a
// message box, and its list shows how many were raised.
TEST_F(ApplicationTest, AWorkspaceThatCannotBeReadIsReportedAndFails) {
    EXPECT_EQ(VbError("App.Workspace.Open \"C:\\missing\\none.gws\""), E_FAIL);
    ASSERT_EQ(user.shown.size(), 1u);
    // The path is unescaped twice: C++ turns four backslashes into two, and JScript turns those
    // into one. VBScript has no such escapes, so two are enough in the call above.
    EXPECT_EQ(JsError("App.Workspace.Save('C:\\\\missing\\\\folder\\\\none.gws')"), E_FAIL);
    EXPECT_EQ(user.shown.size(), 2u);
    // The failed open must leave the existing document window in place.
    EXPECT_EQ(Children().size(), 1u);
}

}  // namespace
}  // namespace ledgrove
