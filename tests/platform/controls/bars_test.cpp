// Command bars in a frame of the test's own: docking, floating, commands, updates, tips, saved layouts and
// customisation, driven through the messages of a person's input.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include <commctrl.h>

#include "bars_fixture.h"
#include "platform/base/system/registry.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/controls/painting.h"
#include "platform/framework/menu_item_images.h"
#include "platform/graphics/drawing/draw_info.h"
#include "support/windows.h"
#include "test_windows.h"

namespace ledgrove {
namespace {

using test::BarFrame;
using test::CommandBars;
using test::FindColor;
using test::kBarsKey;
using test::kCopy;
using test::kCut;
using test::kGone;
using test::kPaste;
using test::kSave;
using test::TestTarget;

TEST_F(CommandBars, ADisabledImageOnLargeButtonsIsAsLargeAsAnEnabledOne) {
    CTBarApp::Options options = frame.app.GetOptions();
    options.largeButtons = true;
    frame.app.SetOptions(options);
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kPaste});
    TestTarget target;
    frame.manager.UpdateCommands(target);
    ASSERT_FALSE(bar.GetItem(1).IsEnabled());
    RedrawWindow(bar.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const WindowDC dc{bar.GetHwnd()};
    // The list's images are 16 pixels wide with a square of 12; the faces of large buttons take them at 24.
    const Rect enabled = FindColor(dc, bar.GetItem(0).GetRect(), RGB(200, 0, 0));
    const Rect disabled = FindColor(dc, bar.GetItem(1).GetRect(), GetSysColor(COLOR_3DSHADOW));
    EXPECT_GT(enabled.Width(), 12);
    EXPECT_GE(disabled.Width(), enabled.Width() - 2);
    EXPECT_GE(disabled.Height(), enabled.Height() - 2);
    test::SaveScreenshot(bar.GetHwnd(), "bars_large_disabled");
}

TEST_F(CommandBars, ADockedBarTakesTheTopOfTheFrameAndRunsTheCommandPressed) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, 0, kCut, kCopy, kPaste});
    ASSERT_TRUE(bar.IsUp());
    const Rect place = bar.GetPositionRect();
    EXPECT_EQ(place.TopLeft(), (Point{0, 0}));
    EXPECT_EQ(place.Width(), bar.CalcSize(DockSide::Top).cx);
    EXPECT_EQ(frame.viewArea.top, place.bottom);
    test::Click(bar.GetHwnd(), bar.GetItem(2).GetRect().Center());
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kCut}));
    // A press that leaves the button before the release runs nothing.
    SendMessageA(bar.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.GetItem(0).GetRect().Center().x, 10));
    SendMessageA(bar.GetHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.GetItem(4).GetRect().Center().x, 10));
    SendMessageA(bar.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(bar.GetItem(4).GetRect().Center().x, 10));
    EXPECT_EQ(frame.commands.size(), 1u);
    test::SaveScreenshot(frame.parent.GetHwnd(), "bars_docked_top");
}

TEST_F(CommandBars, UpdatesDisableCheckAndSetTheValuesOfTheItems) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut, kCopy, kPaste, kGone});
    TestTarget target;
    frame.manager.UpdateCommands(target);
    EXPECT_TRUE(bar.GetItem(0).IsEnabled());
    EXPECT_EQ(bar.GetItem(1).GetCheck(), CheckState::Checked);
    EXPECT_EQ(bar.GetItem(2).GetValue(0), 7);
    EXPECT_FALSE(bar.GetItem(3).IsEnabled());
    EXPECT_FALSE(bar.GetItem(4).IsEnabled());  // no target knows it
    test::Click(bar.GetHwnd(), bar.GetItem(3).GetRect().Center());
    EXPECT_TRUE(frame.commands.empty());
    const CCmdUI outside{kCopy};
    EXPECT_EQ(CBarWnd::GetCmdUIItem(outside), nullptr);
    test::SaveScreenshot(bar.GetHwnd(), "bars_states");
}

