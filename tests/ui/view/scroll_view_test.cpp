// The scroll view's mapping, zoom, history, fitting and scrolling, driven through its window.
#include "view_fixture.h"

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

using ScrollView = ViewTest;

/// Logical units that one pixel covers at a zoom.
int UnitsPerPixel(double zoom) {
    // The cast drops the fraction: at 96 dpi the 7.5 units of a pixel at 200 % come back as 7. The
    // tests use the result as a tolerance of about one pixel.
    return static_cast<int>(kUnitsPerInch / (CDrawInfo::ScreenLogPixelsX() * zoom));
}

TEST_F(ScrollView, MapsPixelsToUnitsByTheZoomAndBackToTheSamePixel) {
    // As many pixels as the screen has per inch make one inch at 100 %, which keeps the expected
    // values independent of the screen.
    const int dpi = CDrawInfo::ScreenLogPixelsX();
    view->SetOrigin({0, 0});
    EXPECT_EQ(view->ClientToLogical(Point{dpi, dpi / 2}), (Point{kUnitsPerInch, kUnitsPerInch / 2}));

    view->SetZoom(2.0, false);
    view->SetOrigin({kUnitsPerInch, 2 * kUnitsPerInch});
    // At 200 % an inch of pixels covers half an inch of content, so x is the origin's one inch
    // plus a half, and y is the origin's own.
    EXPECT_EQ(view->ClientToLogical(Point{dpi, 0}), (Point{kUnitsPerInch + kUnitsPerInch / 2, 2 * kUnitsPerInch}));
    // The trip starts from pixels because only that way round is exact: several units share one
    // pixel, so a unit need not come back as itself.
    for (const Point client : {Point{0, 0}, Point{17, 301}, Point{639, 479}})
        EXPECT_EQ(view->LogicalToClient(view->ClientToLogical(client)), client);

    const Rect visible = view->GetVisibleRect();
    EXPECT_EQ(visible.TopLeft(), (Point{kUnitsPerInch, 2 * kUnitsPerInch}));
    // The client is what the scroll bars leave of the window; a pixel covers 7.5 units at 200 %.
    EXPECT_NEAR(visible.Width(), view->GetClientRect().Width() * double{kUnitsPerInch} / (dpi * 2.0), 1);
}

TEST_F(ScrollView, KeepsTheFiveLatestZoomsAndGivesThemBackNewestFirst) {
    view->SetZoom(1.0, true);
    EXPECT_EQ(view->GetHistoryCount(), 0) << "the same zoom records nothing";
    // Each call records the zoom it leaves: 1.0, 1.25, 1.5, 1.75, 2.0 and 2.25. That is one more
    // than the history holds, so the oldest, 1.0, drops out, and the final 2.5 is the current zoom
    // and not an entry.
    for (int step = 1; step <= 6; ++step)
        view->SetZoom(1.0 + step * 0.25, true);
    ASSERT_EQ(view->GetHistoryCount(), 5);

    std::vector<double> restored;
    // The loop ends only because going back takes an entry out and does not record the zoom it
    // leaves.
    while (view->CanPopZoomHistory()) {
        view->PopZoomHistory();
        restored.push_back(view->GetZoom());
    }
    EXPECT_EQ(restored, (std::vector<double>{2.25, 2.0, 1.75, 1.5, 1.25}));
}

TEST_F(ScrollView, ZoomingKeepsTheOriginAndLeavesTheFitModes) {
    view->SetZoomMode(ZoomMode::Fit);
    view->SetOrigin({720, 360});
    view->SetZoomMode(ZoomMode::Fixed);
    // Set once more after the change to Fixed, because a layout in a fit mode may place the origin
    // itself. The comparison after the zoom then starts from a known point.
    view->SetOrigin({720, 360});
    view->SetZoom(1.5, false);
    EXPECT_EQ(view->GetOrigin(), (Point{720, 360}));
    view->SetZoomMode(ZoomMode::FitWidth);
    // An explicit zoom has to end the fit mode, or the next layout would fit the content again and
    // overwrite it.
    view->SetZoom(0.5, false);
    EXPECT_EQ(view->GetZoomMode(), ZoomMode::Fixed);
}

