// The menus that scripts add: their entries in the menu bars and in the views' context menus, the items' command ids
// and states, and the handlers that an item's command, highlighting and popup reach.
#include <gtest/gtest.h>

#include "automation/dispatch/event_clients.h"
#include "automation/dispatch/menu.h"
#include "automation/scripting/event_pass.h"
#include "chart_script.h"
#include "core/app/grov_app.h"
#include "core/ports/port.h"
#include "platform/base/system/handles.h"
#include "platform/framework/command_target.h"
#include "support/automation/menu_handlers.h"
#include "support/core/recording_ports.h"
#include "support/windows.h"
#include "ui/common/context_menus.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;
using test::ScriptHost;
using test::ScriptLanguage;

/// What a handler logs of each call: its id, the command's index, and the texts of the menu and the item.
constexpr const char* kLogged =
    "id + ':' + index + ':' + (menu == null ? '' : menu.Text) + ':' + (item == null ? '' : item.Text)";

/// The entries of a menu, "-" for a separator, each followed by ";".
std::string Entries(HMENU menu) {
    // Turns the menu into one line of text, such as "Cut;-;For shapes;", so that a single
    // comparison checks the texts, the separators and their order.
    std::string entries;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        // MF_BYPOSITION makes Windows take the number as a position; without it the number would
        // be read as a command id.
        const bool separator = (::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        entries += (separator ? std::string{"-"} : test::MenuEntryText(menu, position)) + ";";
    }
    return entries;
}

// The fixture combines a real menu bar, the chart's script in the language under test, and a
// second script in JScript whose handlers log their calls. Events and client calls travel through
// ports that are bound for the life of one test.
class MenuTest : public ChartScriptTest {
protected:
    MenuTest() {
        // The registry is reached through a global function and outlives the fixture, so it is
        // emptied here and again in the destructor to keep clients from passing between tests.
        GetEventRegistry().Clear();
        // The Window menu stands at position 2. A script menu goes in front of it and takes that
        // position, which is why the tests find its popup with GetSubMenu(bar, 2).
        for (const char* title : {"&File", "&Edit", "&Window", "&Help"})
            ::AppendMenuA(bar.get(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), title);
        RegisterScriptMenuBar(bar.get());
        EXPECT_TRUE(handlers.Run(test::MenuHandlersScript(kLogged))) << handlers.DescribeError();
        // JScript has no Nothing. Defining it as null lets the same script text pass "no handler"
        // in both languages.
        if (!IsVBScript()) {
            EXPECT_TRUE(host.Run("var Nothing = null;\n")) << host.DescribeError();
        }
        // The chart's script can now call the functions of the handler script, such as
        // Handlers.MakeHandler, whichever language it is written in itself.
        host.AddObject("Handlers", handlers.GetScriptDispatch().Get());
    }
    ~MenuTest() override {
        // The destructor body runs before the members are destroyed, so the bar is unregistered
        // while its handle still exists.
        UnregisterScriptMenuBar(bar.get());
        GetEventRegistry().Clear();
        // The current document is global state, and the test's document must not stay there after
        // the fixture is gone.
        GetGrovApp().SetCurrentDocument(nullptr);
    }

    void Assign(const std::string& name, const std::string& expression) {
        Run((IsVBScript() ? "Set " : "var ") + name + " = " + expression);
    }
    // Reading the log also empties it, so each check sees just the calls made since the one
    // before.
    std::string Log() { return handlers.Evaluate("Log()")->ToText(); }
    /// What the item's entry shows when its menu opens: "enabled,checked".
    std::string StateOf(CommandId id) {
        // The Update code carries out no command; it lets the item's menu fill in this object,
        // from which the two states are read. The call succeeds only if an item has the id.
        CCmdUI ui{id};
        EXPECT_TRUE(DispatchScriptMenuCommand(id, ScriptMenuCode::Update, &ui));
        return std::string{ui.IsEnabled() ? "on" : "off"} + "," + (ui.GetCheck() == CheckState::Checked ? "x" : "");
    }

