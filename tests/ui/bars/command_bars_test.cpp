// The program's command bars: the images and texts of its commands, the built-in bars of a frame, their restored
// layout, the bars' menu, saved item identities and the updates that reach a bar's items.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "core/app/grov_app.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/bytes.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/painting.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/dynamic_command.h"
#include "platform/framework/frame.h"
#include "resources/bars_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/bars/toolbars_dialog.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/common/command_table.h"
#include "ui/controls/style_combos.h"
#include "ui/text/text_format_commands.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

constexpr CommandId kSave = cmd::kSave;
constexpr CommandId kCut = cmd::kCut;
constexpr CommandId kBold = cmd::kBold;
constexpr UINT kStandardBar = 1066;
constexpr UINT kDrawBar = 61233;
constexpr UINT kFormattingBar = 1073;
constexpr UINT kStylesBar = 61234;

/// The bars' saved state of this test, apart from every other test's.
std::string TestKey() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string{"Software\\LedgroveTest\\"} + test->test_suite_name() + "." + test->name() + "\\CommandBars";
}

/// A top-level window of the framework that keeps the bars' record, as the editor's frames do.
class BarsFrame final : public CWnd, public CCommandBarsFrame {
public:
    BarsFrame() : bars((test::UseOwnDesktop(), Open()), TestKey()) {
        bars.GetManager().SetLayoutHandler([this] { bars.GetManager().LayOut(GetClientRect()); });
    }

    HWND GetHwnd() const { return GetSafeHwnd(); }
    CFrameCommandBars* GetCommandBars() const override { return const_cast<CFrameCommandBars*>(&bars); }

private:
    HWND Open() {
        CreateEx(0, CWnd::RegisterWindowClass(0, nullptr, nullptr), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                 {0, 0, 760, 760}, nullptr, 0);
        return GetSafeHwnd();
    }

public:
    CFrameCommandBars bars;
};

std::vector<CommandId> ItemIds(const CBarWnd& bar) {
    std::vector<CommandId> ids;
    for (const auto& item : bar.GetItems())
        ids.push_back(item->GetCommandId());
    return ids;
}

