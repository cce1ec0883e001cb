// What drops down from the command bars: the button of what does not fit, a pop-up button's bar, the bars' menu
// of the right button, and the pop-up menus with their commands' images.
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

using test::CommandBars;
using test::kCopy;
using test::kCut;
using test::kGone;
using test::kPaste;
using test::kSave;
using test::TestBarApp;

// Acts on a drop-down while the click that opened it has not returned yet: the drop-down runs its
// own message loop, and that loop delivers the timer. Make it just before the click, in a scope
// that ends after it, and only one at a time, as all share one pending action.
class WhileDropped {
public:
    explicit WhileDropped(std::function<void()> action) {
        // The action is stored before the timer starts, so the timer cannot find it missing.
        Pending() = std::move(action);
        // A timer procedure is a plain function and the lambda can capture nothing, which is why
        // the action waits in a static.
        m_timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
            KillTimer(nullptr, timer);
            // The action is moved out before it runs, so it runs once even if it handles messages
            // itself, and clearing the pending one cannot destroy it while it runs.
            if (auto action = std::exchange(Pending(), nullptr))
                action();
        });
    }
    // If no loop delivered the timer, the action must not run later: it refers to variables of the
    // test's scope.
    ~WhileDropped() {
        KillTimer(nullptr, m_timer);
        Pending() = nullptr;
    }

private:
    static std::function<void()>& Pending() {
        static std::function<void()> action;
        return action;
    }
    UINT_PTR m_timer;
};

/// The frame's route as a window object of the framework, as a frame of the program is: Copy is disabled, and the
/// box's update fills it and shows its second entry.
class RouteWindow final : public CWnd {
public:
    static constexpr CommandId kBox = 4300;

    // Must end before the frame's window does, as the destructor takes the subclassing back; as a
    // local of the test it goes before the fixture's frame.
    explicit RouteWindow(HWND frame) { SubclassWindow(frame); }
    ~RouteWindow() override { UnsubclassWindow(); }

    bool OnCmdMsg(const CommandMessage& message) override {
        CCmdUI* ui = message.GetUpdate();
        // Only updates are answered here; a command itself is left to the frame, which records it.
        if (!ui)
            return false;
        if (ui->GetId() == kCopy)
            ui->Enable(false);
        // Several windows can stand for the same box, one on the bar and one in the drop-down, so
        // the window is taken from the item being updated and not looked up by the id.
        const CBarItem* item = CBarWnd::GetCmdUIItem(*ui);
        if (const HWND box = item ? item->GetControlWindow() : nullptr; box && ui->GetId() == kBox) {
            // Each box is filled the first time it is updated; later updates find the entries
            // there and add none.
            if (::SendMessageA(box, CB_GETCOUNT, 0, 0) == 0) {
                for (const char* entry : {"One", "Two", "Three"})
                    ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
            }
            ::SendMessageA(box, CB_SETCURSEL, 1, 0);
        }
        // Counts as handled for every update, also those of commands that nothing was changed for.
        return true;
    }
};

