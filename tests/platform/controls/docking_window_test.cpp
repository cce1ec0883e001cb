// Docking windows in a frame of the test's own: docked at each side, resized by the edge, floated and docked again by
// dragging, folded, closed, and saved with their place.
#include <optional>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "platform/base/system/registry.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/docking_window.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/windows.h"
#include "test_windows.h"

namespace ledgrove {
namespace {

constexpr const char* kProfileKey = "Software\\LedgroveTest\\Docking";

/// A docking window whose client is a static control, and which keeps one number of its own in its saved state.
class TestDockingWindow final : public CDockingWindow {
public:
    using CDockingWindow::CDockingWindow;

    int childState = 0;
    bool initialised = false;

protected:
    HWND OnCreateWindow() override {
        return ::CreateWindowExA(0, "Static", "client", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hWnd, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
    }
    void InitWindow() override { initialised = true; }
    void SaveChildWindowState(ByteSink& sink) const override { sink.Write<std::int32_t>(childState); }
    bool RestoreChildWindowState(ByteSource& source) override {
        childState = source.Read<std::int32_t>();
        return true;
    }
};

class DockingWindows : public testing::Test {
protected:
    DockingWindows() {
        test::UseOwnDesktop();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        EXPECT_TRUE(frame.CreateEx(0, CFrameWnd::GetWindowClass(), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   {0, 0, 700, 500}, nullptr, 0));
        CDockingWindow::EnableWindowDocking(frame);
        DockingPosition position;
        position.side = DockSide::Bottom;
        position.floatRect = {100, 100, 400, 260};
        position.horizontalSize = {500, 120};
        position.verticalSize = {240, 500};
        window.SetPositionInfo(position);
        window.SetTitle("Output Window");
    }

    /// The frame's client area in screen pixels.
    Rect FrameArea() const { return frame.ClientToScreen(frame.GetClientRect()); }

    /// Presses in the window at a client point, moves to a screen point and releases there.
    void DragFromTo(Point client, Point screen) {
        test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONDOWN, client, MK_LBUTTON);
        const Point target = window.ScreenToClient(screen);
        test::SendMouse(window.GetSafeHwnd(), WM_MOUSEMOVE, {client.x + 10, client.y + 10}, MK_LBUTTON);
        test::SendMouse(window.GetSafeHwnd(), WM_MOUSEMOVE, target, MK_LBUTTON);
        test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONUP, target);
    }