TEST(CommandImages, ComeFromTheGridByRowAndColumnAndTheTextStylesFollowIt) {
    EXPECT_EQ(CommandImageIndex(3, 2, 10), 23);
    CGrovBarApp& app = CGrovBarApp::Get();
    ASSERT_TRUE(app.LoadImages());
    const CommandDef& save = *FindCommandRecord(kSave);
    EXPECT_EQ(app.FindImageIndex(kSave), CommandImageIndex(save.imageColumn, save.imageRow, 20));
    const auto image = app.GetCommandImage(kSave);
    ASSERT_TRUE(image);
    const int images = ImageList_GetImageCount(image->list);
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(image->list, &width, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 15);
    // The text styles' images come after the grid, and replace the grid's for their commands.
    EXPECT_EQ(app.FindImageIndex(kBold), images - static_cast<int>(GetTextStyleRecords().size()));
    // A control has no image; a command that is not a record asks the dynamic commands.
    EXPECT_EQ(app.FindImageIndex(1080), std::nullopt);
    EXPECT_EQ(app.GetCommandImage(4242), std::nullopt);
    // With large buttons a command's image is its large form, in the same place of a list twice the size; a text
    // style has no large form and keeps its small one.
    CTBarApp::Options options = app.GetOptions();
    const CTBarApp::Options before = options;
    options.largeButtons = true;
    app.SetOptions(options);
    const auto large = app.GetCommandImage(kSave);
    ASSERT_TRUE(large);
    ImageList_GetIconSize(large->list, &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(large->index, image->index);
    EXPECT_EQ(app.GetCommandImage(kBold)->list, image->list);
    app.SetOptions(before);
    app.Reset();
    EXPECT_FALSE(app.AreImagesLoaded());
    EXPECT_TRUE(app.LoadImages());
    EXPECT_EQ(app.FindImageIndex(kSave), CommandImageIndex(save.imageColumn, save.imageRow, 20));
}

/// A dynamic command with texts of its own.
class TippedCommand final : public CDynamicCommand {
public:
    void Execute() override {}
    std::string GetTip() const override { return "Run the macro"; }
};

TEST(CommandTexts, TipsComeFromTheDynamicCommandOrTheCommandsString) {
    CGrovBarApp& app = CGrovBarApp::Get();
    EXPECT_EQ(app.GetCommandTip(kSave), LoadCommandTexts(kSave).toolTip);
    EXPECT_FALSE(app.GetCommandTip(kSave).empty());
    EXPECT_EQ(app.GetCommandDescription(kSave), app.GetCommandTip(kSave));
    TippedCommand command;
    const CommandId id = CCommandGroup::GetDefault().AddCommand(command);
    EXPECT_EQ(app.GetCommandTip(id), "Run the macro");
    // A dynamic command's description is its own, even when empty.
    EXPECT_EQ(app.GetCommandDescription(id), "");
    // Every command that a bar may show has a tip, the text styles' among them.
    for (const auto records : {GetCommandRecords(), GetTextStyleRecords()}) {
        for (const CommandDef& record : records)
            EXPECT_FALSE(app.GetCommandTip(record.id).empty()) << record.id << " " << record.name;
    }
}

TEST(FrameCommandBars, MakesTheBuiltInBarsWithTheirNamesItemsAndFlags) {
    BarsFrame frame;
    const auto& bars = frame.bars.GetBars();
    ASSERT_EQ(bars.size(), GetBuiltInBars().size());
    EXPECT_EQ(bars.size(), 35u);
    const CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    EXPECT_EQ(standard.GetName(), "Standard");
    EXPECT_EQ(standard.GetDockingSide(), DockSide::Top);
    EXPECT_TRUE(standard.IsMarkedShown());
    EXPECT_TRUE(frame.bars.FindByID(kDrawBar)->IsMarkedShown());
    EXPECT_FALSE(frame.bars.FindByID(kFormattingBar)->IsMarkedShown());
    // A bar named by a command takes the command's tool tip.
    EXPECT_EQ(frame.bars.FindByID(33320)->GetName(), LoadCommandTexts(33320).toolTip);
    // Only the bars with flag 1 have their items at once; the fill colour's drop-down holds its well.
    const CBarWnd& fill = *frame.bars.FindByID(1225);
    ASSERT_EQ(fill.GetItemCount(), 1);
    EXPECT_EQ(fill.GetItem(0).GetKind(), BarItemKind::Control);
    EXPECT_EQ(fill.GetItem(0).GetControlDef().windowClass, "VRNSF_ColorWell");
    EXPECT_FALSE(standard.AreItemsBuilt());
    // The others make theirs when first shown.
    CBarWnd& draw = *frame.bars.FindByID(kDrawBar);
    draw.Show(true);
    EXPECT_THAT(ItemIds(draw), ElementsAre(32771, 0, 33251, 36105, 32821, 32774, 36106, 32892));
    EXPECT_EQ(draw.GetItem(4).GetKind(), BarItemKind::ComboButton);
    EXPECT_TRUE(draw.GetItem(1).IsSeparator());
    EXPECT_EQ(CommandBarsOf(frame.GetHwnd()), &frame.bars);
    EXPECT_EQ(CommandBarsOf(nullptr), nullptr);
}

TEST(FrameCommandBars, TheToggleCommandsNameTheBarsByTheirIndex) {
    BarsFrame frame;
    const CBarWnd& third = *frame.bars.FindByIndex(2);
    CCmdUI ui{kFirstToggleBarCommand + 2};
    frame.bars.UpdateToggleBar(ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetCheck(), CheckState::Unchecked);
    EXPECT_EQ(ui.GetText(), third.GetName());
    EXPECT_TRUE(frame.bars.ToggleBar(kFirstToggleBarCommand + 2));
    EXPECT_TRUE(third.IsUp());
    frame.bars.UpdateToggleBar(ui);
    EXPECT_EQ(ui.GetCheck(), CheckState::Checked);
    frame.bars.ToggleBar(kFirstToggleBarCommand + 2);
    EXPECT_FALSE(third.IsUp());
    CCmdUI beyond{kLastToggleBarCommand};
    frame.bars.UpdateToggleBar(beyond);
    EXPECT_FALSE(beyond.IsEnabled());
}

TEST(FrameCommandBars, TheBarsMenuListsTheShownAndTheMenuFlaggedBarsAboveItsCommands) {
    BarsFrame frame;
    CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    standard.Show(true);
    // A drop-down in use and a bar kept out are not listed, but they keep their commands.
    frame.bars.FindByID(kFormattingBar)->SetExclusion(1);
    const UniqueHandle<HMENU, DestroyMenu> menu{CGrovBarApp::Get().BuildBarsMenu(frame.GetHwnd())};
    ASSERT_TRUE(menu);
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu.get()); ++i)
        ids.push_back(GetMenuItemID(menu.get(), i));
    // Bars 1 (index 0, shown) and 3 to 8 (flag 0x10) above a separator, "Toolbars" and "Customize".
    EXPECT_THAT(ids, ElementsAre(32901, 32903, 32904, 32905, 32906, 32907, 32908, 0, cmd::kToolbars, 32846));
    EXPECT_EQ(GetMenuState(menu.get(), 32901, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(CGrovBarApp::Get().BuildBarsMenu(nullptr), nullptr);
}

TEST(FrameCommandBars, NewBarNamesTakeTheFirstFreeNumberAndNamesMatchExactly) {
    BarsFrame frame;
    const std::string first = FormatResString(IDS_BAR_NEW_NAME, 1);
    EXPECT_EQ(frame.bars.MakeUniqueBarName(), first);
    CBarWnd& one = frame.bars.GetManager().CreateBar(IDS_BAR_NEW_NAME);
    one.SetName(first, true);
    frame.bars.GetManager().CreateBar(IDS_BAR_NEW_NAME).SetName(FormatResString(IDS_BAR_NEW_NAME, 3), true);
    EXPECT_EQ(frame.bars.MakeUniqueBarName(), FormatResString(IDS_BAR_NEW_NAME, 2));
    EXPECT_EQ(frame.bars.FindBarByName(first), &one);
    EXPECT_EQ(frame.bars.FindBarByName("standard"), nullptr);
    EXPECT_EQ(CGrovBarApp::Get().GetNewBarName(one), FormatResString(IDS_BAR_NEW_NAME, 2));
    const std::size_t count = frame.bars.GetBars().size();
    frame.bars.DeleteUserBar(one);
    EXPECT_EQ(frame.bars.GetBars().size(), count - 1);
    EXPECT_EQ(frame.bars.FindBarByName(first), nullptr);
}

TEST(SavedItems, AreWrittenByIdAndAnExtensionsOrAnUnknownFormReadsAsGone) {
    CGrovBarApp& app = CGrovBarApp::Get();
    ByteWriter sink;
    app.WriteItemId(sink, kCut);
    const Bytes written = sink.TakeBytes();
    EXPECT_THAT(written, ElementsAre(0, 0x23, 0xE1, 0, 0));
    ByteReader plain{written};
    EXPECT_EQ(app.ReadItemId(plain), static_cast<std::int32_t>(kCut));
    Bytes extension{1};
    extension.resize(1 + 16 + 4, 7);
    ByteReader fromExtension{extension};
    EXPECT_EQ(app.ReadItemId(fromExtension), kNoCommand);
    EXPECT_EQ(fromExtension.BytesLeft(), 0u);
    const Bytes unknown{2, 1, 2, 3, 4};
    ByteReader other{unknown};
    EXPECT_EQ(app.ReadItemId(other), kNoCommand);
}

TEST(FrameCommandBars, ALayoutComesBackAfterARestartWithEachSideInTheOrderOfItsPlaces) {
    const std::string key = TestKey();
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    CGrovBarApp& app = CGrovBarApp::Get();
    const CTBarApp::Options before = app.GetOptions();
    {
        BarsFrame frame;
        ASSERT_TRUE(frame.bars.RestoreBarState());
        EXPECT_TRUE(frame.bars.FindByID(kStandardBar)->IsUp());
        EXPECT_TRUE(frame.bars.FindByID(kDrawBar)->IsUp());
        EXPECT_FALSE(frame.bars.FindByID(kFormattingBar)->IsUp());
        // Two bars on the left, the later one first on the row; one floating; the standard bar loses Save.
        CBarWnd& connectors = *frame.bars.FindByID(32821);
        connectors.Reset();
        connectors.Show(true);
        connectors.Dock(DockSide::Left, 0, 0);
        frame.bars.FindByID(kDrawBar)->Dock(DockSide::Left, 0, 200);
        CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
        standard.RemoveItem(*standard.FindByCommandID(kSave));
        CBarWnd& formatting = *frame.bars.FindByID(kFormattingBar);
        formatting.Reset();
        formatting.Show(true);
        formatting.Float({300, 300});
        CTBarApp::Options options = before;
        options.largeButtons = true;
        app.SetOptions(options);
        frame.bars.SaveBarState();
    }
    app.SetOptions(before);
    BarsFrame again;
    ASSERT_TRUE(again.bars.RestoreBarState());
    EXPECT_TRUE(app.GetOptions().largeButtons);
    const CBarWnd& connectors = *again.bars.FindByID(32821);
    const CBarWnd& draw = *again.bars.FindByID(kDrawBar);
    ASSERT_TRUE(connectors.IsUp());
    ASSERT_TRUE(draw.IsUp());
    EXPECT_EQ(draw.GetDockingSide(), DockSide::Left);
    EXPECT_EQ(connectors.GetPositionRect().left, draw.GetPositionRect().left);
    EXPECT_LT(connectors.GetPositionRect().top, draw.GetPositionRect().top);
    EXPECT_TRUE(again.bars.FindByID(kFormattingBar)->IsFloating());
    EXPECT_TRUE(again.bars.FindByID(kFormattingBar)->IsUp());
    EXPECT_EQ(again.bars.FindByID(kStandardBar)->FindByCommandID(kSave), std::nullopt);
    EXPECT_NE(again.bars.FindByID(kStandardBar)->FindByCommandID(kCut), std::nullopt);
    // A damaged state is ignored: the bar keeps its built-in items.
    const std::uint8_t garbage[] = {1, 0, 0xFF};
    RegKey::OpenForWriting(HKEY_CURRENT_USER, key + "\\Bar1066").SetBinaryValue("State", garbage);
    BarsFrame damaged;
    ASSERT_TRUE(damaged.bars.RestoreBarState());
    EXPECT_NE(damaged.bars.FindByID(kStandardBar)->FindByCommandID(kSave), std::nullopt);
    app.SetOptions(before);
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}

/// Answers every update, and sets the value of the bar item behind the update of Cut.
class ValueTarget final : public CCmdTarget {
public:
    bool OnCmdMsg(const CommandMessage& message) override {
        if (CCmdUI* ui = message.GetUpdate(); ui && ui->GetId() == kCut) {
            changed.push_back(SetCmdUIItemValue0(*ui, 5));
            itemSeen = GetCmdUIBarItem(*ui) != nullptr;
        }
        return true;
    }
    std::vector<bool> changed;
    bool itemSeen = false;
};

TEST(FrameCommandBars, UpdatesReachTheItemsAndACommandLeavesEveryBar) {
    BarsFrame frame;
    CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    standard.Reset();
    standard.InsertItem(0, MakeBarItem(kCut, 0));
    standard.Show(true);
    ValueTarget target;
    frame.bars.GetManager().UpdateCommands(target);
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_TRUE(target.itemSeen);
    // Two items of Cut: the first update of each changes it, the second finds it equal.
    EXPECT_THAT(target.changed, ElementsAre(true, true, false, false));
    EXPECT_EQ(standard.GetItem(0).GetValue(0), 5);
    const CCmdUI outside{kCut};
    EXPECT_FALSE(SetCmdUIItemValue0(outside, 1));
    EXPECT_EQ(GetCmdUIControl(outside), nullptr);
    EXPECT_EQ(GetCmdUIId(outside), kCut);
    RemoveCommandFromAllBars(kCut);
    EXPECT_EQ(standard.FindByCommandID(kCut), std::nullopt);
    EXPECT_NE(standard.FindByCommandID(kSave), std::nullopt);
}

class PlainCommand final : public CCaptionCommand {
public:
    void Execute() override {}
};

TEST(FrameCommandBars, ACommandThatLeavesItsGroupLeavesEveryBarAndMenuAndItsIdIsFreeAgain) {
    BarsFrame frame;
    const UniqueHandle<HMENU, DestroyMenu> menu{CreateMenu()};
    const HMENU popup = CreatePopupMenu();
    AppendMenuA(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Macros");
    SetMenu(frame.GetHwnd(), menu.get());
    CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    std::vector<CommandId> ids;
    {
        std::array<PlainCommand, 3> commands;
        CCommandGroup group;
        for (auto& command : commands) {
            ids.push_back(group.AddCommand(command));
            standard.InsertItem(0, MakeBarItem(ids.back(), 0));
            AppendMenuA(popup, MF_STRING, ids.back(), "Macro");
        }
        group.RemoveCommand(commands[1]);
        EXPECT_EQ(standard.FindByCommandID(ids[1]), std::nullopt);
        EXPECT_NE(standard.FindByCommandID(ids[0]), std::nullopt);
        EXPECT_EQ(GetMenuItemCount(popup), 2);
    }
    // The group is gone: so are its commands' items, and their ids are given out again.
    EXPECT_EQ(standard.FindByCommandID(ids[0]), std::nullopt);
    EXPECT_EQ(standard.FindByCommandID(ids[2]), std::nullopt);
    EXPECT_EQ(GetMenuItemCount(popup), 0);
    SetMenu(frame.GetHwnd(), nullptr);
    PlainCommand again;
    const CommandId reused = CCommandGroup::GetDefault().AddCommand(again);
    EXPECT_THAT(ids, testing::Contains(reused));
}

TEST(DynamicCommands, StopBelowTheFixedCommands) {
    CCommandGroup group;
    std::vector<std::unique_ptr<PlainCommand>> commands;
    CommandId last = 0;
    try {
        for (;;) {
            commands.push_back(std::make_unique<PlainCommand>());
            last = group.AddCommand(*commands.back());
        }
    } catch (const CException&) {
    }
    EXPECT_EQ(last, CCommandGroup::kEndId - 1);
    EXPECT_LT(commands.size(), 20000u);
}

TEST(ToolbarsDialog, ListsTheBarsAndEnablesRenameOnlyForTheUsersBars) {
    BarsFrame frame;
    CToolbarsDlgModel dialog{frame.bars};
    dialog.FillList();
    // The bars with flag 0x4, and the shown ones; a drop-down of another frame's is not listed.
    std::vector<UINT> listed;
    for (const auto& line : dialog.GetLines())
        listed.push_back(line.bar->GetBarId());
    EXPECT_THAT(listed, ElementsAre(1066, 1073, 61233, 33324, 61234, 61230, 3381, 1086, 32821, 32892, 5149, 33369));
    EXPECT_FALSE(dialog.GetButtons(std::nullopt).renameEnabled);
    EXPECT_FALSE(dialog.GetButtons(std::nullopt).resetOrDeleteEnabled);
    const auto builtIn = dialog.GetButtons(0);
    EXPECT_FALSE(builtIn.renameEnabled);
    EXPECT_TRUE(builtIn.resetOrDeleteEnabled);
    EXPECT_EQ(builtIn.resetOrDeleteText, LoadResString(IDS_BAR_RESET));
    // A new bar floats, shows and is the user's: it may be renamed and deleted.
    const std::string name = dialog.ProposeNewName();
    EXPECT_FALSE(dialog.IsNameTaken(name));
    CBarWnd& made = dialog.CreateBar(name);
    EXPECT_TRUE(made.IsFloating());
    EXPECT_TRUE(made.IsUp());
    EXPECT_TRUE(dialog.IsNameTaken(name));
    dialog.FillList();
    const int last = static_cast<int>(dialog.GetLines().size()) - 1;
    ASSERT_EQ(dialog.GetLines()[last].bar, &made);
    const auto user = dialog.GetButtons(last);
    EXPECT_TRUE(user.renameEnabled);
    EXPECT_EQ(user.resetOrDeleteText, LoadResString(IDS_BAR_DELETE));
    dialog.RenameBar(last, "Mine");
    EXPECT_EQ(made.GetName(), "Mine");
    EXPECT_EQ(dialog.GetLines()[last].name, "Mine");
    const std::size_t bars = frame.bars.GetBars().size();
    dialog.ResetOrDelete(last);
    EXPECT_EQ(frame.bars.GetBars().size(), bars - 1);
    EXPECT_EQ(dialog.GetLines().size(), static_cast<std::size_t>(last));
}

TEST(ToolbarsDialog, AppliesTheOptionsNamesAndChecksOnlyOnOk) {
    BarsFrame frame;
    CGrovBarApp& app = CGrovBarApp::Get();
    const CTBarApp::Options before = app.GetOptions();
    CToolbarsDlgModel dialog{frame.bars};
    dialog.FillList();
    dialog.GetOptions().largeButtons = !before.largeButtons;
    dialog.GetLines()[1].checked = true;
    // Nothing changes before OK: a cancelled dialog leaves all as it was.
    EXPECT_EQ(app.GetOptions().largeButtons, before.largeButtons);
    EXPECT_FALSE(frame.bars.FindByID(kFormattingBar)->IsUp());
    dialog.Apply();
    EXPECT_EQ(app.GetOptions().largeButtons, !before.largeButtons);
    EXPECT_TRUE(frame.bars.FindByID(kFormattingBar)->IsUp());
    // Resetting a built-in bar gives it its items back.
    CBarWnd& formatting = *frame.bars.FindByID(kFormattingBar);
    formatting.RemoveItem(0);
    dialog.ResetOrDelete(1);
    EXPECT_EQ(formatting.GetItem(0).GetCommandId(), 1080);
    app.SetOptions(before);
}

TEST(ToolbarsDialog, OkAppliesTheChecksAndOptionsAndCancelLeavesThem) {
    BarsFrame frame;
    CGrovBarApp& app = CGrovBarApp::Get();
    const CTBarApp::Options before = app.GetOptions();
    test::DialogDriver driver;
    driver.Expect(IDD_TOOLBARS, [&](test::DialogAtHand& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_RENAME_TOOLBAR)) << "a built-in bar keeps its name";
        EXPECT_TRUE(dialog.IsEnabled(IDC_RESET_TOOLBAR));
        EXPECT_EQ(dialog.GetItemText(IDC_RESET_TOOLBAR), LoadResString(IDS_BAR_RESET));
        dialog.Press(IDC_LARGE_BUTTONS);
        dialog.Press(IDCANCEL);
    });
    frame.bars.ShowToolbarsDialog();
    EXPECT_EQ(app.GetOptions().largeButtons, before.largeButtons);
    driver.Expect(IDD_TOOLBARS, [&](test::DialogAtHand& dialog) {
        // Space on the second line (the formatting bar) checks it.
        const HWND list = dialog.GetItem(IDC_TOOLBAR_LIST);
        dialog.Select(IDC_TOOLBAR_LIST, 1);
        test::SendKey(list, VK_SPACE);
        dialog.Press(IDC_TOOL_TIPS);
        test::TakeScreenshot(dialog.GetHwnd(), "toolbars_dialog");
        dialog.Press(IDOK);
    });
    frame.bars.ShowToolbarsDialog();
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(frame.bars.FindByID(kFormattingBar)->IsUp());
    EXPECT_EQ(app.GetOptions().toolTips, !before.toolTips);
    app.SetOptions(before);
}

