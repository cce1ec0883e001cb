// Print preview and printing from a view: the pages as the printer draws them, turning them, and the jobs.
#include "view_fixture.h"

#include <cstring>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "core/data/textfields/page_fields.h"
#include "core/model/page/page_layout.h"
#include "filters/print/page_renderer.h"
#include "platform/framework/frame.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/view/print_preview.h"

namespace ledgrove {
namespace {

// Tests the preview at two levels. One test draws a page into a bitmap and compares it with the
// page renderer's output; the others open the preview through the view's command and drive it with
// button commands, keys, clicks and scroll messages. The open preview is reached through the
// static Get(), which the tests expect to be null once it has closed, so a pointer taken from it
// must not be used after that. Paging tests call SetPages before they open the preview.
class PrintPreview : public ViewTest {
protected:
    // A failed ASSERT returns from the test with the preview still open. This body runs before the
    // base fixture is destroyed, so the preview is closed while the view is still there.
    ~PrintPreview() override {
        if (CGrovPrintPreviewView* preview = CGrovPrintPreviewView::Get())
            preview->Close();
    }

    /// The chart's layout set to pages across and down.
    void SetPages(int across, int down) {
        CPageLayout& layout = view->GetChart()->GetPageLayout();
        // The setup is copied, changed and handed back whole, so its other settings stay as they
        // were. The page count is the product: 2 across and 3 down make 6 pages.
        PageSetup setup = layout.GetSetup();
        setup.pagesAcross = across;
        setup.pagesDown = down;
        layout.SetSetup(setup);
    }
};

TEST_F(PrintPreview, APageLooksAsThePageRendererDrawsItOnPaper) {
    CChart& chart = *view->GetChart();
    const Size size{425, 550};
    const BitmapCanvas previewed{size};
    CGrovPrintPreviewView::DrawChartPage(chart, 0, previewed, Rect::FromSize({}, size));
    const BitmapCanvas printed{size};
    // The resolution at which the paper's width just fills the bitmap. A landscape page is as wide
    // as the portrait paper is high, hence the choice of cy or cx. For paper 8.5 inches wide, 425
    // pixels would give 50 to the inch.
    const int pixelsPerInch =
        ::MulDiv(size.cx, kUnitsPerInch,
                 chart.GetPageLayout().IsLandscape() ? chart.GetPageLayout().GetPortraitPaperSize().cy
                                                     : chart.GetPageLayout().GetPortraitPaperSize().cx);
    PageRenderer{printed, PageDevice::OfBitmap(size, pixelsPerInch)}.RenderPage(chart,
                                                                                chart.GetPageLayout().GetPageRef(0));
    const auto a = previewed.GetPixels();
    const auto b = printed.GetPixels();
    // Checked first because std::equal below takes its length from the first range alone and would
    // read past the end of a shorter second one.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
    int inked = 0;
    // Two blank pages would be equal too, so the pixels that are not white are counted. The mask
    // drops the top byte, which holds no colour.
    for (const std::uint32_t pixel : a)
        inked += (pixel & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(inked, 1000) << "the page shows the chart";
    EXPECT_EQ(GetPageCounters().page, 1);
}

TEST_F(PrintPreview, TheCommandCoversTheWindowAndTheButtonsTurnThePages) {
    // Six pages, so that there is room to turn forward and back and a known last page to stop at.
    SetPages(2, 3);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kPrintPreview));
    CGrovPrintPreviewView* preview = CGrovPrintPreviewView::Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPageCount(), 6);
    EXPECT_EQ(preview->GetClientRect(), frame.GetClientRect());
    // Paints what is pending at once, so that the screenshot does not catch an unpainted window.
    preview->UpdateWindow();
    EXPECT_FALSE(test::TakeScreenshot(frame.GetSafeHwnd(), "print-preview").empty());
    // The buttons stand on a bar of the buttons' colour above the workspace, each wide enough for its text.
    {
        const Rect client = preview->GetClientRect();
        const std::vector<std::uint32_t> pixels = test::ClientPixels(preview->GetSafeHwnd());
        // Guards the lookup below, which finds a pixel at y * width + x without a range check.
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(client.Width()) * client.Height());
        const auto at = [&](int x, int y) {
            return pixels[static_cast<std::size_t>(y) * client.Width() + x] & 0xFFFFFF;
        };
        // A COLORREF has red in its lowest byte, while these pixels have blue there, so the bytes
        // are turned round: 0x00332211 becomes 0x112233.
        const auto system = [](int index) {
            const COLORREF color = ::GetSysColor(index);
            return (std::uint32_t{GetRValue(color)} << 16) | (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
        };
        const HWND next = ::GetDlgItem(preview->GetSafeHwnd(), static_cast<int>(CGrovPrintPreviewView::Button::Next));
        ASSERT_NE(next, nullptr);
        // GetWindowRect answers in screen coordinates; the pixels are indexed by the preview's
        // client coordinates.
        const Rect button = preview->ScreenToClient(FromWin32([&] {
            RECT place{};
            ::GetWindowRect(next, &place);
            return place;
        }()));
        EXPECT_EQ(at(client.right - 3, button.top), system(COLOR_BTNFACE));
        // The bar is taken to leave the same gap below the button as above it, so it ends at
        // bottom + top. A button from 4 to 26 gives a bar 30 high, and the sample is taken at 32.
        EXPECT_EQ(at(client.right - 3, button.bottom + button.top + 2), system(COLOR_APPWORKSPACE));
        for (int id = 1; id <= 7; ++id) {
            const HWND each = ::GetDlgItem(preview->GetSafeHwnd(), id);
            ASSERT_NE(each, nullptr) << id;
            char text[64]{};
            ::GetWindowTextA(each, text, sizeof text);
            const HDC dc = ::GetDC(each);
            // A DC fresh from GetDC has the system font, so the button's own font is selected
            // before its text is measured, and the old one is put back before the release.
            const HGDIOBJ before =
                ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(each, WM_GETFONT, 0, 0)));
            SIZE extent{};
            ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
            ::SelectObject(dc, before);
            ::ReleaseDC(each, dc);
            RECT inside{};
            ::GetClientRect(each, &inside);
            // The text must leave more than 8 pixels of the button's width free.
            EXPECT_LT(extent.cx + 8, inside.right) << text;
            EXPECT_LT(extent.cy, inside.bottom) << text;
        }
    }

    // The high word of the WPARAM stays 0, which is BN_CLICKED. SendMessage returns after the
    // command is handled, so the result can be checked on the next line.
    const auto press = [&](CGrovPrintPreviewView::Button button) {
        preview->SendMessage(WM_COMMAND, static_cast<WPARAM>(button));
    };
    press(CGrovPrintPreviewView::Button::Next);
    EXPECT_EQ(preview->GetFirstPage(), 2);
    test::SendKey(preview->GetSafeHwnd(), VK_NEXT);
    EXPECT_EQ(preview->GetFirstPage(), 3);
    press(CGrovPrintPreviewView::Button::Previous);
    EXPECT_EQ(preview->GetFirstPage(), 2);
    press(CGrovPrintPreviewView::Button::PageCount);
    EXPECT_EQ(preview->GetShownPages(), 2);
    EXPECT_FALSE(preview->GetPageRects()[1].IsEmpty());
    preview->UpdateWindow();
    EXPECT_FALSE(test::TakeScreenshot(frame.GetSafeHwnd(), "print-preview-two").empty());
    // Ten presses are more than the way from page 2 to page 6 needs, so the surplus ones must
    // leave the last page in place.
    for (int page = 0; page < 10; ++page)
        press(CGrovPrintPreviewView::Button::Next);
    EXPECT_EQ(preview->GetFirstPage(), 6) << "no further than the last page";

    press(CGrovPrintPreviewView::Button::Close);
    EXPECT_EQ(CGrovPrintPreviewView::Get(), nullptr);
    EXPECT_TRUE(view->IsWindowVisible());
}

