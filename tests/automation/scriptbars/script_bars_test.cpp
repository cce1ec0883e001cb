// In the editor's own frame: a script's menu stands in the menu bar and its items run the script's handlers, and
// scripts show, hide and find the main window's command bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/event_clients.h"
#include "automation/dispatch/menu.h"
#include "automation/scripting/event_pass.h"
#include "core/ports/port.h"
#include "platform/base/text/strings.h"
#include "platform/controls/bars/bar_window.h"
#include "support/automation/menu_handlers.h"
#include "support/automation/script_host.h"
#include "support/ui/recording_user.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/shell/editor.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

/// What a menu's handler logs of each command that the registry hands it: the index, the item and the chart.
constexpr const char* kLogged = "index + ' ' + item.Text + (chart == null ? '' : ' on ' + chart.Name)";

// Runs the same statements in VBScript and in JScript against a started editor frame and compares
// the answers with the frame's native menu and command bars. One host runs the tested statements
// with the application as App; a second, always JScript, holds the menu handlers, which the first
// sees as Handlers and whose log the tests read. Run, Assign and Evaluate pump the message queue
// after the script, so that what it posted is handled before the next check.
class ScriptBarsTest : public testing::TestWithParam<ScriptLanguage> {
protected:
    ScriptBarsTest() {
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        host.AddObject("App", GetApplicationDispatch().Get());
        EXPECT_TRUE(handlers.Run(test::MenuHandlersScript(kLogged))) << handlers.DescribeError();
        host.AddObject("Handlers", handlers.GetScriptDispatch().Get());
        // JScript gets VBScript's words True, False and Nothing as variables, so that one text
        // such as "Count.Checked = True" runs in both engines.
        if (!IsVBScript()) {
            EXPECT_TRUE(host.Run("var True = true, False = false, Nothing = null;\n")) << host.DescribeError();
        }
    }
    ~ScriptBarsTest() override {
        // The frame closes here, in the destructor's body, while the ports, the event pass and the
        // hosts below still exist; they are destroyed only afterwards.
        test::CloseDiscardingChanges(Frame().GetSafeHwnd());
        GetEventRegistry().Clear();
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    const char* Pick(const char* vbscript, const char* jscript) const { return IsVBScript() ? vbscript : jscript; }
    std::string Evaluate(const std::string& expression) {
        const std::optional<Variant> value = host.Evaluate(expression);
        test::PumpMessages();
        return value ? value->ToText() : "failed: " + host.DescribeError();
    }
    void Run(const std::string& statement) {
        EXPECT_TRUE(host.Run(IsVBScript() ? statement + "\n" : statement + ";\n"))
            << statement << ": " << host.DescribeError();
        test::PumpMessages();
    }
    // VBScript stores an object reference only with Set; without it the assignment would take the
    // object's default value.
    void Assign(const std::string& name, const std::string& expression) {
        Run((IsVBScript() ? "Set " : "var ") + name + " = " + expression);
    }
    std::string Log() { return handlers.Evaluate("Log()")->ToText(); }

    CMainFrame& Frame() { return editor.GetMainFrame(); }
    HMENU MenuBar() { return Frame().GetMainMenu(); }
    int MenuBarTitles() { return CFrameCommandBars::OfMainWindow()->GetMenuBar()->GetMenuItemCount(); }
    /// The titles of the menu bar, each followed by ";".
    std::string Titles() {
        std::string titles;
        for (int position = 0; position < ::GetMenuItemCount(MenuBar()); ++position)
            titles += test::MenuEntryText(MenuBar(), position) + ";";
        return titles;
    }

    // Members are destroyed in reverse order: each scoped port goes before the object that it
    // refers to, and both script hosts go first.
    ScopedAutoApp application;
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    test::RecordingUser user{Answer::No};
    ScopedPort<UserPort> installedUser{user};
    CEventPass pass;
    ScopedPort<EventPort> events{pass};
    RegisteredClientsPort clients;
    ScopedPort<ClientEventPort> clientPort{clients};
    ScopedScriptMenus scriptMenus;
    ScriptHost host{GetParam()};
    ScriptHost handlers{ScriptLanguage::JScript};
};

TEST_P(ScriptBarsTest, AScriptsMenuStandsInTheMenuBarAndItsItemsRunItsHandler) {
    Run(Pick("Set made = App.New", "made = App.New()"));
    const int titles = MenuBarTitles();
    Assign("Scripts", "App.AddMenu(\"&Scripts\", Handlers.MakeHandler(9), \"Scripts\", \"\")");
    Assign("Sort", "Scripts.AppendItem(\"&Sort the shapes\")");
    Assign("Count", "Scripts.AppendItem(\"&Count them\")");
    Run("Count.Checked = True");
    EXPECT_EQ(MenuBarTitles(), titles + 1) << "the bar of menus shows the new title";
    // Each title ends with ";", so the number of semicolons is the number of titles. The popup is
    // looked up third from the end: with 8 titles at position 5, with &Window at 6 and one title
    // after it.
    const std::string all = Titles();
    ASSERT_NE(all.find("&Scripts;&Window;"), std::string::npos) << all;
    // A COM Boolean is -1 for true, which is what its text shows.
    EXPECT_EQ(Evaluate("Scripts.Visible"), "-1");

    // The frame asks the items for their states as the menu opens.
    const HMENU popup = ::GetSubMenu(MenuBar(), static_cast<int>(std::count(all.begin(), all.end(), ';')) - 3);
    ASSERT_EQ(test::MenuEntryText(popup, 0), "&Sort the shapes");
    Run("Sort.Enabled = False");
    // The items' new states reach the native menu in this call, so it has to come before
    // GetMenuState.
    Frame().UpdateMenuCommands(popup);
    EXPECT_NE(::GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_NE(::GetMenuState(popup, 1, MF_BYPOSITION) & MF_CHECKED, 0u);
    test::TakeScreenshot(Frame().GetSafeHwnd(), IsVBScript() ? "script_menu_vbscript" : "script_menu_jscript");

    // Chosen, the item's command reaches the handler of its menu, with the document's chart.
    Run("Sort.Enabled = True");
    ::SendMessageA(Frame().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kFirstScriptMenuCommand, 0), 0);
    test::PumpMessages();
    // kFirstScriptMenuCommand belongs to the item appended first, so Sort is logged and not Count;
    // " on " and the name appear because the handler was given a chart.
    EXPECT_EQ(Log(), "24 &Sort the shapes on " + Evaluate("made.Name"));

    // The capitals show that a menu is found by its title whatever the case.
    Run("App.RemoveMenu(\"&SCRIPTS\")");
    EXPECT_EQ(MenuBarTitles(), titles);
    EXPECT_EQ(Titles().find("&Scripts"), std::string::npos);
}

TEST_P(ScriptBarsTest, ScriptsFindShowAndHideTheMainWindowsBars) {
    const auto& bars = CFrameCommandBars::OfMainWindow()->GetBars();
    ASSERT_GE(bars.size(), 3u);
    Assign("Bars", "App.Toolbars");
    EXPECT_EQ(Evaluate("Bars.Count"), std::to_string(bars.size()));
    const std::string first = bars[0]->GetName();
    const std::string second = bars[1]->GetName();
    EXPECT_EQ(Evaluate("Bars.Item(1).Caption"), first);
    // Item(0) and Item() share one running position, which Item(1) left alone: 0 gives the first
    // bar and moves on, so the next call without an index gives the second.
    EXPECT_EQ(Evaluate("Bars.Item(0).Caption"), first) << "0 answers the bar at the running search";
    EXPECT_EQ(Evaluate("Bars.Item().Caption"), second);
    EXPECT_EQ(Evaluate("Bars.Item(\"" + ToUpper(second) + "\").WindowHandle"),
              std::to_string(reinterpret_cast<INT_PTR>(bars[1]->GetHwnd())));
    EXPECT_EQ(Evaluate("Bars.Item(\"No such bar\").WindowHandle"), "0");
    EXPECT_EQ(Evaluate("Bars.Item().Caption"), first) << "a failed lookup starts the search again";

    // The search runs through the bars, gives one wrapper of no bar and starts again.
    Run(Pick("Bars.ResetSearch", "Bars.ResetSearch()"));
    for (std::size_t position = 0; position < bars.size(); ++position)
        EXPECT_EQ(Evaluate("Bars.Item().Caption"), bars[position]->GetName());
    // With 3 bars, calls one to three give their names, the fourth a wrapper with handle 0 and the
    // fifth the first bar again.
    EXPECT_EQ(Evaluate("Bars.Item().WindowHandle"), "0");
    EXPECT_EQ(Evaluate("Bars.Item().Caption"), first);

    Assign("Other", "Bars.Item(2)");
    // Setting the caption raises no error, as Run checks, yet leaves the bar as it was.
    Run("Other.Caption = \"Renamed\"");
    EXPECT_EQ(bars[1]->GetName(), second) << "the collection's bars keep their names";
    EXPECT_EQ(Evaluate("Other.DockPosition"), "0");
    // The bar may start shown or hidden, so the test flips whatever it finds; the last statement
    // puts it back and so tests the other direction.
    const bool up = bars[1]->IsUp();
    Run(std::string{"Other.Visible = "} + (up ? "False" : "True"));
    EXPECT_EQ(bars[1]->IsUp(), !up);
    EXPECT_EQ(Evaluate("Other.Visible"), up ? "0" : "-1");
    test::TakeScreenshot(Frame().GetSafeHwnd(), IsVBScript() ? "script_bars_vbscript" : "script_bars_jscript");
    Run(std::string{"Other.Visible = "} + (up ? "True" : "False"));
    EXPECT_EQ(bars[1]->IsUp(), up);
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptBarsTest, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             return info.param == ScriptLanguage::VBScript ? std::string{"VBScript"}
                                                                           : std::string{"JScript"};
                         });

}  // namespace
}  // namespace ledgrove