TEST(ToolbarsDialog, NewAsksForAFreeNameThenStartsTheCustomisation) {
    BarsFrame frame;
    test::DialogDriver driver;
    driver.Expect(IDD_TOOLBARS, [](test::DialogAtHand& dialog) { dialog.Press(IDC_NEW_TOOLBAR); });
    driver.Expect(IDD_BAR_NAME, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_TOOLBAR_NAME), frame.bars.MakeUniqueBarName());
        dialog.SetText(IDC_TOOLBAR_NAME, "");
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        // A name that a bar has already keeps the dialog open with a message.
        dialog.SetText(IDC_TOOLBAR_NAME, "Standard");
        dialog.Press(IDOK);
        dialog.SetText(IDC_TOOLBAR_NAME, "Mine");
        dialog.Press(IDOK);
    });
    std::string taken;
    driver.ExpectMessageBox(IDOK, &taken);
    frame.bars.ShowToolbarsDialog();
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(taken, LoadResString(IDS_BAR_NAME_TAKEN));
    CBarWnd* made = frame.bars.FindBarByName("Mine");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsFloating());
    EXPECT_TRUE(made->IsUp());
    MSG posted{};
    EXPECT_TRUE(PeekMessageA(&posted, frame.GetHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), cmd::kCustomize);
    // The frame's commands: "Customize" switches the mode, the toggles show and hide.
    EXPECT_TRUE(frame.bars.ExecuteCommand(cmd::kCustomize));
    EXPECT_TRUE(frame.bars.GetManager().IsCustomizing());
    EXPECT_EQ(frame.bars.QueryCommand(cmd::kCustomize).GetCheck(), CheckState::Checked);
    frame.bars.ExecuteCommand(cmd::kCustomize);
    EXPECT_TRUE(frame.bars.ExecuteCommand(kFirstToggleBarCommand + 1));
    EXPECT_TRUE(frame.bars.FindByIndex(1)->IsUp());
}