TEST_F(ScrollView, FitsARectangleWithAMarginAndNoSmallerThanThreeQuartersOfAnInch) {
    Rect page{0, 0, 11 * kUnitsPerInch, 17 * kUnitsPerInch / 2};
    view->ZoomToRect(page, true, 0);
    const Rect client = view->GetClientRect();
    // The smaller of the two ratios is the largest zoom at which both sides fit. The page is
    // measured after the call, since ZoomToRect may enlarge the rectangle it is given, as the dot
    // below shows.
    const double wanted =
        std::min(client.Width() * double{kUnitsPerInch} / (page.Width() * CDrawInfo::ScreenLogPixelsX()),
                 client.Height() * double{kUnitsPerInch} / (page.Height() * CDrawInfo::ScreenLogPixelsY()));
    EXPECT_DOUBLE_EQ(view->GetZoom(), wanted);
    EXPECT_EQ(view->GetOrigin(), (Point{0, 0}));
    EXPECT_EQ(view->GetHistoryCount(), 1);

    // An empty rectangle: the ratio above would divide by its width of zero. The call widens it in
    // place to at least three quarters of an inch.
    Rect dot{kUnitsPerInch, kUnitsPerInch, kUnitsPerInch, kUnitsPerInch};
    view->ZoomToRect(dot, false, 0);
    EXPECT_GE(dot.Width(), 3 * kUnitsPerInch / 4);
    // At 96 dpi a square of three quarters of an inch is 72 pixels at 100 %, so a client at most
    // 480 pixels high allows a zoom of about 6.7.
    EXPECT_LT(view->GetZoom(), 8.0) << "a point is shown as three quarters of an inch";
}

TEST_F(ScrollView, ScrollsByLinesAndPagesWithinTheContentAndItsSlack) {
    view->SetOrigin({0, 0});
    const int height = view->GetVisibleRect().Height();
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    const int line = view->GetOrigin().y;
    // The step is rounded to whole pixels so that the window's picture can move with it, hence a
    // tolerance of one pixel's units and not an exact tenth.
    EXPECT_NEAR(line, height / 10, UnitsPerPixel(1.0)) << "a tenth of the window, to the nearest pixel";
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(view->GetOrigin().y, line + height);
    view->SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
    EXPECT_EQ(view->GetOrigin().y, line + height) << "only thumb tracking moves";
    view->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(view->GetOrigin().y, 0);

    // Bottom puts the content's bottom edge at the top of the window, which the range allows thanks to the slack.
    view->SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(view->GetOrigin().y, view->GetContentExtent().bottom);
    // The horizontal bar uses the same codes, as SB_BOTTOM and SB_RIGHT have one value. Here the
    // end means the content's right edge at the window's right edge, whereas the vertical end goes
    // on until the bottom edge reaches the window's top.
    view->SendMessage(WM_HSCROLL, SB_BOTTOM);
    EXPECT_EQ(view->GetVisibleRect().right, view->GetContentExtent().right);

    view->SendMessage(WM_HSCROLL, SB_TOP);
    view->SendMessage(WM_VSCROLL, SB_TOP);
    // The result tells whether the origin moved. Both bars had to go back to their start first, or
    // there would still be room for this scroll.
    EXPECT_FALSE(view->OnScrollBy({-10, -10}, true)) << "nothing lies above or left of the origin";
}

