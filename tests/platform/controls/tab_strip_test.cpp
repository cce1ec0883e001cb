// The tab strip along each edge of its pages: rows that wrap with the selected one next to the pages, names turned
// down a side, the hot tab under the pointer and a click that selects.
#include <gtest/gtest.h>

#include "platform/controls/painting.h"
#include "platform/controls/tab_strip.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

class TabStrips : public testing::Test {
protected:
    TabStrips() {
        test::UseOwnDesktop();
        EXPECT_TRUE(parent.CreateEx(0, CWnd::RegisterWindowClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), "tabs",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 420, 420}, nullptr, 0));
        EXPECT_TRUE(strip.Create(parent.GetSafeHwnd(), 1));
        strip.SetTabs({"Fill", "Font", "Line", "Line Ends", "Shadow", "Flowchart"}, 0);
        strip.SetSelectHandler([this](int index) { clicked.push_back(index); });
    }

    /// Lays the strip along an edge of a page of that length, as thick as its tabs need.
    void Place(TabEdge edge, int length) {
        strip.SetEdge(edge);
        const int thickness = strip.GetThickness(length);
        strip.MoveWindow(IsVerticalEdge(edge) ? Rect{0, 0, thickness, length} : Rect{0, 0, length, thickness});
    }

    /// How many pixels of the rectangle show the system's colour.
    int PixelsOf(const Rect& rect, int color = COLOR_BTNTEXT) {
        ::RedrawWindow(strip.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const HDC dc = ::GetDC(strip.GetSafeHwnd());
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += ::GetPixel(dc, x, y) == GetSafeSysColor(color) ? 1 : 0;
        }
        ::ReleaseDC(strip.GetSafeHwnd(), dc);
        return count;
    }

    CWnd parent;
    CTabStrip strip;
    std::vector<int> clicked;
};

TEST_F(TabStrips, TabsWrapOntoRowsWithTheSelectedRowNextToThePages) {
    Place(TabEdge::Top, 400);
    const int oneRow = strip.GetThickness(400);
    EXPECT_GT(strip.GetThickness(120), oneRow) << "a short strip wraps its tabs onto more rows";

    Place(TabEdge::Top, 150);
    const Rect client = strip.GetClientRect();
    EXPECT_EQ(strip.GetTabRect(0).bottom, client.bottom) << "the selected tab joins the pages under the strip";
    EXPECT_LT(strip.GetTabRect(1).bottom, client.bottom) << "the others sit back from them";
    EXPECT_GT(strip.GetTabRect(5).top, 0);
    EXPECT_LT(strip.GetTabRect(5).bottom, strip.GetTabRect(0).top + 1) << "the last tab lies in a row further out";
    test::TakeScreenshot(parent.GetSafeHwnd(), "tab-strip-rows");

    // Selecting a tab of the outer row brings that row next to the pages.
    const Point outer = strip.GetTabRect(5).Center();
    test::SendMouse(strip.GetSafeHwnd(), WM_LBUTTONDOWN, outer, MK_LBUTTON);
    EXPECT_EQ(clicked, std::vector<int>{5});
    EXPECT_EQ(strip.GetCurSel(), 5);
    EXPECT_EQ(strip.GetTabRect(5).bottom, client.bottom);
    EXPECT_LT(strip.GetTabRect(0).bottom, strip.GetTabRect(5).top + 1);
    // Every tab is found where it is drawn, and nothing beyond them.
    for (int index = 0; index < strip.GetCount(); ++index)
        EXPECT_EQ(strip.HitTest(strip.GetTabRect(index).Center()), index);
    EXPECT_EQ(strip.HitTest({client.right - 1, 0}), -1);
}

TEST_F(TabStrips, EachEdgeJoinsItsSelectedTabToThePagesAndTurnsItsNamesDownASide) {
    const struct {
        TabEdge edge;
        const char* name;
    } edges[] = {
        {TabEdge::Top, "top"}, {TabEdge::Bottom, "bottom"}, {TabEdge::Left, "left"}, {TabEdge::Right, "right"}};
    for (const auto& each : edges) {
        SCOPED_TRACE(each.name);
        Place(each.edge, 400);
        strip.SetCurSel(3);
        const Rect client = strip.GetClientRect();
        const Rect selected = strip.GetTabRect(3);
        const Rect other = strip.GetTabRect(2);
        switch (each.edge) {
        case TabEdge::Top:
            EXPECT_EQ(selected.bottom, client.bottom);
            break;
        case TabEdge::Bottom:
            EXPECT_EQ(selected.top, 0);
            break;
        case TabEdge::Left:
            EXPECT_EQ(selected.right, client.right);
            break;
        case TabEdge::Right:
            EXPECT_EQ(selected.left, 0);
            break;
        }
        // Down a side the tabs are long along the strip, and their names run with them.
        if (IsVerticalEdge(each.edge)) {
            EXPECT_GT(other.Height(), other.Width());
            EXPECT_GT(client.Height(), client.Width());
        } else {
            EXPECT_GT(other.Width(), other.Height());
        }
        EXPECT_GT(PixelsOf(selected), 10) << "the name is drawn";
        test::TakeScreenshot(parent.GetSafeHwnd(), std::string{"tab-strip-"} + each.name);
    }
}

TEST_F(TabStrips, TheTabUnderThePointerIsHotUntilThePointerLeaves) {
    Place(TabEdge::Right, 400);
    const Rect line = strip.GetTabRect(2);
    EXPECT_EQ(PixelsOf(line, COLOR_HIGHLIGHT), 0);
    test::SendMouse(strip.GetSafeHwnd(), WM_MOUSEMOVE, line.Center());
    EXPECT_EQ(strip.GetHot(), 2);
    EXPECT_GT(PixelsOf(line, COLOR_HIGHLIGHT), line.Height()) << "a hot tab shows a bar of the selection's colour";
    test::TakeScreenshot(parent.GetSafeHwnd(), "tab-strip-hot");
    test::SendMouse(strip.GetSafeHwnd(), WM_MOUSEMOVE, {1, 399});
    EXPECT_EQ(strip.GetHot(), -1);
    EXPECT_EQ(PixelsOf(line, COLOR_HIGHLIGHT), 0);
    test::SendMouse(strip.GetSafeHwnd(), WM_MOUSEMOVE, line.Center());
    ::SendMessageA(strip.GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(strip.GetHot(), -1);
    EXPECT_TRUE(clicked.empty()) << "the pointer's moves select nothing";
}

}  // namespace
}  // namespace ledgrove