/// A frame of the framework that routes its commands to its bars, and handles Save itself.
class HostFrame final : public CFrameWnd, public CCommandBarsFrame {
public:
    CFrameCommandBars* GetCommandBars() const override { return bars; }

    bool OnFrameCmdMsg(const CommandMessage& message) override {
        if (message.GetId() == kSave) {
            if (!message.GetUpdate())
                ++saves;
            return true;
        }
        return bars && bars->OnCmdMsg(message);
    }

    /// Opens the frame on a desktop of the test's own.
    bool Open() {
        test::UseOwnDesktop();
        return CreateEx(0, CWnd::RegisterWindowClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "Editor",
                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 800, 560}, nullptr, 0);
    }

    CFrameCommandBars* bars = nullptr;
    int saves = 0;
};

TEST(FrameCommandBars, AFrameOfTheFrameworkLaysItsBarsOutAroundTheViewAndUpdatesThem) {
    HostFrame frame;
    ASSERT_TRUE(frame.Open());
    CWnd view;
    ASSERT_TRUE(view.CreateEx(WS_EX_CLIENTEDGE,
                              CWnd::RegisterWindowClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), "",
                              WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, frame.GetSafeHwnd(), frame_ids::kFirstPane));
    CFrameCommandBars bars{frame.GetSafeHwnd(), TestKey()};
    frame.bars = &bars;
    CBarWnd& standard = *bars.FindByID(kStandardBar);
    CBarWnd& draw = *bars.FindByID(kDrawBar);
    standard.Show(true);
    draw.Show(true);
    frame.RecalcLayout();
    const Rect place = frame.ScreenToClient(view.GetWindowRect());
    EXPECT_EQ(place.top, standard.GetPositionRect().bottom);
    EXPECT_EQ(place.left, draw.GetPositionRect().right);
    EXPECT_EQ(place.bottom, frame.GetClientRect().bottom);
    // The idle update asks the frame's route: Save is handled, Open is not.
    frame.OnIdleUpdateCmdUI();
    EXPECT_TRUE(standard.GetItem(*standard.FindByCommandID(kSave)).IsEnabled());
    EXPECT_FALSE(standard.GetItem(*standard.FindByCommandID(57601)).IsEnabled());
    const Point onSave = standard.GetItem(*standard.FindByCommandID(kSave)).GetRect().Center();
    test::SendMouse(standard.GetHwnd(), WM_LBUTTONDOWN, onSave, MK_LBUTTON);
    test::SendMouse(standard.GetHwnd(), WM_LBUTTONUP, onSave);
    EXPECT_EQ(frame.saves, 1);
    // The frame's toggle commands reach the bars; a bar shown by one takes its room at once.
    EXPECT_TRUE(frame.ExecuteCommand(kFirstToggleBarCommand + 1));
    CBarWnd& formatting = *bars.FindByID(kFormattingBar);
    EXPECT_TRUE(formatting.IsUp());
    EXPECT_EQ(frame.ScreenToClient(view.GetWindowRect()).top,
              std::max(standard.GetPositionRect().bottom, formatting.GetPositionRect().bottom));
    formatting.Dock(DockSide::Top, 1, 0);
    frame.OnIdleUpdateCmdUI();
    test::PumpMessages();
    // Without a document nothing that the text alignments' buttons drop down can be done: they cannot be pressed.
    for (const CommandId popup : {cmd::kVerticalTextAlignWell, cmd::kHorizontalTextAlignWell}) {
        const std::optional<int> at = formatting.FindByCommandID(popup);
        ASSERT_TRUE(at.has_value()) << popup;
        EXPECT_EQ(formatting.GetItem(*at).GetKind(), BarItemKind::PopupButton);
        EXPECT_FALSE(formatting.GetItem(*at).IsEnabled()) << popup;
    }
    test::TakeScreenshot(frame.GetSafeHwnd(), "editor_frame_bars");
    formatting.Float(frame.ClientToScreen(Point{300, 300}));
    EXPECT_EQ(frame.ScreenToClient(view.GetWindowRect()).top, standard.GetPositionRect().bottom);
    test::PumpMessages();
    test::TakeScreenshot(formatting.GetFloatFrame(), "editor_floating_bar");
}

