// The model's Application in the running editor, as scripts of both engines use it: the main window, the settings
// that the Options dialog shows, the current tool, the commands as the menus run them, the progress dialog and the
// small objects, the application's events and the timer handlers.
#include <gmock/gmock.h>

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

using testing::HasSubstr;

/// Answers every message with OK and keeps its text.
class RecordingUser : public EditorUserPort {
public:
    std::vector<std::string> shown;

    Answer Show(const UserMessage& message) override {
        shown.push_back(message.text);
        return Answer::Ok;
    }
};

/// A handler of the application's timer that counts its calls.
class CountingTimerHandler final : public ComObject<IOmTimerHandler> {
public:
    int calls = 0;

    STDMETHODIMP OnTimer() override {
        ++calls;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
};

/// The editor with one new document, the model's Application as the library's start makes it, and a script host of
/// each engine that knows it as "App".
class ApplicationTest : public testing::Test {
protected:
    ApplicationTest() : m_installedUser(user) {
        SetOmApplicationMaker(MakeOmApplication);
        EXPECT_EQ(GetOmApplication(m_dispatch.Put(), kOmModelVersion), S_OK);
        application = m_dispatch.As<IOmApplication>();
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        vbscript.AddObject("App", m_dispatch.Get());
        jscript.AddObject("App", m_dispatch.Get());
    }
    ~ApplicationTest() override {
        if (CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance())
            gauge->Show(false);
        CPercentGaugeDlg::ReleaseInstance();
        test::CloseDiscardingChanges(frame().GetSafeHwnd());
    }

    CMainFrame& frame() { return editor.GetMainFrame(); }
    HWND main() { return frame().GetSafeHwnd(); }

    Variant Evaluate(test::ScriptHost& host, std::string_view expression) {
        const std::optional<Variant> value = host.Evaluate(expression);
        EXPECT_TRUE(value) << host.DescribeError();
        return value.value_or(Variant{});
    }
    /// A Boolean reads "true" or "false" in both engines.
    std::string Text(test::ScriptHost& host, std::string_view expression) {
        const Variant value = Evaluate(host, expression);
        if (value.GetType() == VT_BOOL)
            return value.boolVal != VARIANT_FALSE ? "true" : "false";
        return value.ToText();
    }
    /// The error number that a statement leaves in VBScript's Err; 0 when it succeeded.
    HRESULT VbError(std::string_view statement) {
        const std::string text =
            "On Error Resume Next\nErr.Clear\n" + std::string{statement} + "\nlastError = Err.Number\n";
        EXPECT_TRUE(vbscript.Run(text)) << vbscript.DescribeError();
        return static_cast<HRESULT>(Evaluate(vbscript, "lastError").lVal);
    }
    /// The error number that a statement throws in JScript; 0 when it succeeded.
    HRESULT JsError(std::string_view statement) {
        const std::string text =
            "var lastError = 0; try { " + std::string{statement} + "; } catch (e) { lastError = e.number; }";
        EXPECT_TRUE(jscript.Run(text)) << jscript.DescribeError();
        return static_cast<HRESULT>(static_cast<std::uint32_t>(Evaluate(jscript, "lastError >>> 0").dblVal));
    }
    std::vector<CMDIChildWnd*> Children() {
        std::vector<CMDIChildWnd*> children;
        for (HWND child = ::GetWindow(frame().GetMDIClient(), GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* window = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child)))
                children.push_back(window);
        }
        return children;
    }

    RecordingUser user;
    OmWrapperPort wrappers;
    ScopedPort<WrapperPort> installedWrappers{wrappers};
    OmApplicationEventPort applicationEvents;
    ScopedPort<ApplicationEventPort> installedApplicationEvents{applicationEvents};
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ComPtr<IOmApplication> application;
    test::ScriptHost vbscript{test::ScriptLanguage::VBScript};
    test::ScriptHost jscript{test::ScriptLanguage::JScript};

private:
    ScopedPort<UserPort> m_installedUser;
    ComPtr<IDispatch> m_dispatch;
};

TEST_F(ApplicationTest, IsTheOneApplicationOfEveryObjectAndOfTheExtensions) {
    ComPtr<IDispatch> again;
    ASSERT_EQ(GetOmApplication(again.Put(), kOmModelVersion), S_OK);
    EXPECT_EQ(QueryAs<IUnknown>(again.Get()), QueryAs<IUnknown>(application.Get()));
    EXPECT_EQ(QueryAs<IUnknown>(Port<WrapperPort>::Get().GetOmApplication().Get()),
              QueryAs<IUnknown>(application.Get()));
    EXPECT_EQ(Text(vbscript, "TypeName(App.Grid.Application.Cursor.Parent.StatusBar.Parent)"), "IOmApplication");
    EXPECT_EQ(Text(jscript, "App.Rulers.Parent.ProgressDialog.Application.Build"), "57");
    EXPECT_EQ(Text(vbscript, "App.Build & \"/\" & App.Version"), "57/8");
    EXPECT_EQ(Text(vbscript, "App.Name"), LoadResString(IDS_PROGRAM_NAME));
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
    for (UINT index = 0; index < attributes->cFuncs; ++index) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(info->GetFuncDesc(index, &function), S_OK);
        BSTR name = nullptr;
        if (SUCCEEDED(info->GetDocumentation(function->memid, &name, nullptr, nullptr, nullptr)))
            order.push_back(BstrToAnsi(name));
        ::SysFreeString(name);
        info->ReleaseFuncDesc(function);
    }
    info->ReleaseTypeAttr(attributes);
    const auto place = [&order](std::string_view name) { return std::ranges::find(order, name) - order.begin(); };
    EXPECT_EQ(place("Math"), place("ExecuteCommand") + 1);
    EXPECT_EQ(place("IsCommandAvailable"), place("Math") + 1);
}