    ScopedScriptMenus scriptMenus;
    UniqueHandle<HMENU, ::DestroyMenu> bar{::CreateMenu()};
    ScriptHost handlers{ScriptLanguage::JScript};
    CEventPass pass;
    // Declared after the object it hands out, the port is destroyed first, so nothing can reach
    // that object through the port once it is gone. The same holds for the pair below.
    ScopedPort<EventPort> events{pass};
    RegisteredClientsPort clients;
    ScopedPort<ClientEventPort> clientPort{clients};
};

TEST_P(MenuTest, AMenuGoesBeforeTheWindowMenuAndComesAndGoesByName) {
    Assign("Tools", "App.AddMenu(\"&Tools\", Handlers.MakeHandler(3), \"Tools handler\", \"\")");
    EXPECT_EQ(Entries(bar.get()), "&File;&Edit;&Tools;&Window;&Help;");
    EXPECT_EQ(Evaluate("Tools.Text") + "," + Evaluate("Tools.Count"), "&Tools,0");
    // Names are compared without case, so "&TOOLS" clashes with "&Tools" and the call gives
    // Nothing.
    EXPECT_EQ(Evaluate(Pick("App.AddMenu(\"&TOOLS\", Nothing, \"\", \"\") Is Nothing",
                            "App.AddMenu(\"&TOOLS\", null, \"\", \"\") == null")),
              "-1")
        << "a menu bar has a menu of that name already";
    // The bar's own menus count as well, not just those that scripts have added.
    EXPECT_EQ(Evaluate(Pick("App.AddMenu(\"&Edit\", Nothing, \"\", \"\") Is Nothing",
                            "App.AddMenu(\"&Edit\", null, \"\", \"\") == null")),
              "-1");

    // Removing takes the entry off the bar but leaves the script's Tools object usable, as the
    // next steps show.
    Run("App.RemoveMenu(\"&tools\")");
    EXPECT_EQ(Entries(bar.get()), "&File;&Edit;&Window;&Help;");
    Run("Tools.Text = \"&Macros\"");
    EXPECT_EQ(Entries(bar.get()), "&File;&Edit;&Macros;&Window;&Help;") << "renaming shows a hidden menu";
    Run("Tools.Visible = False");
    EXPECT_EQ(Entries(bar.get()), "&File;&Edit;&Window;&Help;");
    Run("Tools.Visible = True");
    // The second assignment finds the menu already shown and must not put another entry on the
    // bar.
    Run("Tools.Visible = True");
    EXPECT_EQ(Entries(bar.get()), "&File;&Edit;&Macros;&Window;&Help;") << "shown once";
}

