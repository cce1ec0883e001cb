// The command vocabulary, the predefined bars, the context menus, the main menu and the tab bar's command state.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "core/editing/commands/command_ids.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/recent_file_list.h"
#include "resources/shell_ids.h"
#include "support/windows.h"
#include "ui/common/command_table.h"
#include "ui/common/context_menus.h"
#include "ui/common/main_menu.h"
#include "ui/common/tab_command_ui.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Type = BarItemSpec::Type;

// The totals change with every record added to or taken from the tables. An id without a record
// gives null, so a lookup is asserted before its name is read.
TEST(CommandTable, HoldsEveryRecordAndFindsTheLaterOfTwoWithOneId) {
    EXPECT_EQ(GetCommandRecords().size(), 300u);
    EXPECT_EQ(GetTextStyleRecords().size(), 4u);
    EXPECT_EQ(GetControlTable().size(), 19u);
    ASSERT_NE(FindCommandRecord(32874), nullptr);
    EXPECT_EQ(FindCommandRecord(32874)->name, "Manual Renumber");
    EXPECT_EQ(FindCommandRecord(32823)->name, "Bold");
    EXPECT_EQ(FindCommandRecord(33149), nullptr);
}

TEST(CommandTable, EveryCommandHasAPromptAToolTipAndAMenuText) {
    // The id is streamed into each check because the loop would otherwise not tell which record
    // lacks a text.
    for (const CommandDef& record : GetCommandRecords()) {
        const CommandTexts texts = LoadCommandTexts(record.id);
        EXPECT_THAT(texts.prompt, Not(IsEmpty())) << record.id;
        EXPECT_THAT(texts.toolTip, Not(IsEmpty())) << record.id;
        EXPECT_THAT(texts.menuText, Not(IsEmpty())) << record.id;
    }
    const CommandTexts save = LoadCommandTexts(cmd::kSave);
    EXPECT_EQ(save.prompt, "Save the active diagram");
    EXPECT_EQ(save.toolTip, "Save");
    EXPECT_EQ(save.menuText, "&Save");
}

TEST(CommandTable, DescribesTheItemOfEachKind) {
    // The style is what the caller passes in, and expectedStyle is what the described item must
    // carry afterwards.
    struct Case {
        CommandId id;
        std::int32_t style;
        Type type;
        std::int32_t expectedStyle;
    };
    // Passing kRecordStyle takes the style from the command's record, while another value replaces
    // it: kNew gives 0x8 with kRecordStyle but 0 when 0 is passed. Id 0 is a separator and drops
    // its style, so 0x80 comes back as 0.
    const Case cases[] = {
        {0, item_style::kRecordStyle, Type::Separator, 0},
        {0, 0x80, Type::Separator, 0},
        {cmd::kSave, item_style::kRecordStyle, Type::Button, 0},
        {cmd::kNew, item_style::kRecordStyle, Type::PopupButton, 0x8},
        {cmd::kNew, 0, Type::PopupButton, 0},
        {cmd::kConnectorLineTool, item_style::kRecordStyle, Type::ComboButton, 0x8},
        {cmd::kFillColorWell, item_style::kRecordStyle, Type::ComboButton, 0x10},
        {36105, item_style::kRecordStyle, Type::Group, 0x10000},
        // A control always takes its row of the control table.
        {cmd::kZoomControl, 0x80, Type::Control, 2},
        // No record, no dynamic command: a button without an image.
        {33149, 0, Type::Button, item_style::kNoImage},
    };
    for (const Case& c : cases) {
        const BarItemSpec item = DescribeBarItem(c.id, c.style);
        EXPECT_EQ(item.type, c.type) << c.id;
        EXPECT_EQ(item.style, c.expectedStyle) << c.id;
    }
    const BarItemSpec fontName = DescribeBarItem(cmd::kFontName, 0);
    // A control item points to its row of the control table; the pointer is asserted because the
    // next line reads through it.
    ASSERT_NE(fontName.control, nullptr);
    EXPECT_EQ(fontName.control->windowClass, "VRNSF:FONTNAMECOMBOBOX");
    EXPECT_EQ(fontName.controlFlags, control_flags::kHasDropDown | control_flags::kHasAssociatedCommand);
    EXPECT_EQ(DescribeBarItem(1240, 0).controlFlags, control_flags::kSizedByBar);
}