TEST_F(ApplicationTest, ScriptsReadAndMoveTheMainWindow) {
    ::ShowWindow(main(), SW_SHOWNORMAL);
    ::MoveWindow(main(), 100, 80, 700, 500, TRUE);
    EXPECT_EQ(Text(vbscript, "App.Left & \",\" & App.Top & \",\" & App.Width & \",\" & App.Height"), "100,80,700,500");
    // Left keeps the right edge, Top the bottom edge.
    ASSERT_TRUE(vbscript.Run("App.Left = 50\nApp.Top = 60")) << vbscript.DescribeError();
    RECT rect{};
    ::GetWindowRect(main(), &rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.top, 60);
    EXPECT_EQ(rect.bottom, 580);
    ASSERT_TRUE(jscript.Run("App.Width = 640; App.Height = 0;")) << jscript.DescribeError();
    ::GetWindowRect(main(), &rect);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.left, 50);
    // A negative extent is refused in both engines and changes nothing.
    EXPECT_EQ(VbError("App.Height = -1"), IDE_OM_NEGATIVE_NUMBER);
    EXPECT_EQ(JsError("App.Width = -5"), IDE_OM_NEGATIVE_NUMBER);
    RECT after{};
    ::GetWindowRect(main(), &after);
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
    EXPECT_EQ(VbError("App.WindowState = 3"), E_INVALIDARG);
    EXPECT_EQ(JsError("App.WindowState = -1"), E_INVALIDARG);

    ASSERT_TRUE(jscript.Run("App.Caption = 'Planning';")) << jscript.DescribeError();
    // The frame adds the active document's window to its title.
    EXPECT_THAT(frame().GetWindowText(), testing::StartsWith("Planning"));
    EXPECT_EQ(Text(vbscript, "App.Caption"), frame().GetWindowText());
    EXPECT_EQ(CWinApp::Get()->GetAppName(), "Planning");
    ASSERT_TRUE(vbscript.Run("App.Caption = \"\"")) << vbscript.DescribeError();
    EXPECT_THAT(frame().GetWindowText(), testing::StartsWith(LoadResString(IDS_PROGRAM_NAME)));
    EXPECT_EQ(CWinApp::Get()->GetAppName(), LoadResString(IDS_PROGRAM_NAME));

    EXPECT_EQ(Text(vbscript, "App.Visible"), "true");
    ASSERT_TRUE(vbscript.Run("App.Visible = False")) << vbscript.DescribeError();
    EXPECT_FALSE(::IsWindowVisible(main()));
    EXPECT_EQ(Text(jscript, "App.Visible"), "false");
    ASSERT_TRUE(jscript.Run("App.Activate();")) << jscript.DescribeError();
    EXPECT_TRUE(::IsWindowVisible(main()));
}

TEST_F(ApplicationTest, TheWindowMethodsArrangeTheDocumentsWindows) {
    frame().SendMessage(WM_COMMAND, cmd::kNewWindow);
    test::PumpMessages();
    ASSERT_EQ(Children().size(), 2u);
    ASSERT_TRUE(vbscript.Run("App.TileVertically\nApp.Cascade\nApp.TileHorizontally\nApp.ArrangeIcons"))
        << vbscript.DescribeError();
    RECT first{};
    RECT second{};
    ASSERT_TRUE(jscript.Run("App.TileHorizontally();")) << jscript.DescribeError();
    ::GetWindowRect(Children()[0]->GetSafeHwnd(), &first);
    ::GetWindowRect(Children()[1]->GetSafeHwnd(), &second);
    // One above the other, as wide as each other.
    EXPECT_EQ(first.left, second.left);
    EXPECT_NE(first.top, second.top);
    ASSERT_TRUE(vbscript.Run("App.Minimize")) << vbscript.DescribeError();
    EXPECT_TRUE(::IsIconic(main()));
    EXPECT_EQ(Text(vbscript, "App.WindowState"), "2");
    ASSERT_TRUE(vbscript.Run("App.Restore\nApp.Maximize")) << vbscript.DescribeError();
    EXPECT_TRUE(::IsZoomed(main()));
}

TEST_F(ApplicationTest, SettingsAreThoseThatTheOptionsDialogShowsAndStores) {
    ASSERT_TRUE(vbscript.Run("App.DefaultFilePath = \"C:\\Plans\"")) << vbscript.DescribeError();
    EXPECT_EQ(GetPreferences().lastChartDir, "C:\\Plans");
    EXPECT_EQ(GetGrovApp().GetProfileString("Settings", "LastChartDir"), "C:\\Plans");
    EXPECT_EQ(Text(jscript, "App.DefaultFilePath"), "C:\\Plans");

    ASSERT_TRUE(jscript.Run("App.AllowFinishDialog = false;")) << jscript.DescribeError();
    EXPECT_FALSE(GetPreferences().showFinishedDialog);
    EXPECT_EQ(Text(vbscript, "App.AllowFinishDialog"), "false");

    ASSERT_TRUE(vbscript.Run("App.Units = 1")) << vbscript.DescribeError();
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Centimeters);
    EXPECT_TRUE(GetPreferences().metric);
    EXPECT_EQ(GetGrovApp().GetProfileInt("Settings", "Metric", 0), 1);
    EXPECT_EQ(Text(jscript, "App.Rulers.Units"), "1");
    ASSERT_TRUE(jscript.Run("App.Rulers.Units = 0; App.Rulers.Units = 2;")) << jscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "App.Units"), "0");

    ASSERT_TRUE(vbscript.Run("App.Grid.ShowGridDots = True\nApp.Grid.SnapToGrid = False")) << vbscript.DescribeError();
    EXPECT_TRUE(GetPreferences().showGridDots);
    EXPECT_FALSE(GetPreferences().snapToGrid);
    EXPECT_EQ(Text(jscript, "App.Grid.ShowGridDots + ',' + App.Grid.SnapToGrid"), "true,false");
    ASSERT_TRUE(jscript.Run("App.Grid.LineSpacingX = -5; App.Grid.LineSpacingY = 40;")) << jscript.DescribeError();
    EXPECT_EQ(GetLineSpacing(), (Size{-5, 40}));

    // The routing style is the one that the line-type commands choose.
    EXPECT_EQ(Text(vbscript, "App.CurrentLineRouting"), "1");
    ASSERT_TRUE(vbscript.Run("App.CurrentLineRouting = 3")) << vbscript.DescribeError();
    EXPECT_EQ(GetCurrentRoutingStyle(), RoutingStyle::OrgChart);
    EXPECT_EQ(Text(jscript, "App.CurrentLineRouting"), "3");
    EXPECT_EQ(VbError("App.CurrentLineRouting = 6"), IDE_OM_BAD_VALUE);
    EXPECT_EQ(JsError("App.CurrentLineRouting = -1"), IDE_OM_BAD_VALUE);
    EXPECT_EQ(GetCurrentRoutingStyle(), RoutingStyle::OrgChart);
    SetCurrentRoutingStyle(RoutingStyle::RightAngle);
}