TEST_P(MenuTest, ItemsTakeIdsInTurnAndATextThatIsThereAnswersItsItem) {
    Assign("Tools", "App.AddMenu(\"&Tools\", Nothing, \"\", \"\")");
    Assign("First", "Tools.AppendItem(\"&First\")");
    // An item's text is matched without case, so this adds nothing and answers the first item
    // again.
    Assign("Again", "Tools.AppendItem(\"&FIRST\")");
    EXPECT_EQ(Evaluate(Pick("First Is Again", "First === Again")), "-1");
    // Separators are exempt from the rule on equal texts: two calls make two entries.
    Run(Pick("Tools.AppendItem \"-\"", "Tools.AppendItem(\"-\")"));
    Run(Pick("Tools.AppendItem \"-\"", "Tools.AppendItem(\"-\")"));
    Assign("Last", "Tools.AppendItem(\"&Last\")");
    const HMENU popup = ::GetSubMenu(bar.get(), 2);
    EXPECT_EQ(Entries(popup), "&First;-;-;&Last;");
    EXPECT_EQ(Evaluate("Tools.Count"), "4");
    EXPECT_EQ(::GetMenuItemID(popup, 0), kFirstScriptMenuCommand);
    // Separators use up ids as well: First has the first id, the two separators the next two, and
    // Last the first id plus 3.
    EXPECT_EQ(::GetMenuItemID(popup, 3), kFirstScriptMenuCommand + 3);
    // An item is found by its text or by its position, which counts from 1.
    EXPECT_EQ(Evaluate("Tools.Item(\"&Last\").Text") + "|" + Evaluate("Tools.Item(1).Text"), "&Last|&First");
    EXPECT_EQ(Evaluate(Pick("Last.Parent Is Tools", "Last.Parent === Tools")), "-1");

    // The new item goes in front of the given position, so 1 puts it at the top.
    Assign("Head", "Tools.InsertItem(\"&Head\", 1)");
    EXPECT_EQ(Entries(popup), "&Head;&First;-;-;&Last;");
    EXPECT_EQ(Evaluate("Tools.Item(1).Text"), "&Head");
    // The place can also be given as the text of an item, and the new one goes in front of that.
    Run(Pick("Tools.InsertItem \"&Mid\", \"&Last\"", "Tools.InsertItem(\"&Mid\", \"&Last\")"));
    EXPECT_EQ(Entries(popup), "&Head;&First;-;-;&Mid;&Last;");
    // The menu has six entries at this point, so position 9 does not exist; the call gives Nothing
    // and inserts nothing.
    EXPECT_EQ(
        Evaluate(Pick("Tools.InsertItem(\"&Nowhere\", 9) Is Nothing", "Tools.InsertItem(\"&Nowhere\", 9) == null")),
        "-1");

    // The handle in popup still refers to the live menu, so the rename shows there at once.
    Run("Head.Text = \"&Top\"");
    EXPECT_EQ(test::MenuEntryText(popup, 0), "&Top");
    Run(Pick("Tools.DeleteItem Head", "Tools.DeleteItem(Head)"));
    EXPECT_EQ(Entries(popup), "&First;-;-;&Mid;&Last;");
    // Each item's entry goes, even where an entry before it reads the same.
    Run(Pick("Tools.DeleteItem Tools.Item(3)", "Tools.DeleteItem(Tools.Item(3))"));
    EXPECT_EQ(Entries(popup), "&First;-;&Mid;&Last;");
    // Item(3) was the second separator, with the first id plus 2. A search by text would have
    // stopped at the first one, whose id is the first plus 1.
    EXPECT_EQ(::GetMenuItemID(popup, 1), kFirstScriptMenuCommand + 1) << "the first separator stays";
    Call("Tools.DeleteAll");
    EXPECT_EQ(Entries(popup), "");
    EXPECT_EQ(Evaluate("Tools.Count"), "0");
}