TEST_F(CommandBars, AnUpdateCanGiveAFaceTheImageOfAnotherCommandAndThePressStillRunsItsOwn) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave});
    /// Save's face shows the image that the test asks for.
    class ImageTarget final : public CCmdTarget {
    public:
        bool OnCmdMsg(const CommandMessage& message) override {
            if (CBarItem* item = message.GetUpdate() ? CBarWnd::GetCmdUIItem(*message.GetUpdate()) : nullptr)
                item->SetFaceImage(image);
            return message.GetUpdate() != nullptr;
        }
        CommandId image = kCopy;
    } target;
    const auto faceShows = [&](COLORREF color) {
        RedrawWindow(bar.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const WindowDC dc{bar.GetHwnd()};
        return !FindColor(dc, bar.GetItem(0).GetRect(), color).IsEmpty();
    };
    frame.manager.UpdateCommands(target);
    EXPECT_EQ(bar.GetItem(0).GetFaceImage(), kCopy);
    EXPECT_TRUE(faceShows(RGB(0, 0, 200))) << "Copy's image";
    EXPECT_FALSE(faceShows(RGB(200, 0, 0))) << "not Save's";
    EXPECT_EQ(bar.GetItem(0).Clone()->GetFaceImage(), kCopy);
    test::Click(bar.GetHwnd(), bar.GetItem(0).GetRect().Center());
    EXPECT_EQ(frame.commands, std::vector<CommandId>{kSave});
    // Without the override the face has its own image again.
    target.image = 0;
    frame.manager.UpdateCommands(target);
    EXPECT_TRUE(faceShows(RGB(200, 0, 0)));
}

TEST_F(CommandBars, ABarDocksOnEverySideFloatsAndComesBack) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut, kCopy});
    CBarWnd& other = frame.MakeBar(61233, {kPaste}, DockSide::Left);
    EXPECT_EQ(frame.viewArea.left, other.CalcSize(DockSide::Left).cx);
    frame.DragGripper(bar, {598, 200});
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Right);
    EXPECT_EQ(bar.GetPositionRect().right, 600);
    EXPECT_GT(bar.GetPositionRect().Height(), bar.GetPositionRect().Width());
    frame.DragGripper(bar, {300, 398});
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Bottom);
    EXPECT_EQ(bar.GetPositionRect().bottom, 400);
    EXPECT_EQ(frame.viewArea.bottom, bar.GetPositionRect().top);
    frame.DragGripper(bar, {2, 300});
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Left);
    EXPECT_EQ(bar.GetDockRow(), 0);
    frame.DragGripper(bar, {300, 2});
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Top);
    // In the middle of the frame it floats in a small frame of its own, and the room it took goes back to the view.
    frame.DragGripper(bar, {300, 200});
    ASSERT_TRUE(bar.IsFloating());
    ASSERT_NE(bar.GetFloatFrame(), nullptr);
    EXPECT_TRUE(IsWindowVisible(bar.GetFloatFrame()));
    EXPECT_EQ(GetParent(bar.GetHwnd()), bar.GetFloatFrame());
    EXPECT_EQ(frame.viewArea.top, 0);
    test::SaveScreenshot(bar.GetFloatFrame(), "bars_floating");
    // Let go with most of it past the screen's edge, it floats whole on the screen.
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    GetMonitorInfoA(MonitorFromWindow(bar.GetFloatFrame(), MONITOR_DEFAULTTONEAREST), &monitor);
    bar.Float({monitor.rcWork.right - 10, monitor.rcWork.bottom - 5});
    EXPECT_EQ(bar.GetPositionRect().right, monitor.rcWork.right);
    EXPECT_EQ(bar.GetPositionRect().bottom, monitor.rcWork.bottom);
    bar.Float({300, 200});
    // Narrower, its items wrap into rows; closing its frame hides it.
    RECT sizing{0, 0, 60, 10};
    SendMessageA(bar.GetFloatFrame(), WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&sizing));
    EXPECT_GT(sizing.bottom - sizing.top, bar.CalcSize(DockSide::Floating).cy);
    SendMessageA(bar.GetFloatFrame(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(bar.IsUp());
    bar.Show(true);
    EXPECT_TRUE(bar.IsUp());
    bar.Dock(DockSide::Top, 0, 0);
    EXPECT_EQ(bar.GetFloatFrame(), nullptr);
    EXPECT_EQ(GetParent(bar.GetHwnd()), frame.parent.GetHwnd());
    EXPECT_EQ(frame.viewArea.top, bar.GetPositionRect().bottom);
}

TEST_F(CommandBars, ADoubleClickOnAFloatingBarsCaptionDocksItWhereItWasBefore) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut, kCopy});
    frame.MakeBar(61233, {kPaste}, DockSide::Left);
    frame.DragGripper(bar, {2, 300});
    ASSERT_EQ(bar.GetDockingSide(), DockSide::Left);
    const int row = bar.GetDockRow();
    const int left = frame.viewArea.left;
    frame.DragGripper(bar, {300, 200});
    ASSERT_TRUE(bar.IsFloating());
    SendMessageA(bar.GetFloatFrame(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Left);
    EXPECT_EQ(bar.GetDockRow(), row);
    EXPECT_EQ(bar.GetFloatFrame(), nullptr);
    EXPECT_EQ(GetParent(bar.GetHwnd()), frame.parent.GetHwnd());
    EXPECT_EQ(frame.viewArea.left, left) << "the room that it took before";
}