TEST_F(ApplicationTest, TheGridSpacingIsEachDocumentsAndSnapsThePointsOfTheCurrentOne) {
    CGrovDoc* document = GetGrovApp().GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(vbscript.Run("App.Grid.Spacing = 5")) << vbscript.DescribeError();
    EXPECT_EQ(document->GetOptions().alignToRulers, 5);
    EXPECT_EQ(VbError("App.Grid.Spacing = 6"), IDE_OM_BAD_GRID_SPACING);
    EXPECT_EQ(JsError("App.Grid.Spacing = -1"), IDE_OM_BAD_GRID_SPACING);
    EXPECT_EQ(document->GetOptions().alignToRulers, 5);

    ASSERT_TRUE(
        vbscript.Run("App.Grid.Spacing = 0\nApp.Grid.SnapToGrid = False\n"
                     "App.Grid.SnapPoint 130, 260, freeX, freeY\n"
                     "App.Grid.SnapToGrid = True\n"
                     "App.Grid.SnapPoint 130, 260, snappedX, snappedY"))
        << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "freeX & \",\" & freeY"), "130,260");
    const int eighth = kUnitsPerInch / 8;
    const auto nearest = [eighth](int value) { return (value + eighth / 2) / eighth * eighth; };
    EXPECT_EQ(Text(vbscript, "snappedX & \",\" & snappedY"),
              std::to_string(nearest(130)) + "," + std::to_string(nearest(260)));
}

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
    for (const char* bad : {"3", "4", "-1", "20"}) {
        EXPECT_EQ(VbError(std::string{"App.CurrentTool = "} + bad), IDE_OM_BAD_VALUE) << bad;
        EXPECT_EQ(JsError(std::string{"App.CurrentTool = "} + bad), IDE_OM_BAD_VALUE) << bad;
    }
    test::PumpMessages();
    EXPECT_EQ(tools->GetCurrentTool()->GetKind(), ToolKind::Selector);
}

TEST_F(ApplicationTest, ExecuteCommandRunsACommandByItsPublicNumberAsItsMenuItemDoes) {
    ASSERT_EQ(Children().size(), 1u);
    // New Window.
    EXPECT_EQ(Text(vbscript, "App.IsCommandAvailable(53437)"), "true");
    ASSERT_TRUE(vbscript.Run("App.ExecuteCommand 53437")) << vbscript.DescribeError();
    EXPECT_EQ(Children().size(), 2u);
    ASSERT_TRUE(jscript.Run("App.ExecuteCommand(53437);")) << jscript.DescribeError();
    EXPECT_EQ(Children().size(), 3u);
    // A program's own command id and a number of no command run nothing.
    ASSERT_TRUE(jscript.Run("App.ExecuteCommand(57648); App.ExecuteCommand(53385); App.ExecuteCommand(1);"))
        << jscript.DescribeError();
    EXPECT_EQ(Children().size(), 3u);
    EXPECT_EQ(Text(jscript, "App.IsCommandAvailable(57648)"), "false");
    // Save All is unavailable while nothing is modified: then it does not run.
    EXPECT_EQ(Text(vbscript, "App.IsCommandAvailable(53255)"), "false");
}

TEST_F(ApplicationTest, ScriptsShowAndAdvanceTheProgressDialogAndSeeItsCancel) {
    ASSERT_TRUE(
        vbscript.Run("Set progress = App.ProgressDialog\n"
                     "progress.Caption = \"Importing\"\n"
                     "progress.Text1 = \"Reading the file\"\n"
                     "progress.Position = 40"))
        << vbscript.DescribeError();
    CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->IsWindowVisible());
    EXPECT_EQ(gauge->GetCaption(), "Importing");
    EXPECT_EQ(gauge->GetText1(), "Reading the file");
    EXPECT_EQ(gauge->GetPos(), 40);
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
    EXPECT_EQ(gauge->GetPos(), 0);
    EXPECT_TRUE(::IsWindowEnabled(main()));

    // The person presses Cancel while a script works: the dialog goes, and the script sees it.
    ASSERT_TRUE(vbscript.Run("progress.Visible = True\nprogress.Position = 10")) << vbscript.DescribeError();
    ::PostMessageA(gauge->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(gauge->GetDlgItem(IDCANCEL)));
    EXPECT_EQ(Text(jscript, "p.Cancelled"), "true");
    EXPECT_FALSE(gauge->IsWindowVisible());
    ASSERT_TRUE(vbscript.Run("progress.Visible = True")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "progress.Cancelled"), "true");
}

