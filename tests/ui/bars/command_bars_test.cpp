// The program's command bars: the images and texts of its commands, the built-in bars of a frame, their restored
// layout, the bars' menu, saved item identities and the updates that reach a bar's items.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <gmock/gmock.h>

#include <commctrl.h>

#include "bars_frame.h"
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
#include "platform/graphics/drawing/gdi.h"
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

using test::BarsFrame;
using test::ItemIds;
using test::kDrawBar;
using test::kFormattingBar;
using test::kStandardBar;
using test::TestKey;
using testing::ElementsAre;

constexpr CommandId kSave = cmd::kSave;
constexpr CommandId kCut = cmd::kCut;
constexpr CommandId kBold = cmd::kBold;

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
    // Each row of the grid gives images of its own: Cut's, from the second row, is not the first row's at its column.
    const auto picture = [&](int index) {
        const BitmapCanvas canvas{{width, height}};
        ImageList_Draw(image->list, index, canvas, 0, 0, ILD_NORMAL);
        const std::span<const std::uint32_t> pixels = canvas.GetPixels();
        return std::vector<std::uint32_t>{pixels.begin(), pixels.end()};
    };
    const CommandDef& cut = *FindCommandRecord(kCut);
    ASSERT_EQ(cut.imageRow, save.imageRow + 1);
    const std::optional<int> cutIndex = app.FindImageIndex(kCut);
    ASSERT_TRUE(cutIndex);
    const std::vector<std::uint32_t> cutPicture = picture(*cutIndex);
    EXPECT_NE(cutPicture, picture(CommandImageIndex(cut.imageColumn, save.imageRow, 20)));
    EXPECT_LT(std::ranges::count(cutPicture, cutPicture.front()), std::ssize(cutPicture)) << "a picture, not a blank";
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
    const Bytes unknown{3, 1, 2, 3, 4};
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

TEST(SavedItems, ACommandMadeWhileTheProgramRunsComesBackInThatRunAloneAndItsIdNamesNoOtherCommandLater) {
    const std::string key = TestKey();
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    CGrovBarApp& app = CGrovBarApp::Get();
    Ref<PlainCommand> handler = MakeRef<PlainCommand>();
    const CommandId id = CCommandGroup::GetDefault().AddCommand(*handler);
    {
        BarsFrame frame;
        ASSERT_TRUE(frame.bars.RestoreBarState());
        CBarWnd& bar = frame.bars.GetManager().CreateBar(kUserBarId);
        bar.SetName("Script tools", false);
        bar.InsertItem(0, MakeBarItem(kCut, 0));
        bar.InsertItem(1, MakeBarItem(id, 0));
        frame.bars.SaveBarState();
        bar.RemoveAllItems();
        ASSERT_TRUE(bar.RestoreStateFromRegistry());
        EXPECT_THAT(ItemIds(bar), ElementsAre(kCut, id)) << "in its own run the button is its command's";
    }
    // The run ends with its command, and the next run's first command takes the same id.
    handler.Reset();
    const Ref<PlainCommand> other = MakeRef<PlainCommand>();
    ASSERT_EQ(CCommandGroup::GetDefault().AddCommand(*other), id);
    BarsFrame again;
    ASSERT_TRUE(again.bars.RestoreBarState());
    CBarWnd* bar = again.bars.FindBarByName("Script tools");
    ASSERT_NE(bar, nullptr) << "the script's bar comes back";
    EXPECT_THAT(ItemIds(*bar), ElementsAre(kCut)) << "without the button, which would run the other command";
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());

    // Another run's state of a live command, and an earlier build's plain id, name no command either.
    ByteWriter ours;
    app.WriteItemId(ours, id);
    Bytes otherRun = ours.TakeBytes();
    ASSERT_EQ(otherRun.size(), 1u + 16u + 8u);
    ByteReader fromThisRun{otherRun};
    EXPECT_EQ(app.ReadItemId(fromThisRun), static_cast<std::int32_t>(id));
    otherRun[1] ^= 0xFF;
    ByteReader fromOtherRun{otherRun};
    EXPECT_EQ(app.ReadItemId(fromOtherRun), kNoCommand);
    const Bytes plain{0, static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8), 0, 0};
    ByteReader fromPlain{plain};
    EXPECT_EQ(app.ReadItemId(fromPlain), kNoCommand);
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

}  // namespace
}  // namespace ledgrove