TEST_F(CommandBars, ABarDropsOntoASideWhereItsBarsBeginInsideWhatTheFrameGaveFirst) {
    // The frame keeps a strip of 40 pixels at its foot for a window of its own, as a status bar takes.
    frame.manager.SetLayoutHandler([&] { frame.viewArea = frame.manager.LayOut({0, 0, 600, 360}); });
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut, kCopy});
    // Let go just above the strip, it docks at the foot of the bars' room; on the strip, too.
    for (const Point drop : {Point{300, 358}, Point{300, 375}}) {
        bar.Dock(DockSide::Top, 0, 0);
        frame.DragGripper(bar, drop);
        EXPECT_EQ(bar.GetDockingSide(), DockSide::Bottom) << drop.y;
        EXPECT_EQ(bar.GetDockRow(), 0) << drop.y;
        EXPECT_EQ(bar.GetPositionRect().bottom, 360) << drop.y;
    }
    // Well inside the room the frame gave the bars, it floats.
    frame.DragGripper(bar, {300, 300});
    EXPECT_TRUE(bar.IsFloating());
}

TEST_F(CommandBars, AGroupKeepsItsArrowAtTheRightOfItsButtonsOnEverySide) {
    for (const DockSide side : {DockSide::Top, DockSide::Left}) {
        SCOPED_TRACE(static_cast<int>(side));
        CBarWnd& bar = frame.MakeBar(1066, {kSave}, side);
        bar.InsertItem(1, CreateBarGroup(kPaste, {CreateBarBtn(kCut, 0), CreateBarBtn(kCopy, 0)}));
        bar.InsertItem(2, CreateBarPopupBtn(kSave, 0));
        bar.ForceRecalc();
        const CBarItem& group = bar.GetItem(1);
        const CBarItemList& buttons = group.GetGroupItems();
        const Rect& last = buttons.back()->GetRect();
        const Rect arrow{last.right, group.GetRect().top, group.GetRect().right, group.GetRect().bottom};
        ASSERT_GT(arrow.Width(), 0);
        // Across the bar the group is as wide as a drop-down button beside it, and nothing of it lies below its last
        // button.
        if (side == DockSide::Left) {
            EXPECT_EQ(buttons[1]->GetRect().top, buttons[0]->GetRect().bottom);
            EXPECT_EQ(group.GetRect().Width(), bar.GetItem(2).GetRect().Width());
        }
        EXPECT_EQ(group.GetRect().bottom, last.bottom);
        EXPECT_EQ(bar.HitTest(arrow.Center()), 1);
        EXPECT_EQ(bar.HitTestGroup(1, arrow.Center()), std::nullopt);
        EXPECT_EQ(bar.HitTestGroup(1, last.Center()), 1);
        test::SaveScreenshot(bar.GetHwnd(), side == DockSide::Top ? "bars_group_top" : "bars_group_left");
        frame.manager.DeleteBar(bar);
    }
}

