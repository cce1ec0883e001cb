// The diagram window's splitter: its layout, splitting and joining by drag, double click and keyboard, the tab area's
// box, the panes' own zoom, and the split positions that a saved layout keeps.
#include <gtest/gtest.h>

#include "core/editing/commands/command_ids.h"
#include "platform/framework/splitter.h"
#include "splitter_fixture.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

constexpr UINT kFirstPane = frame_ids::kFirstPane;

using SplitterLayout = SplitterTest;

TEST_F(SplitterLayout, PlacesRulersBesidePanesAndTabsBeforeTheScrollBar) {
    ASSERT_NE(Pane(0, 0), nullptr);
    CRuler* top = Ruler(CRulerSplitter::kFirstHorzRuler);
    CRuler* left = Ruler(CRulerSplitter::kFirstVertRuler);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(top->IsHorizontalRuler());
    EXPECT_FALSE(left->IsHorizontalRuler());
    EXPECT_TRUE(top->m_drawCorner);

    const Rect pane = ChildRect(Pane(0, 0)->GetSafeHwnd());
    const Rect topRect = ChildRect(top->GetSafeHwnd());
    const Rect leftRect = ChildRect(left->GetSafeHwnd());
    const int thickness = top->GetThickness();
    EXPECT_EQ(topRect.Height(), thickness);
    EXPECT_EQ(leftRect.Width(), thickness);
    // The rulers cover the pane's two-pixel edge and meet in the corner that the top ruler draws.
    EXPECT_EQ(topRect.bottom, pane.top);
    EXPECT_EQ(leftRect.right, pane.left);
    EXPECT_EQ(topRect.left, leftRect.left);
    EXPECT_EQ(leftRect.top, topRect.bottom - 2);

    // The tab bar fills the strip's left end up to its box; the scroll bar starts after the box.
    const Rect tabs = ChildRect(Tabs().GetSafeHwnd());
    const Rect scroll = ChildRect(splitter->GetDlgItem(static_cast<int>(CSplitterWnd::kFirstHorzScrollBar)));
    EXPECT_EQ(tabs.right, CTabRulerSplitter::kDefaultTabAreaWidth);
    EXPECT_EQ(splitter->GetTabSplitBox().left, tabs.right);
    EXPECT_GE(scroll.left, splitter->GetTabSplitBox().right - 1);
    EXPECT_EQ(tabs.bottom, splitter->GetClientRect().bottom - 2);
    EXPECT_GT(pane.bottom, tabs.top - 4);
}

TEST_F(SplitterLayout, APanesScrollBarsTakeEachPlaceOfTheViewAndAreDrawnWithTheNextPaint) {
    CGrovView* pane = Pane(0, 0);
    ASSERT_NE(pane, nullptr);
    const HWND bars[] = {CSplitterWnd::GetPaneScrollBar(*pane, SB_HORZ),
                         CSplitterWnd::GetPaneScrollBar(*pane, SB_VERT)};
    const SCROLLINFO expected[] = {pane->GetHScrollInfo(), pane->GetVScrollInfo()};
    for (const HWND bar : bars) {
        ASSERT_NE(bar, nullptr);
        ::UpdateWindow(bar);
    }
    pane->SetOrigin(pane->GetOrigin() + Point{kUnitsPerInch, kUnitsPerInch});
    const SCROLLINFO moved[] = {pane->GetHScrollInfo(), pane->GetVScrollInfo()};
    for (int index = 0; index < 2; ++index) {
        ASSERT_NE(moved[index].nPos, expected[index].nPos) << index;
        SCROLLINFO shown{.cbSize = sizeof shown, .fMask = SIF_POS};
        ASSERT_TRUE(::GetScrollInfo(bars[index], SB_CTL, &shown));
        EXPECT_EQ(shown.nPos, moved[index].nPos) << index;
        EXPECT_TRUE(::GetUpdateRect(bars[index], nullptr, FALSE)) << index << ": it waits to be drawn again";
        ::UpdateWindow(bars[index]);
        EXPECT_FALSE(::GetUpdateRect(bars[index], nullptr, FALSE)) << index;
    }
}

TEST_F(SplitterLayout, HidingTheRulersGivesThePanesTheirRoom) {
    const Rect before = ChildRect(Pane(0, 0)->GetSafeHwnd());
    SetRulersShown(false);
    EXPECT_FALSE(Ruler(CRulerSplitter::kFirstHorzRuler)->IsWindowVisible());
    EXPECT_FALSE(Ruler(CRulerSplitter::kFirstVertRuler)->IsWindowVisible());
    const Rect after = ChildRect(Pane(0, 0)->GetSafeHwnd());
    EXPECT_LT(after.top, before.top);
    EXPECT_LT(after.left, before.left);
    SetRulersShown(true);
    EXPECT_TRUE(Ruler(CRulerSplitter::kFirstHorzRuler)->IsWindowVisible());
    EXPECT_EQ(ChildRect(Pane(0, 0)->GetSafeHwnd()), before);
}

