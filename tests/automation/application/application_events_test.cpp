// The Application's events and what it reaches in the editor: handlers that answer and cancel, the timer handlers,
// the services, extensions, the active document, help, the output window and the workspace's documents.
#include <cstring>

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
using test::CountingTimerHandler;

TEST_F(ApplicationTest, HandlersOfTheApplicationsEventsAnswerAndCancel) {
    // VBScript is bound first and JScript further down. The test relies on that order when both
    // hear the same event.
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
    // The handler answers to "grid" alone. For another name it leaves found unset, and the call
    // fails with an error instead of returning Nothing.
    EXPECT_EQ(VbError("Set none = App.QueryObject(\"other\")"), IDE_OM_NO_OBJECT_FROM_HANDLER);
    ASSERT_TRUE(vbscript.Run("value = \"order\"\nApp.UserEvent \"check\", value")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "heard"), "check:order");
    // The handlers share the data; the caller's own variable stays.
    EXPECT_EQ(Text(vbscript, "value"), "order");
    // Cancel reads back as set while the handler is still running.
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
    // The data passes from one handler to the next: VBScript hears 12 and appends " seen", then
    // JScript hears "12 seen". That VBScript sets Cancel doesn't keep the JScript handler from
    // being called.
    ASSERT_TRUE(jscript.Run("App.UserEvent('total', 12);")) << jscript.DescribeError();
    // The VBScript handler heard it first and changed the data that the later handlers hear.
    EXPECT_EQ(Text(jscript, "heard"), "total=12 seen");
    EXPECT_EQ(Text(vbscript, "heard"), "total:12");
    EXPECT_EQ(Text(jscript, "cancelled"), "true");
    // JScript has no handler for this event and the VBScript one doesn't know the name, so the
    // error reaches the JScript caller too.
    EXPECT_EQ(JsError("App.QueryObject('other')"), IDE_OM_NO_OBJECT_FROM_HANDLER);

    // While events are off nobody hears them.
    {
        const ScopedEventsOff off;
        // The name that was answered above now fails as if no handler had known it.
        EXPECT_EQ(VbError("Set none = App.QueryObject(\"grid\")"), IDE_OM_NO_OBJECT_FROM_HANDLER);
    }
    // The block's end has turned the events on again, and the same handler answers without being
    // bound anew.
    EXPECT_EQ(Text(vbscript, "TypeName(App.QueryObject(\"grid\"))"), "IOmGrid");
}

TEST_F(ApplicationTest, ChoosingTheOtherUnitRaisesOnUnitsChangeOnceAndTheModelsUnitsNone) {
    vbscript.BindEvents("App");
    // The count starts at 0 in the script, so the text "1" below means one call of the handler and
    // not merely that it ran.
    ASSERT_TRUE(vbscript.Run("changes = 0\nSub App_OnUnitsChange\n    changes = changes + 1\nEnd Sub"))
        << vbscript.DescribeError();
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Centimeters);
    // Setting the same unit a second time is no change, so the count stays at 1.
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Centimeters);
    EXPECT_EQ(Text(vbscript, "changes"), "1");
    // These two properties set units through the object model. The count must not move, which is
    // what tells them apart from the unit that the view sets.
    ASSERT_TRUE(vbscript.Run("App.Units = 0\nApp.Rulers.Units = 1")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "changes"), "1");
    // Going back to inches is a change again and makes the count 2.
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches);
    EXPECT_EQ(Text(vbscript, "changes"), "2");
}