/// Works an open drop-down from inside its own loop: a timer fires once the drop-down shows and runs the action.

TEST_F(CommandBars, AFloatingBarBreaksItsRowsAtASeparatorWhichThenTakesNoRoom) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut, 0, kCopy, kPaste});
    bar.Float({250, 260});
    const auto rectOf = [&](int index) { return bar.GetItem(index).GetRect(); };
    const int border = rectOf(0).left;
    const int cutEnd = rectOf(1).right;
    const int separatorEnd = rectOf(2).right;
    ASSERT_GT(separatorEnd, cutEnd + 1);
    ASSERT_EQ(rectOf(3).top, rectOf(0).top) << "unwrapped, all on one row";
    const auto wrapAt = [&](int width) {
        SCOPED_TRACE(width);
        SendMessageA(bar.GetFloatFrame(), WM_SIZE, 0, MAKELPARAM(width + border, 200));
        EXPECT_TRUE(rectOf(2).IsEmpty()) << "the separator at the break is not drawn";
        EXPECT_EQ(rectOf(3).left, border) << "Copy begins the next row";
        EXPECT_EQ(rectOf(3).top, rectOf(0).bottom);
        EXPECT_EQ(rectOf(4).top, rectOf(3).top);
        EXPECT_EQ(bar.CalcSize(DockSide::Floating, width + border).cx, cutEnd + border)
            << "the bar is as wide as its widest row of buttons";
    };
    // The separator does not fit after Cut; or it does, but Copy after it does not.
    wrapAt(cutEnd + 1);
    wrapAt(separatorEnd + 1);
}

TEST_F(CommandBars, TwoBarsOnOneRowKeepTheirOrderAndARowOfTheirOwnStacks) {
    CBarWnd& first = frame.MakeBar(1066, {kSave, kCut});
    CBarWnd& second = frame.MakeBar(1073, {kCopy});
    second.Dock(DockSide::Top, 0, 590);
    EXPECT_EQ(second.GetPositionRect().left, 600 - second.CalcSize(DockSide::Top).cx);
    second.Dock(DockSide::Top, 1, 0);
    EXPECT_EQ(second.GetPositionRect().top, first.GetPositionRect().bottom);
    EXPECT_EQ(frame.viewArea.top, second.GetPositionRect().bottom);
    // A bar that no longer fits its row goes on below the bars before it, within the frame; the row stays its own.
    CBarWnd& wide = frame.MakeBar(61234, std::vector<CommandId>(30, kPaste));
    wide.Dock(DockSide::Top, 0, 0);
    ASSERT_GT(first.GetPositionRect().Width() + wide.GetPositionRect().Width(), 600);
    EXPECT_EQ(wide.GetDockRow(), 0);
    EXPECT_EQ(wide.GetPositionRect().left, 0);
    EXPECT_EQ(wide.GetPositionRect().right, 600) << "longer than the side, it is cut at the side's end";
    EXPECT_EQ(wide.GetPositionRect().top, first.GetPositionRect().bottom);
    EXPECT_EQ(second.GetPositionRect().top, wide.GetPositionRect().bottom);
    EXPECT_EQ(frame.viewArea.top, second.GetPositionRect().bottom);
}