TEST_F(ApplicationTest, TheStatusBarShowsAScriptsTextAndHides) {
    ASSERT_TRUE(vbscript.Run("App.StatusBar.Text = \"Half done\"")) << vbscript.DescribeError();
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), "Half done");
    EXPECT_EQ(Text(jscript, "App.StatusBar.Text"), "Half done");
    ASSERT_TRUE(jscript.Run("App.Hint('A hint');")) << jscript.DescribeError();
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), "A hint");
    EXPECT_EQ(Text(vbscript, "App.StatusBar.Visible"), "true");
    ASSERT_TRUE(vbscript.Run("App.StatusBar.Visible = False")) << vbscript.DescribeError();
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
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    EXPECT_EQ(Text(jscript, "App.Cursor.Shape"), "1");
    EXPECT_EQ(JsError("App.Cursor.Shape = 3"), IDE_OM_BAD_CURSOR);
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
    POINT place{};
    ::GetCursorPos(&place);
    EXPECT_EQ(Text(vbscript, "App.Cursor.X & \",\" & App.Cursor.Y"),
              std::to_string(place.x) + "," + std::to_string(place.y));

    const auto fonts = GetScreenFonts().GetFonts();
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(Text(vbscript, "App.FontNames.Count"), std::to_string(fonts.size()));
    EXPECT_EQ(Text(jscript, "App.FontNames.Item(1)"), fonts.front().face);
    EXPECT_EQ(Text(vbscript, "App.FontNames(App.FontNames.Count)"), fonts.back().face);
    EXPECT_EQ(VbError("x = App.FontNames(0)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("x = App.FontNames.Item(App.FontNames.Count + 1)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("x = App.FontNames.Item(\"Arial\")"), IDE_OM_ITEM_NOT_FOUND);
    ASSERT_TRUE(
        vbscript.Run("walked = 0\nFor Each face In App.FontNames\n"
                     "If walked = 0 Then first = face\nwalked = walked + 1\nNext"))
        << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "walked"), std::to_string(fonts.size()));
    EXPECT_EQ(Text(vbscript, "first"), fonts.front().face);

    // The list follows the windows as they open, each time it is asked.
    ASSERT_TRUE(vbscript.Run("Set docked = App.DockingWindows\nbefore = docked.Count")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "docked.Count = before"), "true");
    COutputWindow& output = frame().GetOutputWindow();
    output.SetVisibleState(1);
    test::PumpMessages();
    EXPECT_EQ(Text(vbscript, "docked.Count - before"), "1");
    EXPECT_EQ(Text(vbscript, "TypeName(docked(docked.Count))"), "IOmDockingWindow");
    for (const char* bad : {"0", "docked.Count + 1", "\"1\""})
        EXPECT_EQ(VbError(std::string{"Set w = docked("} + bad + ")"), IDE_OM_ITEM_NOT_FOUND) << bad;
    EXPECT_EQ(Text(jscript, "App.DockingWindows.Parent.Build"), "57");
}

TEST_F(ApplicationTest, ScriptsDoVectorAndAngleArithmeticThroughTheMath) {
    EXPECT_EQ(Text(vbscript, "App.Math.Length(0, 0, 3, 4)"), "5");
    EXPECT_EQ(Text(jscript, "App.Math.Cos(60)"), "0.5");
    EXPECT_EQ(Text(jscript, "App.Math.Parent == App"), "true");
}

TEST_F(ApplicationTest, EachPolygonBuilderIsANewOneThatBuildsAGraphic) {
    ASSERT_TRUE(vbscript.Run("Set b = App.PolygonBuilder\nb.Ellipse 0, 0, 1, 1\nSet g = b.Graphic"))
        << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "g.Type"), "0");
    EXPECT_EQ(Text(vbscript, "App.PolygonBuilder Is b"), "false");
    EXPECT_EQ(Text(jscript, "App.PolygonBuilder.Parent == App"), "true");
}

TEST_F(ApplicationTest, AWorkspaceThatCannotBeReadIsReportedAndFails) {
    EXPECT_EQ(VbError("App.Workspace.Open \"C:\\missing\\none.gws\""), E_FAIL);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(JsError("App.Workspace.Save('C:\\\\missing\\\\folder\\\\none.gws')"), E_FAIL);
    EXPECT_EQ(user.shown.size(), 2u);
    EXPECT_EQ(Children().size(), 1u);
}

TEST_F(ApplicationTest, HandlersOfTheApplicationsEventsAnswerAndCancel) {
    vbscript.BindEvents("App");
    ASSERT_TRUE(
        vbscript.Run("Dim heard, cancelled\n"
                     "Sub App_OnQueryObject(name, found)\n"
                     "    If name = \"grid\" Then Set found = App.Grid\n"
                     "End Sub\n"
                     "Sub App_OnUserEvent(name, data)\n"
                     "    heard = name & \":\" & data\n"
                     "    data = data & \" seen\"\n"
                     "    App.EventInfo.Cancel = True\n"
                     "    cancelled = App.EventInfo.Cancel\n"
                     "End Sub\n"))
        << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "TypeName(App.QueryObject(\"grid\"))"), "IOmGrid");
    EXPECT_EQ(VbError("Set none = App.QueryObject(\"other\")"), IDE_OM_NO_OBJECT_FROM_HANDLER);
    ASSERT_TRUE(vbscript.Run("value = \"order\"\nApp.UserEvent \"check\", value")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "heard"), "check:order");
    // The handlers share the data; the caller's own variable stays.
    EXPECT_EQ(Text(vbscript, "value"), "order");
    EXPECT_EQ(Text(vbscript, "cancelled"), "true");
    // Outside an event there is no event argument object.
    EXPECT_EQ(VbError("x = App.EventInfo.Cancel"), IDE_OM_NO_EVENT_IN_PROGRESS);

    jscript.BindEvents("App");
    ASSERT_TRUE(
        jscript.Run("var heard = '', cancelled = false;\n"
                    "function App_OnUserEvent(name, data) {\n"
                    "    heard = name + '=' + data; App.EventInfo.Cancel = true; cancelled = App.EventInfo.Cancel;\n"
                    "}"))
        << jscript.DescribeError();
    ASSERT_TRUE(jscript.Run("App.UserEvent('total', 12);")) << jscript.DescribeError();
    // The VBScript handler heard it first and changed the data that the later handlers hear.
    EXPECT_EQ(Text(jscript, "heard"), "total=12 seen");
    EXPECT_EQ(Text(vbscript, "heard"), "total:12");
    EXPECT_EQ(Text(jscript, "cancelled"), "true");
    EXPECT_EQ(JsError("App.QueryObject('other')"), IDE_OM_NO_OBJECT_FROM_HANDLER);

    // While events are off nobody hears them.
    {
        const ScopedEventsOff off;
        EXPECT_EQ(VbError("Set none = App.QueryObject(\"grid\")"), IDE_OM_NO_OBJECT_FROM_HANDLER);
    }
    EXPECT_EQ(Text(vbscript, "TypeName(App.QueryObject(\"grid\"))"), "IOmGrid");
}