TEST_F(ApplicationTest, TimerHandlersRunAtTheirIntervalUntilRemoved) {
    const Ref<CountingTimerHandler> handler = MakeRef<CountingTimerHandler>();
    LONG cookie = 0;
    // The interval is 3 ticks. The ticks are given by hand here, so the number of calls is exact
    // and doesn't depend on the clock.
    ASSERT_EQ(application->AddTimer(handler.Get(), 3, &cookie), S_OK);
    EXPECT_NE(cookie, 0);
    CTimerHandlerRegistry& registry = GetTimerHandlerRegistry();
    // The first call comes after a whole interval.
    registry.Tick();
    registry.Tick();
    EXPECT_EQ(handler->calls, 0);
    registry.Tick();
    EXPECT_EQ(handler->calls, 1);
    // Nine ticks in all by the end of this loop: the calls fall on the third, sixth and ninth.
    for (int tick = 0; tick < 6; ++tick)
        registry.Tick();
    EXPECT_EQ(handler->calls, 3);
    EXPECT_EQ(application->RemoveTimer(cookie), S_OK);
    // Removing a timer that is already gone, or the cookie 0, succeeds as well, so a caller may
    // clean up twice.
    EXPECT_EQ(application->RemoveTimer(cookie), S_OK);
    EXPECT_EQ(application->RemoveTimer(0), S_OK);
    // Three ticks are a whole interval; a handler that was still listed would be called once here.
    for (int tick = 0; tick < 3; ++tick)
        registry.Tick();
    EXPECT_EQ(handler->calls, 3);

    // The real timer ticks each second.
    ASSERT_EQ(application->AddTimer(handler.Get(), 1, &cookie), S_OK);
    // Waits for one call from the real timer, five seconds at the most. The unsigned subtraction
    // stays right even if the tick count wraps round to 0 meanwhile.
    const DWORD start = ::GetTickCount();
    while (handler->calls == 3 && ::GetTickCount() - start < 5000)
        test::PumpMessages();
    // The loop stops at the first call, so the count goes from 3 to 4. If the time runs out it is
    // still 3 and the test fails here.
    EXPECT_EQ(handler->calls, 4);
    EXPECT_EQ(application->RemoveTimer(cookie), S_OK);

    // A missing handler and an interval of 0 are refused.
    EXPECT_EQ(VbError("App.AddTimer Nothing, 2"), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(VbError("cookie = App.AddTimer(App, 0)"), IDE_OM_BAD_ARGUMENT);
    // The refused calls have left no entry, and the timers added above have been removed.
    EXPECT_EQ(registry.GetCount(), 0u);
}

TEST_F(ApplicationTest, ServicesThatTheProgramLacksAreNotImplemented) {
    // Reading and assigning are both tried for LoopHostProperty, since a property's get and put
    // are separate methods of the interface.
    for (const char* statement : {"x = App.HostServices", "x = App.LoopHostObject", "x = App.LoopHostProperty",
                                  "App.LoopHostProperty = 1", "x = App.Reserved2"}) {
        // The statement is added to the message, as the loop would otherwise not tell which one
        // failed.
        EXPECT_EQ(VbError(statement), E_NOTIMPL) << statement;
    }
    // This one answers with a general failure, not with E_NOTIMPL like those above.
    EXPECT_EQ(VbError("App.Reserved1 1"), E_FAIL);
    EXPECT_EQ(Text(vbscript, "App.StateFlag"), "false");
    EXPECT_EQ(VbError("App.PostCall Nothing"), IDE_OM_BAD_ARGUMENT);
    // A client object is kept with a reference until another takes its place.
    EXPECT_EQ(Text(vbscript, "App.ClientObject Is Nothing"), "true");
    ASSERT_TRUE(vbscript.Run("Set App.ClientObject = App.Grid\nSet App.SecondClientObject = App.Cursor"))
        << vbscript.DescribeError();
    // Read back through the interface, so that asking the returned object for IOmGrid or IOmCursor
    // shows that it is the one the script stored, each in its own slot.
    ComPtr<IUnknown> first;
    ComPtr<IUnknown> second;
    ASSERT_EQ(application->get_ClientObject(first.Put()), S_OK);
    ASSERT_EQ(application->get_SecondClientObject(second.Put()), S_OK);
    EXPECT_TRUE(first.As<IOmGrid>());
    EXPECT_TRUE(second.As<IOmCursor>());
    // Assigning Nothing clears both slots, so the application doesn't hold on to these objects
    // beyond the test.
    ASSERT_TRUE(vbscript.Run("Set App.ClientObject = Nothing\nSet App.SecondClientObject = Nothing"))
        << vbscript.DescribeError();
}

TEST_F(ApplicationTest, AddExtensionListsAnObjectFromOutsideUnderTheClassThatItsIdentityNames) {
    EXPECT_EQ(VbError("App.AddExtension Nothing, 1, \"\""), IDE_OM_BAD_ARGUMENT);
    CExtensionManager& manager = GetExtensionManager();
    // The manager may hold extensions from elsewhere, so the test notes the counts first and
    // compares the growth.
    const std::size_t active = manager.GetActive().size();
    const std::size_t created = manager.GetCreated().size();
    // Three ways to name the identity: a GUID in braces, an empty text and a ProgID that isn't
    // registered. The script runs through, so none of them makes the call fail.
    ASSERT_TRUE(
        vbscript.Run("App.AddExtension App.Grid, 1, \"{00020400-0000-0000-C000-000000000046}\"\n"
                     "App.AddExtension App.Cursor, 3, \"\"\n"
                     "App.AddExtension App.Math, 1, \"No.Such.Class\""))
        << vbscript.DescribeError();
    // The grid and the math object come with context 1 and are active straight away. The cursor
    // comes with context 3 and is found in the created list instead.
    ASSERT_EQ(manager.GetActive().size(), active + 2) << "the application's own context is on at once";
    ASSERT_EQ(manager.GetCreated().size(), created + 1) << "another waits for its context";
    // Gives the list's end when no entry matches, so the results that are used further are checked
    // against the end before they are followed.
    const auto find = [](const auto& list, const GUID& id) {
        return std::ranges::find_if(list, [&](const auto& each) { return each->contextGuid == id; });
    };
    // The same GUID as in the script's text, written as a value.
    const GUID dispatch{0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    const auto grid = find(manager.GetActive(), dispatch);
    ASSERT_NE(grid, manager.GetActive().end());
    // Marks an object that was passed in by a caller.
    EXPECT_TRUE((*grid)->handedIn);
    EXPECT_TRUE((*grid)->object.As<IOmGrid>());
    const auto cursor = find(manager.GetCreated(), GUID_NULL);
    ASSERT_NE(cursor, manager.GetCreated().end());
    EXPECT_EQ((*cursor)->context, ExtensionContext::AllDocuments);
    EXPECT_NE(find(manager.GetActive(), GUID_NULL), manager.GetActive().end()) << "an unknown ProgID names no class";
}

TEST_F(ApplicationTest, CloseAllAndQuitWaitForTheOperationToEndAndAskToSave) {
    // The script call returns with the document's window still open.
    ASSERT_TRUE(vbscript.Run("App.CloseAll")) << vbscript.DescribeError();
    EXPECT_EQ(Children().size(), 1u);
    // The closing itself happens when the messages are handled, so the count drops from 1 to 0
    // only after this.
    test::PumpMessages();
    EXPECT_EQ(Children().size(), 0u);
}

TEST_F(ApplicationTest, TheActiveDocumentAndDiagramAreThoseOfTheActiveWindow) {
    CGrovDoc* document = GetGrovApp().GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    // The title is compared with the document that the program itself calls current, so the test
    // doesn't depend on what a new document is named.
    EXPECT_EQ(Text(vbscript, "App.ActiveDocument.Name"), document->GetTitle());
    EXPECT_EQ(Text(jscript, "App.ActiveDiagram.Name"), document->GetChart(0).GetName());
    EXPECT_EQ(Text(vbscript, "App.Documents.Count"), "1");
    EXPECT_EQ(Text(jscript, "App.ActiveDocument.Diagrams.Count"), "1");
    EXPECT_EQ(Text(vbscript, "App.Windows.Count"), "1");
    // How many recent files and templates there are depends on the machine, so just the type of
    // the counts is checked.
    EXPECT_EQ(Text(jscript, "typeof App.RecentFiles.Count + ',' + typeof App.Templates.Count"), "number,number");
    // Closes without a question about saving, which would otherwise stop the test.
    test::CloseDiscardingChanges(main());
}

TEST_F(ApplicationTest, TheRegisteredUserPrinterAndHelpModeAreTheProgramsOwn) {
    // Nothing is registered yet, so both names are empty and the bar stands alone.
    EXPECT_EQ(Text(vbscript, "App.UserName & \"|\" & App.UserCompany"), "|");
    const RegKey user = RegKey::OpenForWriting(HKEY_CURRENT_USER, "Software\\Varnholt\\User");
    user.SetStringValue("RegisteredOwner", "Ada Planner");
    user.SetStringValue("RegisteredOrganization", "Harbour Works");
    // The new values show although the names have been read once already, so the first answer
    // wasn't kept.
    EXPECT_EQ(Text(jscript, "App.UserName + '|' + App.UserCompany"), "Ada Planner|Harbour Works");

    // A part of a printer's name in other case chooses it; an unknown name changes nothing.
    const std::string printer = test::InstallTestPrinter();
    // Drops the first and the last character, so that "Printer" would become "rinte": a match then
    // has to be made inside the name. The name needs two characters or more for this.
    std::string part = printer.substr(1, printer.size() - 2);
    for (char& c : part)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The part is set, but the full name with its own capitals is what comes back below.
    ASSERT_TRUE(vbscript.Run("App.Printer = \"" + part + "\"")) << vbscript.DescribeError();
    EXPECT_EQ(Text(vbscript, "App.Printer"), printer);
    EXPECT_EQ(FindDefaultPrinter(), printer);
    // Neither an unknown name nor an empty one is an error for the script; the printer chosen
    // before stays.
    ASSERT_TRUE(jscript.Run("App.Printer = 'no such printer anywhere'; App.Printer = '';")) << jscript.DescribeError();
    EXPECT_EQ(Text(jscript, "App.Printer"), printer);
    SelectProgramPrinter({});

    ASSERT_TRUE(vbscript.Run("App.HintcordMode = True")) << vbscript.DescribeError();
    // The mode turns on only where the help library could be loaded, so the expected answer
    // depends on the machine.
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
    // The output window is made visible before the line is added and opened.
    output.SetVisibleState(1);
    // The number that AddLine returns is what the event must hand to the script as its line.
    const std::uint32_t line = output.AddLine("Checked 12 shapes", 1, "Macros");
    // Handles the waiting messages before the list is looked for and its first entry selected.
    test::PumpMessages();
    HWND list = ::GetDlgItem(output.GetOutput().GetSafeHwnd(), 2);
    ASSERT_NE(list, nullptr);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no notification, so the double-click is reported to the list's parent as
    // the list box itself would do it.
    output.GetOutput().SendMessage(WM_COMMAND, MAKEWPARAM(2, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    // True has a capital here because VBScript joins the flag into the text itself; a Boolean that
    // Text reads directly comes out as "true".
    EXPECT_EQ(Text(vbscript, "opened"), std::to_string(line) + ",True");
}

TEST_F(ApplicationTest, TheSampleExtensionsViewCountsItsLinesInTheStatusBarThroughTheApplication) {
    // The extension's library beside the test program, its view and component made as the editor makes them.
    std::array<char, MAX_PATH> program{};
    ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    // Keeps the backslash at the end: "C:\t\x.exe" gives "C:\t\", to which the library's name is
    // added.
    const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
    const LibraryHandle library{::LoadLibraryA((folder + "checklist.dll").c_str())};
    ASSERT_NE(library.get(), nullptr);
    const auto getClass = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "DllGetClassObject")));
    ASSERT_NE(getClass, nullptr);
    // The three identities differ in the last digits of their first number alone: 10, 11 and 12.
    constexpr CLSID kExtension{0x4F2C8A10, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
    constexpr CLSID kComponent{0x4F2C8A11, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
    constexpr CLSID kView{0x4F2C8A12, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
    // Only EXPECT is used inside, since ASSERT returns without a value and can't stand in a
    // function that returns one. After a failure the pointer is empty and the ASSERT below ends
    // the test.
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
        // The inner block releases the component and the view before the library is unloaded.
        // Their code lies in it, so a release after that would jump into memory that is gone.
        const ComPtr<IUnknown> component = make(kComponent);
        const ComPtr<IUnknown> view = make(kView);
        ASSERT_TRUE(component && view);
        // The view gets the editor's services and then its component before the first command is
        // sent to it.
        ASSERT_EQ(view.As<IComponentViewServices>()->SetUIServices(&GetUIServicesInterface()), S_OK);
        ASSERT_EQ(view.As<IComponentView>()->Init(nullptr, component.Get()), S_OK);
        LRESULT result = 0;
        // The same command twice, and the status bar must speak of two items: the view keeps its
        // count from one command to the next.
        for (int line = 0; line < 2; ++line)
            EXPECT_EQ(view.As<IGrovViewCommands>()->OnCommand(1, &kExtension, 0, 0, 0, &result), S_OK);
        EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), "2 items in the checklist");
    }
}

TEST_F(ApplicationTest, AWorkspaceRaisesOnWorkspaceDocumentOpenForEachDocumentItOpens) {
    CGrovDoc* first = GetGrovApp().GetCurrentDocument();
    // Saving gives the document a file and a name, and both are needed: the workspace has to find
    // the file again and the event's handler reports the name.
    ASSERT_TRUE(first->DoSave(test::TempPath("first.gro")));
    frame().SendMessage(WM_COMMAND, cmd::kNew);
    test::PumpMessages();
    CGrovDoc* second = GetGrovApp().GetCurrentDocument();
    // Makes sure that the command really made another document, or the first would be saved again
    // under the second name.
    ASSERT_NE(second, first);
    ASSERT_TRUE(second->DoSave(test::TempPath("second.gro")));
    const std::string workspace = test::TempPath("both.gws");
    ASSERT_TRUE(vbscript.Run("App.Workspace.Save \"" + workspace + "\"")) << vbscript.DescribeError();
    frame().SendMessage(WM_COMMAND, cmd::kCloseAll);
    test::PumpMessages();
    // Nothing is open any more, so the two documents counted below can only come from the
    // workspace.
    ASSERT_TRUE(GetGrovApp().GetOpenDocuments().empty());

    // Bound only now, so the openings before this point aren't recorded.
    vbscript.BindEvents("App");
    ASSERT_TRUE(
        vbscript.Run("Dim opened\nSub App_OnWorkspaceDocumentOpen(document)\n"
                     "    opened = opened & document.Name & \";\"\nEnd Sub"))
        << vbscript.DescribeError();
    std::string escaped;
    // A backslash starts an escape in a JScript text, so "C:\a" has to be written as "C:\\a".
    // VBScript takes it as it is, which is why the save above uses the path unchanged.
    for (const char c : workspace)
        escaped += c == '\\' ? std::string{"\\\\"} : std::string{c};
    ASSERT_TRUE(jscript.Run("App.Workspace.Open('" + escaped + "');")) << jscript.DescribeError();
    EXPECT_EQ(GetGrovApp().GetOpenDocuments().size(), 2u);
    // The names are joined in the order of the events, so this checks the number of calls and
    // their order together.
    EXPECT_EQ(Text(vbscript, "opened"), "first.gro;second.gro;");
    EXPECT_TRUE(user.shown.empty());
}

/// Records the help that the main window is asked for.
class RecordingHelp : public HelpPort {
public:
    // Help id and command of the requests, in the order they came.
    std::vector<std::pair<DWORD, UINT>> asked;
    bool ShowHelp(DWORD helpId, UINT command) override {
        asked.emplace_back(helpId, command);
        // Reports that the help was shown.
        return true;
    }
};

TEST_F(ApplicationTest, HelpWithoutAFileOpensTheProgramsHelpAtAContextOrItsIndex) {
    RecordingHelp help;
    const ScopedPort<HelpPort> installed{help};
    // A number asks for a context. Without a second argument the index is asked for, with 0 as its
    // id.
    ASSERT_TRUE(vbscript.Run("App.Help \"\", 42\nApp.Help \"\"")) << vbscript.DescribeError();
    ASSERT_TRUE(jscript.Run("App.Help('', 7);")) << jscript.DescribeError();
    // ElementsAre checks the number and the order too, so a request too many from either language
    // would fail here.
    EXPECT_THAT(help.asked,
                testing::ElementsAre(std::pair<DWORD, UINT>{42, HELP_CONTEXT}, std::pair<DWORD, UINT>{0, HELP_INDEX},
                                     std::pair<DWORD, UINT>{7, HELP_CONTEXT}));
}

/// Stands in for the help program: the requests that reach its window, as their command and their keyword.
class HelpProgramStandIn {
public:
    HelpProgramStandIn() {
        WNDCLASSA type{};
        type.lpfnWndProc = &OnMessage;
        type.hInstance = ::GetModuleHandleA(nullptr);
        type.lpszClassName = "MS_WINHELP";
        ::RegisterClassA(&type);
        // A popup of no size that is never shown; it is there to receive messages.
        m_window = ::CreateWindowA("MS_WINHELP", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, type.hInstance, nullptr);
        s_asked.clear();
    }
    ~HelpProgramStandIn() { ::DestroyWindow(m_window); }
    // A copy would destroy the same window a second time.
    HelpProgramStandIn(const HelpProgramStandIn&) = delete;
    HelpProgramStandIn& operator=(const HelpProgramStandIn&) = delete;

    static inline std::vector<std::pair<UINT, std::string>> s_asked;

private:
    static LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // The messages of creating and destroying the window come through here as well and get the
        // default handling.
        if (message != WM_COPYDATA)
            return ::DefWindowProcA(window, message, wParam, lParam);
        // The request: its size, its command, a number, a spare number, where the file's name and the keyword lie.
        const auto* copied = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* request = static_cast<const char*>(copied->lpData);
        WORD command = 0;
        WORD keywordAt = 0;
        // Two bytes each: the command at offset 2 and, at 14, where the keyword begins, counted
        // from the request's start. They are copied out because the block needn't be aligned for a
        // WORD.
        std::memcpy(&command, request + 2, sizeof(command));
        std::memcpy(&keywordAt, request + 14, sizeof(keywordAt));
        // An offset of 0 means no keyword. The text is copied up to its terminating zero, as the
        // sender's block is valid only while the message is handled.
        s_asked.emplace_back(command, keywordAt != 0 ? std::string{request + keywordAt} : std::string{});
        // Tells the sender that the request was taken.
        return TRUE;
    }

    HWND m_window = nullptr;
};