TEST_F(CommandBars, AFloatingBarWhoseFrameClosedFirstIsSavedWhereItWas) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut});
    bar.Float({250, 260});
    // The owner's end destroys the small frame, and the bar's window in it, before the bars are saved.
    DestroyWindow(bar.GetFloatFrame());
    const Bytes state = bar.SaveState();
    CBarWnd& again = frame.manager.CreateBar(1073);
    ASSERT_TRUE(again.LoadState(state));
    ASSERT_TRUE(again.IsFloating());
    again.Show(true);
    ASSERT_NE(again.GetFloatFrame(), nullptr);
    EXPECT_EQ(again.GetPositionRect().TopLeft(), (Point{250, 260}));
    EXPECT_EQ(again.GetItemCount(), 2);
}

TEST_F(CommandBars, SavedLengthsKeepTheirInchesOnAScreenOfAnotherResolution) {
    // Where the saved state keeps its lengths: the docked offset, the floating width and, since version 2, the
    // screen's dots per inch.
    constexpr std::size_t kOffsetAt = 11;
    constexpr std::size_t kWidthAt = 23;
    constexpr std::size_t kDotsPerInchAt = 27;
    const auto read32 = [](const Bytes& bytes, std::size_t at) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    };
    const auto write = [](Bytes& bytes, std::size_t at, auto value) {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    };
    const int screen = CDrawInfo::ScreenLogPixelsY();
    CBarWnd& bar = frame.MakeBar(1066, std::vector<CommandId>(8, kSave));
    bar.Float({250, 260});
    const Size natural = bar.GetPositionRect().GetSize();
    RECT outer{};
    GetWindowRect(bar.GetFloatFrame(), &outer);
    SetWindowPos(bar.GetFloatFrame(), nullptr, 0, 0, (outer.right - outer.left) - natural.cx / 2,
                 outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const Bytes saved = bar.SaveState();
    ASSERT_GT(saved.size(), kDotsPerInchAt + 2);
    const std::int32_t width = read32(saved, kWidthAt);
    ASSERT_GT(width, 0);
    std::uint16_t written = 0;
    std::memcpy(&written, saved.data() + kDotsPerInchAt, sizeof written);
    EXPECT_EQ(written, screen) << "the state names the resolution of its pixels";

    // Saved at twice this screen's resolution, the bar is as wide as one saved here at half the width.
    const auto floatingSize = [&](const Bytes& state) {
        CBarWnd& restored = frame.manager.CreateBar(1073);
        EXPECT_TRUE(restored.LoadState(state));
        restored.Show(true);
        EXPECT_EQ(restored.GetPositionRect().TopLeft(), (Point{250, 260})) << "it stays where it was";
        const Size size = restored.GetPositionRect().GetSize();
        frame.manager.DeleteBar(restored);
        return size;
    };
    Bytes sharper = saved;
    write(sharper, kDotsPerInchAt, static_cast<std::uint16_t>(2 * screen));
    Bytes halfWide = saved;
    write(halfWide, kWidthAt, std::int32_t{width / 2});
    EXPECT_EQ(floatingSize(sharper), floatingSize(halfWide));
    EXPECT_NE(floatingSize(sharper), floatingSize(saved));
    // A state of version 1 has no resolution: it was saved at 96 dots per inch.
    Bytes first = saved;
    first.erase(first.begin() + kDotsPerInchAt, first.begin() + kDotsPerInchAt + 2);
    write(first, 0, std::uint16_t{1});
    Bytes scaledHere = saved;
    write(scaledHere, kWidthAt, std::int32_t{MulDiv(width, screen, 96)});
    EXPECT_EQ(floatingSize(first), floatingSize(scaledHere));
    // A resolution that no screen has is damage.
    Bytes none = saved;
    write(none, kDotsPerInchAt, std::uint16_t{0});
    EXPECT_FALSE(frame.manager.CreateBar(1074).LoadState(none));

    // A docked bar's offset along its side scales as well.
    bar.Dock(DockSide::Top, 1, 40);
    Bytes docked = bar.SaveState();
    write(docked, kDotsPerInchAt, static_cast<std::uint16_t>(2 * screen));
    ASSERT_EQ(read32(docked, kOffsetAt), 40);
    ASSERT_TRUE(bar.LoadState(docked));
    EXPECT_EQ(bar.GetDockOffset(), 20);
}