TEST_F(CommandBars, ABarLongerThanItsSideOffersWhatDoesNotFitFromAButtonAtItsEnd) {
    std::vector<CommandId> items;
    // Four groups of seven buttons, with a separator at 7, 15, 23 and 31. The last separator then
    // becomes Paste and the button before it Copy.
    for (int index = 0; index < 32; ++index)
        items.push_back(index % 8 == 7 ? 0 : kSave);
    items[items.size() - 2] = kCopy;
    items.back() = kPaste;
    CBarWnd& bar = frame.MakeBar(1066, items);
    // Goes in before Copy, so that counted from the end the bar has Paste, Copy and the box; the
    // checks below find them by these places.
    bar.InsertItem(
        bar.GetItemCount() - 2,
        CreateBarControl(RouteWindow::kBox, BarControlDef{"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 90, 0, 120, 0}));
    // Stands in the frame's route before the layout and the drop-down, because both boxes get
    // their entries and their choice only from its updates.
    const RouteWindow route{frame.parent.GetHwnd()};
    frame.LayOut();
    RECT client{};
    GetClientRect(bar.GetHwnd(), &client);
    ASSERT_LT(client.right, bar.CalcSize(DockSide::Top).cx) << "the frame cuts the bar short";
    const Rect overflow = bar.GetOverflowRect();
    ASSERT_FALSE(overflow.IsEmpty());
    EXPECT_LE(overflow.right, client.right);
    const std::optional<int> first = bar.GetFirstHiddenItem();
    ASSERT_TRUE(first && *first > 0);
    EXPECT_LE(bar.GetItem(*first - 1).GetRect().right, overflow.left) << "what is shown stops before the button";
    EXPECT_FALSE(bar.GetItem(*first - 1).IsSeparator()) << "no separator is left last";
    // The overflow button lies on the bar but is no item, so a hit on it gives no index.
    EXPECT_EQ(bar.HitTest(overflow.Center()), std::nullopt);
    const HWND boxOnBar = bar.GetItem(bar.GetItemCount() - 3).GetControlWindow();
    ASSERT_NE(boxOnBar, nullptr);
    EXPECT_FALSE(IsWindowVisible(boxOnBar)) << "a box cut off is hidden with the buttons";
    test::SaveScreenshot(bar.GetHwnd(), "bars_overflow");

    // The button drops down a bar of what does not fit, the box included, in the states that the route gives; the
    // box works there, and a button runs its command and closes the drop-down.
    int hiddenItems = 0;
    // Only what is not a separator is counted, since the drop-down may leave out a separator that
    // would stand first in it.
    for (int index = *first; index < bar.GetItemCount(); ++index)
        hiddenItems += !bar.GetItem(index).IsSeparator();
    // A failed ASSERT in the action leaves only the lambda, so this flag tells the test that the
    // action came to its end.
    bool checked = false;
    {
        const WhileDropped work{[&] {
            // Asked from inside the drop-down's loop; once the click below has returned, the
            // manager has no open drop-down.
            CBarWnd* drop = frame.manager.GetOpenDropDown();
            ASSERT_TRUE(drop && drop != &bar);
            ASSERT_TRUE(drop->GetFloatFrame() && IsWindowVisible(drop->GetFloatFrame()));
            const int count = drop->GetItemCount();
            ASSERT_GE(count, 3);
            EXPECT_FALSE(drop->GetItem(0).IsSeparator());
            EXPECT_EQ(drop->GetItem(count - 1).GetCommandId(), kPaste);
            EXPECT_EQ(std::ranges::count_if(drop->GetItems(), [](const auto& item) { return !item->IsSeparator(); }),
                      hiddenItems);
            EXPECT_FALSE(drop->GetItem(count - 2).IsEnabled()) << "Copy, as the route has it";
            const CBarItem& box = drop->GetItem(count - 3);
            ASSERT_EQ(box.GetKind(), BarItemKind::Control);
            const HWND boxWindow = box.GetControlWindow();
            ASSERT_NE(boxWindow, nullptr);
            // The drop-down has a box window of its own, and the hidden one stays on the bar.
            EXPECT_NE(boxWindow, boxOnBar);
            EXPECT_TRUE(IsWindowVisible(boxWindow));
            EXPECT_EQ(SendMessageA(boxWindow, CB_GETCURSEL, 0, 0), 1) << "the box shows its update";
            RECT dropClient{};
            GetClientRect(drop->GetHwnd(), &dropClient);
            EXPECT_LE(box.GetRect().right, dropClient.right);
            test::SaveScreenshot(drop->GetFloatFrame(), "bars_overflow_drop_down");
            // A choice in the box reaches the frame, and leaves the drop-down open.
            frame.parent.Clear();
            // Moves the choice from the second entry to the first as a user would, which makes the
            // box notify its parent; CB_SETCURSEL would change it silently. It is read back at
            // once, because the next update sets the second entry again.
            SendMessageA(boxWindow, WM_KEYDOWN, VK_UP, 0);
            EXPECT_EQ(SendMessageA(boxWindow, CB_GETCURSEL, 0, 0), 0);
            const auto& notes = frame.parent.GetNotifications();
            EXPECT_TRUE(std::ranges::any_of(notes, [](const test::NotifiedParent::Notification& note) {
                return note.id == static_cast<int>(RouteWindow::kBox) && note.code == CBN_SELCHANGE;
            }));
            // Its focus and double click, whose codes a colour well's choice and cancel share, close nothing.
            for (const UINT code : {CBN_SETFOCUS, CBN_DBLCLK})
                SendMessageA(drop->GetHwnd(), WM_COMMAND, MAKEWPARAM(RouteWindow::kBox, code),
                             reinterpret_cast<LPARAM>(boxWindow));
            EXPECT_EQ(frame.manager.GetOpenDropDown(), drop);
            // Set before the last click, which runs Paste and closes the drop-down that this
            // action works on.
            checked = true;
            test::Click(drop->GetHwnd(), drop->GetItem(count - 1).GetRect().Center());
        }};
        // Returns only when the drop-down has closed, so the results can be checked right after
        // the block.
        test::Click(bar.GetHwnd(), overflow.Center());
    }
    EXPECT_TRUE(checked);
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kPaste}));
    EXPECT_EQ(frame.manager.GetOpenDropDown(), nullptr);

    // Down the frame's side, the drop-down opens beside the button; Escape closes it without a command.
    bar.Dock(DockSide::Left, 0, 0);
    frame.LayOut();
    const Rect side = bar.GetOverflowRect();
    ASSERT_FALSE(side.IsEmpty());
    // The expected corner is the top right of the button, in screen coordinates like those that
    // GetWindowRect gives.
    const Point besides = frame.ClientToScreenPoint(bar.GetHwnd(), {side.right, side.top});
    std::optional<RECT> dropPlace;
    {
        const WhileDropped escape{[&] {
            // No ASSERT is needed here: without a drop-down the place stays empty, and the check
            // after the block reports it.
            if (const CBarWnd* drop = frame.manager.GetOpenDropDown()) {
                dropPlace.emplace();
                // The frame is measured while it is open, as it is gone when the click returns.
                GetWindowRect(drop->GetFloatFrame(), &*dropPlace);
                // Posted, not sent, so that the drop-down's own loop takes the key from the queue
                // after this action has returned.
                PostMessageA(drop->GetHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
            }
        }};
        test::Click(bar.GetHwnd(), side.Center());
    }
    ASSERT_TRUE(dropPlace.has_value());
    EXPECT_EQ(dropPlace->left, besides.x);
    EXPECT_EQ(dropPlace->top, besides.y);
    // Still only the Paste from before.
    EXPECT_EQ(frame.commands.size(), 1u);

    // A bar that fits again has no such button.
    bar.Dock(DockSide::Top, 0, 0);
    // Leaves the first group, the buttons 0 to 6 and a separator, which fits the side again.
    while (bar.GetItemCount() > 8)
        bar.RemoveItem(bar.GetItemCount() - 1);
    frame.LayOut();
    EXPECT_TRUE(bar.GetOverflowRect().IsEmpty());
    EXPECT_EQ(bar.GetFirstHiddenItem(), std::nullopt);
    EXPECT_EQ(bar.HitTest(bar.GetItem(6).GetRect().Center()), 6);
}

TEST_F(CommandBars, ThePopupButtonDropsTheBarOfItsIdAndRunsTheChoice) {
    constexpr CommandId kAlign = 33320;
    CBarWnd& bar = frame.MakeBar(1066, {kSave});
    // The button and the bar made next share the id, and this is how the button finds what to
    // drop.
    bar.InsertItem(1, CreateBarPopupBtn(kAlign, 0));
    CBarWnd& drop = frame.manager.CreateBar(kAlign);
    drop.SetDockingSide(DockSide::Floating);
    drop.SetStaticItems({kCut, kCopy});
    drop.Reset();
    // Both are noted while the bar is dropped, since neither state lasts beyond the click.
    bool wasShown = false;
    bool tipsAway = false;
    ASSERT_TRUE(bar.AreToolTipsActive());
    {
        const WhileDropped click{[&] {
            wasShown = drop.GetFloatFrame() && IsWindowVisible(drop.GetFloatFrame());
            // The button's tip would lie over the drop-down: it stays away, also when the bar is laid out again.
            bar.ForceRecalc();
            tipsAway = !bar.AreToolTipsActive();
            test::SaveScreenshot(drop.GetFloatFrame(), "bars_drop_down");
            // Item 1 of the dropped bar is Copy, the one command expected below.
            test::Click(drop.GetHwnd(), drop.GetItem(1).GetRect().Center());
        }};
        test::Click(bar.GetHwnd(), bar.GetItem(1).GetRect().Center());
    }
    EXPECT_TRUE(wasShown);
    EXPECT_TRUE(tipsAway);
    EXPECT_TRUE(bar.AreToolTipsActive()) << "closed, the tips come back";
    EXPECT_EQ(frame.commands, (std::vector<CommandId>{kCopy}));
    EXPECT_EQ(drop.GetFloatFrame(), nullptr);
    // Escape closes it without a command.
    {
        const WhileDropped escape{[&] { PostMessageA(drop.GetHwnd(), WM_KEYDOWN, VK_ESCAPE, 0); }};
        test::Click(bar.GetHwnd(), bar.GetItem(1).GetRect().Center());
    }
    EXPECT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(drop.GetFloatFrame(), nullptr);
    // So does Alt+F4 in it (a box of a drop-down takes the activation), which hid the frame and left its loop running.
    {
        // Sent straight to the frame that floats the bar; the click returns only if closing the
        // frame ends the loop too.
        const WhileDropped close{[&] { SendMessageA(drop.GetFloatFrame(), WM_CLOSE, 0, 0); }};
        test::Click(bar.GetHwnd(), bar.GetItem(1).GetRect().Center());
    }
    EXPECT_EQ(drop.GetFloatFrame(), nullptr);
    EXPECT_EQ(frame.manager.GetOpenDropDown(), nullptr);
    EXPECT_EQ(frame.commands.size(), 1u);
}

TEST(DropDowns, OpenBelowTheirButtonOrAboveItAtTheFootOfTheScreenAndStayOnIt) {
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
    // The work area leaves out the taskbar, so the foot of the screen here is where windows may
    // reach.
    const Rect work = FromWin32(monitor.rcWork);
    const Size size{200, 60};
    const auto button = [](int x, int y) { return Rect{x, y, x + 40, y + 22}; };
    struct Case {
        Rect anchor;
        Point expected;
    };
    // A button is 40 by 22, so below it means 22 under its top. In the second case only 8 pixels
    // are left under the button and the drop-down of 60 goes above it. In the third its width of
    // 200 would pass the right edge by 150, so it is moved left to end there.
    const Case cases[] = {
        {button(work.left + 10, work.top + 100), {work.left + 10, work.top + 122}},
        {button(work.left + 10, work.bottom - 30), {work.left + 10, work.bottom - 30 - size.cy}},
        {button(work.right - 50, work.top + 100), {work.right - size.cx, work.top + 122}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropDownPlace(c.anchor, size), c.expected) << c.anchor.left << "," << c.anchor.top;
}

TEST_F(CommandBars, TheRightButtonAsksTheHostForTheBarsMenu) {
    CBarWnd& bar = frame.MakeBar(1066, {kSave});
    // The message carries a point in the bar's own coordinates, while the host is given one on the
    // screen.
    SendMessageA(bar.GetHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(frame.app.menuWindow, bar.GetHwnd());
    EXPECT_EQ(frame.app.menuPoint, frame.ClientToScreenPoint(bar.GetHwnd(), {5, 5}));
}

/// The alpha and colour of a pixel of a 32-bit bitmap.
std::uint32_t PixelOf(HBITMAP bitmap, int x, int y) {
    DIBSECTION section{};
    // GetObject fills the whole structure only for a DIB section, whose bits can be read in place.
    // Other bitmaps, and a null handle, give 0, the value of a clear pixel.
    if (::GetObjectA(bitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBits == nullptr)
        return 0;
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    // A negative height means that the top row comes first in memory; otherwise the bottom row
    // does, and in a bitmap 15 high y = 0 is row 14.
    const int row = section.dsBmih.biHeight < 0 ? y : section.dsBm.bmHeight - 1 - y;
    // Read as one number, a pixel is alpha, red, green, blue from the top byte down: opaque with
    // red 200 is 0xFFC80000. A COLORREF has red and blue the other way round.
    return *reinterpret_cast<const std::uint32_t*>(bits + row * section.dsBm.bmWidthBytes + x * 4);
}

HBITMAP ItemBitmap(HMENU menu, int position) {
    return GetMenuItemImage(menu, position);
}

TEST(PopupMenus, ImagesOfEverySizeAreShownAtTheSizeOfTheCommandsImages) {
    // A host's images come in lists of other sizes too, such as small icons, which grow with the screen's resolution.
    const auto squareList = [](int side) {
        // A list of 24-bit colours has no alpha of its own, so the opacity checked below must come
        // from the mask.
        HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR24 | ILC_MASK, 1, 1);
        const WindowDC screen;
        const GdiBitmap bitmap{CreateCompatibleBitmap(screen, side, side)};
        {
            // The block ends before the image is added because a bitmap must not be selected into
            // a device context when the list takes it.
            const MemoryDC painter;
            const ScopedSelect selected{painter, bitmap};
            SolidRect(painter, {0, 0, side, side}, RGB(0, 0, 200));
        }
        // The mask colour appears nowhere in the square, so all of it is opaque.
        ImageList_AddMasked(list, bitmap, RGB(192, 192, 192));
        return list;
    };
    const auto sizeOf = [](HBITMAP bitmap) {
        BITMAP info{};
        ::GetObjectA(bitmap, sizeof info, &info);
        return Size{info.bmWidth, info.bmHeight};
    };
    TestBarApp app;
    // The menu is gone at the end of this line, yet the bitmap is measured after it: the image
    // does not belong to the menu that shows it.
    const HBITMAP command = ItemBitmap(CTPopupMenu::FromCommands(std::array{kSave}).GetHMENU(), 0);
    ASSERT_NE(command, nullptr);
    const Size expected = sizeOf(command);
    EXPECT_EQ(expected.cy, ScaleToScreen(15));
    for (const int side : {12, 24, 32}) {
        SCOPED_TRACE(side);
        HIMAGELIST list = squareList(side);
        const HBITMAP made = MakeMenuImage(list, 0);
        // The list is destroyed before the result is looked at, so the bitmap must be a full copy.
        ImageList_Destroy(list);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(sizeOf(made), expected);
        // Whole and square, however much it was shrunk or grown.
        const int shown = std::min(ScaleToScreen(16), ScaleToScreen(15));
        EXPECT_EQ(PixelOf(made, shown / 2, shown / 2), 0xFF0000C8U);
        EXPECT_EQ(PixelOf(made, shown - 2, shown - 2), 0xFF0000C8U);
        EXPECT_EQ(PixelOf(made, shown + 1, shown / 2) >> 24, 0U);
        // MakeMenuImage hands its bitmap to the caller, unlike the shared ones that the menus
        // show.
        DeleteObject(made);
    }
}

TEST(PopupMenus, ItemsOfCommandsShowTheirImagesAndAreFoundByTheirCommands) {
    TestBarApp app;
    // The 0 makes a separator and -1 ends the list without an item: Save is at 0, the separator at
    // 1, the command without an image at 2 and Cut at 3.
    CTPopupMenu menu = CTPopupMenu::FromCommands(std::array<CommandId, 5>{kSave, 0, kGone, kCut, CommandId(-1)});
    ASSERT_EQ(menu.GetMenuItemCount(), 4) << "the list ends at -1";
    EXPECT_EQ(test::MenuEntryText(menu.GetHMENU(), 0), "Save") << "the host names the command";
    const HBITMAP save = ItemBitmap(menu.GetHMENU(), 0);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(PixelOf(save, 0, 0), 0U) << "the mask is clear, with no colour as premultiplied alpha has it";
    EXPECT_EQ(PixelOf(save, 8, 7), 0xFFC80000U) << "the image is opaque, in its colour";
    BITMAP size{};
    ::GetObjectA(save, sizeof size, &size);
    EXPECT_GT(size.bmWidth, 16) << "room between the image and the text";
    EXPECT_EQ(PixelOf(save, size.bmWidth - 1, 7) >> 24, 0U);
    // A command without an image gets a clear one as large as the others, so that its text lines up with theirs.
    const HBITMAP blank = ItemBitmap(menu.GetHMENU(), 2);
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(blank, save);
    BITMAP blankSize{};
    ::GetObjectA(blank, sizeof blankSize, &blankSize);
    EXPECT_EQ(blankSize.bmWidth, size.bmWidth);
    EXPECT_EQ(blankSize.bmHeight, size.bmHeight);
    EXPECT_EQ(PixelOf(blank, 8, 7) >> 24, 0U);
    // Clear images are there only to line texts up, so a menu needs them only when some item has a
    // real one.
    EXPECT_EQ(ItemBitmap(CTPopupMenu::FromCommands(std::array{kGone}).GetHMENU(), 0), nullptr)
        << "a menu without images has no clear ones";
    // The same handle is expected from two menus, not just an equal picture.
    EXPECT_EQ(ItemBitmap(menu.GetHMENU(), 3), ItemBitmap(CTPopupMenu::FromCommands(std::array{kCut}).GetHMENU(), 0))
        << "one bitmap an image";

    // A button past the end is appended; one at 0 goes first, with the text given.
    EXPECT_TRUE(menu.InsertButton(kPaste, 99));
    // Going in first, this moves every item down by one, and Paste goes from 4 to 5.
    EXPECT_TRUE(menu.InsertButton(kCopy, 0, "&Copy it"));
    EXPECT_FALSE(menu.InsertButton(0, 0));
    EXPECT_EQ(::GetMenuItemID(menu.GetHMENU(), 5), kPaste);
    // The inserted item is deleted again below, so that the places checked after it still hold.
    EXPECT_TRUE(menu.InsertButton(kGone, 1));
    EXPECT_EQ(ItemBitmap(menu.GetHMENU(), 1), blank) << "an item inserted without an image gets the clear one";
    ::DeleteMenu(menu.GetHMENU(), 1, MF_BYPOSITION);
    EXPECT_EQ(test::MenuEntryText(menu.GetHMENU(), 0), "&Copy it");

    // Found in the menu, and in a pop-up only when asked.
    CTPopupMenu inner = CTPopupMenu::FromCommands(std::array{kCopy, CommandId{4343}});
    // Detached because a menu destroys the pop-ups attached to it, and two owners would destroy
    // this one twice.
    const HMENU innerMenu = inner.Detach();
    ::AppendMenuA(menu.GetHMENU(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(innerMenu), "More");
    // The order is now Copy, Save, separator, the one without an image, Cut, Paste and the pop-up,
    // so Paste is at 5.
    const auto found = menu.FindByCommandID(kPaste, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->menu, menu.GetHMENU());
    EXPECT_EQ(found->position, 5);
    EXPECT_FALSE(menu.FindByCommandID(4343, false));
    const auto deep = menu.FindByCommandID(4343, true);
    ASSERT_TRUE(deep);
    // The answer names the pop-up that holds the item, and the position counts within that pop-up.
    EXPECT_EQ(deep->menu, innerMenu);
    EXPECT_EQ(deep->position, 1);
    EXPECT_FALSE(menu.FindByCommandID(kGone + 1, true));

    // A menu made elsewhere gets the images of its commands, in its pop-ups too.
    const HMENU plain = ::CreatePopupMenu();
    const HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(sub, MF_STRING, kGone, "Gone");
    ::AppendMenuA(sub, MF_STRING, kCut, "Cut");
    ::AppendMenuA(plain, MF_STRING, kSave, "Save");
    ::AppendMenuA(plain, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), "More");
    // One call on the outer menu reaches the pop-up too. Save gets the very bitmap used before,
    // and the items without an image get the shared clear one.
    SetMenuImages(plain);
    EXPECT_EQ(ItemBitmap(plain, 0), save);
    EXPECT_EQ(ItemBitmap(plain, 1), blank) << "a pop-up's title lines up with the items beside it";
    EXPECT_EQ(ItemBitmap(sub, 0), blank);
    EXPECT_NE(ItemBitmap(sub, 1), nullptr);
    ::DestroyMenu(plain);
}

}  // namespace
}  // namespace ledgrove