// Counts its runs and supplies no image, which lets the tests see both the text-only style and
// whether a command was really executed.
class ImagelessCommand final : public CCaptionCommand {
public:
    void Execute() override { ++executed; }
    int executed = 0;
};

TEST(CommandTable, ADynamicCommandWithoutAnImageShowsItsText) {
    ImagelessCommand command;
    // The default group outlives this test while the command is a local, so it has to be removed
    // again before the function ends.
    const CommandId id = CCommandGroup::GetDefault().AddCommand(command);
    EXPECT_EQ(DescribeBarItem(id, item_style::kRecordStyle).style, item_style::kNoImage);
    // The no-image bit is added to a style that the caller gives and does not replace it: 0x8
    // stays set beside kNoImage.
    EXPECT_EQ(DescribeBarItem(id, 0x8).style, 0x8 | item_style::kNoImage);
    CCommandGroup::GetDefault().RemoveCommand(command);
}

TEST(BarDefinitions, ThePredefinedBarsComeFirstWithTheirItemsAndNames) {
    CCommandTable& table = CCommandTable::Get();
    // The table is shared by the whole process, so a reset comes first to drop bars or commands
    // that another test may have added.
    table.Reset();
    ASSERT_EQ(table.GetDefaultBars().size(), 17u);
    const CDefaultBarDef* const file = table.FindDefaultBar(2002);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetItemCount(), 18);
    EXPECT_EQ(file->GetItemId(0), cmd::kNew);
    // The 18 items have the indexes 0 to 17. Index 18 is one past the end and yields id 0 and an
    // empty optional instead of failing.
    EXPECT_EQ(file->GetItemId(18), 0);
    EXPECT_FALSE(file->GetItem(18).has_value());
    EXPECT_EQ(file->GetName(), "File");
    EXPECT_TRUE(file->IsBuiltIn());
    // The Combine bar is named by its command's tool tip.
    EXPECT_EQ(table.FindDefaultBar(33368)->GetName(), "Combine");
    const CDefaultBarDef* const simulation = table.FindDefaultBar(3381);
    // The item's id, 33149, has no command record, which is why the bar shows it without an image.
    EXPECT_EQ(simulation->GetItem(1)->style, item_style::kNoImage);
    EXPECT_EQ(simulation->GetItemId(1), 33149);
}

TEST(BarDefinitions, AnAddedCommandHasAnIdAndRuns) {
    CCommandTable& table = CCommandTable::Get();
    table.Reset();
    auto& bars = table.GetDefaultBars();
    bars.push_back(std::make_unique<CNamedBarDef>("Macros"));
    // The reference is to the bar that the unique_ptr owns, not to the vector's element, so it
    // would stay valid if the vector grew. It ends with the reset below.
    CBarDef& macros = *bars.back();
    // The test keeps its own reference to the command, so that the caption and the run count can
    // still be read after the bar has taken it.
    const auto command = MakeRef<ImagelessCommand>();
    // AddCommand returns the position of the new item in the bar, which is 0 for a bar that was
    // empty. It also gives the command its caption and an id.
    EXPECT_EQ(macros.AddCommand("Run Report", command), 0);
    EXPECT_NE(macros.GetItemId(0), 0);
    EXPECT_EQ(macros.GetItem(0)->type, Type::Button);
    EXPECT_EQ(command->GetCaption(), "Run Report");
    // Running the command by its id through the default group shows that adding it to the bar
    // registered it there as well.
    EXPECT_TRUE(CCommandGroup::GetDefault().ExecuteCommand(macros.GetItemId(0)));
    EXPECT_EQ(command->executed, 1);
    // A predefined bar counts its added commands after its own items.
    CBarDef& window = *bars[12];
    // This bar has five items of its own, at 0 to 4, so the first added command lands at 5.
    EXPECT_EQ(window.AddCommand("Arrange All", MakeRef<ImagelessCommand>()), 5);
    // Resetting drops the added bar, bringing the count from 18 back to 17, and leaves the shared
    // table as other tests expect it.
    table.Reset();
    EXPECT_EQ(table.GetDefaultBars().size(), 17u);
}