TEST_F(CommandBars, ABarFloatedWhileItsFrameIsActiveIsDrawnActive) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut});
    SetActiveWindow(frame.parent.GetHwnd());
    ASSERT_EQ(GetActiveWindow(), frame.parent.GetHwnd());
    const test::CaptionsDrawn drawn;
    bar.Float({250, 260});
    EXPECT_EQ(drawn.Of(bar.GetFloatFrame()), true);
    bar.Dock(DockSide::Top, 0, 0);
    // Floated while another program's window is active, it is drawn inactive.
    const HWND other =
        CreateWindowExA(0, "Static", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    bar.Float({250, 260});
    EXPECT_EQ(drawn.Of(bar.GetFloatFrame()), false);
    DestroyWindow(other);
}

TEST_F(CommandBars, AFloatingBarLeavesItsFrameActiveButForItsControlsAndFollowsItsCaption) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut});
    bar.InsertItem(2, CreateBarControl(kPaste, BarControlDef{"Edit", WS_BORDER, 60, 18}));
    bar.Float({250, 260});
    const HWND small = bar.GetFloatFrame();
    ASSERT_NE(small, nullptr);
    test::FakeInput input;
    const auto activation = [&](Point client) {
        POINT screen{client.x, client.y};
        ClientToScreen(bar.GetHwnd(), &screen);
        input.SetCursor({screen.x, screen.y});
        return SendMessageA(small, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(small),
                            MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    };
    EXPECT_EQ(activation(bar.GetItem(0).GetRect().Center()), MA_NOACTIVATE) << "a button";
    EXPECT_EQ(activation(bar.GetItem(2).GetRect().Center()), MA_ACTIVATE) << "a control takes typing";
    // The frame's caption changes reach the small frame's.
    struct Seen {
        std::vector<WPARAM> states;
        static LRESULT CALLBACK Proc(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
            if (id == WM_NCACTIVATE)
                reinterpret_cast<Seen*>(data)->states.push_back(wParam);
            return DefSubclassProc(window, id, wParam, lParam);
        }
    } seen;
    SetWindowSubclass(small, Seen::Proc, 7, reinterpret_cast<DWORD_PTR>(&seen));
    SendMessageA(frame.parent.GetHwnd(), WM_NCACTIVATE, FALSE, 0);
    SendMessageA(frame.parent.GetHwnd(), WM_NCACTIVATE, TRUE, 0);
    // Activation passing from the frame to its bar leaves both drawn active.
    SendMessageA(frame.parent.GetHwnd(), WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(small));
    RemoveWindowSubclass(small, Seen::Proc, 7);
    EXPECT_EQ(seen.states, (std::vector<WPARAM>{FALSE, TRUE, TRUE}));

    // Should the system activate it while it is moved or sized, let go it gives the frame its activation back,
    // floating on where it was dropped.
    SetActiveWindow(small);
    ASSERT_EQ(GetActiveWindow(), small);
    RECT place{};
    GetWindowRect(small, &place);
    input.SetCursor({place.left + 20, place.top + 5});
    SendMessageA(small, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(GetActiveWindow(), frame.parent.GetHwnd());
}

TEST_F(CommandBars, TipsNameTheCommandAndItsShortcutAsTheOptionsAsk) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut});
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', kSave}, {FVIRTKEY | FSHIFT, VK_DELETE, kCut}};
    const HACCEL accelerators = CreateAcceleratorTableA(keys, 2);
    frame.manager.SetAccelerators(accelerators);
    EXPECT_EQ(bar.GetTipText(bar.GetItem(0)), "Save (Ctrl+S)");
    EXPECT_EQ(frame.manager.GetShortcutText(kCut).rfind("Shift+", 0), 0u);
    CTBarApp::Options options = frame.app.GetOptions();
    options.shortcutsInTips = false;
    frame.app.SetOptions(options);
    EXPECT_EQ(bar.GetTipText(bar.GetItem(0)), "Save");
    DestroyAcceleratorTable(accelerators);
}

