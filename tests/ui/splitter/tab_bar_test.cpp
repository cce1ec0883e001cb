// The layer tabs: one for each layer, a click that makes a layer current as one undoable step, disabled tabs of
// locked and hidden layers, the scroll buttons, and a bar without tabs.
#include <gtest/gtest.h>

#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/undo_manager.h"
#include "resources/splitters_ids.h"
#include "splitter_fixture.h"
#include "support/menu_chooser.h"

namespace ledgrove {
namespace {

// Drives a splitter's layer tabs with mouse messages and compares them with the chart behind them.
// Data runs both ways: a change made on the chart reaches the bar at the next Idle(), and a click
// or a drop on the bar changes the chart. Most checks therefore follow an Idle(), which Click and
// AddLayers already include. The last test needs no chart: it puts a CTabBar into a bare popup
// window and calls its row operations directly.
class LayerTabs : public SplitterTest {
protected:
    CChart& Chart() const { return *Pane(0, 0)->GetChart(); }
    // Measured at each call, because tabs move when the row scrolls or a name changes; a point
    // kept from before such a change may hit another tab.
    Point Middle(int tab) const { return Tabs().GetTab(tab).rect.Center(); }
    void Click(Point point) {
        test::SendMouse(Tabs().GetSafeHwnd(), WM_LBUTTONDOWN, point, MK_LBUTTON);
        test::SendMouse(Tabs().GetSafeHwnd(), WM_LBUTTONUP, point);
        Idle();
    }
    // The count comes on top of the one layer the chart starts with, so AddLayers(2) gives the
    // indexes 0 to 2.
    void AddLayers(int count) {
        for (int i = 0; i < count; ++i)
            Chart().AddLayer();
        Idle();
    }
};

TEST_F(LayerTabs, ShowOneTabPerLayerWithTheCurrentOneSelected) {
    AddLayers(2);
    // Stops the test on a mismatch, as the loop below uses the chart's layer indexes to ask for
    // tabs.
    ASSERT_EQ(Tabs().GetTabCount(), Chart().GetLayerCount());
    for (int i = 0; i < Chart().GetLayerCount(); ++i)
        EXPECT_EQ(Tabs().GetTab(i).text, Chart().GetLayer(i)->GetName());
    EXPECT_EQ(Tabs().GetCurSel(), Chart().GetCurrentLayerIndex());
    // The current layer's tab shows whole; each tab starts one pixel after the one before.
    EXPECT_LE(Tabs().GetTab(Tabs().GetCurSel()).rect.right, Tabs().GetTabsRect().right);
    for (int i = 1; i < Tabs().GetTabCount(); ++i)
        EXPECT_EQ(Tabs().GetTab(i).rect.left, Tabs().GetTab(i - 1).rect.right + 1);

    // A renamed layer's tab follows at the next update.
    Chart().SetLayerName(0, "Background shapes");
    Idle();
    EXPECT_EQ(Tabs().GetTab(0).text, "Background shapes");
}

TEST_F(LayerTabs, AClickMakesTheLayerCurrentAndUndoTakesItBack) {
    AddLayers(2);
    // Starting from layer 0 makes the click on tab 2 a real change, whichever layer was current
    // after the adding.
    Chart().SetCurrentLayerIndex(0);
    Idle();
    Click(Middle(2));
    EXPECT_EQ(Chart().GetCurrentLayerIndex(), 2);
    EXPECT_EQ(Tabs().GetCurSel(), 2);
    ASSERT_TRUE(Chart().GetUndoManager().CanUndo());
    // One Undo must lead straight back to layer 0, so the click has to have recorded exactly one
    // step of its own.
    Chart().GetUndoManager().Undo();
    Idle();
    EXPECT_EQ(Chart().GetCurrentLayerIndex(), 0);
    EXPECT_EQ(Tabs().GetCurSel(), 0);
}

TEST_F(LayerTabs, TabsOfLockedOrHiddenLayersCannotBeChosen) {
    AddLayers(2);
    Chart().SetCurrentLayerIndex(0);
    Chart().SetLayerLocked(1, true);
    Chart().SetLayerVisible(2, false);
    Idle();
    EXPECT_TRUE(Tabs().GetTab(1).disabled);
    EXPECT_TRUE(Tabs().GetTab(2).disabled);
    EXPECT_FALSE(Tabs().GetTab(0).disabled);
    // One check after both clicks is enough: a click that took effect would leave layer 1 or 2
    // current, and nothing here goes back to 0.
    Click(Middle(1));
    Click(Middle(2));
    EXPECT_EQ(Chart().GetCurrentLayerIndex(), 0);
    EXPECT_EQ(Tabs().GetCurSel(), 0);
}

TEST_F(LayerTabs, TheScrollButtonsMoveTheRowByTheFirstTabAndBack) {
    // Fifteen tabs are meant to be wider than the bar; the assertion on kForward below stops the
    // test if they are not.
    AddLayers(14);
    Chart().SetCurrentLayerIndex(0);
    Idle();
    Tabs().UpdateWindow();
    ASSERT_TRUE(Tabs().CanScroll(CTabBar::kForward));
    EXPECT_FALSE(Tabs().CanScroll(CTabBar::kBack));
    // The button area, the width and the left edge are read before the scrolling, since the tabs'
    // rectangles shift with the row.
    const Rect area = Tabs().GetScrollButtonArea();
    const int firstWidth = Tabs().GetTab(0).rect.Width();
    const int secondLeft = Tabs().GetTab(1).rect.left;
    // The right end of the button area scrolls forward and the left end back; both clicks land two
    // pixels inside.
    Click({area.right - 2, area.top + area.Height() / 2});
    EXPECT_EQ(Tabs().GetFirstVisible(), 1);
    // The second tab takes the place of the first. With a first tab from 30 to 70 the second
    // starts at 71, and after the click at 71 - 40 - 1 = 30.
    EXPECT_EQ(Tabs().GetTab(1).rect.left, secondLeft - firstWidth - 1);
    EXPECT_TRUE(Tabs().CanScroll(CTabBar::kBack));
    Click({area.left + 2, area.top + area.Height() / 2});
    EXPECT_EQ(Tabs().GetFirstVisible(), 0);
    EXPECT_EQ(Tabs().GetTab(1).rect.left, secondLeft);

    // Choosing the last layer brings its tab into the bar.
    Chart().SetCurrentLayerIndex(Chart().GetLayerCount() - 1);
    Idle();
    EXPECT_LE(Tabs().GetTab(Tabs().GetTabCount() - 1).rect.right, Tabs().GetTabsRect().right);
}

TEST_F(LayerTabs, ACurrentLayersTabWiderThanTheBarShowsItsStartWhenTheRowStartsAgain) {
    AddLayers(2);
    const std::string longName(60, 'w');
    Chart().SetLayerName(1, longName);
    // The tab after the current one is too wide as well, so neither of the two can show whole.
    Chart().SetLayerName(2, longName + "2");
    Chart().SetCurrentLayerIndex(1);
    Idle();
    // The case under test: without a current tab wider than the whole bar, the row could show it
    // whole and need not start with it.
    ASSERT_GT(Tabs().GetTab(1).rect.Width(), Tabs().GetTabsRect().Width());
    // As after a change of the system's settings, and as the first painting of a window does.
    Tabs().RecalcTabs();
    Tabs().UpdateWindow();
    EXPECT_EQ(Tabs().GetCurSel(), 1);
    // Tab 0 is scrolled out, because the row has to begin with the wide tab for the start of its
    // name to show.
    EXPECT_EQ(Tabs().GetFirstVisible(), 1);
    // The first visible tab stands six pixels to the right of the scroll buttons.
    EXPECT_EQ(Tabs().GetTab(1).rect.left, Tabs().GetScrollButtonArea().right + 6);
}

TEST_F(LayerTabs, TwoTabsThatFitBothShowFromTheFirstWhenTheSecondIsMadeCurrent) {
    AddLayers(1);
    Chart().SetLayerName(0, "L1");
    Chart().SetLayerName(1, "L2");
    Chart().SetCurrentLayerIndex(1);
    Idle();
    Tabs().UpdateWindow();
    const int start = Tabs().GetScrollButtonArea().right + 6;
    // How far the slanted side reaches past a tab's rectangle: for a bar 22 pixels high, (22 - 2)
    // / 4 = 5 pixels. Without it the sum below would call a row fitting whose last edge is cut
    // off.
    const int slant = (Tabs().GetTabsRect().Height() - 2) / 4;
    // Both fit, the second one's slanted side included.
    ASSERT_LE(start + Tabs().GetTab(0).rect.Width() + 1 + Tabs().GetTab(1).rect.Width() + slant,
              Tabs().GetTabsRect().right);
    // Used twice, for the row as the layer change left it and for the row built again by
    // RecalcTabs; both must begin with tab 0 although tab 1 is current.
    const auto expectRowAtItsStart = [&] {
        EXPECT_EQ(Tabs().GetCurSel(), 1);
        EXPECT_EQ(Tabs().GetFirstVisible(), 0);
        EXPECT_EQ(Tabs().GetTab(0).rect.left, start);
        EXPECT_FALSE(Tabs().CanScroll(CTabBar::kBack));
    };
    expectRowAtItsStart();
    // Also when the row starts again, as after a change of the system's settings.
    Tabs().RecalcTabs();
    Tabs().UpdateWindow();
    expectRowAtItsStart();
}

TEST_F(LayerTabs, DraggingATabMovesItsLayerThereAsOneStepThatUndoTakesBack) {
    AddLayers(2);
    // Short names, so that every tab shows and none of them scrolls.
    for (int i = 0; i < 3; ++i)
        Chart().SetLayerName(i, std::string(1, static_cast<char>('A' + i)));
    Chart().SetCurrentLayerIndex(0);
    // Drops the steps of adding and renaming. Only then does an empty undo list after one Undo
    // prove that the drag was a single step.
    Chart().GetUndoManager().RemoveAll();
    Idle();
    ASSERT_TRUE(Tabs().GetTab(0).rect.left > Tabs().GetScrollButtonArea().right &&
                Tabs().GetTab(2).rect.right < Tabs().GetTabsRect().right);
    // Reads the order from the chart and not from the bar, so the checks show that the layers
    // themselves moved.
    const auto names = [&] {
        std::vector<std::string> order;
        for (int i = 0; i < Chart().GetLayerCount(); ++i)
            order.push_back(Chart().GetLayer(i)->GetName());
        return order;
    };
    const std::vector<std::string> before = names();
    // An object of the dragged layer, kept by pointer to see that its layer index follows the
    // move, the undo and the redo.
    CDiagramObject* const first = Chart().GetLayer(0)->GetHead();
    ASSERT_NE(first, nullptr);
    const HWND bar = Tabs().GetSafeHwnd();
    // The first move, eight pixels aside, starts the drag before the pointer goes to its target.
    // Esc comes while the button is still down, and the release follows in either case. Callers
    // work out the target before the press, from the row as it stands.
    const auto drag = [&](int tab, Point to, bool cancel = false) {
        test::SendMouse(bar, WM_LBUTTONDOWN, Middle(tab), MK_LBUTTON);
        test::SendMouse(bar, WM_MOUSEMOVE, Middle(tab) + Point{8, 0}, MK_LBUTTON);
        test::SendMouse(bar, WM_MOUSEMOVE, to, MK_LBUTTON);
        if (cancel)
            test::SendKey(bar, VK_ESCAPE);
        test::SendMouse(bar, WM_LBUTTONUP, to);
        Idle();
    };

    // Dropped past the right half of the last tab, the first one goes to the end.
    const Rect last = Tabs().GetTab(2).rect;
    // Sent message by message and not through drag, because the drop gap and the picture are
    // wanted while the button is still down.
    test::SendMouse(bar, WM_LBUTTONDOWN, Middle(0), MK_LBUTTON);
    test::SendMouse(bar, WM_MOUSEMOVE, {last.right - 2, last.top + 4}, MK_LBUTTON);
    // Gap n lies before tab n, so three tabs have the gaps 0 to 3. Gap 3 gives the dragged layer
    // the index 2, since its own old place closes up.
    EXPECT_EQ(Tabs().GetDropGap(), 3);
    Tabs().UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "splitter_tab_drag");
    test::SendMouse(bar, WM_LBUTTONUP, {last.right - 2, last.top + 4});
    Idle();
    EXPECT_EQ(names(), (std::vector<std::string>{before[1], before[2], before[0]}));
    EXPECT_EQ(first->GetLayerIndex(), 2) << "the layer's objects go with it";
    EXPECT_EQ(Chart().GetCurrentLayerIndex(), 2) << "the dragged layer stays current";
    EXPECT_EQ(Tabs().GetTab(2).text, before[0]);
    EXPECT_EQ(Tabs().GetCurSel(), 2);