TEST_F(ApplicationTest, ChoosingTheOtherUnitRaisesOnUnitsChangeOnceAndTheModelsUnitsNone) {
    vbscript.BindEvents("App");
    ASSERT_TRUE(vbscript.Run("changes = 0\nSub App_OnUnitsChange\n    changes = changes + 1\nEnd Sub"))
        << vbscript.DescribeError();
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Centimeters);
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Centimeters);
    EXPECT_EQ(Text(vbscript, "changes"), "1");
    ASSERT_TRUE(vbscript.Run("App.Units = 0\nApp.Rulers.Units = 1")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "changes"), "1");
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches);
    EXPECT_EQ(Text(vbscript, "changes"), "2");
}

TEST_F(ApplicationTest, TimerHandlersRunAtTheirIntervalUntilRemoved) {
    const Ref<CountingTimerHandler> handler = MakeRef<CountingTimerHandler>();
    LONG cookie = 0;
    ASSERT_EQ(application->AddTimer(handler.Get(), 3, &cookie), S_OK);
    EXPECT_NE(cookie, 0);
    CTimerHandlerRegistry& registry = GetTimerHandlerRegistry();
    // The first call comes after a whole interval.
    registry.Tick();
    registry.Tick();
    EXPECT_EQ(handler->calls, 0);
    registry.Tick();
    EXPECT_EQ(handler->calls, 1);
    for (int tick = 0; tick < 6; ++tick)
        registry.Tick();
    EXPECT_EQ(handler->calls, 3);
    EXPECT_EQ(application->RemoveTimer(cookie), S_OK);
    EXPECT_EQ(application->RemoveTimer(cookie), S_OK);
    EXPECT_EQ(application->RemoveTimer(0), S_OK);
    for (int tick = 0; tick < 3; ++tick)
        registry.Tick();
    EXPECT_EQ(handler->calls, 3);

    // The real timer ticks each second.
    ASSERT_EQ(application->AddTimer(handler.Get(), 1, &cookie), S_OK);
    const DWORD start = ::GetTickCount();
    while (handler->calls == 3 && ::GetTickCount() - start < 5000)
        test::PumpMessages();
    EXPECT_EQ(handler->calls, 4);
    EXPECT_EQ(application->RemoveTimer(cookie), S_OK);

    EXPECT_EQ(VbError("App.AddTimer Nothing, 2"), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(VbError("cookie = App.AddTimer(App, 0)"), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(registry.GetCount(), 0u);
}

TEST_F(ApplicationTest, ServicesThatTheProgramLacksAreNotImplemented) {
    for (const char* statement : {"x = App.HostServices", "x = App.LoopHostObject", "x = App.LoopHostProperty",
                                  "App.LoopHostProperty = 1", "x = App.Reserved2"}) {
        EXPECT_EQ(VbError(statement), E_NOTIMPL) << statement;
    }
    EXPECT_EQ(VbError("App.Reserved1 1"), E_FAIL);
    EXPECT_EQ(Text(vbscript, "App.StateFlag"), "false");
    EXPECT_EQ(VbError("App.PostCall Nothing"), IDE_OM_BAD_ARGUMENT);
    // A client object is kept with a reference until another takes its place.
    EXPECT_EQ(Text(vbscript, "App.ClientObject Is Nothing"), "true");
    ASSERT_TRUE(vbscript.Run("Set App.ClientObject = App.Grid\nSet App.SecondClientObject = App.Cursor"))
        << vbscript.DescribeError();
    ComPtr<IUnknown> first;
    ComPtr<IUnknown> second;
    ASSERT_EQ(application->get_ClientObject(first.Put()), S_OK);
    ASSERT_EQ(application->get_SecondClientObject(second.Put()), S_OK);
    EXPECT_TRUE(first.As<IOmGrid>());
    EXPECT_TRUE(second.As<IOmCursor>());
    ASSERT_TRUE(vbscript.Run("Set App.ClientObject = Nothing\nSet App.SecondClientObject = Nothing"))
        << vbscript.DescribeError();
}

TEST_F(ApplicationTest, AddExtensionListsAnObjectFromOutsideUnderTheClassThatItsIdentityNames) {
    EXPECT_EQ(VbError("App.AddExtension Nothing, 1, \"\""), IDE_OM_BAD_ARGUMENT);
    CExtensionManager& manager = GetExtensionManager();
    const std::size_t active = manager.GetActive().size();
    const std::size_t created = manager.GetCreated().size();
    ASSERT_TRUE(
        vbscript.Run("App.AddExtension App.Grid, 1, \"{00020400-0000-0000-C000-000000000046}\"\n"
                     "App.AddExtension App.Cursor, 3, \"\"\n"
                     "App.AddExtension App.Math, 1, \"No.Such.Class\""))
        << vbscript.DescribeError();
    ASSERT_EQ(manager.GetActive().size(), active + 2) << "the application's own context is on at once";
    ASSERT_EQ(manager.GetCreated().size(), created + 1) << "another waits for its context";
    const auto find = [](const auto& list, const GUID& id) {
        return std::ranges::find_if(list, [&](const auto& each) { return each->contextGuid == id; });
    };
    const GUID dispatch{0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    const auto grid = find(manager.GetActive(), dispatch);
    ASSERT_NE(grid, manager.GetActive().end());
    EXPECT_TRUE((*grid)->handedIn);
    EXPECT_TRUE((*grid)->object.As<IOmGrid>());
    const auto cursor = find(manager.GetCreated(), GUID_NULL);
    ASSERT_NE(cursor, manager.GetCreated().end());
    EXPECT_EQ((*cursor)->context, ExtensionContext::AllDocuments);
    EXPECT_NE(find(manager.GetActive(), GUID_NULL), manager.GetActive().end()) << "an unknown ProgID names no class";
}

TEST_F(ApplicationTest, CloseAllAndQuitWaitForTheOperationToEndAndAskToSave) {
    ASSERT_TRUE(vbscript.Run("App.CloseAll")) << vbscript.DescribeError();
    EXPECT_EQ(Children().size(), 1u);
    test::PumpMessages();
    EXPECT_EQ(Children().size(), 0u);
}

TEST_F(ApplicationTest, TheActiveDocumentAndDiagramAreThoseOfTheActiveWindow) {
    CGrovDoc* document = GetGrovApp().GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Text(vbscript, "App.ActiveDocument.Name"), document->GetTitle());
    EXPECT_EQ(Text(jscript, "App.ActiveDiagram.Name"), document->GetChart(0).GetName());
    EXPECT_EQ(Text(vbscript, "App.Documents.Count"), "1");
    EXPECT_EQ(Text(jscript, "App.ActiveDocument.Diagrams.Count"), "1");
    EXPECT_EQ(Text(vbscript, "App.Windows.Count"), "1");
    EXPECT_EQ(Text(jscript, "typeof App.RecentFiles.Count + ',' + typeof App.Templates.Count"), "number,number");
    test::CloseDiscardingChanges(main());
}

TEST_F(ApplicationTest, TheRegisteredUserPrinterAndHelpModeAreTheProgramsOwn) {
    EXPECT_EQ(Text(vbscript, "App.UserName & \"|\" & App.UserCompany"), "|");
    const RegKey user = RegKey::OpenForWriting(HKEY_CURRENT_USER, "Software\\Varnholt\\User");
    user.SetStringValue("RegisteredOwner", "Ada Planner");
    user.SetStringValue("RegisteredOrganization", "Harbour Works");
    EXPECT_EQ(Text(jscript, "App.UserName + '|' + App.UserCompany"), "Ada Planner|Harbour Works");

    // A part of a printer's name in other case chooses it; an unknown name changes nothing.
    const std::string printer = test::InstallTestPrinter();
    std::string part = printer.substr(1, printer.size() - 2);
    for (char& c : part)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(vbscript.Run("App.Printer = \"" + part + "\"")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "App.Printer"), printer);
    EXPECT_EQ(FindDefaultPrinter(), printer);
    ASSERT_TRUE(jscript.Run("App.Printer = 'no such printer anywhere'; App.Printer = '';")) << jscript.DescribeError();
    EXPECT_EQ(Text(jscript, "App.Printer"), printer);
    SelectProgramPrinter({});

    ASSERT_TRUE(vbscript.Run("App.HintcordMode = True")) << vbscript.DescribeError();
    EXPECT_EQ(Text(jscript, "App.HintcordMode"), HelpLibrary::Get().IsLoaded() ? "true" : "false");
    ASSERT_TRUE(jscript.Run("App.HintcordMode = false;")) << jscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "App.HintcordMode"), "false");
}

