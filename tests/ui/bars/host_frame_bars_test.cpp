// The command bars in a frame of the framework: laid out around its view and above its status bar, and updated
// from its route.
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

using test::kDrawBar;
using test::kFormattingBar;
using test::kStandardBar;
using test::TestKey;

constexpr CommandId kSave = cmd::kSave;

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

}  // namespace
}  // namespace ledgrove
