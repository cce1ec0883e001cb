// The layer tabs: one for each layer, a click that makes a layer current as one undoable step, disabled tabs of
// locked and hidden layers, the scroll buttons, and a bar without tabs.
#include <gtest/gtest.h>

#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/model/undo/undo_manager.h"
#include "splitter_fixture.h"

namespace ledgrove {
namespace {

class LayerTabs : public SplitterTest {
protected:
    CChart& Chart() const { return *Pane(0, 0)->GetChart(); }
    Point Middle(int tab) const { return Tabs().GetTab(tab).rect.Center(); }
    void Click(Point point) {
        test::SendMouse(Tabs().GetSafeHwnd(), WM_LBUTTONDOWN, point, MK_LBUTTON);
        test::SendMouse(Tabs().GetSafeHwnd(), WM_LBUTTONUP, point);
        Idle();
    }
    void AddLayers(int count) {
        for (int i = 0; i < count; ++i)
            Chart().AddLayer();
        Idle();
    }
};

TEST_F(LayerTabs, ShowOneTabPerLayerWithTheCurrentOneSelected) {
    AddLayers(2);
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
    Chart().SetCurrentLayerIndex(0);
    Idle();
    Click(Middle(2));
    EXPECT_EQ(Chart().GetCurrentLayerIndex(), 2);
    EXPECT_EQ(Tabs().GetCurSel(), 2);
    ASSERT_TRUE(Chart().GetUndoManager().CanUndo());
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
    Click(Middle(1));
    Click(Middle(2));
    EXPECT_EQ(Chart().GetCurrentLayerIndex(), 0);
    EXPECT_EQ(Tabs().GetCurSel(), 0);
}

TEST_F(LayerTabs, TheScrollButtonsMoveTheRowByTheFirstTabAndBack) {
    AddLayers(14);
    Chart().SetCurrentLayerIndex(0);
    Idle();
    Tabs().UpdateWindow();
    ASSERT_TRUE(Tabs().CanScroll(CTabBar::kForward));
    EXPECT_FALSE(Tabs().CanScroll(CTabBar::kBack));
    const Rect area = Tabs().GetScrollButtonArea();
    const int firstWidth = Tabs().GetTab(0).rect.Width();
    const int secondLeft = Tabs().GetTab(1).rect.left;
    Click({area.right - 2, area.top + area.Height() / 2});
    EXPECT_EQ(Tabs().GetFirstVisible(), 1);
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

TEST(TabBar, KeepsItsTabsInARowAndAnswersMinusOneOutsideThem) {
    test::UseOwnDesktop();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, CWnd::RegisterWindowClass(0), "Tabs", WS_POPUP, Rect{0, 0, 300, 30}, nullptr, 0));
    CTabBar bar;
    ASSERT_TRUE(bar.Create(parent, CControlBar::kDefaultStyle, CTabRulerSplitter::kTabBarId));
    bar.MoveWindow({0, 0, 300, 20});
    EXPECT_EQ(bar.SelectTab(0, false), -1);
    EXPECT_EQ(bar.GetCurSel(), -1);
    EXPECT_EQ(bar.InsertTab(-1, "No", 0, false, false), -1);
    EXPECT_EQ(bar.InsertTab(7, "A", 0, false, false), 0);
    EXPECT_EQ(bar.InsertTab(1, "Bee", 0, false, false), 1);
    EXPECT_EQ(bar.InsertTab(1, "Sea", 0, false, false), 1);
    EXPECT_EQ(bar.GetTab(1).text, "Sea");
    EXPECT_EQ(bar.GetTab(0).rect.left, bar.GetScrollButtonArea().right + 6);
    EXPECT_EQ(bar.GetTab(2).rect.left, bar.GetTab(1).rect.right + 1);
    EXPECT_EQ(bar.DeleteTab(1), 1);
    EXPECT_EQ(bar.GetTab(1).rect.left, bar.GetTab(0).rect.right + 1);
    EXPECT_EQ(bar.DeleteTab(5), -1);
    EXPECT_EQ(bar.EnableTab(1, false), 1);
    EXPECT_EQ(bar.EnableTab(1, false), -1);
    EXPECT_EQ(bar.SelectTab(1, false), -1);
    EXPECT_EQ(bar.SelectTab(0, false), 0);
    EXPECT_EQ(bar.SelectTab(1, false), 0);
    EXPECT_EQ(bar.HitTestTab({bar.GetTab(0).rect.left + 2, 5}), 0);
    EXPECT_EQ(bar.HitTestTab({bar.GetTab(1).rect.right + 30, 5}), -1);
    parent.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
