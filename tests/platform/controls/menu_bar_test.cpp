// The menu bar as a command bar in a frame of the test's own: its row, its pop-ups opened by the pointer and the
// keyboard, the moves between titles while a pop-up is open, and the keys that reach it through pre-translation.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include <commctrl.h>

#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "support/windows.h"
#include "test_windows.h"

namespace ledgrove {
namespace {

constexpr CommandId kSave = 57603;
constexpr CommandId kClose = 57602;
constexpr CommandId kCopy = 57634;
constexpr CommandId kPaste = 57637;
constexpr CommandId kZoom = 32783;

/// A frame with the menu "&File" (Save, Close), "&Edit" (Copy, Paste), "&View" (a pop-up "&Zoom" with one command),
/// which keeps the pop-ups that open and the commands that run, and acts inside each menu loop as a person would.
class MenuFrame {
public:
    MenuFrame() : parent({600, 300}), manager(parent.GetHwnd()) {
        file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, kSave, "&Save");
        AppendMenuA(file, MF_STRING, kClose, "&Close");
        edit = CreatePopupMenu();
        AppendMenuA(edit, MF_STRING, kCopy, "&Copy");
        AppendMenuA(edit, MF_STRING, kPaste, "&Paste");
        zoom = CreatePopupMenu();
        AppendMenuA(zoom, MF_STRING, kZoom, "&Fit");
        view = CreatePopupMenu();
        AppendMenuA(view, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(zoom), "&Zoom");
        menu = CreateMenu();
        AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(edit), "&Edit");
        AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(view), "&View");
        manager.SetLayoutHandler([this] {
            RECT client{};
            GetClientRect(parent.GetHwnd(), &client);
            viewArea = manager.LayOut(FromWin32(client));
        });
        SetWindowSubclass(parent.GetHwnd(), Proc, 1, reinterpret_cast<DWORD_PTR>(this));
        menuBar = std::make_unique<CTMenu>(manager, menu);
        menuBar->GetBar().Show(true);
    }
    ~MenuFrame() {
        menuBar.reset();
        RemoveWindowSubclass(parent.GetHwnd(), Proc, 1);
        DestroyMenu(menu);
    }

    CBarWnd& Bar() const { return menuBar->GetBar(); }
    Point TitleCenter(int index) const { return Bar().GetItem(index).GetRect().Center(); }
    /// Posts a key to the menu loop, which reads every message of the thread.
    void PostKey(UINT key) const { PostMessageA(Bar().GetHwnd(), WM_KEYDOWN, key, 0); }
    /// The message as the frame's pre-translation hands it on.
    bool Offer(UINT id, WPARAM wParam, LPARAM lParam = 0) const {
        MSG message{parent.GetHwnd(), id, wParam, lParam, 0, {}};
        return menuBar->PreTranslateMessage(message);
    }

    static LRESULT CALLBACK Proc(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        auto& self = *reinterpret_cast<MenuFrame*>(data);
        if (id == WM_COMMAND && lParam == 0)
            self.commands.push_back(LOWORD(wParam));
        if (id == WM_INITMENUPOPUP) {
            self.opened.push_back(reinterpret_cast<HMENU>(wParam));
            if (!self.inLoop.empty()) {
                auto act = std::move(self.inLoop.front());
                self.inLoop.pop_front();
                act();
            }
        }
        return DefSubclassProc(window, id, wParam, lParam);
    }

    test::NotifiedParent parent;
    CBarMgr manager;
    HMENU menu, file, edit, view, zoom;
    std::unique_ptr<CTMenu> menuBar;
    std::vector<CommandId> commands;
    std::vector<HMENU> opened;
    /// What the person does as each pop-up opens, in turn.
    std::deque<std::function<void()>> inLoop;
    Rect viewArea;
};

class MenuBars : public testing::Test {
protected:
    std::unique_ptr<MenuFrame> made{(test::UseOwnDesktop(), std::make_unique<MenuFrame>())};
    MenuFrame& frame = *made;
};

