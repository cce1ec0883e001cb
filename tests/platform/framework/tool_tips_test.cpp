// Tool tips: the tool under the pointer goes to the thread's tip control, whose text comes from the tool, from its
// window's answer or from the resources.
#include <commctrl.h>

#include <gmock/gmock.h>

#include "platform/framework/application.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/window.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

constexpr UINT kNewCommand = 57600;

/// Two tools side by side, as a ruler has them: the left one with its own text, the right one asking for it.
class TippedBar : public CControlBar {
public:
    int OnToolHitTest(Point client, ToolHit& hit) const override {
        if (client.y >= 40)
            return CControlBar::OnToolHitTest(client, hit);
        hit.window = m_hWnd;
        if (client.x < 50) {
            hit.id = 1;
            hit.rect = {0, 0, 50, 40};
            hit.text = "Inches";
            return 1;
        }
        hit.id = 2;
        hit.rect = {50, 0, 300, 40};
        return 2;
    }
    bool OnNotify(WPARAM, LPARAM lParam, LRESULT& result) override {
        auto& info = *reinterpret_cast<NMTTDISPINFOA*>(lParam);
        if (info.hdr.code != TTN_NEEDTEXTA || GetToolId(info.hdr) != 2)
            return false;
        ++asked;
        info.lpszText = const_cast<char*>("Scale");
        result = 0;
        return true;
    }
    int asked = 0;
};

/// The thread's tip control.
HWND FindTipControl() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            char name[32]{};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string_view{name} != TOOLTIPS_CLASSA)
                return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

struct HeldTool {
    int count = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::string text;
};

/// The tool that the tip control holds, and the text it would show.
HeldTool ToolOf(HWND tip) {
    HeldTool held;
    held.count = static_cast<int>(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
    char text[80]{};
    TTTOOLINFOA info{.cbSize = TTTOOLINFOA_V1_SIZE};
    if (held.count == 0 || !::SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)))
        return held;
    held.window = info.hwnd;
    held.id = info.uId;
    held.rect = info.rect;
    info.lpszText = text;
    ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    held.text = text;
    return held;
}

TEST(ToolTips, FollowThePointerFromToolToToolAndTakeTheirTexts) {
    test::UseOwnDesktop();
    // Its message loop hands the messages of windows without objects to the tips.
    CWinApp application{"", "test.ini"};
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 200},
                               nullptr, 0));
    TippedBar bar;
    ASSERT_TRUE(bar.Create(frame, CControlBar::kDefaultStyle | kBarToolTips, 0xE810));
    bar.MoveWindow({0, 0, 300, 80});
    const HWND button = ::CreateWindowExA(0, "BUTTON", "New", WS_CHILD | WS_VISIBLE, 10, 50, 60, 24, bar.GetSafeHwnd(),
                                          reinterpret_cast<HMENU>(kNewCommand), nullptr, nullptr);
    ASSERT_TRUE(bar.AreToolTipsEnabled());

    test::SendMouse(bar.GetSafeHwnd(), WM_MOUSEMOVE, {20, 10});
    const HWND tip = FindTipControl();
    ASSERT_TRUE(tip);
    HeldTool held = ToolOf(tip);
    EXPECT_EQ(held.count, 1);
    EXPECT_EQ(held.window, bar.GetSafeHwnd());
    EXPECT_EQ(held.id, 1U);
    EXPECT_EQ(held.rect.right, 50);
    EXPECT_EQ(held.text, "Inches");

    // Within the same tool nothing changes; the next tool replaces it and its window gives the text.
    test::SendMouse(bar.GetSafeHwnd(), WM_MOUSEMOVE, {30, 12});
    EXPECT_EQ(ToolOf(tip).id, 1U);
    test::SendMouse(bar.GetSafeHwnd(), WM_MOUSEMOVE, {120, 10});
    held = ToolOf(tip);
    EXPECT_EQ(held.count, 1);
    EXPECT_EQ(held.id, 2U);
    EXPECT_EQ(held.text, "Scale");
    EXPECT_GE(bar.asked, 1);

    // A child control without an object of its own: its queued mouse messages reach the bar's hit test, which
    // finds the child, and the tip is the second line of the string with the child's id.
    ::PostMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    test::PumpMessages();
    held = ToolOf(tip);
    EXPECT_EQ(held.count, 1);
    EXPECT_EQ(held.id, reinterpret_cast<UINT_PTR>(button));
    EXPECT_EQ(held.text, "New");

    // Where there is no tool, or the tips are off, the tip control holds none.
    test::SendMouse(bar.GetSafeHwnd(), WM_MOUSEMOVE, {250, 70});
    EXPECT_EQ(ToolOf(tip).count, 0);
    test::SendMouse(bar.GetSafeHwnd(), WM_MOUSEMOVE, {20, 10});
    EXPECT_EQ(ToolOf(tip).count, 1);
    bar.SetBarStyle(bar.GetBarStyle() & ~kBarToolTips);
    EXPECT_FALSE(bar.AreToolTipsEnabled());
    EXPECT_EQ(ToolOf(tip).count, 0);
    test::SendMouse(bar.GetSafeHwnd(), WM_MOUSEMOVE, {120, 10});
    EXPECT_EQ(ToolOf(tip).count, 0);

    // A window that goes takes its tool with it.
    bar.SetBarStyle(bar.GetBarStyle() | kBarToolTips);
    test::SendMouse(bar.GetSafeHwnd(), WM_MOUSEMOVE, {20, 10});
    EXPECT_EQ(ToolOf(tip).count, 1);
    bar.DestroyWindow();
    EXPECT_EQ(ToolOf(tip).count, 0);
}

}  // namespace
}  // namespace ledgrove
