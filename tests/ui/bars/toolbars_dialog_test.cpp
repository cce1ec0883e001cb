// The Toolbars dialog: the bars that it lists, the options, names and checks that it applies, and a new bar.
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
using test::kFormattingBar;
using testing::ElementsAre;

// The model is driven straight, without a window. It works by line numbers: GetButtons, RenameBar
// and ResetOrDelete each take a position in the lines that FillList made, so the list has to be
// filled first.
TEST(ToolbarsDialog, ListsTheBarsAndEnablesRenameOnlyForTheUsersBars) {
    BarsFrame frame;
    CToolbarsDlgModel dialog{frame.bars};
    dialog.FillList();
    // The bars with flag 0x4, and the shown ones; a drop-down of another frame's is not listed.
    std::vector<UINT> listed;
    for (const auto& line : dialog.GetLines())
        listed.push_back(line.bar->GetBarId());
    EXPECT_THAT(listed, ElementsAre(1066, 1073, 61233, 33324, 61234, 61230, 3381, 1086, 32821, 32892, 5149, 33369));
    // No value stands for no selected line, and then neither button has anything to act on.
    EXPECT_FALSE(dialog.GetButtons(std::nullopt).renameEnabled);
    EXPECT_FALSE(dialog.GetButtons(std::nullopt).resetOrDeleteEnabled);
    // One button serves two purposes: it resets a built-in bar and deletes a user's bar, and its
    // text tells which.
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
    // The list is filled again to take in the new bar, which is expected at the end: after the
    // twelve lines above, the size is 13 and last is 12.
    dialog.FillList();
    const int last = static_cast<int>(dialog.GetLines().size()) - 1;
    // This stops the test if the line is another bar's, as the rename and the deletion below go by
    // the line number alone.
    ASSERT_EQ(dialog.GetLines()[last].bar, &made);
    const auto user = dialog.GetButtons(last);
    EXPECT_TRUE(user.renameEnabled);
    EXPECT_EQ(user.resetOrDeleteText, LoadResString(IDS_BAR_DELETE));
    // A rename reaches the bar and its line at once; it needs neither Apply nor another FillList.
    dialog.RenameBar(last, "Mine");
    EXPECT_EQ(made.GetName(), "Mine");
    EXPECT_EQ(dialog.GetLines()[last].name, "Mine");
    // The count is taken first, because for a user's bar the next call deletes. Its line goes
    // without a refill, so 13 lines become 12, the value of last. Nothing after this may use the
    // reference to the deleted bar.
    const std::size_t bars = frame.bars.GetBars().size();
    dialog.ResetOrDelete(last);
    EXPECT_EQ(frame.bars.GetBars().size(), bars - 1);
    EXPECT_EQ(dialog.GetLines().size(), static_cast<std::size_t>(last));
}