TEST_P(MenuTest, AnItemShowsItsStateAndItsCommandReachesTheHandlersOfItsMenuAndDocument) {
    Assign("Tools", "App.AddMenu(\"&Tools\", Handlers.MakeHandler(5), \"Tools handler\", \"\")");
    Assign("Sort", "Tools.AppendItem(\"&Sort\")");
    // Sort is the first item added in this test, so it takes the first id.
    const CommandId sort = kFirstScriptMenuCommand;
    EXPECT_EQ(StateOf(sort), "on,");
    Run("Sort.Enabled = False");
    Run("Sort.Checked = True");
    EXPECT_EQ(StateOf(sort), "off,x");
    EXPECT_FALSE(DispatchScriptMenuCommand(sort + 1, ScriptMenuCode::Command, nullptr)) << "no item has that id";

    // Without a document the menu's handler hears of the command directly; it is no handler of the rest.
    ASSERT_TRUE(DispatchScriptMenuCommand(sort, ScriptMenuCode::Command, nullptr));
    // The log reads as handler 5, event index 24, then the texts of the menu and the item.
    EXPECT_EQ(Log(), "5:24:&Tools:&Sort");
    // A highlighted item is recognised by its command id. With MF_POPUP, Windows passes the
    // position of a submenu instead of an id, so that call must not be taken for an item.
    ASSERT_TRUE(OnScriptMenuSelect(sort, 0, nullptr));
    EXPECT_FALSE(OnScriptMenuSelect(sort, MF_POPUP, nullptr));
    OnScriptMenuPopup(::GetSubMenu(bar.get(), 2));
    // The handler was not called for the highlighting or the popup, so nothing has been logged
    // since the last read.
    EXPECT_EQ(Log(), "");

    // With one, the document's chart hears each first, and the handler the command after it.
    ASSERT_TRUE(
        host.Run(Pick("Dim heard\n"
                      "Sub Chart_OnMenuCommand(item, cancel)\n"
                      "  heard = heard & \"command \" & item.Text & \";\"\n"
                      "End Sub\n"
                      "Sub Chart_OnMenuSelect(item, cancel)\n"
                      "  heard = heard & \"select \" & item.Text & \";\"\n"
                      "End Sub\n"
                      "Sub Chart_OnMenuPopup(menu, number, cancel)\n"
                      "  heard = heard & \"popup \" & menu.Text & \";\"\n"
                      "End Sub\n",
                      "var heard = '';\n"
                      "function Chart_OnMenuCommand(item, cancel) { heard += 'command ' + item.Text + ';'; }\n"
                      "function Chart_OnMenuSelect(item, cancel) { heard += 'select ' + item.Text + ';'; }\n"
                      "function Chart_OnMenuPopup(menu, number, cancel) { heard += 'popup ' + menu.Text + ';'; }\n")))
        << host.DescribeError();
    // The events are bound after the script has run, when the handler functions named after Chart
    // exist.
    host.BindEvents("Chart");
    // From here the events go to this document's chart as well; until now there was no current
    // document to send them to.
    GetGrovApp().SetCurrentDocument(&document);
    OnScriptMenuPopup(::GetSubMenu(bar.get(), 2));
    ASSERT_TRUE(OnScriptMenuSelect(sort, 0, nullptr));
    ASSERT_TRUE(DispatchScriptMenuCommand(sort, ScriptMenuCode::Command, nullptr));
    // The chart's script heard all three events, in the order they were raised.
    EXPECT_EQ(Evaluate("heard"), "popup &Tools;select &Sort;command &Sort;");
    // The menu's own handler still hears just the command, even when the chart has heard it too.
    EXPECT_EQ(Log(), "5:24:&Tools:&Sort");

    // The handler that unregisters takes its menus along.
    EXPECT_TRUE(GetEventRegistry().UnRegisterEvent(nullptr, "", "", 5.0));
    // The menu leaves the bar although the script's Tools variable still holds it.
    EXPECT_EQ(Entries(bar.get()), "&File;&Edit;&Window;&Help;");
}

TEST_P(MenuTest, AContextMenuGetsTheItemsOfItsKindEachGroupAfterASeparator) {
    // One menu is made for each kind, with a single item that names the kind, so the entries of a
    // context menu show which kinds were chosen for it.
    for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
             {"Shape", "For shapes"}, {"Object", "For objects"}, {"Line", "For lines"}, {"Chart", "For the page"}}) {
        Assign(kind + "Menu", "App.Add" + kind + "ContextMenu(\"" + kind + "\", Nothing, \"\", \"\")");
        Run(kind + "Menu.AppendItem(\"" + text + "\")");
    }
    // The answer "0" means that the call did not give Nothing: a text context menu can be made as
    // well.
    EXPECT_EQ(Evaluate(Pick("App.AddTextContextMenu(\"T\", Nothing, \"\", \"\") Is Nothing",
                            "App.AddTextContextMenu(\"T\", null, \"\", \"\") == null")),
              "0");
    CShape& shape = AddShapeAt(0);
    ASSERT_TRUE(
        host.Run(Pick("Sub Chart_OnContextMenu(menu, number, cancel)\n"
                      "  menu.AppendItem \"From the page's script\"\n"
                      "End Sub\n",
                      "function Chart_OnContextMenu(menu, number, cancel) {\n"
                      "  menu.AppendItem(\"From the page's script\");\n}\n")))
        << host.DescribeError();
    host.BindEvents("Chart");

    UniqueHandle<HMENU, ::DestroyMenu> context{::CreatePopupMenu()};
    ::AppendMenuA(context.get(), MF_STRING, 100, "Cut");
    // A shape is also an object, so it gets the object items first and the shape items after them.
    // The line and page items stay out, and so does the item that the chart's script adds.
    AddScriptContextMenuItems(context.get(), context_menu::kViewShape, &shape, nullptr);
    EXPECT_EQ(Entries(context.get()), "Cut;-;For objects;-;For shapes;");

    UniqueHandle<HMENU, ::DestroyMenu> page{::CreatePopupMenu()};
    AddScriptContextMenuItems(page.get(), context_menu::kViewBackground, nullptr, &document);
    // The chart's handler runs as the menu is built, and what it appends comes before the items of
    // the Chart kind. Each group starts with a separator, even the first one in an empty menu.
    EXPECT_EQ(Entries(page.get()), "-;From the page's script;-;For the page;");

    // The general menus join every context menu.
    Assign("General", "App.AddGeneralContextMenu(\"All\", Nothing, \"\", \"\")");
    Run("General.AppendItem(\"Everywhere\")");
    UniqueHandle<HMENU, ::DestroyMenu> line{::CreatePopupMenu()};
    AddScriptContextMenuItems(line.get(), context_menu::kViewLine, nullptr, nullptr);
    // Items are chosen by the kind of view alone when neither an object nor a document is given.
    // The general group comes first, then the objects' and then the lines'.
    EXPECT_EQ(Entries(line.get()), "-;Everywhere;-;For objects;-;For lines;");
}