TEST_F(MenuBars, TheTitlesTakeTheFirstRowAboveTheToolbars) {
    CBarWnd& toolbar = frame.manager.CreateBar(1066);
    toolbar.SetStaticItems({kSave, kCopy});
    toolbar.Reset();
    toolbar.Show(true);
    ASSERT_EQ(frame.Bar().GetItemCount(), 3);
    EXPECT_EQ(frame.Bar().GetItem(1).GetText(), "&Edit");
    EXPECT_EQ(frame.Bar().GetItem(2).GetMenu(), frame.view);
    const Rect place = frame.Bar().GetPositionRect();
    EXPECT_EQ(place.TopLeft(), (Point{0, 0}));
    EXPECT_EQ(place.Width(), 600);
    EXPECT_EQ(toolbar.GetPositionRect().top, place.bottom);
    EXPECT_EQ(frame.viewArea.top, toolbar.GetPositionRect().bottom);
    EXPECT_EQ(frame.menuBar->FindMnemonic('v'), 2);
    EXPECT_EQ(frame.menuBar->FindMnemonic('q'), -1);
    // The menu bar keeps no items in its saved state: its titles come from its menu.
    const Bytes state = frame.Bar().SaveState();
    frame.menuBar->SetMenu(nullptr);
    frame.menuBar->SetMenu(frame.menu);
    ASSERT_TRUE(frame.Bar().LoadState(state));
    EXPECT_EQ(frame.Bar().GetItemCount(), 3);
    test::SaveScreenshot(frame.parent.GetHwnd(), "menu_bar");
}

TEST_F(MenuBars, ATooNarrowFrameWrapsTheTitlesOntoMoreRows) {
    const int oneRow = frame.Bar().GetPositionRect().Height();
    SetWindowPos(frame.parent.GetHwnd(), nullptr, 0, 0, 90, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(frame.parent.GetHwnd(), &client);
    frame.viewArea = frame.manager.LayOut(FromWin32(client));
    const Rect place = frame.Bar().GetPositionRect();
    EXPECT_EQ(place.Width(), client.right);
    EXPECT_GT(place.Height(), oneRow * 3 / 2) << "a row for the titles that do not fit";
    EXPECT_EQ(frame.viewArea.top, place.bottom);
    RECT barClient{};
    GetClientRect(frame.Bar().GetHwnd(), &barClient);
    for (int index = 0; index < frame.Bar().GetItemCount(); ++index) {
        const Rect title = frame.Bar().GetItem(index).GetRect();
        EXPECT_LE(title.right, barClient.right) << index;
        EXPECT_LE(title.bottom, barClient.bottom) << index;
        EXPECT_EQ(frame.Bar().HitTest(title.Center()), index);
    }
    test::SaveScreenshot(frame.parent.GetHwnd(), "menu_bar_wrapped");
}

TEST_F(MenuBars, AClickOpensThePopupAndTheArrowsMoveToTheNextTitle) {
    // File opens by the click; Right moves to Edit, whose first item is selected; Down and Enter choose Paste.
    frame.inLoop.push_back([&] { frame.PostKey(VK_RIGHT); });
    frame.inLoop.push_back([&] {
        frame.PostKey(VK_DOWN);
        frame.PostKey(VK_RETURN);
    });
    test::Click(frame.Bar().GetHwnd(), frame.TitleCenter(0));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.file, frame.edit}));
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kPaste}));
    EXPECT_EQ(frame.menuBar->GetOpenIndex(), -1);

    // Left from the first title goes round to the last; Right on an item with a pop-up opens that pop-up instead.
    frame.opened.clear();
    frame.commands.clear();
    frame.inLoop.push_back([&] { frame.PostKey(VK_LEFT); });
    frame.inLoop.push_back([&] { frame.PostKey(VK_RIGHT); });
    frame.inLoop.push_back([&] { frame.PostKey(VK_RETURN); });
    test::Click(frame.Bar().GetHwnd(), frame.TitleCenter(0));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.file, frame.view, frame.zoom}));
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kZoom}));
}