TEST_F(ApplicationTest, ALineOfTheOutputWindowThatThePersonOpensRaisesOnOutputWindowNotify) {
    vbscript.BindEvents("App");
    ASSERT_TRUE(
        vbscript.Run("Dim opened\nSub App_OnOutputWindowNotify(line, flag)\n"
                     "    opened = line & \",\" & flag\nEnd Sub"))
        << vbscript.DescribeError();
    COutputWindow& output = frame().GetOutputWindow();
    output.SetVisibleState(1);
    const std::uint32_t line = output.AddLine("Checked 12 shapes", 1, "Macros");
    test::PumpMessages();
    HWND list = ::GetDlgItem(output.GetOutput().GetSafeHwnd(), 2);
    ASSERT_NE(list, nullptr);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    output.GetOutput().SendMessage(WM_COMMAND, MAKEWPARAM(2, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(Text(vbscript, "opened"), std::to_string(line) + ",True");
}

TEST_F(ApplicationTest, TheSampleExtensionsViewCountsItsLinesInTheStatusBarThroughTheApplication) {
    // The extension's library beside the test program, its view and component made as the editor makes them.
    std::array<char, MAX_PATH> program{};
    ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
    const LibraryHandle library{::LoadLibraryA((folder + "checklist.dll").c_str())};
    ASSERT_NE(library.get(), nullptr);
    const auto getClass = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "DllGetClassObject")));
    ASSERT_NE(getClass, nullptr);
    constexpr CLSID kExtension{0x4F2C8A10, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
    constexpr CLSID kComponent{0x4F2C8A11, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
    constexpr CLSID kView{0x4F2C8A12, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
    const auto make = [&](const CLSID& id) {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(getClass(id, IID_IClassFactory, factory.PutVoid()), S_OK);
        ComPtr<IUnknown> made;
        if (factory) {
            EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, made.PutVoid()), S_OK);
        }
        return made;
    };
    {
        const ComPtr<IUnknown> component = make(kComponent);
        const ComPtr<IUnknown> view = make(kView);
        ASSERT_TRUE(component && view);
        ASSERT_EQ(view.As<IComponentViewServices>()->SetUIServices(&GetUIServicesInterface()), S_OK);
        ASSERT_EQ(view.As<IComponentView>()->Init(nullptr, component.Get()), S_OK);
        LRESULT result = 0;
        for (int line = 0; line < 2; ++line)
            EXPECT_EQ(view.As<IGrovViewCommands>()->OnCommand(1, &kExtension, 0, 0, 0, &result), S_OK);
        EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), "2 items in the checklist");
    }
}