using SplitterSplitting = SplitterTest;

TEST_F(SplitterSplitting, DraggingTheRowSplitBoxSplitsAndTellsTheMainWindow) {
    const Rect box = ChildRect(splitter->GetDlgItem(static_cast<int>(CSplitterWnd::kFirstVertScrollBar)));
    const Point start{box.left + box.Width() / 2, box.top - 3};
    ASSERT_EQ(splitter->HitTest(start), CSplitterWnd::kRowSplitBox);
    test::Drag(Window(), start, {start.x, 200});
    EXPECT_EQ(splitter->GetRowCount(), 2);
    EXPECT_EQ(mainWindow.started, 1);
    EXPECT_EQ(mainWindow.ended, 1);
    ASSERT_NE(Pane(1, 0), nullptr);
    EXPECT_EQ(static_cast<UINT>(Pane(1, 0)->GetDlgCtrlID()), kFirstPane + 16);
    ASSERT_NE(Ruler(CRulerSplitter::kFirstVertRuler + 1), nullptr);
    EXPECT_TRUE(Ruler(CRulerSplitter::kFirstVertRuler)->m_shortEnd);
    // The bar lies about where the button came up.
    const Rect upper = ChildRect(Pane(0, 0)->GetSafeHwnd());
    EXPECT_NEAR(upper.bottom, 200, 12);
    // Each row has its own vertical scroll bar.
    EXPECT_NE(splitter->GetDlgItem(static_cast<int>(CSplitterWnd::kFirstVertScrollBar) + 1), nullptr);
}

TEST_F(SplitterSplitting, DoubleClicksSplitInHalfAndJoinKeepingWhatTheOtherPaneShowed) {
    const Rect box = ChildRect(splitter->GetDlgItem(static_cast<int>(CSplitterWnd::kFirstHorzScrollBar)));
    const Point columnBox{box.right + 3, box.top + box.Height() / 2};
    ASSERT_EQ(splitter->HitTest(columnBox), CSplitterWnd::kColumnSplitBox);
    test::SendMouse(Window(), WM_LBUTTONDBLCLK, columnBox);
    ASSERT_EQ(splitter->GetColumnCount(), 2);
    ASSERT_NE(Ruler(CRulerSplitter::kFirstHorzRuler + 1), nullptr);
    // With two columns, the most there may be, there is no column split box.
    EXPECT_NE(splitter->HitTest(columnBox), CSplitterWnd::kColumnSplitBox);

    // Each pane keeps its own zoom and place.
    Pane(0, 1)->SetZoomState({1440, 720, 2.0});
    EXPECT_EQ(Pane(0, 0)->GetZoom(), 1.0);

    const Rect left = ChildRect(Pane(0, 0)->GetSafeHwnd());
    const Point bar{left.right + 3, left.top + 40};
    ASSERT_EQ(splitter->HitTest(bar), CSplitterWnd::kFirstColumnBar);
    frame.SetActiveView(Pane(0, 1));
    test::SendMouse(Window(), WM_LBUTTONDBLCLK, bar);
    EXPECT_EQ(splitter->GetColumnCount(), 1);
    EXPECT_EQ(Ruler(CRulerSplitter::kFirstHorzRuler + 1), nullptr);
    // The active pane was the right one, so the left went, and the survivor is the right pane renumbered.
    ASSERT_NE(Pane(0, 0), nullptr);
    EXPECT_EQ(Pane(0, 0)->GetZoom(), 2.0);
}

TEST_F(SplitterSplitting, ANewPaneTakesTheZoomOfThePaneThatWasSplit) {
    frame.SetActiveView(Pane(0, 0));
    Pane(0, 0)->SetZoom(0.64, false);
    ASSERT_TRUE(splitter->SplitRow(240));
    ASSERT_NE(Pane(1, 0), nullptr);
    EXPECT_EQ(Pane(1, 0)->GetZoom(), 0.64);
    EXPECT_EQ(Pane(0, 0)->GetZoom(), 0.64);
    EXPECT_EQ(Pane(1, 0)->GetOrigin().x, Pane(0, 0)->GetOrigin().x) << "one column, one horizontal place";
}