TEST_F(ScrollView, ALineMovesTheOriginByTheWholePixelsTheWindowMoved) {
    // Sides that are no multiples of ten: a tenth of the window is no whole number of pixels.
    for (const auto& [width, height] : {std::pair{805, 603}, std::pair{517, 389}, std::pair{1003, 771}}) {
        // AdjustWindowRectEx adds the borders but no scroll bars, so the client may come out
        // smaller than the sides asked for. That is why its size is read back below.
        RECT frame{0, 0, width, height};
        ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(view->GetSafeHwnd(), GWL_STYLE)), FALSE,
                             static_cast<DWORD>(::GetWindowLongA(view->GetSafeHwnd(), GWL_EXSTYLE)));
        ::SetWindowPos(view->GetSafeHwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                       SWP_NOMOVE | SWP_NOZORDER);
        view->SetOrigin({0, 0});
        const Rect client = view->GetClientRect();
        const Rect visible = view->GetVisibleRect();
        // A fixed point of the content serves as a marker: the change in its client position is
        // the number of whole pixels by which the picture moved.
        const Point before = view->LogicalToClient(Point{kUnitsPerInch, kUnitsPerInch});
        view->SendMessage(WM_HSCROLL, SB_LINEDOWN);
        view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
        const Point after = view->LogicalToClient(Point{kUnitsPerInch, kUnitsPerInch});
        const Point origin = view->GetOrigin();
        // The origin's move in pixels, exactly, through the mapping's scale.
        const double movedX = origin.x * static_cast<double>(client.Width()) / visible.Width();
        const double movedY = origin.y * static_cast<double>(client.Height()) / visible.Height();
        // Pixels per logical unit, a fifteenth at 100 % and 96 dpi. The origin is kept in whole
        // units, so it may miss the picture's move by half a unit at most; the tiny extra term
        // covers floating-point error. An origin moved by an unrounded tenth of the window could
        // be off by up to half a pixel.
        const double unit = static_cast<double>(client.Width()) / visible.Width();
        EXPECT_NEAR(movedX, before.x - after.x, unit / 2 + 1e-9) << width << "x" << height;
        EXPECT_NEAR(movedY, before.y - after.y, unit / 2 + 1e-9) << width << "x" << height;
        // Without a real move the comparisons above would hold for zero on both sides.
        EXPECT_GE(before.x - after.x, 1);
    }
}

TEST_F(ScrollView, AScrollByLessThanAPixelRepaintsWhatMoved) {
    // At 25 % a pixel covers 60 units: a scroll of 25 moves nothing by a whole pixel, but the edges that lay in the
    // right half of a pixel onto the pixel before.
    view->SetZoom(0.25, false);
    view->SetOrigin({0, 0});
    // The first picture has to be a finished paint, or the differences found below could come from
    // areas still waiting for one.
    Validate(*view);
    const std::vector<std::uint32_t> before = test::ClientPixels(view->GetSafeHwnd());
    // At 96 dpi, an edge at 40 units lies at 0.67 of a pixel and is drawn at pixel 1. After the
    // scroll it lies at 15 units, or 0.25, and belongs at pixel 0, although the origin has moved
    // by less than half a pixel.
    ASSERT_TRUE(view->OnScrollBy({25, 25}, true));
    ASSERT_EQ(view->GetOrigin(), (Point{25, 25}));
    const std::vector<std::uint32_t> scrolled = test::ClientPixels(view->GetSafeHwnd());
    // A full repaint at the unchanged origin gives the reference picture that both earlier ones
    // are compared with.
    view->Invalidate();
    Validate(*view);
    const std::vector<std::uint32_t> painted = test::ClientPixels(view->GetSafeHwnd());
    ASSERT_EQ(scrolled.size(), painted.size());
    const auto differing = [&](const std::vector<std::uint32_t>& shown) {
        return std::ranges::count_if(std::views::iota(std::size_t{0}, shown.size()),
                                     [&](std::size_t pixel) { return shown[pixel] != painted[pixel]; });
    };
    // Shows that the scroll has a visible effect at all; otherwise the next expectation would hold
    // even if nothing had been repainted.
    EXPECT_GT(differing(before), 0) << "the chart is drawn a pixel further up or left in places";
    EXPECT_EQ(differing(scrolled), 0) << "the window shows what a paint at the new origin shows";
}