TEST(FrameCommandBars, BarsGivenBackToTheFrameStayAboveTheStatusBar) {
    HostFrame frame;
    ASSERT_TRUE(frame.Open());
    // The status bar is made before the bars, as the main frame makes it.
    CStatusBar status;
    const CStatusBar::Pane panes[] = {{0, 0}};
    ASSERT_TRUE(status.Create(frame, panes));
    CFrameCommandBars bars{frame.GetSafeHwnd(), TestKey()};
    frame.bars = &bars;
    CBarWnd& standard = *bars.FindByID(kStandardBar);
    standard.Show(true);
    standard.Dock(DockSide::Bottom, 0, 0);
    const auto expectAtTheFoot = [&](const char* after) {
        SCOPED_TRACE(after);
        frame.RecalcLayout();
        const Rect statusPlace = frame.ScreenToClient(status.GetWindowRect());
        EXPECT_EQ(statusPlace.bottom, frame.GetClientRect().bottom);
        EXPECT_EQ(statusPlace.left, 0);
        EXPECT_EQ(standard.GetPositionRect().bottom, statusPlace.top);
    };
    expectAtTheFoot("shown");
    // A bar that dropped down from a button goes back into the frame when it closes; so does a bar docked again.
    ::PostMessageA(frame.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    bars.FindByID(kDrawBar)->RunAsDropDown(Rect{100, 100, 120, 120});
    expectAtTheFoot("a drop-down closed");
    CBarWnd& formatting = *bars.FindByID(kFormattingBar);
    formatting.Show(true);
    formatting.Float(frame.ClientToScreen(Point{300, 300}));
    formatting.Dock(DockSide::Left, 0, 0);
    expectAtTheFoot("a bar docked again");
    EXPECT_LE(formatting.GetPositionRect().bottom, frame.ScreenToClient(status.GetWindowRect()).top);
}

TEST(FrameCommandBars, TheTextColorButtonShowsTheColourOfTheDefaultTextStyle) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    chart.GetDefaultFontStyle(DefaultFont::Shape).color = RGB(200, 0, 0);
    BarsFrame frame;
    CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    standard.Reset();
    standard.InsertItem(0, MakeBarItem(cmd::kTextColorWell, 0));
    standard.Show(true);
    CTextFormatCmdTarget target{chart};
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), RGB(200, 0, 0));
    // Unset, it shows the automatic colour.
    chart.GetDefaultFontStyle(DefaultFont::Shape).color = kUnsetColor;
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), static_cast<LONG_PTR>(kWindowTextColor));
}