/// What a tip control is told, as the window and the message that each relayed message names.
LRESULT CALLBACK ListenToTip(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR told) {
    if (id == TTM_RELAYEVENT) {
        const auto& relayed = *reinterpret_cast<const MSG*>(lParam);
        reinterpret_cast<std::vector<std::pair<HWND, UINT>>*>(told)->push_back({relayed.hwnd, relayed.message});
    }
    return DefSubclassProc(window, id, wParam, lParam);
}

TEST_F(CommandBars, ABarTellsItsTipsOfThePointersMessages) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut});
    frame.LayOut();
    HWND tip = nullptr;
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
        char name[32]{};
        GetClassNameA(window, name, sizeof name);
        TTTOOLINFOA tool{.cbSize = TTTOOLINFOA_V1_SIZE};
        if (std::string_view{name} == TOOLTIPS_CLASSA &&
            SendMessageA(window, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)) && tool.hwnd == bar.GetHwnd())
            tip = window;
    }
    ASSERT_TRUE(tip);
    std::vector<std::pair<HWND, UINT>> told;
    ASSERT_TRUE(SetWindowSubclass(tip, ListenToTip, 1, reinterpret_cast<DWORD_PTR>(&told)));
    const Point centre = bar.GetItem(1).GetRect().Center();
    test::SendMouse(bar.GetHwnd(), WM_MOUSEMOVE, centre);
    test::SendMouse(bar.GetHwnd(), WM_RBUTTONDOWN, centre);
    SendMessageA(bar.GetHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
    RemoveWindowSubclass(tip, ListenToTip, 1);
    const std::vector<std::pair<HWND, UINT>> pointer{{bar.GetHwnd(), WM_MOUSEMOVE}, {bar.GetHwnd(), WM_RBUTTONDOWN}};
    EXPECT_EQ(told, pointer);
}

/// The tip controls among the windows of this thread.
int CountTipWindows() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM counted) {
            char name[32]{};
            GetClassNameA(window, name, sizeof name);
            *reinterpret_cast<int*>(counted) += std::string_view{name} == TOOLTIPS_CLASSA;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(CommandBars, ADeletedBarTakesItsTipsWithIt) {
    const int before = CountTipWindows();
    for (int round = 0; round < 3; ++round) {
        CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut});
        EXPECT_EQ(CountTipWindows(), before + 1);
        frame.manager.DeleteBar(bar);
    }
    EXPECT_EQ(CountTipWindows(), before);
}