TEST_P(MenuTest, TheClientsOfAContextMenusPopupHearTheMenuWithTheHandleOfTheContextMenuItJoins) {
    // A handler script of its own is used here, because the one in the fixture does not log the
    // value passed with the event.
    ScriptHost popups{ScriptLanguage::JScript};
    ASSERT_TRUE(popups.Run(test::MenuHandlersScript("id + ':' + index + ':' + menu.Text + ':' + value")))
        << popups.DescribeError();
    Assign("General", "App.AddGeneralContextMenu(\"All\", Nothing, \"\", \"\")");
    Run("General.AppendItem(\"Everywhere\")");
    Assign("Shapes", "App.AddShapeContextMenu(\"Shapes\", Nothing, \"\", \"\")");
    Run("Shapes.AppendItem(\"For shapes\")");
    // The difference is 25, the event index that appears in the log below.
    constexpr std::int16_t kMenuPopup = 64026 - 64001;
    for (const auto& [menu, id] : {std::pair{"General", 7}, std::pair{"Shapes", 8}}) {
        const std::optional<Variant> client = popups.Evaluate("MakeHandler(" + std::to_string(id) + ")");
        // The loop holds the name of a script variable, and evaluating it gives the menu's
        // wrapper.
        const std::optional<Variant> companion = host.Evaluate(menu);
        ASSERT_TRUE(client && companion);
        // The menu passed as the last argument ties the client to it: handler 7 hears of General
        // and handler 8 of Shapes, and neither hears of the other's menu.
        ASSERT_TRUE(GetEventRegistry().AddClient(client->pdispVal, "Popups", kMenuPopup, "", companion->pdispVal));
    }

    UniqueHandle<HMENU, ::DestroyMenu> context{::CreatePopupMenu()};
    AddScriptContextMenuItems(context.get(), context_menu::kViewShape, nullptr, nullptr);
    // The handle is written as a signed decimal number of pointer size, to match the text that the
    // script makes of the value it receives.
    const std::string handle = std::to_string(reinterpret_cast<INT_PTR>(context.get()));
    // Each client is called once, in the order in which the groups are added, and both get the
    // handle of the context menu being built.
    EXPECT_EQ(popups.Evaluate("Log()")->ToText(), "7:25:All:" + handle + "; 8:25:Shapes:" + handle);
    EXPECT_EQ(Entries(context.get()), "-;Everywhere;-;For shapes;");
}

TEST_P(MenuTest, OnlyTheContextKindsThatTheModelNamesMakeMenus) {
    // The same name is accepted for one kind after another, so a name used by one kind does not
    // block it for the next.
    for (const std::int16_t kind : {0, 1, 2, 3, 4, 5, 99, 100, 1000})
        EXPECT_TRUE(CAutoApp::AddContextMenu(kind, "M", nullptr, "", Variant{})) << kind;
    // These are the direct neighbours of the accepted values, which shows that the kinds are
    // single numbers and not one range from 0 to 1000.
    for (const std::int16_t kind : {-1, 6, 7, 98, 101, 999})
        EXPECT_FALSE(CAutoApp::AddContextMenu(kind, "M", nullptr, "", Variant{})) << kind;
}

LEDGROVE_CHART_SCRIPT_TESTS(MenuTest);

}  // namespace
}  // namespace ledgrove