TEST(ToolbarsDialog, AppliesTheOptionsNamesAndChecksOnlyOnOk) {
    BarsFrame frame;
    CGrovBarApp& app = CGrovBarApp::Get();
    // A copy of the options, which belong to the app and not to this frame. They are put back at
    // the end so that later tests do not run with the changed ones.
    const CTBarApp::Options before = app.GetOptions();
    CToolbarsDlgModel dialog{frame.bars};
    dialog.FillList();
    // The test writes into the model what the dialog's controls would. Negating the present value
    // makes it a real change whichever way the option stood.
    dialog.GetOptions().largeButtons = !before.largeButtons;
    dialog.GetLines()[1].checked = true;
    // Nothing changes before OK: a cancelled dialog leaves all as it was.
    EXPECT_EQ(app.GetOptions().largeButtons, before.largeButtons);
    // The bar has to be hidden here, or the check after Apply would prove nothing.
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
    // The answer is registered before the dialog opens, since ShowToolbarsDialog comes back only
    // when the handler has closed it.
    driver.Expect(IDD_TOOLBARS, [&](test::DialogAtHand& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_RENAME_TOOLBAR)) << "a built-in bar keeps its name";
        // Without a selected line this button would be off, so the dialog must open with a
        // built-in bar selected.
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
        // The list shows whole lines: none is cut at its foot.
        RECT client{};
        ::GetClientRect(list, &client);
        const auto lineHeight = static_cast<LONG>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        // This also guards the remainder below against a division by zero. With lines of 16
        // pixels, a height of 160 leaves 0 and passes, while 150 leaves 6 and fails.
        ASSERT_GT(lineHeight, 0);
        EXPECT_EQ(client.bottom % lineHeight, 0) << client.bottom << " is no whole number of lines";
        // The line is selected first because the space key acts on the selected line.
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

TEST(ToolbarsDialog, OkKeepsANameLongerThanAnyLineOfTheList) {
    BarsFrame frame;
    const std::string name(300, 'n');
    // The bar belongs to the frame's bars and not to the temporary model, so the reference
    // outlives this statement.
    CBarWnd& made = CToolbarsDlgModel{frame.bars}.CreateBar(name);
    test::DialogDriver driver;
    // OK is pressed with nothing edited: applying the lines must not write a shortened name back
    // to the bar.
    driver.Expect(IDD_TOOLBARS, [](test::DialogAtHand& dialog) { dialog.Press(IDOK); });
    frame.bars.ShowToolbarsDialog();
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(made.GetName(), name);
}

TEST(ToolbarsDialog, NewAsksForAFreeNameThenStartsTheCustomisation) {
    BarsFrame frame;
    test::DialogDriver driver;
    driver.Expect(IDD_TOOLBARS, [](test::DialogAtHand& dialog) { dialog.Press(IDC_NEW_TOOLBAR); });
    // One handler covers both attempts, because the name dialog stays open after the refused name.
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
    // The message box comes up while the handler above is pressing OK for "Standard", so its
    // answer has to be in place before the dialogs are shown.
    driver.ExpectMessageBox(IDOK, &taken);
    frame.bars.ShowToolbarsDialog();
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(taken, LoadResString(IDS_BAR_NAME_TAKEN));
    CBarWnd* made = frame.bars.FindBarByName("Mine");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsFloating());
    EXPECT_TRUE(made->IsUp());
    MSG posted{};
    // New posts the command instead of running it, so it still waits in the frame's queue. It is
    // taken out here, and the test runs the command itself.
    EXPECT_TRUE(PeekMessageA(&posted, frame.GetHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), cmd::kCustomize);
    // The frame's commands: "Customize" switches the mode, the toggles show and hide.
    EXPECT_TRUE(frame.bars.ExecuteCommand(cmd::kCustomize));
    EXPECT_TRUE(frame.bars.GetManager().IsCustomizing());
    EXPECT_EQ(frame.bars.QueryCommand(cmd::kCustomize).GetCheck(), CheckState::Checked);
    frame.bars.ExecuteCommand(cmd::kCustomize);
    // The number added to the first toggle command is the bar's index, so + 1 shows the bar that
    // FindByIndex(1) gives.
    EXPECT_TRUE(frame.bars.ExecuteCommand(kFirstToggleBarCommand + 1));
    EXPECT_TRUE(frame.bars.FindByIndex(1)->IsUp());
}

TEST(ToolbarsDialog, CustomizingShowsAWindowThatSaysWhatADragDoesAndClosingItEndsTheCustomisation) {
    BarsFrame frame;
    const auto customizeWindow = [&] {
        // "#32770" is the window class of every Windows dialog, so other programs' dialogs turn up
        // too; the owner and the visibility pick out this frame's. Each search goes on from the
        // window found last.
        for (HWND window = ::FindWindowExA(nullptr, nullptr, "#32770", nullptr); window;
             window = ::FindWindowExA(nullptr, window, "#32770", nullptr)) {
            if (::GetWindow(window, GW_OWNER) == frame.GetHwnd() && ::IsWindowVisible(window))
                return window;
        }
        return HWND{};
    };
    EXPECT_TRUE(frame.bars.ExecuteCommand(cmd::kCustomize));
    ASSERT_TRUE(frame.bars.GetManager().IsCustomizing());
    HWND window = customizeWindow();
    ASSERT_NE(window, nullptr) << "a mode that nothing on the screen names";
    test::TakeScreenshot(window, "customize_bars");
    EXPECT_NE(test::DialogAtHand{window}.GetItemText(IDC_CUSTOMIZE_HINT).find("Drag"), std::string::npos);
    // Its Close button ends the mode, as the command does.
    ::SendMessageA(::GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    EXPECT_FALSE(frame.bars.GetManager().IsCustomizing());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(frame.bars.QueryCommand(cmd::kCustomize).GetCheck(), CheckState::Unchecked);

    // The command again: on shows the window once more, off takes it away; so does Escape in it.
    frame.bars.ExecuteCommand(cmd::kCustomize);
    // Looked up afresh, as the earlier handle died with its window.
    window = customizeWindow();
    ASSERT_NE(window, nullptr);
    frame.bars.ExecuteCommand(cmd::kCustomize);
    EXPECT_FALSE(::IsWindow(window));
    frame.bars.ExecuteCommand(cmd::kCustomize);
    window = customizeWindow();
    ASSERT_NE(window, nullptr);
    ::SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(frame.bars.GetManager().IsCustomizing());
    EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
}  // namespace ledgrove