TEST_F(CommandBars, TheLayoutComesBackFromTheRegistryAndADamagedOneIsIgnored) {
    RegDeleteTreeA(HKEY_CURRENT_USER, kBarsKey);
    {
        CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut});
        bar.InsertItem(1, CreateBarBtn(kGone, 0));
        bar.InsertItem(0, CreateBarBtn(kPaste, 0));
        bar.Dock(DockSide::Left, 0, 30);
        CBarWnd& user = frame.manager.CreateBar(1152);
        // Named as the Toolbars dialog names a new bar.
        user.SetName("Mine", false);
        user.InsertItem(0, CreateBarBtn(kCopy, 0));
        user.Show(true);
        user.Float({300, 300});
        frame.manager.SaveState();
    }
    BarFrame again;
    CBarWnd& bar = again.MakeBar(1066, {kSave, kCut});
    ASSERT_TRUE(bar.RestoreStateFromRegistry());
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Left);
    EXPECT_EQ(bar.GetDockOffset(), 30);
    // The command that is gone is dropped.
    ASSERT_EQ(bar.GetItemCount(), 3);
    EXPECT_EQ(bar.GetItem(0).GetCommandId(), kPaste);
    EXPECT_EQ(bar.GetItem(2).GetCommandId(), kCut);
    again.manager.RestoreUserToolbars();
    ASSERT_EQ(again.manager.GetBars().size(), 2u);
    CBarWnd& user = *again.manager.FindByIndex(1);
    EXPECT_EQ(user.GetName(), "Mine");
    EXPECT_TRUE(user.IsFloating());
    EXPECT_TRUE(user.IsMarkedShown());
    // Each cut of the saved value, and a value with a side that does not exist, leave the bar as it was.
    const Bytes saved = bar.SaveState();
    for (std::size_t length = 0; length < saved.size(); ++length)
        EXPECT_FALSE(bar.LoadState(ByteSpan{saved.data(), length})) << length;
    Bytes badSide = saved;
    badSide[2] = 0x77;
    EXPECT_FALSE(bar.LoadState(badSide));
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Left);
    EXPECT_EQ(bar.GetItemCount(), 3);
    const RegKey key = RegKey::OpenForWriting(HKEY_CURRENT_USER, std::string{kBarsKey} + "\\Bar1066");
    const std::uint8_t garbage[] = {1, 0, 0xFF};
    key.SetBinaryValue("State", garbage);
    EXPECT_FALSE(bar.RestoreStateFromRegistry());
    EXPECT_EQ(bar.GetItemCount(), 3);
    RegDeleteTreeA(HKEY_CURRENT_USER, kBarsKey);
}

TEST_F(CommandBars, WhileCustomisingItemsAreDraggedOffAndOntoBars) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave, kCut, kCopy});
    CBarWnd& other = frame.MakeBar(1073, {kPaste});
    other.Dock(DockSide::Top, 1, 0);
    frame.manager.SetCustomizing(true);
    // Cut onto the other bar, before Paste.
    const HWND window = bar.GetHwnd();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.GetItem(1).GetRect().Center().x, 10));
    POINT onto{other.GetItem(0).GetRect().left + 2, 10};
    MapWindowPoints(other.GetHwnd(), window, &onto, 1);
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(onto.x, onto.y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(onto.x, onto.y));
    ASSERT_EQ(other.GetItemCount(), 2);
    EXPECT_EQ(other.GetItem(0).GetCommandId(), kCut);
    ASSERT_EQ(bar.GetItemCount(), 2);
    // Copy let go just past the other bar's end, outside its window: it goes on after Paste.
    RECT otherArea{};
    GetWindowRect(other.GetHwnd(), &otherArea);
    POINT past{otherArea.right + 4, (otherArea.top + otherArea.bottom) / 2};
    ScreenToClient(window, &past);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.GetItem(1).GetRect().Center().x, 10));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(past.x, past.y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(past.x, past.y));
    ASSERT_EQ(other.GetItemCount(), 3);
    EXPECT_EQ(other.GetItem(2).GetCommandId(), kCopy);
    ASSERT_EQ(bar.GetItemCount(), 1);
    // Save off every bar, into the view: gone.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.GetItem(0).GetRect().Center().x, 10));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(200, 250));
    EXPECT_EQ(bar.GetItemCount(), 0);
    EXPECT_EQ(other.GetItemCount(), 3);
    EXPECT_TRUE(frame.commands.empty());
    frame.manager.SetCustomizing(false);
    test::Click(other.GetHwnd(), other.GetItem(2).GetRect().Center());
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kCopy}));
}

}  // namespace
}  // namespace ledgrove