TEST_F(PrintPreview, AZoomedPageScrollsToEachEdgeAndAClickZoomsWhereItFallsOnAPage) {
    ASSERT_TRUE(view->ExecuteCommand(view_commands::kPrintPreview));
    CGrovPrintPreviewView* preview = CGrovPrintPreviewView::Get();
    ASSERT_NE(preview, nullptr);
    const HWND window = preview->GetSafeHwnd();
    const auto click = [&](Point point) {
        preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        preview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    };
    const auto hasScrollBars = [&] {
        const HWND across = ::GetDlgItem(window, CGrovPrintPreviewView::kHorizontalScrollBar);
        const HWND down = ::GetDlgItem(window, CGrovPrintPreviewView::kVerticalScrollBar);
        return across && down && ::IsWindowVisible(across) && ::IsWindowVisible(down);
    };
    // The unzoomed place of the page, kept to check at the end that zooming out restores it
    // exactly.
    const Rect page = preview->GetPageRects()[0];
    ASSERT_FALSE(page.IsEmpty());

    // The bar of buttons, where a disabled button hands its click on, and the workspace beside the page do not zoom.
    click({preview->GetClientRect().right - 2, 2});
    click({page.left - 4, page.top + 10});
    EXPECT_FALSE(preview->IsZoomed());
    EXPECT_FALSE(hasScrollBars());

    // A click a quarter into the page zooms in there: that point of the paper stays about under the pointer.
    const Point quarter{page.left + page.Width() / 4, page.top + page.Height() / 4};
    click(quarter);
    ASSERT_TRUE(preview->IsZoomed());
    EXPECT_TRUE(hasScrollBars());
    // Gives a window point as fractions of the page's width and height, which can be compared
    // across zoom levels. With the page's left edge at -100 and a width of 800, x = 100 gives 200
    // / 800 = 0.25.
    const auto paperPointAt = [&](const Rect& shown, Point point) {
        return std::pair{static_cast<double>(point.x - shown.left) / shown.Width(),
                         static_cast<double>(point.y - shown.top) / shown.Height()};
    };
    const auto [across, down] = paperPointAt(preview->GetPageRects()[0], quarter);
    EXPECT_NEAR(across, 0.25, 0.03);
    EXPECT_NEAR(down, 0.25, 0.03);

    // Scrolled to its ends, every edge of the zoomed page comes into the window.
    const Rect client = preview->GetClientRect();
    // Sends what a scroll bar control would send, with the bar's handle in the LPARAM. SB_TOP and
    // SB_BOTTOM have the same values as SB_LEFT and SB_RIGHT, so they serve both directions.
    const auto scroll = [&](UINT message, int request) {
        const int bar = message == WM_HSCROLL ? CGrovPrintPreviewView::kHorizontalScrollBar
                                              : CGrovPrintPreviewView::kVerticalScrollBar;
        preview->SendMessage(message, static_cast<WPARAM>(request),
                             reinterpret_cast<LPARAM>(::GetDlgItem(window, bar)));
    };
    scroll(WM_VSCROLL, SB_BOTTOM);
    scroll(WM_HSCROLL, SB_BOTTOM);
    EXPECT_LE(preview->GetPageRects()[0].bottom, client.bottom);
    EXPECT_LE(preview->GetPageRects()[0].right, client.right);
    scroll(WM_VSCROLL, SB_TOP);
    scroll(WM_HSCROLL, SB_TOP);
    EXPECT_GE(preview->GetPageRects()[0].top, client.top);
    EXPECT_GE(preview->GetPageRects()[0].left, client.left);
    preview->UpdateWindow();
    EXPECT_FALSE(test::TakeScreenshot(frame.GetSafeHwnd(), "print-preview-zoomed").empty());
    // The wheel scrolls down a little.
    preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    // The page was scrolled to its top before, so a position above 0 comes from the wheel.
    EXPECT_GT(preview->GetScrollPosition().y, 0);

    click(quarter);
    EXPECT_FALSE(preview->IsZoomed());
    EXPECT_FALSE(hasScrollBars());
    EXPECT_EQ(preview->GetPageRects()[0], page);
}