TEST_F(ApplicationTest, AWorkspaceRaisesOnWorkspaceDocumentOpenForEachDocumentItOpens) {
    CGrovDoc* first = GetGrovApp().GetCurrentDocument();
    ASSERT_TRUE(first->DoSave(test::TempPath("first.gro")));
    frame().SendMessage(WM_COMMAND, cmd::kNew);
    test::PumpMessages();
    CGrovDoc* second = GetGrovApp().GetCurrentDocument();
    ASSERT_NE(second, first);
    ASSERT_TRUE(second->DoSave(test::TempPath("second.gro")));
    const std::string workspace = test::TempPath("both.gws");
    ASSERT_TRUE(vbscript.Run("App.Workspace.Save \"" + workspace + "\"")) << vbscript.DescribeError();
    frame().SendMessage(WM_COMMAND, cmd::kCloseAll);
    test::PumpMessages();
    ASSERT_TRUE(GetGrovApp().GetOpenDocuments().empty());

    vbscript.BindEvents("App");
    ASSERT_TRUE(
        vbscript.Run("Dim opened\nSub App_OnWorkspaceDocumentOpen(document)\n"
                     "    opened = opened & document.Name & \";\"\nEnd Sub"))
        << vbscript.DescribeError();
    std::string escaped;
    for (const char c : workspace)
        escaped += c == '\\' ? std::string{"\\\\"} : std::string{c};
    ASSERT_TRUE(jscript.Run("App.Workspace.Open('" + escaped + "');")) << jscript.DescribeError();
    EXPECT_EQ(GetGrovApp().GetOpenDocuments().size(), 2u);
    EXPECT_EQ(Text(vbscript, "opened"), "first.gro;second.gro;");
    EXPECT_TRUE(user.shown.empty());
}

/// Records the help that the main window is asked for.
class RecordingHelp : public HelpPort {
public:
    std::vector<std::pair<DWORD, UINT>> asked;
    bool ShowHelp(DWORD helpId, UINT command) override {
        asked.emplace_back(helpId, command);
        return true;
    }
};

TEST_F(ApplicationTest, HelpWithoutAFileOpensTheProgramsHelpAtAContextOrItsIndex) {
    RecordingHelp help;
    const ScopedPort<HelpPort> installed{help};
    ASSERT_TRUE(vbscript.Run("App.Help \"\", 42\nApp.Help \"\"")) << vbscript.DescribeError();
    ASSERT_TRUE(jscript.Run("App.Help('', 7);")) << jscript.DescribeError();
    EXPECT_THAT(help.asked,
                testing::ElementsAre(std::pair<DWORD, UINT>{42, HELP_CONTEXT}, std::pair<DWORD, UINT>{0, HELP_INDEX},
                                     std::pair<DWORD, UINT>{7, HELP_CONTEXT}));
}

/// The shape of the chart that holds the text.
CShape* FindShape(CChart& chart, std::string_view text) {
    for (CDiagramObject* object : ObjectsOf(chart, ObjectType::Shape)) {
        if (object->GetText() == text)
            return dynamic_cast<CShape*>(object);
    }
    return nullptr;
}

TEST_F(ApplicationTest, AnExpressionFieldOfTheOrderProcessShowsItsValueOnceThePersonAllowsIt) {
    CMacroHost macros;
    const ScopedPort<MacroPort> installedMacros{macros};
    int asked = 0;
    bool allow = false;
    ScriptHoldings seen;
    const ScopedScriptConsentAsker asker{[&](CGrovDoc&, const ScriptHoldings& holdings) {
        ++asked;
        seen = holdings;
        return allow;
    }};
    // A label below a step, whose text the document's code computes from the step.
    const auto labelled = [](CGrovDoc& sample, const std::string& path) {
        CShape* step = FindShape(sample.GetChart(0), "Enter order");
        ASSERT_NE(step, nullptr);
        CShapeLabel& label = step->GetNumberTextItems().Add(std::make_unique<CShapeLabel>());
        label.SetField(
            CreateTextFieldFromVariant(TextFieldKind::Expression,
                                       Variant::FromText("UCase(AnyObject.Shape.Text) & Orvane.Application.Build"),
                                       &sample.GetChart(0)),
            true);
        ASSERT_TRUE(sample.OnSaveDocument(path, SaveName::Keep));
    };
    const std::string sample = test::TempPath("order-expression.gro");
    {
        CGrovDoc built;
        ASSERT_TRUE(built.OnNewDocument());
        samples::BuildOrderProcess(built);
        labelled(built, sample);
    }
    // The same label in a document that holds no script besides.
    const std::string alone = test::TempPath("expression-alone.gro");
    {
        CGrovDoc built;
        AddShape(StartDocument(built), {100, 100, 1100, 600}, "Enter order");
        labelled(built, alone);
    }
    // What the label shows in the editor's window of the file.
    const auto shown = [&](const std::string& path) -> std::string {
        auto* document = dynamic_cast<CGrovDoc*>(CWinApp::Get()->OpenDocumentFile(path));
        test::PumpMessages();
        CShape* step = document ? FindShape(document->GetChart(0), "Enter order") : nullptr;
        if (!step || step->GetNumberTextItems().GetCount() == 0)
            return "no label";
        CShapeLabel& label = step->GetNumberTextItems().GetAt(step->GetNumberTextItems().GetCount() - 1);
        label.BuildText();
        const std::string text = label.GetText() ? label.GetText()->GetText() : "no text";
        CWinApp::Get()->CloseAllDocuments(false);
        test::PumpMessages();
        return text;
    };
    EXPECT_EQ(shown(alone), "") << "refused: the expression does not run";
    EXPECT_EQ(asked, 1) << "an expression is code of the document";
    EXPECT_EQ(seen.expressionFields, 1);
    EXPECT_EQ(shown(sample), "");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(seen.expressionFields, 1);
    EXPECT_GT(seen.objectScripts, 0);
    allow = true;
    EXPECT_EQ(shown(sample), "ENTER ORDER57");
    EXPECT_EQ(asked, 3);
}