    CWinApp app{"LedgroveTest", "Docking"};
    CFrameWnd frame;
    TestDockingWindow window{&frame, "Output"};
};

TEST(DockingPositions, NineWordsInTheirOrderAndDamageRefused) {
    DockingPosition position{DockSide::Right, {10, 20, 310, 220}, {500, 120}, {240, 500}};
    const auto words = position.ToWords();
    EXPECT_EQ(words, (std::array<std::uint32_t, 9>{0x4000, 10, 20, 310, 220, 500, 120, 240, 500}));
    EXPECT_EQ(DockingPosition::FromWords(words), position);
    // The first alignment bit names the side; no bit floats.
    const std::pair<std::uint32_t, DockSide> sides[] = {{0x1000, DockSide::Left},
                                                        {0xA000, DockSide::Top},
                                                        {0x8000, DockSide::Bottom},
                                                        {0x1, DockSide::Floating},
                                                        {0, DockSide::Floating}};
    for (const auto& [word, side] : sides) {
        auto changed = words;
        changed[0] = word;
        EXPECT_EQ(DockingPosition::FromWords(changed)->side, side) << word;
    }
    for (const int index : {3, 6, 7}) {
        auto damaged = words;
        damaged[index] = 0xFFFFFFF0;
        EXPECT_FALSE(DockingPosition::FromWords(damaged)) << index;
    }
}

TEST_F(DockingWindows, DockedAtTheBottomItTakesItsHeightAndItsEdgeResizesIt) {
    EXPECT_FALSE(window.IsWindow());
    window.SetVisibleState(true);  // makes it
    ASSERT_TRUE(window.IsWindow());
    EXPECT_TRUE(window.initialised);
    EXPECT_EQ(window.GetOwnerFrame(), &frame);
    const Rect area = FrameArea();
    Rect place = window.GetWindowRect();
    EXPECT_EQ(place.bottom, area.bottom);
    EXPECT_EQ(place.Height(), 120);
    EXPECT_EQ(place.Width(), area.Width());
    // The client lies below the caption.
    RECT clientPlace{};
    ::GetWindowRect(window.GetClientWindow(), &clientPlace);
    const Rect client = window.ScreenToClient(FromWin32(clientPlace));
    EXPECT_GE(client.top, window.GetCaptionRect().bottom);
    EXPECT_TRUE(window.GetSizingEdgeRect().top == 0 && window.GetSizingEdgeRect().Height() > 0);
    test::TakeScreenshot(frame.GetSafeHwnd(), "docking-window-bottom");

    // The edge drags 30 pixels up: the window is 30 pixels taller, and keeps that height.
    const Point edge = window.GetSizingEdgeRect().Center();
    test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONDOWN, edge, MK_LBUTTON);
    test::SendMouse(window.GetSafeHwnd(), WM_MOUSEMOVE, {edge.x, edge.y - 30}, MK_LBUTTON);
    test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONUP, {edge.x, edge.y - 30});
    EXPECT_EQ(window.GetWindowRect().Height(), 150);
    EXPECT_EQ(window.GetPositionInfo().horizontalSize.cy, 150);

    // The close button hides it; showing it again brings it back as it was.
    test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONDOWN, window.GetCloseButtonRect().Center(), MK_LBUTTON);
    test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONUP, window.GetCloseButtonRect().Center());
    EXPECT_FALSE(window.GetVisibleState());
    EXPECT_FALSE(window.IsWindowVisible());
    window.SetVisibleState(true);
    EXPECT_EQ(window.GetWindowRect().Height(), 150);
}

TEST_F(DockingWindows, DraggedAwayItFloatsAndDocksAgainAtTheSideItIsDroppedOn) {
    window.SetVisibleState(true);
    const Rect area = FrameArea();
    DragFromTo(window.GetCaptionRect().TopLeft() + Point{20, 5}, area.Center());
    ASSERT_TRUE(window.IsFloating());
    CMiniFrameWnd* floating = window.GetFloatingFrame();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(window.GetParent(), floating);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(floating->GetWindowText(), "Output Window");
    EXPECT_EQ(floating->GetWindowRect().GetSize(), (Size{300, 160}));
    EXPECT_EQ(window.GetWindowRect(), floating->ClientToScreen(floating->GetClientRect()));
    EXPECT_EQ(window.GetPositionInfo().side, DockSide::Floating);
    test::TakeScreenshot(floating->GetSafeHwnd(), "docking-window-floating");
    // Floated with most of it past the screen's edge, it stays whole on the screen.
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    ::GetMonitorInfoA(::MonitorFromWindow(floating->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const Point kept = floating->GetWindowRect().TopLeft();
    window.Float({monitor.rcWork.right - 20, monitor.rcWork.bottom - 10});
    EXPECT_EQ(floating->GetWindowRect().right, monitor.rcWork.right);
    EXPECT_EQ(floating->GetWindowRect().bottom, monitor.rcWork.bottom);
    window.Float(kept);

    // A double click on the floating frame's caption docks it where it was.
    floating->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_EQ(window.GetDockingSide(), DockSide::Bottom);
    EXPECT_EQ(window.GetFloatingFrame(), nullptr);
    EXPECT_EQ(window.GetParent(), &frame);

    // Dropped at the left edge it docks there, as wide as its vertical size.
    DragFromTo(window.GetCaptionRect().TopLeft() + Point{20, 5}, {area.left + 3, area.Center().y});
    EXPECT_EQ(window.GetDockingSide(), DockSide::Left);
    EXPECT_EQ(window.GetWindowRect().Width(), 240);
    EXPECT_EQ(window.GetWindowRect().left, area.left);
    EXPECT_EQ(window.GetSizingEdgeRect().right, window.GetClientRect().right);
    test::TakeScreenshot(frame.GetSafeHwnd(), "docking-window-left");

    // A double click on its caption floats it at its last floating place.
    const Rect lastFloat = window.GetPositionInfo().floatRect;
    test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONDBLCLK, window.GetCaptionRect().TopLeft() + Point{20, 5});
    ASSERT_TRUE(window.IsFloating());
    EXPECT_EQ(window.GetFloatingFrame()->GetWindowRect(), lastFloat);
    // Closing the floating frame hides the window.
    window.GetFloatingFrame()->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.GetVisibleState());
    EXPECT_FALSE(window.GetFloatingFrame()->IsWindowVisible());
}