/// A document window that notes each switch of the print preview's mode and whether it showed afterwards.
class RecordingFrame final : public CFrameWnd {
public:
    std::vector<std::pair<bool, bool>> switches;

    // The base class switches first, so the visibility noted is the one it leaves behind.
    void OnSetPreviewMode(bool preview, CPrintPreviewState& state) override {
        CFrameWnd::OnSetPreviewMode(preview, state);
        switches.emplace_back(preview, IsWindowVisible());
    }
};

TEST_F(PrintPreview, TheViewsWindowPutsAwayWhatItShowsWhileThePreviewCoversItAndBringsItBack) {
    // Without its mode switched, the main window kept its accelerators and its other windows, which showed through
    // the preview and took the keys that the preview did not.
    RecordingFrame documentWindow;
    ASSERT_TRUE(documentWindow.CreateEx(0, CFrameWnd::GetWindowClass(), "", WS_CHILD | WS_VISIBLE,
                                        frame.GetClientRect(), frame.GetSafeHwnd(), 0));
    ::SetParent(view->GetSafeHwnd(), documentWindow.GetSafeHwnd());
    // The preview's mode switch must reach the recording window; were the view's frame another
    // one, the list would stay empty.
    ASSERT_EQ(view->GetParentFrame(), &documentWindow);

    ASSERT_TRUE(view->ExecuteCommand(view_commands::kPrintPreview));
    ASSERT_NE(CGrovPrintPreviewView::Get(), nullptr);
    // Still visible at the switch and hidden by the next check: the mode is switched before the
    // window is put away.
    EXPECT_THAT(documentWindow.switches, testing::ElementsAre(std::pair{true, true}));
    EXPECT_FALSE(documentWindow.IsWindowVisible());

    CGrovPrintPreviewView::Get()->Close();
    // On the way back the mode is switched while the window is still hidden, and the window is
    // shown after that.
    EXPECT_THAT(documentWindow.switches, testing::ElementsAre(std::pair{true, true}, std::pair{false, false}));
    EXPECT_TRUE(documentWindow.IsWindowVisible());
    EXPECT_TRUE(view->IsWindowVisible());
    ::SetParent(view->GetSafeHwnd(), frame.GetSafeHwnd());
    // Destroying a window destroys its children, so the view has to be back in the main frame by
    // now.
    documentWindow.DestroyWindow();
}