TEST_F(SplitterSplitting, JoiningByDraggingTheBarToTheTopKeepsTheLowerPanesView) {
    ASSERT_TRUE(splitter->SplitRow(240));
    Pane(1, 0)->SetZoomState({0, 2880, 1.5});
    const Rect upper = ChildRect(Pane(0, 0)->GetSafeHwnd());
    const Point bar{upper.left + 100, upper.bottom + 3};
    ASSERT_EQ(splitter->HitTest(bar), CSplitterWnd::kFirstRowBar);
    test::Drag(Window(), bar, {bar.x, 2});
    EXPECT_EQ(splitter->GetRowCount(), 1);
    EXPECT_EQ(Ruler(CRulerSplitter::kFirstVertRuler + 1), nullptr);
    EXPECT_EQ(Pane(0, 0)->GetZoom(), 1.5);
    EXPECT_EQ(Pane(0, 0)->GetOrigin().y, Pane(0, 0)->GetZoomState().y);
}

TEST_F(SplitterSplitting, TheSplitCommandFollowsTheArrowsAndEnterPlacesIt) {
    frame.SetActiveView(Pane(0, 0));
    // The Window menu's second "Tile Horizontally" reaches the view, which starts a split from the keyboard.
    frame.SendMessage(WM_COMMAND, cmd::kTileHorizontallyToo, 0);
    ASSERT_TRUE(splitter->IsTracking());
    EXPECT_EQ(mainWindow.started, 1);
    for (int i = 0; i < 4; ++i)
        test::SendKey(Window(), VK_UP);
    test::SendKey(Window(), VK_RETURN);
    EXPECT_FALSE(splitter->IsTracking());
    EXPECT_EQ(splitter->GetRowCount(), 2);
    EXPECT_EQ(splitter->GetColumnCount(), 2);
    EXPECT_EQ(mainWindow.ended, 1);
    // Four steps of 15 pixels up from the middle.
    const int half = (splitter->GetRowInfo(0).currentSize + splitter->GetRowInfo(1).currentSize) / 2;
    EXPECT_NEAR(splitter->GetRowInfo(0).currentSize, half - 60, 12);
}

TEST_F(SplitterSplitting, EscapeAndALostCaptureEndTrackingWithoutApplyingIt) {
    ASSERT_TRUE(splitter->DoKeyboardSplit());
    test::SendKey(Window(), VK_ESCAPE);
    EXPECT_FALSE(splitter->IsTracking());
    EXPECT_EQ(splitter->GetRowCount(), 1);

    const Rect box = ChildRect(splitter->GetDlgItem(static_cast<int>(CSplitterWnd::kFirstVertScrollBar)));
    const Point start{box.left + box.Width() / 2, box.top - 3};
    test::SendMouse(Window(), WM_LBUTTONDOWN, start, MK_LBUTTON);
    ASSERT_TRUE(splitter->IsTracking());
    ::ReleaseCapture();
    test::SendMouse(Window(), WM_MOUSEMOVE, {start.x, 200}, MK_LBUTTON);
    EXPECT_FALSE(splitter->IsTracking());
    test::SendMouse(Window(), WM_LBUTTONUP, {start.x, 200});
    EXPECT_EQ(splitter->GetRowCount(), 1);
    EXPECT_EQ(mainWindow.started, 2);
    EXPECT_EQ(mainWindow.ended, 2);
}

TEST_F(SplitterSplitting, RefusesASplitThatLeavesAPaneTooSmall) {
    const int height = splitter->GetRowInfo(0).currentSize;
    EXPECT_FALSE(splitter->SplitRow(4));
    EXPECT_FALSE(splitter->SplitRow(height - 2));
    EXPECT_EQ(splitter->GetRowCount(), 1);
    EXPECT_EQ(Pane(1, 0), nullptr);
    EXPECT_EQ(Ruler(CRulerSplitter::kFirstVertRuler + 1), nullptr);
}

TEST_F(SplitterSplitting, SplitPositionsComeBackInAnotherWindow) {
    ASSERT_TRUE(splitter->SplitRow(200));
    ASSERT_TRUE(splitter->SplitColumn(300));
    int row = 0;
    int column = 0;
    splitter->GetSplitPositions(row, column);
    EXPECT_GT(row, 0);
    EXPECT_GT(column, 0);

    splitter->DeleteRow(1);
    splitter->DeleteColumn(1);
    int none = -1;
    int noneColumn = -1;
    splitter->GetSplitPositions(none, noneColumn);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(noneColumn, 0);

    splitter->SetSplitPositions(row, column);
    int restoredRow = 0;
    int restoredColumn = 0;
    splitter->GetSplitPositions(restoredRow, restoredColumn);
    EXPECT_EQ(restoredRow, row);
    EXPECT_EQ(restoredColumn, column);
    EXPECT_NE(Pane(1, 1), nullptr);
    EXPECT_NE(Ruler(CRulerSplitter::kFirstVertRuler + 1), nullptr);
    EXPECT_NE(Ruler(CRulerSplitter::kFirstHorzRuler + 1), nullptr);
}