TEST_F(MenuBars, ThePointerOnAnotherTitleMovesTheOpenPopupThere) {
    frame.inLoop.push_back([&] {
        // The menu loop's mouse messages come in screen pixels.
        POINT edit = ToWin32(frame.TitleCenter(1));
        ClientToScreen(frame.Bar().GetHwnd(), &edit);
        PostMessageA(frame.Bar().GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(edit.x, edit.y));
    });
    frame.inLoop.push_back([&] { frame.PostKey(VK_ESCAPE); });
    test::Click(frame.Bar().GetHwnd(), frame.TitleCenter(0));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.file, frame.edit}));
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(MenuBars, TheArrowsMoveToTheNextTitleWhileThePointerRestsOnAnother) {
    // File is clicked and the pointer stays on its title; Right opens Edit, and the system tells of the pointer where
    // it rests as Edit's pop-up shows: Edit stays open with its first item selected, and Down and Enter choose Paste.
    test::FakeInput input;
    POINT file = ToWin32(frame.TitleCenter(0));
    ClientToScreen(frame.Bar().GetHwnd(), &file);
    input.SetCursor({file.x, file.y});
    const auto restingMove = [&] { PostMessageA(frame.Bar().GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(file.x, file.y)); };
    frame.inLoop.push_back([&] {
        restingMove();
        frame.PostKey(VK_RIGHT);
    });
    frame.inLoop.push_back([&] {
        restingMove();
        frame.PostKey(VK_DOWN);
        frame.PostKey(VK_RETURN);
    });
    test::Click(frame.Bar().GetHwnd(), frame.TitleCenter(0));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.file, frame.edit}));
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kPaste}));

    // Once the pointer moves, onto the title where it rested too, the open pop-up follows it.
    frame.opened.clear();
    frame.commands.clear();
    frame.inLoop.push_back([&] { frame.PostKey(VK_RIGHT); });
    frame.inLoop.push_back(
        [&] { PostMessageA(frame.Bar().GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(file.x + 1, file.y)); });
    frame.inLoop.push_back([&] { frame.PostKey(VK_ESCAPE); });
    test::Click(frame.Bar().GetHwnd(), frame.TitleCenter(0));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.file, frame.edit, frame.file}));
}

TEST_F(MenuBars, AQuickClickOnAnotherTitleOpensItsPopup) {
    // The pointer goes to Edit and clicks it at once, before the move has shown Edit's pop-up: the pop-up stays open,
    // and Down and Enter choose its first item.
    frame.inLoop.push_back([&] {
        POINT edit = ToWin32(frame.TitleCenter(1));
        ClientToScreen(frame.Bar().GetHwnd(), &edit);
        for (const UINT id : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            PostMessageA(frame.Bar().GetHwnd(), id, id == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(edit.x, edit.y));
    });
    frame.inLoop.push_back([&] {
        frame.PostKey(VK_DOWN);
        frame.PostKey(VK_RETURN);
    });
    test::Click(frame.Bar().GetHwnd(), frame.TitleCenter(0));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.file, frame.edit}));
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kCopy}));

    // A press on a title whose pop-up was open before it closes the pop-up.
    frame.opened.clear();
    frame.commands.clear();
    frame.inLoop.push_back([&] {
        POINT file = ToWin32(frame.TitleCenter(0));
        ClientToScreen(frame.Bar().GetHwnd(), &file);
        ::Sleep(20);
        PostMessageA(frame.Bar().GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(file.x, file.y));
        frame.PostKey(VK_DOWN);
        frame.PostKey(VK_RETURN);
    });
    test::Click(frame.Bar().GetHwnd(), frame.TitleCenter(0));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.file}));
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_EQ(frame.menuBar->GetOpenIndex(), -1);
}