TEST_F(DockingWindows, AFrameThatDoesNotTakeDockingWindowsFloatsThem) {
    CFrameWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, CFrameWnd::GetWindowClass(), "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               {0, 0, 400, 300}, nullptr, 0));
    TestDockingWindow other{&plain, "Other"};
    other.SetVisibleState(true);
    EXPECT_TRUE(other.IsFloating());
    EXPECT_NE(other.GetFloatingFrame(), nullptr);
    EXPECT_EQ(other.DockSideAt(plain.ClientToScreen(Point{2, 150})), DockSide::Floating);
    // Without an owner nothing is made.
    TestDockingWindow orphan{nullptr, "Orphan"};
    EXPECT_FALSE(orphan.Create());
}

/// Keeps the caption state that a frame is finally drawn in, after the bars that follow it have had their say.
LRESULT CALLBACK RecordCaption(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (id == WM_NCACTIVATE)
        *reinterpret_cast<std::optional<bool>*>(data) = wParam != 0;
    return ::DefSubclassProc(window, id, wParam, lParam);
}

TEST_F(DockingWindows, FloatingItIsDrawnActiveWithItsFrameAndActivatingItLeavesTheFrameActive) {
    std::optional<bool> frameDrawn;
    ::SetWindowSubclass(frame.GetSafeHwnd(), RecordCaption, 1, reinterpret_cast<DWORD_PTR>(&frameDrawn));
    {
        const CBarMgr bars{frame.GetSafeHwnd()};
        window.SetVisibleState(true);
        ::SetActiveWindow(frame.GetSafeHwnd());
        const test::CaptionsDrawn drawn;
        window.Float({300, 200});
        const HWND floating = window.GetFloatingFrame()->GetSafeHwnd();
        EXPECT_EQ(drawn.Of(floating), true) << "floated while its frame is active";

        // A click in it activates it, as a control in it that takes typing needs: the frame stays drawn active.
        ::SetActiveWindow(floating);
        ASSERT_EQ(::GetActiveWindow(), floating);
        EXPECT_EQ(frameDrawn, true);
        // Another program's window greys both.
        const HWND other = ::CreateWindowExA(0, "Static", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                             nullptr, nullptr, nullptr);
        ::SetActiveWindow(other);
        EXPECT_EQ(frameDrawn, false);
        EXPECT_EQ(drawn.Of(floating), false);
        // Coming back to the frame, both are drawn active again.
        ::SetActiveWindow(frame.GetSafeHwnd());
        EXPECT_EQ(frameDrawn, true);
        EXPECT_EQ(drawn.Of(floating), true);
        ::DestroyWindow(other);
    }
    ::RemoveWindowSubclass(frame.GetSafeHwnd(), RecordCaption, 1);
}

TEST_F(DockingWindows, FoldedItKeepsOnlyItsCaption) {
    window.SetVisibleState(true);
    test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONDOWN, window.GetHideButtonRect().Center(), MK_LBUTTON);
    test::SendMouse(window.GetSafeHwnd(), WM_LBUTTONUP, window.GetHideButtonRect().Center());
    EXPECT_TRUE(window.IsHidden());
    EXPECT_FALSE(::IsWindowVisible(window.GetClientWindow()));
    EXPECT_LT(window.GetWindowRect().Height(), 40);
    EXPECT_FALSE(window.GetCaptionRect().IsEmpty());
    test::TakeScreenshot(frame.GetSafeHwnd(), "docking-window-folded");
    window.Hide(false);
    EXPECT_EQ(window.GetWindowRect().Height(), 120);
    EXPECT_TRUE(::IsWindowVisible(window.GetClientWindow()));
}