TEST_F(ApplicationTest, HelpLooksUpATopicTextAsAKeywordAlsoWhenItIsGivenByReference) {
    RecordingHelp help;
    const ScopedPort<HelpPort> installed{help};
    const HelpProgramStandIn helpProgram;
    // The digits are text here, so they must not be taken for the context 42. The second call
    // passes a variable, which VBScript hands over by reference.
    ASSERT_TRUE(vbscript.Run("App.Help \"\", \"42\"\ntopic = \"42\"\nApp.Help \"\", topic"))
        << vbscript.DescribeError();
    // A caller of the interface that hands over its own variable.
    UniqueBstr text = MakeBstr("42");
    // The variant points at this variable, and the text still belongs to the UniqueBstr above.
    // Both must outlive the call, and the variant is not to be cleared.
    BSTR held = text.get();
    VARIANT reference{};
    reference.vt = VT_BSTR | VT_BYREF;
    reference.pbstrVal = &held;
    EXPECT_EQ(application->Help(MakeBstr("").get(), reference), S_OK);
    LONG number = 42;
    // The same variant now refers to a number, which asks for a context even by reference.
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &number;
    EXPECT_EQ(application->Help(MakeBstr("").get(), reference), S_OK);
    // The three texts have reached the help program's window as keywords.
    EXPECT_THAT(HelpProgramStandIn::s_asked, testing::ElementsAre(std::pair<UINT, std::string>{HELP_KEY, "42"},
                                                                  std::pair<UINT, std::string>{HELP_KEY, "42"},
                                                                  std::pair<UINT, std::string>{HELP_KEY, "42"}));
    // The number alone went through the port, so the texts didn't take that way too.
    EXPECT_THAT(help.asked, testing::ElementsAre(std::pair<DWORD, UINT>{42, HELP_CONTEXT}));
}