// The marker "&" goes, a doubled one becomes a single "&", and the dots and the tab with its
// shortcut are cut off: "&Print...\tCtrl+P" ends as "Print". Empty text stays empty.
TEST(CommandTexts, AMenuTextBecomesAToolTip) {
    EXPECT_EQ(MenuToToolTip("&Save"), "Save");
    EXPECT_EQ(MenuToToolTip("Save &As..."), "Save As");
    EXPECT_EQ(MenuToToolTip("&Print...\tCtrl+P"), "Print");
    EXPECT_EQ(MenuToToolTip("Cut && Paste"), "Cut & Paste");
    EXPECT_EQ(MenuToToolTip(""), "");
}

TEST(ContextMenus, EachIdHasItsListAndOthersHaveNone) {
    // A 0 in a list stands for a separator. The result is an optional, empty for an id that has no
    // menu, so only known ids may be dereferenced.
    EXPECT_THAT(*GetContextMenuDef(context_menu::kBars), ElementsAre(0, cmd::kToolbars, cmd::kCustomize));
    EXPECT_THAT(*GetContextMenuDef(context_menu::kViewGroup),
                ElementsAre(cmd::kCut, cmd::kCopy, cmd::kPaste, 0, cmd::kUngroup));
    EXPECT_EQ(GetContextMenuDef(context_menu::kFormatCommands)->size(), 4u);
    EXPECT_FALSE(GetContextMenuDef(112).has_value());
    EXPECT_FALSE(GetContextMenuDef(0).has_value());
}

// Both the menu text test and the access key test walk this list. A new context menu has to be
// entered here, or neither of them looks at it.
constexpr unsigned kContextMenus[] = {
    context_menu::kViewBackground,    context_menu::kViewShape,      context_menu::kViewLine,
    context_menu::kViewOleObject,     context_menu::kBars,           context_menu::kRuler,
    context_menu::kViewTextBlock,     context_menu::kTextEditing,    context_menu::kViewSnapSheet,
    context_menu::kViewGroup,         context_menu::kViewDepartment, context_menu::kTextAreaAlignment,
    context_menu::kTextAreaPlacement, context_menu::kTextAreaFit,    context_menu::kViewLegend,
    context_menu::kFormatCommands,
};

TEST(ContextMenus, EveryItemHasAMenuText) {
    // The rulers' toggle reads as Rulers and the first verb as the object's own verb: both are named where shown.
    constexpr CommandId kNamedWhereShown[] = {33031, 57872};
    for (const unsigned menu : kContextMenus) {
        for (const CommandId id : *GetContextMenuDef(menu)) {
            // Separators have no text to load, so id 0 is left out along with the two exceptions.
            if (id != 0 && std::ranges::find(kNamedWhereShown, id) == std::end(kNamedWhereShown)) {
                EXPECT_THAT(LoadCommandTexts(id).menuText, Not(IsEmpty())) << menu << ": " << id;
            }
        }
    }
}