TEST_F(SplitterSplitting, ZoomingTheFirstPaneWidensItsColumnByItsFormerWidth) {
    ASSERT_TRUE(splitter->SplitColumn(250));
    const int width = Pane(0, 0)->GetClientRect().Width();
    const int column = splitter->GetColumnInfo(0).currentSize;
    Pane(0, 0)->SetZoom(2.0, false);
    EXPECT_EQ(splitter->GetColumnInfo(0).currentSize, column + width);
}

TEST_F(SplitterSplitting, APaneMadeBySplittingShowsTheActivePanesChart) {
    CChart& second = document.AddChart("Second");
    Pane(0, 0)->SetChart(&second);
    frame.SetActiveView(Pane(0, 0));
    ASSERT_TRUE(splitter->SplitColumn(300));
    EXPECT_EQ(Pane(0, 1)->GetChart(), &second);
}

using TabArea = SplitterTest;

TEST_F(TabArea, DraggingItsBoxMovesTheTabsEdgeLiveAndADoubleClickResetsIt) {
    const Rect box = splitter->GetTabSplitBox();
    const Point start{box.left + 2, box.top + box.Height() / 2};
    ASSERT_EQ(splitter->HitTest(start), CRLSplitterWnd::kTabSplitBox);
    test::SendMouse(Window(), WM_LBUTTONDOWN, start, MK_LBUTTON);
    test::SendMouse(Window(), WM_MOUSEMOVE, {260, start.y}, MK_LBUTTON);
    // The tabs follow at once, before the button comes up.
    EXPECT_EQ(ChildRect(Tabs().GetSafeHwnd()).right, 260 - splitter->GetTabSplitBox().Width() / 2);
    test::SendMouse(Window(), WM_LBUTTONUP, {260, start.y});
    const int width = splitter->GetTabAreaWidth();
    EXPECT_NE(width, CTabRulerSplitter::kDefaultTabAreaWidth);
    EXPECT_EQ(ChildRect(Tabs().GetSafeHwnd()).right, width);

    // Far to the right the drag stops short of the column's end by half a box and the two arrows; the layout after
    // the release keeps one more box free before the arrows.
    const Point moved{splitter->GetTabSplitBox().left + 2, start.y};
    const int bar = splitter->GetTabSplitBox().Width();
    const int end = splitter->GetColumnInfo(0).currentSize - 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    test::SendMouse(Window(), WM_LBUTTONDOWN, moved, MK_LBUTTON);
    test::SendMouse(Window(), WM_MOUSEMOVE, {5000, start.y}, MK_LBUTTON);
    EXPECT_EQ(splitter->GetTabAreaWidth(), end - bar / 2);
    EXPECT_EQ(ChildRect(Tabs().GetSafeHwnd()).right, end - bar / 2);
    test::SendMouse(Window(), WM_LBUTTONUP, {5000, start.y});
    EXPECT_EQ(splitter->GetTabAreaWidth(), end - bar / 2 - bar);

    test::SendMouse(Window(), WM_LBUTTONDBLCLK, {splitter->GetTabSplitBox().left + 2, start.y});
    EXPECT_EQ(splitter->GetTabAreaWidth(), CTabRulerSplitter::kDefaultTabAreaWidth);
}

TEST_F(TabArea, ItsBoxDraggedAndLetGoLeavesNothingWhereItWasOnTheWay) {
    // The row below the strip of the tab bar and the scroll bars, into which the box is drawn one pixel further.
    const auto rowBelow = [&] {
        const int y = splitter->GetTabSplitBox().bottom;
        HDC dc = ::GetDC(Window());
        std::vector<COLORREF> pixels;
        for (int x = 0; x < splitter->GetClientRect().right; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
        ::ReleaseDC(Window(), dc);
        return pixels;
    };
    splitter->UpdateWindow();
    const Rect box = splitter->GetTabSplitBox();
    const Point start{box.left + 2, box.top + box.Height() / 2};
    test::SendMouse(Window(), WM_LBUTTONDOWN, start, MK_LBUTTON);
    for (const int x : {200, 260, 330})
        test::SendMouse(Window(), WM_MOUSEMOVE, {x, start.y}, MK_LBUTTON);
    test::SendMouse(Window(), WM_LBUTTONUP, {330, start.y});
    splitter->UpdateWindow();
    const std::vector<COLORREF> after = rowBelow();
    splitter->Invalidate(true);
    splitter->UpdateWindow();
    EXPECT_EQ(after, rowBelow());
}

}  // namespace
}  // namespace ledgrove