/// Two lists of the current document's diagrams, which has three.
class ObjectListTest : public ApplicationTest {
protected:
    ObjectListTest() {
        document = GetGrovApp().GetCurrentDocument();
        EXPECT_EQ(GetOmObjectList(document, kOmModelVersion, list.Put()), S_OK);
        EXPECT_EQ(GetOmObjectList(document, kOmModelVersion, other.Put()), S_OK);
        document->AddChart("Second");
        document->AddChart("Third");
        for (int index = 0; index < 3; ++index) {
            diagrams.push_back(Port<WrapperPort>::Get().GetOmDiagram(document->GetChart(index)).As<IOmDiagram>());
            EXPECT_TRUE(diagrams.back());
        }
    }

    /// The positions in `diagrams` of the list's items, in its order.
    std::vector<int> Items(IOmObjectList& from) {
        std::vector<int> found;
        LONG count = 0;
        EXPECT_EQ(from.get_Count(&count), S_OK);
        for (LONG position = 1; position <= count; ++position) {
            ComPtr<IDispatch> item;
            EXPECT_EQ(from.get_Item(Variant::FromInt(position), item.Put()), S_OK);
            for (int index = 0; index < 3; ++index) {
                if (QueryAs<IUnknown>(item.Get()) == QueryAs<IUnknown>(diagrams[index].Get()))
                    found.push_back(index);
            }
        }
        return found;
    }

    CGrovDoc* document = nullptr;
    ComPtr<IOmObjectList> list;
    ComPtr<IOmObjectList> other;
    std::vector<ComPtr<IOmDiagram>> diagrams;
};

TEST_F(ObjectListTest, HoldsEachDiagramOfItsDocumentOnce) {
    for (const auto& diagram : diagrams)
        EXPECT_EQ(list->Add(diagram.Get()), S_OK);
    EXPECT_EQ(list->Add(diagrams[1].Get()), IDE_OM_ALREADY_IN_LIST);
    EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
    EXPECT_EQ(list->Remove(diagrams[1].Get()), S_OK);
    EXPECT_THAT(Items(*list), testing::ElementsAre(0, 2));
    EXPECT_EQ(list->Remove(diagrams[1].Get()), IDE_OM_NOT_IN_LIST);
    for (const Variant& bad : {Variant::FromInt(0), Variant::FromInt(3), Variant::FromText("1")}) {
        ComPtr<IDispatch> item;
        EXPECT_EQ(list->get_Item(bad, item.Put()), IDE_OM_ITEM_NOT_FOUND);
    }

    // An object that is no diagram, and a diagram of another document, are refused.
    ComPtr<IOmGrid> grid;
    ASSERT_EQ(application->get_Grid(grid.Put()), S_OK);
    EXPECT_EQ(list->Add(reinterpret_cast<IOmDiagram*>(grid.Get())), E_INVALIDARG);
    ASSERT_TRUE(vbscript.Run("App.ExecuteCommand 53249")) << vbscript.DescribeError();
    CGrovDoc* another = GetGrovApp().GetCurrentDocument();
    ASSERT_NE(another, document);
    const auto foreign = Port<WrapperPort>::Get().GetOmDiagram(another->GetChart(0)).As<IOmDiagram>();
    EXPECT_EQ(list->Add(foreign.Get()), IDE_OM_OTHER_DOCUMENT);
    EXPECT_THAT(Items(*list), testing::ElementsAre(0, 2));
    ComPtr<IOmDocument> parent;
    ASSERT_EQ(list->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(QueryAs<IUnknown>(parent.Get()),
              QueryAs<IUnknown>(Port<WrapperPort>::Get().GetOmDocument(*document).Get()));
}

TEST_F(ObjectListTest, TakesOverAndDropsTheItemsOfAnotherList) {
    EXPECT_EQ(list->Add(diagrams[0].Get()), S_OK);
    EXPECT_EQ(other->Add(diagrams[0].Get()), S_OK);
    EXPECT_EQ(other->Add(diagrams[2].Get()), S_OK);
    // Only the missing items join, and the call succeeds.
    EXPECT_EQ(list->AddItems(other.Get()), S_OK);
    EXPECT_EQ(list->AddItems(nullptr), S_OK);
    EXPECT_THAT(Items(*list), testing::ElementsAre(0, 2));
    EXPECT_EQ(other->Remove(diagrams[0].Get()), S_OK);
    EXPECT_EQ(other->Add(diagrams[1].Get()), S_OK);
    EXPECT_EQ(list->RemoveItems(other.Get()), S_OK);
    EXPECT_THAT(Items(*list), testing::ElementsAre(0));
    // A list that drops its own items drops them all.
    EXPECT_EQ(list->AddItems(other.Get()), S_OK);
    EXPECT_EQ(list->RemoveItems(list.Get()), S_OK);
    EXPECT_THAT(Items(*list), testing::IsEmpty());
    EXPECT_EQ(other->RemoveAll(), S_OK);
    EXPECT_EQ(other->RemoveAll(), S_OK);
    EXPECT_THAT(Items(*other), testing::IsEmpty());
}

TEST_F(ObjectListTest, AnEnumeratorKeepsTheItemsOfItsTimeAndAClosedDocumentEndsTheList) {
    EXPECT_EQ(list->Add(diagrams[0].Get()), S_OK);
    EXPECT_EQ(list->Add(diagrams[1].Get()), S_OK);
    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(list->get__NewEnum(enumerator.Put()), S_OK);
    EXPECT_EQ(list->RemoveAll(), S_OK);
    const auto items = enumerator.As<IEnumVARIANT>();
    ASSERT_TRUE(items);
    std::array<Variant, 3> fetched;
    ULONG count = 0;
    EXPECT_EQ(items->Next(3, fetched.data(), &count), S_FALSE);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(fetched[1].vt, VT_DISPATCH);

    EXPECT_EQ(list->Add(diagrams[0].Get()), S_OK);
    diagrams.clear();
    test::CloseDiscardingChanges(main());
    LONG listed = 0;
    EXPECT_EQ(list->get_Count(&listed), E_UNEXPECTED);
    EXPECT_EQ(list->RemoveAll(), E_UNEXPECTED);
    EXPECT_EQ(list->Add(nullptr), E_UNEXPECTED);
}

}  // namespace
}  // namespace ledgrove