TEST(FrameCommandBars, AnAutomaticFillShowsAsThePaperAndAnAutomaticLineAsTheText) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    CAttributeSet& defaults = document.GetDefaultAttributes(DefaultAttributes::Shape);
    defaults.SetAttribute(Attribute::FillKind, FillKind::Solid);
    defaults.SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(kAutomaticColor));
    defaults.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(kAutomaticColor));
    BarsFrame frame;
    // The fill colour's well offers the automatic colour as a fill is painted in it; the line colour's as a line.
    const CBarItem& fillWell = frame.bars.FindByID(cmd::kFillColorWell)->GetItem(0);
    EXPECT_NE(fillWell.GetControlDef().windowStyle & kColorWellFill, 0U);
    EXPECT_EQ(frame.bars.FindByID(cmd::kLineColorWell)->GetItem(0).GetControlDef().windowStyle & kColorWellFill, 0U);
    // On a bar, the strip under each button's image shows its automatic colour so.
    CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    standard.Reset();
    standard.InsertItem(0, MakeBarItem(cmd::kFillColorWell, item_style::kRecordStyle));
    standard.InsertItem(1, MakeBarItem(cmd::kLineColorWell, item_style::kRecordStyle));
    standard.Show(true);
    // Each button shows the colour that a press gives, the defaults' colour, as the screen draws it.
    CChartWindowCmdTarget target{chart};
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), static_cast<LONG_PTR>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(standard.GetItem(1).GetValue(0), static_cast<LONG_PTR>(GetSysColor(COLOR_WINDOWTEXT)));
    RedrawWindow(standard.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC dc = GetDC(standard.GetHwnd());
    for (const auto& [index, shown] : {std::pair{0, COLOR_WINDOW}, {1, COLOR_WINDOWTEXT}}) {
        const Rect& rect = standard.GetItem(index).GetRect();
        EXPECT_EQ(GetPixel(dc, rect.left + rect.Width() / 3, rect.bottom - ScaleToScreen(4) - 1), GetSysColor(shown))
            << index;
    }
    ReleaseDC(standard.GetHwnd(), dc);
    // A default without fill shows as the paper; another colour as itself.
    defaults.SetAttribute(Attribute::FillKind, FillKind::None);
    defaults.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(RGB(200, 0, 0)));
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), static_cast<LONG_PTR>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(standard.GetItem(1).GetValue(0), RGB(200, 0, 0));
}