TEST_F(MenuBars, AltSelectsTheTitlesAndItsLettersOpenThem) {
    // Alt alone: the first title is selected, the arrows move along the titles, Escape leaves.
    EXPECT_FALSE(frame.Offer(WM_SYSKEYDOWN, VK_MENU));
    EXPECT_TRUE(frame.Offer(WM_SYSKEYUP, VK_MENU));
    ASSERT_TRUE(frame.menuBar->IsKeyboardMode());
    EXPECT_TRUE(frame.menuBar->ShowsAccessKeys());
    EXPECT_EQ(frame.Bar().GetHotItem(), 0);
    EXPECT_TRUE(frame.Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_TRUE(frame.Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(frame.Bar().GetHotItem(), 2);
    EXPECT_TRUE(frame.Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(frame.Bar().GetHotItem(), 0);
    test::SaveScreenshot(frame.Bar().GetHwnd(), "menu_bar_keyboard");
    EXPECT_TRUE(frame.Offer(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(frame.menuBar->IsKeyboardMode());
    EXPECT_EQ(frame.Bar().GetHotItem(), -1);

    // Alt held with another key is a chord, not the menu bar's.
    frame.Offer(WM_SYSKEYDOWN, VK_MENU);
    EXPECT_FALSE(frame.Offer(WM_SYSKEYDOWN, VK_F4));
    EXPECT_FALSE(frame.Offer(WM_SYSKEYUP, VK_MENU));
    EXPECT_FALSE(frame.menuBar->IsKeyboardMode());
    // Alt with a letter that no title has, or Space, goes on to the system.
    EXPECT_FALSE(frame.Offer(WM_SYSCHAR, 'q'));
    EXPECT_FALSE(frame.Offer(WM_SYSCHAR, ' '));

    // Alt+E opens Edit with its first item selected: Enter chooses Copy.
    frame.inLoop.push_back([&] { frame.PostKey(VK_RETURN); });
    EXPECT_TRUE(frame.Offer(WM_SYSCHAR, 'e'));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.edit}));
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kCopy}));

    // F10, then the letter of File, then Down and Enter: Close.
    EXPECT_TRUE(frame.Offer(WM_SYSKEYDOWN, VK_F10));
    EXPECT_TRUE(frame.menuBar->IsKeyboardMode());
    EXPECT_FALSE(frame.Offer(WM_KEYDOWN, 'F'));  // its character follows
    frame.inLoop.push_back([&] {
        frame.PostKey(VK_DOWN);
        frame.PostKey(VK_RETURN);
    });
    EXPECT_TRUE(frame.Offer(WM_CHAR, 'f'));
    EXPECT_FALSE(frame.menuBar->IsKeyboardMode());
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kCopy, kClose}));

    // Escape in an open pop-up closes it and leaves its title selected for the keys: Right moves on from it, and a
    // second Escape leaves the menu bar. Escape in a pop-up of the pop-up closes that one alone.
    frame.opened.clear();
    frame.inLoop.push_back([&] { frame.PostKey(VK_ESCAPE); });
    EXPECT_TRUE(frame.Offer(WM_SYSCHAR, 'e'));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.edit}));
    EXPECT_TRUE(frame.menuBar->IsKeyboardMode());
    EXPECT_EQ(frame.Bar().GetHotItem(), 1);
    EXPECT_TRUE(frame.Offer(WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(frame.Bar().GetHotItem(), 2);
    EXPECT_TRUE(frame.Offer(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(frame.menuBar->IsKeyboardMode());
    frame.opened.clear();
    frame.inLoop.push_back([&] { frame.PostKey(VK_RIGHT); });
    frame.inLoop.push_back([&] {
        frame.PostKey(VK_ESCAPE);
        frame.PostKey(VK_RETURN);
    });
    frame.inLoop.push_back([&] { frame.PostKey(VK_RETURN); });
    EXPECT_TRUE(frame.Offer(WM_SYSCHAR, 'v'));
    EXPECT_EQ(frame.opened, (std::vector<HMENU>{frame.view, frame.zoom, frame.zoom}));
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kCopy, kClose, kZoom}));
    EXPECT_FALSE(frame.menuBar->IsKeyboardMode());

    // A click anywhere ends the keyboard's selection.
    frame.Offer(WM_SYSKEYDOWN, VK_F10);
    EXPECT_FALSE(frame.Offer(WM_LBUTTONDOWN, MK_LBUTTON));
    EXPECT_FALSE(frame.menuBar->IsKeyboardMode());
}

TEST_F(MenuBars, AMenuBarDocksOnlyAboveOrBelowTheView) {
    CBarWnd& bar = frame.Bar();
    const HWND window = bar.GetHwnd();
    const auto dragGripperTo = [&](Point frameClient) {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 6));
        POINT target{frameClient.x, frameClient.y};
        MapWindowPoints(frame.parent.GetHwnd(), window, &target, 1);
        SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
    };
    dragGripperTo({300, 298});
    EXPECT_EQ(bar.GetDockingSide(), DockSide::Bottom);
    EXPECT_EQ(bar.GetPositionRect().bottom, 300);
    EXPECT_EQ(bar.GetPositionRect().Width(), 600);
    dragGripperTo({2, 150});
    EXPECT_TRUE(bar.IsFloating());
    // Its floating frame does not close it.
    SendMessageA(bar.GetFloatFrame(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(bar.IsUp());
}

}  // namespace
}  // namespace ledgrove