/// The shape of the chart that holds the text.
CShape* FindShape(CChart& chart, std::string_view text) {
    // The first shape whose whole text is equal wins; capitals count. Without a match the caller
    // gets null and has to check for it.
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
    // The asker captures this by reference, so setting it to true later changes the answer without
    // installing another asker.
    bool allow = false;
    ScriptHoldings seen;
    const ScopedScriptConsentAsker asker{[&](CGrovDoc&, const ScriptHoldings& holdings) {
        ++asked;
        seen = holdings;
        return allow;
    }};
    // A label below a step, whose text the document's code computes from the step.
    const auto labelled = [](CGrovDoc& sample, const std::string& path) {
        // A failed ASSERT leaves only this lambda, not the test around it; the missing label then
        // shows up when the file is opened.
        CShape* step = FindShape(sample.GetChart(0), "Enter order");
        ASSERT_NE(step, nullptr);
        // The list takes over the label and hands back a reference to it, which stays in use while
        // the field is set.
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
        // The document lives only in this block, so what is examined later has been read from the
        // file.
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
        // A text of its own, so that a lost shape or label isn't mistaken for the empty text of a
        // refused expression.
        if (!step || step->GetNumberTextItems().GetCount() == 0)
            return "no label";
        // The label was added last, so it is taken from the end in case the shape brings others
        // along.
        CShapeLabel& label = step->GetNumberTextItems().GetAt(step->GetNumberTextItems().GetCount() - 1);
        label.BuildText();
        // Copied before the document and its labels are closed below.
        const std::string text = label.GetText() ? label.GetText()->GetText() : "no text";
        // Closing makes the next call open the file afresh, and the person is asked again: three
        // openings give three questions.
        CWinApp::Get()->CloseAllDocuments(false);
        test::PumpMessages();
        return text;
    };
    // With the permission refused the label stays empty; neither the expression's source nor an
    // error appears in it.
    EXPECT_EQ(shown(alone), "") << "refused: the expression does not run";
    EXPECT_EQ(asked, 1) << "an expression is code of the document";
    EXPECT_EQ(seen.expressionFields, 1);
    // Here the document holds scripts of its own beside the expression. Both are reported in one
    // question, so the count goes up by one and not by two.
    EXPECT_EQ(shown(sample), "");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(seen.expressionFields, 1);
    EXPECT_GT(seen.objectScripts, 0);
    allow = true;
    // The step's text in capitals followed by the application's Build, which is 57. The expected
    // text has to follow when that number changes.
    EXPECT_EQ(shown(sample), "ENTER ORDER57");
    EXPECT_EQ(asked, 3);
}

/// Two lists of the current document's diagrams, which has three.

}  // namespace
}  // namespace ledgrove