TEST_F(DockingWindows, TheStateComesBackFromTheProfileAndADamagedOneIsIgnored) {
    EXPECT_FALSE(window.RestoreVisibleState());  // nothing saved yet
    window.SetVisibleState(true);
    window.Dock(DockSide::Right);
    window.Hide(true);
    window.childState = 42;
    ASSERT_TRUE(window.SaveVisibleState());
    const DockingPosition saved = window.GetPositionInfo();

    TestDockingWindow again{&frame, "Output"};
    ASSERT_TRUE(again.RestoreVisibleState());
    EXPECT_EQ(again.GetPositionInfo(), saved);
    EXPECT_TRUE(again.GetVisibleState());
    EXPECT_TRUE(again.IsHidden());
    EXPECT_EQ(again.childState, 42);
    window.DestroyWindow();
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.GetDockingSide(), DockSide::Right);
    EXPECT_TRUE(again.IsWindowVisible());

    // Another section keeps a state of its own.
    again.Hide(false);
    ASSERT_TRUE(again.SaveVisibleState("Layout 2"));
    EXPECT_TRUE(again.RestoreVisibleState());
    EXPECT_TRUE(again.IsHidden());

    for (const Bytes& damaged : {Bytes{1, 0, 1}, Bytes{9, 0, 1, 0, 0, 0, 0, 0}, Bytes{}}) {
        ASSERT_TRUE(app.WriteProfileBinary(CDockingWindow::m_szApp, "Output", damaged));
        TestDockingWindow broken{&frame, "Output"};
        const DockingPosition before = broken.GetPositionInfo();
        EXPECT_FALSE(broken.RestoreVisibleState());
        EXPECT_EQ(broken.GetPositionInfo(), before);
        EXPECT_FALSE(broken.GetVisibleState());
    }
}

TEST_F(DockingWindows, SavedSizesKeepTheirLengthOnAScreenOfAnotherResolution) {
    const DockingPosition position{DockSide::Left, {100, 100, 400, 260}, {500, 120}, {240, 500}};
    const DockingPosition larger = position.Scaled(96, 144);
    EXPECT_EQ(larger.side, DockSide::Left);
    EXPECT_EQ(larger.floatRect, (Rect{100, 100, 550, 340})) << "the corner stays where it was";
    EXPECT_EQ(larger.horizontalSize, (Size{750, 180}));
    EXPECT_EQ(larger.verticalSize, (Size{360, 750}));
    EXPECT_EQ(larger.Scaled(144, 96), position);
    EXPECT_EQ(position.Scaled(0, 96), position);

    // A state saved at twice this screen's resolution, in the form that keeps it, and one of the first form, which
    // was saved at 96 dots per inch; both keep the client's state after the position.
    const int here = GetDeviceCaps(WindowDC{}, LOGPIXELSY);
    for (const auto& [version, dotsPerInch] : {std::pair{2, here * 2}, {1, 96}}) {
        ByteWriter sink;
        sink.Write<std::uint16_t>(static_cast<std::uint16_t>(version));
        sink.Write<std::uint8_t>(1);
        sink.Write<std::uint8_t>(0);
        for (const std::uint32_t word : position.ToWords())
            sink.Write<std::uint32_t>(word);
        if (version == 2)
            sink.Write<std::uint16_t>(static_cast<std::uint16_t>(dotsPerInch));
        sink.Write<std::int32_t>(7);
        ASSERT_TRUE(app.WriteProfileBinary(CDockingWindow::m_szApp, "Output", sink.TakeBytes()));
        TestDockingWindow restored{&frame, "Output"};
        ASSERT_TRUE(restored.RestoreVisibleState()) << version;
        EXPECT_EQ(restored.GetPositionInfo(), position.Scaled(dotsPerInch, here)) << version;
        EXPECT_EQ(restored.childState, 7);
    }
    // Saved and restored on one screen, nothing changes.
    window.SaveVisibleState();
    TestDockingWindow again{&frame, "Output"};
    ASSERT_TRUE(again.RestoreVisibleState());
    EXPECT_EQ(again.GetPositionInfo(), window.GetPositionInfo());
}

}  // namespace
}  // namespace ledgrove