TEST(MainMenu, ItsItemsShowTheirMenuTextsAndShortcuts) {
    // The shortcut texts are read from the accelerator table of the resources, so a key changed
    // there changes the menu as well.
    const HACCEL accelerators = ::LoadAcceleratorsA(GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(accelerators, nullptr);
    EXPECT_EQ(GetShortcutText(accelerators, cmd::kSave), "Ctrl+S");
    EXPECT_EQ(GetShortcutText(accelerators, cmd::kClear), "Del");
    EXPECT_EQ(GetShortcutText(accelerators, cmd::kContextHelp), "Shift+F1");
    // A command without a key gives an empty text, and its menu item then has no tab part.
    EXPECT_EQ(GetShortcutText(accelerators, cmd::kSaveAs), "");

    const auto menu = BuildMainMenu(accelerators);
    ASSERT_EQ(::GetMenuItemCount(menu.get()), static_cast<int>(GetMainMenuDefs().size()));
    EXPECT_EQ(test::MenuEntryText(menu.get(), 0), "&File");
    const HMENU file = ::GetSubMenu(menu.get(), 0);
    // The item's text is the menu text, a tab and the shortcut, which Windows draws in a column of
    // its own.
    EXPECT_EQ(test::MenuEntryText(file, 0), "&New\tCtrl+N");
    EXPECT_EQ(::GetMenuItemID(file, 0), cmd::kNew);
    // New from Template is on the menu, where the diagram types' New commands go beside it.
    EXPECT_EQ(::GetMenuItemID(file, 1), cmd::kNewFromTemplate);
    EXPECT_EQ(test::MenuEntryText(file, 1), "New &from Template...");
    EXPECT_EQ(::GetMenuItemID(file, ::GetMenuItemCount(file) - 1), cmd::kExit);
    EXPECT_EQ(test::MenuEntryText(menu.get(), static_cast<int>(GetMainMenuDefs().size()) - 1), "&Help");
    // A shape is replaced from the Arrange menu, as from the Arrange bar.
    const HMENU arrange = ::GetSubMenu(menu.get(), 5);
    EXPECT_EQ(test::MenuEntryText(menu.get(), 5), "&Arrange");
    EXPECT_EQ(::GetMenuItemID(arrange, ::GetMenuItemCount(arrange) - 1), cmd::kReplaceShape);
    // The tree layout of the chart's command target is a tool beside the numbering of an organisation's boxes.
    const HMENU tools = ::GetSubMenu(menu.get(), 6);
    EXPECT_EQ(test::MenuEntryText(menu.get(), 6), "&Tools");
    int renumber = 0;
    // The search stops at the item count when the command is missing. The checks after it then
    // fail on a position that does not exist, and the loop still ends.
    while (renumber < ::GetMenuItemCount(tools) && ::GetMenuItemID(tools, renumber) != cmd::kAutoRenumber)
        ++renumber;
    EXPECT_EQ(::GetMenuItemID(tools, renumber + 1), cmd::kArrangeTree);
    EXPECT_EQ(test::MenuEntryText(tools, renumber + 1), "La&y Out Tree");
    ::DestroyAcceleratorTable(accelerators);
}

// The keys that the users' guide lists, each with the command that the vocabulary names for it, and no other.
TEST(MainMenu, TheShortcutKeysGiveTheVocabularysCommands) {
    const HACCEL accelerators = ::LoadAcceleratorsA(GetResourceModule(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(accelerators, nullptr);
    // With a null buffer the call returns only the number of entries, which sizes the vector for
    // the second call. The entries are copies, so the table can be destroyed before they are read.
    std::vector<ACCEL> table(static_cast<std::size_t>(::CopyAcceleratorTableA(accelerators, nullptr, 0)));
    ::CopyAcceleratorTableA(accelerators, table.data(), static_cast<int>(table.size()));
    ::DestroyAcceleratorTable(accelerators);
    // A key is identified by its modifier flags and its code together, so F5 and Shift+F5 are two
    // entries. FNOINVERT is masked out because it does not affect which key press matches. Emplace
    // refuses a pair that is already present, which is how a key given twice is noticed.
    std::map<std::pair<BYTE, WORD>, CommandId> found;
    for (const ACCEL& key : table)
        EXPECT_TRUE(found.emplace(std::pair{static_cast<BYTE>(key.fVirt & ~FNOINVERT), key.key}, key.cmd).second)
            << "a key given twice: " << key.key;

    // FVIRTKEY is part of each combination because the flags are compared whole: an entry given as
    // a character code would not match.
    constexpr BYTE kKey = FVIRTKEY;
    constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
    constexpr BYTE kShift = FVIRTKEY | FSHIFT;
    const std::map<std::pair<BYTE, WORD>, CommandId> wanted{
        {{kCtrl, 'N'}, cmd::kNew},
        {{kCtrl, 'O'}, cmd::kOpen},
        {{kCtrl, 'S'}, cmd::kSave},
        {{kCtrl, 'P'}, cmd::kPrint},
        {{kCtrl, 'Z'}, cmd::kUndo},
        {{kCtrl, 'Y'}, cmd::kRedo},
        {{kCtrl, 'X'}, cmd::kCut},
        {{kCtrl, 'C'}, cmd::kCopy},
        {{kCtrl, 'V'}, cmd::kPaste},
        {{kKey, VK_DELETE}, cmd::kClear},
        {{kCtrl, 'A'}, cmd::kSelectAll},
        {{kCtrl, 'F'}, cmd::kFind},
        {{kCtrl, 'H'}, cmd::kReplace},
        {{kKey, VK_F2}, cmd::kEditText},
        {{kCtrl, 'B'}, cmd::kBold},
        {{kCtrl, 'I'}, cmd::kItalic},
        {{kCtrl, 'U'}, cmd::kUnderline},
        {{kCtrl, 'L'}, cmd::kAlignTextLeft},
        {{kCtrl, 'E'}, cmd::kAlignTextCenter},
        {{kCtrl, 'R'}, cmd::kAlignTextRight},
        {{kKey, VK_F5}, cmd::kExecuteRunplan},
        {{kShift, VK_F5}, cmd::kStopRunplan},
        {{kKey, VK_F6}, cmd::kPauseRunplan},
        {{kKey, VK_F8}, cmd::kStepRunplan},
        {{kKey, VK_F1}, cmd::kHelp},
        {{kShift, VK_F1}, cmd::kContextHelp},
    };
    // The maps are compared in full, so a missing key, an extra key and a key with another command
    // all fail. A new shortcut needs its line above.
    EXPECT_EQ(found, wanted);
}

/// The letter after the single "&" of a menu text, in upper case; 0 where there is none.
char AccessKeyOf(const std::string& text) {
    // A doubled "&" is a literal character, so the search goes on two places further, behind both.
    // "Te&xt && &Lines" gives X at once, while "&&None" skips its pair, finds nothing more and
    // gives 0. A lone "&" at the very end has no letter after it and ends the loop.
    for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
         at = text.find('&', at + 2)) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char above 127 may have.
        if (text[at + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
    }
    return 0;
}

/// Each pair of the texts that share an access key, as "first" and "second".
std::vector<std::string> SharedAccessKeys(const std::vector<std::string>& texts) {
    // Holds the first text seen for each letter. Later texts do not replace it, so three items
    // with one letter are reported as first and second, then first and third.
    std::map<char, std::string> taken;
    std::vector<std::string> shared;
    for (const std::string& text : texts) {
        const char key = AccessKeyOf(text);
        // Texts without a letter, separators among them, cannot collide and must not be entered
        // under 0, or they would be reported as sharing it.
        if (key == 0)
            continue;
        if (const auto [held, added] = taken.emplace(key, text); !added)
            shared.push_back('"' + held->second + "\" and \"" + text + '"');
    }
    return shared;
}

TEST(MenuAccessKeys, EachItemOfAMenuHasALetterThatNoOtherItemOfItShares) {
    // A letter that two items share only moves between them: the person's Alt+F, letter chooses nothing.
    EXPECT_THAT(SharedAccessKeys({"&Save", "Save &As", "Sa&ve All", "Te&xt && &Lines", "&&None"}), IsEmpty());
    // S is taken twice and so is O, although one is written small: the letters are compared in
    // upper case. U has a single holder and is not reported.
    EXPECT_THAT(SharedAccessKeys({"&Save", "&Send", "&Undo", "Red&o", "&Options"}),
                ElementsAre("\"&Save\" and \"&Send\"", "\"Red&o\" and \"&Options\""));

    // Every menu, and the pop-ups inside a menu (Arrange's Make Same Size and Space Evenly among them).
    const auto menu = BuildMainMenu(nullptr);
    int popups = 0;
    // The function calls itself for inner pop-ups, which a plain lambda could not do by its own
    // name; hence std::function. The name grows with each level, so a failure shows the path to
    // the menu.
    const std::function<void(HMENU, const std::string&)> check = [&](HMENU popup, const std::string& name) {
        ++popups;
        std::vector<std::string> texts;
        std::vector<std::string> withoutLetter;
        for (int position = 0; position < ::GetMenuItemCount(popup); ++position) {
            texts.push_back(test::MenuEntryText(popup, position));
            if (const HMENU inner = ::GetSubMenu(popup, position))
                check(inner, name + " > " + texts.back());
            // Every item has a letter, or Alt and the menu's letter reach it only by the arrows; the placeholders
            // of an empty list (the recent files, the add-ons) stand there disabled.
            const UINT id = ::GetMenuItemID(popup, position);
            // Separators have an empty text and are passed over. For an item that opens a pop-up,
            // GetMenuItemID returns -1, which matches neither exception, so its title needs a
            // letter too.
            if (!texts.back().empty() && AccessKeyOf(texts.back()) == 0 && id != kFirstRecentFileCommand &&
                id != static_cast<UINT>(cmd::kNoAddOns))
                withoutLetter.push_back(texts.back());
        }
        EXPECT_THAT(SharedAccessKeys(texts), IsEmpty()) << name;
        EXPECT_THAT(withoutLetter, IsEmpty()) << name;
    };
    for (int title = 0; title < ::GetMenuItemCount(menu.get()); ++title)
        check(::GetSubMenu(menu.get(), title), test::MenuEntryText(menu.get(), title));
    // Each title counts once, so two more prove that the check really went down into inner
    // pop-ups.
    EXPECT_GE(popups, ::GetMenuItemCount(menu.get()) + 2);
    // GetMenuState by command also searches the inner menus and returns -1 when the command is
    // nowhere in them.
    for (const CommandId id :
         {cmd::kMakeSameWidth, cmd::kMakeSameSizeFitToText, cmd::kSpaceEvenlyAcrossCenters, cmd::kSpaceEvenlyDownEdges})
        EXPECT_NE(::GetMenuState(menu.get(), id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
    for (const unsigned contextMenu : kContextMenus) {
        std::vector<std::string> texts;
        // A separator becomes an empty text, which the check for shared letters ignores.
        for (const CommandId id : *GetContextMenuDef(contextMenu))
            texts.push_back(id == 0 ? std::string{} : LoadCommandTexts(id).menuText);
        EXPECT_THAT(SharedAccessKeys(texts), IsEmpty()) << "context menu " << contextMenu;
    }
}

// Writes each call down as text in one list, so that a single comparison covers the tabs touched,
// the arguments and the order.
class RecordingTabs final : public TabCommandHost {
public:
    void EnableTab(int index, bool enable) override {
        calls.push_back((enable ? "enable " : "disable ") + std::to_string(index));
    }
    void SelectTab(int index, bool notify) override {
        calls.push_back("select " + std::to_string(index) + (notify ? " notify" : ""));
    }
    std::vector<std::string> calls;
};

class TabCommands final : public CCmdTarget {
public:
    bool OnCmdMsg(const CommandMessage& message) override {
        // The commands differ in their update handlers: 1 disables, 2 sets the radio mark, 3 sets
        // a check and a text, and 4 has no update handler at all. An id outside the table is left
        // unhandled.
        static constexpr CommandEntry<TabCommands> kCommands[] = {
            {1, &TabCommands::Run, &TabCommands::Disable},
            {2, &TabCommands::Run, &TabCommands::Select},
            {3, &TabCommands::Run, &TabCommands::CheckAndRename},
            {4, &TabCommands::Run},
        };
        return Dispatch(*this, kCommands, message);
    }

private:
    void Run() {}
    void Disable(CCmdUI& ui) { ui.Enable(false); }
    void Select(CCmdUI& ui) { ui.SetRadio(true); }
    // Neither a check mark nor a text has a counterpart in the tab host, so for the tab these
    // calls must have no effect.
    void CheckAndRename(CCmdUI& ui) {
        ui.SetCheck(true);
        ui.SetText("Other");
    }
};

TEST(TabCommandState, TheCommandUpdateEnablesAndSelectsTabs) {
    TabCommands frame;
    RecordingTabs tabs;
    // The third argument is the tab's index and the fourth its command id, so tab 0 follows
    // command 1, and so on.
    UpdateTabCmdUI(&frame, tabs, 0, 1);
    UpdateTabCmdUI(&frame, tabs, 1, 2);
    UpdateTabCmdUI(&frame, tabs, 2, 3);
    UpdateTabCmdUI(&frame, tabs, 3, 4);
    // Nobody handles command 5: its tab is disabled.
    UpdateTabCmdUI(&frame, tabs, 4, 5);
    // Without a target there is nobody to ask, and the tab is left as it is: no call for tab 5
    // appears in the list.
    UpdateTabCmdUI(nullptr, tabs, 5, 1);
    // Tab 1 is enabled before it is selected with notification. Tab 2 is only enabled, as its
    // check and text are dropped, and tab 3 is enabled because its command has a handler, even
    // without an update.
    EXPECT_THAT(tabs.calls,
                ElementsAre("disable 0", "enable 1", "select 1 notify", "enable 2", "enable 3", "disable 4"));
}

}  // namespace
}  // namespace ledgrove