TEST_F(PrintPreview, AfterAButtonIsPressedTheKeysGoToThePreviewAgain) {
    // Three pages, so that the button can turn to page 2 and the key after it to page 3.
    SetPages(3, 1);
    ASSERT_TRUE(view->ExecuteCommand(view_commands::kPrintPreview));
    CGrovPrintPreviewView* preview = CGrovPrintPreviewView::Get();
    ASSERT_NE(preview, nullptr);
    const auto next = static_cast<int>(CGrovPrintPreviewView::Button::Next);
    const HWND button = ::GetDlgItem(preview->GetSafeHwnd(), next);
    // A click takes the focus to its button first.
    ::SetFocus(button);
    preview->SendMessage(WM_COMMAND, MAKEWPARAM(next, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(::GetFocus(), preview->GetSafeHwnd());
    // No window is named here, unlike with SendKey, so the keys arrive at the preview only if the
    // focus went back to it.
    test::PressKeys({VK_NEXT});
    test::PumpMessages();
    EXPECT_EQ(preview->GetFirstPage(), 3);
    test::PressKeys({VK_ESCAPE});
    test::PumpMessages();
    EXPECT_EQ(CGrovPrintPreviewView::Get(), nullptr);
}

TEST_F(PrintPreview, EscapeClosesIt) {
    ASSERT_TRUE(view->ExecuteCommand(view_commands::kPrintPreview));
    test::SendKey(CGrovPrintPreviewView::Get()->GetSafeHwnd(), VK_ESCAPE);
    EXPECT_EQ(CGrovPrintPreviewView::Get(), nullptr);
}

}  // namespace
}  // namespace ledgrove