    ASSERT_TRUE(Chart().GetUndoManager().CanUndo());
    Chart().GetUndoManager().Undo();
    Idle();
    EXPECT_EQ(names(), before);
    EXPECT_EQ(Chart().GetCurrentLayerIndex(), 0);
    EXPECT_EQ(first->GetLayerIndex(), 0);
    EXPECT_FALSE(Chart().GetUndoManager().CanUndo()) << "one step";
    Chart().GetUndoManager().Redo();
    Idle();
    EXPECT_EQ(names(), (std::vector<std::string>{before[1], before[2], before[0]}));
    // Back to the first order, so that the next drags can again be compared with `before`.
    Chart().GetUndoManager().Undo();
    Idle();

    // The last tab dropped before the first; a tab dropped beside itself, or a drag that Esc ends, moves nothing.
    drag(2, {Tabs().GetTab(0).rect.left + 2, 4});
    EXPECT_EQ(names(), (std::vector<std::string>{before[2], before[0], before[1]}));
    Chart().GetUndoManager().Undo();
    Idle();
    // The right half of tab 1 means gap 2, which already borders on that tab, so the order stays.
    // The drag after it aims at gap 3 and would move the layer if Esc did not end it.
    drag(1, {Tabs().GetTab(1).rect.right - 2, 4});
    drag(1, {Tabs().GetTab(2).rect.right - 2, 4}, true);
    EXPECT_EQ(names(), before);
    // Outside a drag there is no gap, which reads as -1, and the mouse is no longer captured.
    EXPECT_EQ(Tabs().GetDropGap(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(LayerTabs, ARightClickOpensTheLayerMenuForThatTabAndSendsItsChoiceToTheMainWindow) {
    AddLayers(2);
    const HWND bar = Tabs().GetSafeHwnd();
    // The chooser must exist before the press, because an open popup menu keeps its caller in a
    // loop of its own until it closes. The pump afterwards delivers what the choice posted.
    const auto choose = [&](UINT command, Point at) {
        test::MenuChooser chooser{command};
        test::SendMouse(bar, WM_RBUTTONDOWN, at);
        test::PumpMessages();
        EXPECT_TRUE(chooser.Chose()) << command;
        return chooser.GetItems();
    };
    const std::vector<std::string> items = choose(ID_LAYER_RENAME, Middle(1));
    EXPECT_EQ(items, (std::vector<std::string>{"&Rename...", "&Delete", "", "&Visible", "&Printable", "&Locked"}));
    for (const UINT command : {ID_LAYER_DELETE, ID_LAYER_VISIBLE, ID_LAYER_PRINTABLE, ID_LAYER_LOCKED}) {
        choose(command, Middle(2));
        // The index belongs to the class and not to one bar, and it still names the clicked tab
        // after the menu has closed, when the command is handled.
        EXPECT_EQ(CTabBar::GetContextTabIndex(), 2);
    }
    // Compares the whole list, so a command sent twice, left out or out of order fails too.
    EXPECT_EQ(mainWindow.commands, (std::vector<UINT>{ID_LAYER_RENAME, ID_LAYER_DELETE, ID_LAYER_VISIBLE,
                                                      ID_LAYER_PRINTABLE, ID_LAYER_LOCKED}));

    // Between the tabs and the bar's end, the menu opens for no layer.
    const Rect last = Tabs().GetTab(Tabs().GetTabCount() - 1).rect;
    // The command is sent all the same; the index of -1 is what tells its receiver that no tab was
    // meant.
    choose(ID_LAYER_VISIBLE, {last.right + 20, last.top + 4});
    EXPECT_EQ(CTabBar::GetContextTabIndex(), -1);
    EXPECT_EQ(mainWindow.commands.back(), ID_LAYER_VISIBLE);
}

TEST(TabBar, KeepsItsTabsInARowAndAnswersMinusOneOutsideThem) {
    test::UseOwnDesktop();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, CWnd::RegisterWindowClass(0), "Tabs", WS_POPUP, Rect{0, 0, 300, 30}, nullptr, 0));
    CTabBar bar;
    ASSERT_TRUE(bar.Create(parent, CControlBar::kDefaultStyle, CTabRulerSplitter::kTabBarId));
    bar.MoveWindow({0, 0, 300, 20});
    EXPECT_EQ(bar.SelectTab(0, false), -1);
    EXPECT_EQ(bar.GetCurSel(), -1);
    // A negative place is refused, while one past the end is cut to the end: 7 in an empty bar
    // gives tab 0. The result is the place the tab really got.
    EXPECT_EQ(bar.InsertTab(-1, "No", 0, false, false), -1);
    EXPECT_EQ(bar.InsertTab(7, "A", 0, false, false), 0);
    EXPECT_EQ(bar.InsertTab(1, "Bee", 0, false, false), 1);
    // Inserting at a taken place pushes the tabs from there on to the right: "Bee" goes from 1 to
    // 2.
    EXPECT_EQ(bar.InsertTab(1, "Sea", 0, false, false), 1);
    EXPECT_EQ(bar.GetTab(1).text, "Sea");
    EXPECT_EQ(bar.GetTab(0).rect.left, bar.GetScrollButtonArea().right + 6);
    EXPECT_EQ(bar.GetTab(2).rect.left, bar.GetTab(1).rect.right + 1);
    // The tabs behind close up, so "Bee" is tab 1 again and starts one pixel after "A".
    EXPECT_EQ(bar.DeleteTab(1), 1);
    EXPECT_EQ(bar.GetTab(1).rect.left, bar.GetTab(0).rect.right + 1);
    EXPECT_EQ(bar.DeleteTab(5), -1);
    EXPECT_EQ(bar.EnableTab(1, false), 1);
    // Returns the index only when the state changes; disabling a disabled tab gives -1.
    EXPECT_EQ(bar.EnableTab(1, false), -1);
    EXPECT_EQ(bar.SelectTab(1, false), -1);
    EXPECT_EQ(bar.SelectTab(0, false), 0);
    // A refused choice returns the tab that stays current: -1 above, when none was chosen yet, and
    // 0 here.
    EXPECT_EQ(bar.SelectTab(1, false), 0);
    EXPECT_EQ(bar.HitTestTab({bar.GetTab(0).rect.left + 2, 5}), 0);
    EXPECT_EQ(bar.HitTestTab({bar.GetTab(1).rect.right + 30, 5}), -1);
    // Windows destroys the bar's window along with its parent, while both objects still exist.
    parent.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