/// Hands the commands of its children to a target, as a frame's route does, with the child as the message's sender.
class CommandRelay final : public CWnd {
public:
    explicit CommandRelay(CCmdTarget& target) : m_target{target} {
        EXPECT_TRUE(
            CreateEx(0, RegisterWindowClass(0, nullptr, nullptr), "relay", WS_POPUP, {0, 0, 10, 10}, nullptr, 0));
    }
    bool OnCommand(WPARAM wParam, LPARAM) override { return m_target.ExecuteCommand(LOWORD(wParam)); }

private:
    CCmdTarget& m_target;
};

TEST(FrameCommandBars, TheShapeAndLineStyleBoxesOfferTheChartsStylesAndGiveTheChosenOneToTheSelection) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    for (const auto& [name, color] : {std::pair{"Red", RGB(255, 0, 0)}, {"Blue", RGB(0, 0, 255)}}) {
        auto style = std::make_unique<CShapeOrLineStyle>(
            CAttributeSet{{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, color}});
        style->SetName(std::string{name});
        chart.GetShapeStyles().AddTail(std::move(style));
    }
    CShape& shape = AddShape(chart, {1000, 1000, 2440, 1720});
    chart.GetSelection().SelectOnly(shape);
    BarsFrame frame;
    CBarWnd& styles = *frame.bars.FindByID(kStylesBar);
    styles.Show(true);
    CChartWindowCmdTarget target{chart};
    frame.bars.GetManager().UpdateCommands(target);
    const auto boxOf = [&](CommandId id) {
        const auto index = styles.FindByCommandID(id);
        return index ? dynamic_cast<CStyleComboBox*>(CWnd::FromHandle(styles.GetItem(*index).GetControlWindow()))
                     : nullptr;
    };
    CStyleComboBox* shapes = boxOf(cmd::kShapeStyle);
    CStyleComboBox* lines = boxOf(cmd::kLineStyle);
    ASSERT_NE(shapes, nullptr) << "the bar makes the shape style box";
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(shapes->GetStyleList(), &chart.GetShapeStyles());
    EXPECT_EQ(lines->GetStyleList(), &chart.GetLineStyles());
    EXPECT_EQ(shapes->SendMessage(CB_GETCOUNT), chart.GetShapeStyles().GetCount());
    // The selection's format kept as a style is the one the box shows.
    EXPECT_TRUE(target.ExecuteCommand(cmd::kAddShapeStyle));
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(shapes->SendMessage(CB_GETCURSEL), chart.GetShapeStyles().GetCount() - 1);
    test::PumpMessages();
    test::TakeScreenshot(frame.GetHwnd(), "styles_bar");

    // A choice in the box reaches the selection as one step.
    int blue = 0;
    while (blue < chart.GetShapeStyles().GetCount() && chart.GetShapeStyles().GetAt(blue)->GetName() != "Blue")
        ++blue;
    shapes->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(blue));
    shapes->OnCbnSelChange(shapes->GetSafeHwnd(), cmd::kShapeStyle);
    CommandRelay relay{target};
    relay.SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kShapeStyle, 0), reinterpret_cast<LPARAM>(shapes->GetSafeHwnd()));
    EXPECT_EQ(static_cast<COLORREF>(shape.GetAttributeValue(Attribute::FillColor)), RGB(0, 0, 255));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_NE(static_cast<COLORREF>(shape.GetAttributeValue(Attribute::FillColor)), RGB(0, 0, 255));

    // A protected chart offers no styles to choose.
    chart.SetProtected(true);
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_FALSE(::IsWindowEnabled(shapes->GetSafeHwnd()));
}

}  // namespace
}  // namespace ledgrove