TEST_F(ScrollView, ABarOfAPageSmallerThanTheWindowDoesNotMoveAndThePageIsCentred) {
    view->SetZoom(0.1, false);
    view->SetPageMode(true);
    const Rect page = view->GetPageExtent();
    const Rect visible = view->GetVisibleRect();
    ASSERT_LT(page.Width(), visible.Width());
    // The difference is negative, so the origin lies left of the page. A page 10000 units wide in
    // a window of 90000 puts it 40000 units before the page's left edge, with as much room on the
    // right.
    EXPECT_EQ(view->GetOrigin().x, page.left + (page.Width() - visible.Width()) / 2);
    const SCROLLINFO bar = view->GetHScrollInfo();
    // Equal ends and a page of 1 leave the bar a single position, so there is nothing to scroll
    // to.
    EXPECT_EQ(bar.nMin, bar.nMax);
    EXPECT_EQ(bar.nPage, 1u);
    const Point before = view->GetOrigin();
    view->SendMessage(WM_HSCROLL, SB_LINEDOWN);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(view->GetOrigin(), before);
}

TEST_F(ScrollView, TheWindowsBarsShowEachLayoutAndOneSetElsewhereIsSetBack) {
    const auto shown = [&](int bar) {
        // Reads what the window's own bar holds, while the lambda below takes the numbers that the
        // view computed. SCROLLINFO has no comparison of its own, so both become tuples.
        SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_RANGE | SIF_PAGE | SIF_POS};
        EXPECT_TRUE(::GetScrollInfo(view->GetSafeHwnd(), bar, &info));
        return std::tuple{info.nMin, info.nMax, info.nPage, info.nPos};
    };
    const auto computed = [](const SCROLLINFO& info) {
        return std::tuple{info.nMin, info.nMax, info.nPage, info.nPos};
    };
    const auto expectShown = [&](const char* step) {
        EXPECT_EQ(shown(SB_HORZ), computed(view->GetHScrollInfo())) << step;
        EXPECT_EQ(shown(SB_VERT), computed(view->GetVScrollInfo())) << step;
    };
    view->SetContentExtent({0, 0, 40 * kUnitsPerInch, 30 * kUnitsPerInch});
    expectShown("a larger content");
    view->SetOrigin({3 * kUnitsPerInch, 2 * kUnitsPerInch});
    expectShown("a new origin");
    // Setting the same origin changes no number, and the bars must still agree afterwards.
    view->SetOrigin(view->GetOrigin());
    expectShown("the same origin");

    SCROLLINFO other{
        .cbSize = sizeof other, .fMask = SIF_RANGE | SIF_PAGE | SIF_POS, .nMin = 0, .nMax = 10, .nPage = 2, .nPos = 4};
    ::SetScrollInfo(view->GetSafeHwnd(), SB_HORZ, &other, FALSE);
    // The view's own numbers have not changed since the last layout, but the window's bar has. The
    // layout must therefore compare with the bar itself; a comparison with remembered values would
    // leave the foreign range in place.
    view->UpdateLayout();
    expectShown("a bar that another set");
}

TEST_F(ScrollView, FitWidthRefitsOnEveryLayoutButKeepsAScrolledPosition) {
    view->SetZoomMode(ZoomMode::FitWidth);
    const double fitted = view->GetZoom();
    EXPECT_NEAR(view->GetVisibleRect().Width(), view->GetContentExtent().Width(), UnitsPerPixel(fitted) + 1);
    // Scrolling by the bar moves the origin without a new fit, so both the position and the zoom
    // last until the next layout.
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_GT(view->GetOrigin().y, 0);
    EXPECT_EQ(view->GetZoom(), fitted);
    // Even an unchanged origin brings on a layout, and in this mode that fits the width again and
    // gives up the scrolled position. The check below allows one unit for rounding.
    view->SetOrigin(view->GetOrigin());
    EXPECT_LE(view->GetOrigin().y, 0 + 1) << "a layout goes back to the top of the content";
}

}  // namespace
}  // namespace ledgrove
