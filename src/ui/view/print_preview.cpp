// The preview window: its page places, the pages drawn through the page renderer, and its buttons and keys.
#include "ui/view/print_preview.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>

#include "core/data/textfields/page_fields.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "filters/print/page_renderer.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/framework/common_controls.h"
#include "platform/framework/frame.h"
#include "platform/framework/paint_context.h"
#include "platform/framework/scroll_request.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/view_ids.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// A scroll bar's line is a twentieth of its page.
constexpr int kLinesPerPage = 20;
/// Lines a notch of the wheel scrolls, as the system's scrolling views go.
constexpr int kLinesPerNotch = 3;

CGrovPrintPreviewView* g_preview = nullptr;

/// The bar of buttons along the top and the room around the pages, in pixels at 96 dots per inch: the screen's
/// resolution scales them, as it does the buttons' font.
struct PreviewMetrics {
    int buttonWidth = ScaleToScreen(84);
    int buttonHeight = ScaleToScreen(24);
    int barMargin = ScaleToScreen(4);
    int pageGap = ScaleToScreen(16);

    int BarHeight() const { return buttonHeight + 2 * barMargin; }
};

struct ButtonText {
    CGrovPrintPreviewView::Button button;
    UINT text;
};
constexpr ButtonText kButtons[] = {
    {CGrovPrintPreviewView::Button::Print, IDS_PREVIEW_PRINT},
    {CGrovPrintPreviewView::Button::Next, IDS_PREVIEW_NEXT},
    {CGrovPrintPreviewView::Button::Previous, IDS_PREVIEW_PREVIOUS},
    {CGrovPrintPreviewView::Button::PageCount, IDS_PREVIEW_TWO_PAGES},
    {CGrovPrintPreviewView::Button::ZoomIn, IDS_PREVIEW_ZOOM_IN},
    {CGrovPrintPreviewView::Button::ZoomOut, IDS_PREVIEW_ZOOM_OUT},
    {CGrovPrintPreviewView::Button::Close, IDS_PREVIEW_CLOSE},
};

Size PaperOf(const CPageLayout& layout) {
    const Size portrait = layout.GetPortraitPaperSize();
    return layout.IsLandscape() ? Size{portrait.cy, portrait.cx} : portrait;
}

/// The largest rectangle of the paper's proportions that fits into the area, centred.
Rect FitPaper(const Rect& area, Size paper) {
    if (area.IsEmpty() || paper.cx <= 0 || paper.cy <= 0)
        return {};
    const double scale =
        std::min(static_cast<double>(area.Width()) / paper.cx, static_cast<double>(area.Height()) / paper.cy);
    const Size shown{std::max(1, static_cast<int>(paper.cx * scale)), std::max(1, static_cast<int>(paper.cy * scale))};
    return Rect::FromSize({area.left + (area.Width() - shown.cx) / 2, area.top + (area.Height() - shown.cy) / 2},
                          shown);
}

/// The pages of a chart, as it has them when asked.
class ChartPages final : public PreviewPages {
public:
    explicit ChartPages(std::function<CChart*()> chart) : m_chart{std::move(chart)} {}

    const CPageLayout* GetLayout() const override {
        CChart* chart = m_chart();
        return chart ? &chart->GetPageLayout() : nullptr;
    }
    int GetPageCount() const override {
        const CPageLayout* layout = GetLayout();
        return layout ? std::max(1, layout->GetPageCount()) : 1;
    }
    void Render(const PageRenderer& renderer, int index) const override {
        CChart* chart = m_chart();
        if (!chart)
            return;
        const CPageLayout& layout = chart->GetPageLayout();
        GetPageCounters() = {index + 1, layout.GetPageCount()};
        renderer.RenderPage(*chart, layout.GetPageRef(index));
    }

private:
    std::function<CChart*()> m_chart;
};

/// Draws page `index` (from 0) into the screen rectangle, on a sheet of its own whose device starts at the paper's
/// corner, as the printer would.
void DrawPreviewPage(const PreviewPages& pages, int index, HDC dc, const Rect& screen) {
    const CPageLayout* layout = pages.GetLayout();
    if (!layout)
        return;
    const Size paper = PaperOf(*layout);
    const int pixelsPerInch = ::MulDiv(screen.Width(), kUnitsPerInch, paper.cx);
    if (pixelsPerInch <= 0 || screen.IsEmpty())
        return;
    const BitmapCanvas sheet{screen.GetSize(), ::GetSysColor(COLOR_WINDOW)};
    {
        const ScopedSaveDC saved{sheet};
        const PageRenderer renderer{sheet, PageDevice::OfBitmap(screen.GetSize(), pixelsPerInch)};
        pages.Render(renderer, index);
    }
    ::BitBlt(dc, screen.left, screen.top, screen.Width(), screen.Height(), sheet, 0, 0, SRCCOPY);
}

}  // namespace

CGrovPrintPreviewView* CGrovPrintPreviewView::Get() {
    return g_preview;
}

CGrovPrintPreviewView::CGrovPrintPreviewView(CView& view, std::unique_ptr<PreviewPages> pages)
    : m_view(&view), m_pages(std::move(pages)) {
    g_preview = this;
}

CGrovPrintPreviewView::~CGrovPrintPreviewView() {
    if (g_preview == this)
        g_preview = nullptr;
}

void CGrovPrintPreviewView::PostNcDestroy() {
    delete this;
}

bool CGrovPrintPreviewView::Start(CGrovView& view) {
    if (!view.GetChart())
        return false;
    return Start(view, std::make_unique<ChartPages>([&view] { return view.GetChart(); }));
}

bool CGrovPrintPreviewView::Start(CView& view, std::unique_ptr<PreviewPages> pages) {
    if (g_preview || !pages || !pages->GetLayout() || !view.GetSafeHwnd())
        return false;
    const HWND top = ::GetAncestor(view.GetSafeHwnd(), GA_ROOT);
    static const std::string className =
        CWnd::RegisterWindowClass(CS_DBLCLKS, ::LoadCursorA(GetResourceModule(), "ZoomCurs"), nullptr);
    std::unique_ptr<CGrovPrintPreviewView> owned{new CGrovPrintPreviewView(view, std::move(pages))};
    RECT client{};
    ::GetClientRect(top, &client);
    if (!owned->CreateEx(0, className, "", WS_CHILD | WS_CLIPCHILDREN, FromWin32(client), top, 0))
        return false;
    // The window deletes it from now on.
    CGrovPrintPreviewView* const preview = owned.release();
    // The view's own frame steps aside while the preview covers the window, and puts away what the main window would
    // otherwise show or take over it: the bars, the menu, the accelerators and the other document windows.
    if (CFrameWnd* frame = view.GetParentFrame(); frame && frame->GetSafeHwnd() != top) {
        WINDOWPLACEMENT placement{sizeof placement};
        ::GetWindowPlacement(frame->GetSafeHwnd(), &placement);
        preview->m_savedShowState = static_cast<int>(placement.showCmd);
        preview->m_previewFrame = frame;
        frame->OnSetPreviewMode(true, preview->m_frameState);
        frame->ShowWindow(SW_HIDE);
    }
    preview->CreateButtons();
    preview->LayoutButtons();
    preview->UpdateButtons();
    ::SetWindowPos(preview->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    preview->SetFocus();
    return true;
}

void CGrovPrintPreviewView::Close() {
    CView* view = m_view;
    const int showState = m_savedShowState;
    // The frame comes back as it was while the preview still covers the window, which then shows once, whole.
    if (CFrameWnd* frame = std::exchange(m_previewFrame, nullptr); frame && view && view->GetParentFrame() == frame) {
        // No animation while the frame comes back as it was.
        ANIMATIONINFO animation{sizeof animation};
        ::SystemParametersInfoA(SPI_GETANIMATION, sizeof animation, &animation, 0);
        ANIMATIONINFO none{sizeof none, 0};
        ::SystemParametersInfoA(SPI_SETANIMATION, sizeof none, &none, 0);
        frame->OnSetPreviewMode(false, m_frameState);
        frame->ShowWindow(showState);
        frame->ShowWindow(SW_SHOW);
        ::SystemParametersInfoA(SPI_SETANIMATION, sizeof animation, &animation, 0);
    }
    DestroyWindow();
    if (view)
        view->SetFocus();
}

// Pages.

CGrovView* CGrovPrintPreviewView::GetView() const {
    return dynamic_cast<CGrovView*>(m_view);
}

CChart* CGrovPrintPreviewView::GetChart() const {
    CGrovView* view = GetView();
    return view ? view->GetChart() : nullptr;
}

int CGrovPrintPreviewView::GetPageCount() const {
    return m_pages->GetPageCount();
}

void CGrovPrintPreviewView::ShowPage(int first) {
    m_firstPage = std::clamp(first, 1, GetPageCount());
    UpdateButtons();
    Invalidate(true);
}

Rect CGrovPrintPreviewView::GetPageArea() const {
    const PreviewMetrics metrics;
    Rect area = GetClientRect();
    area.top += metrics.BarHeight();
    if (m_zoomed) {
        area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        area.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    }
    return area.Inflated(-metrics.pageGap);
}

std::array<Rect, 2> CGrovPrintPreviewView::GetPageRects() const {
    const CPageLayout* layout = m_pages->GetLayout();
    if (!layout)
        return {};
    const Size paper = PaperOf(*layout);
    Rect area = GetPageArea();
    if (m_zoomed)
        area = Rect::FromSize(area.TopLeft() - m_scroll, {2 * area.Width(), 2 * area.Height()});
    const bool two = m_twoPages && m_firstPage < GetPageCount();
    if (!two)
        return {FitPaper(area, paper), Rect{}};
    const int half = area.Width() / 2;
    const int gap = PreviewMetrics{}.pageGap;
    const Rect left{area.left, area.top, area.left + half - gap / 2, area.bottom};
    const Rect right{area.left + half + gap / 2, area.top, area.right, area.bottom};
    return {FitPaper(left, paper), FitPaper(right, paper)};
}

void CGrovPrintPreviewView::DrawChartPage(CChart& chart, int index, HDC dc, const Rect& screen) {
    DrawPreviewPage(ChartPages{[&chart] { return &chart; }}, index, dc, screen);
}

// Painting.

void CGrovPrintPreviewView::OnPaint(PaintContext& paint) {
    // Drawn off the screen and shown in one step, so that turning a page does not flicker.
    const PaintCache cache{GetClientRect(), paint.GetDC()};
    const HDC dc = cache.GetDC();
    // The buttons stand on a bar of the buttons' colour, the pages on the workspace below it.
    RECT bar = ToWin32(GetClientRect());
    bar.bottom = bar.top + PreviewMetrics{}.BarHeight();
    RECT workspace = ToWin32(GetClientRect());
    workspace.top = bar.bottom;
    ::FillRect(dc, &bar, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &bar, EDGE_ETCHED, BF_BOTTOM);
    ::FillRect(dc, &workspace, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    if (!m_pages->GetLayout())
        return;
    const GdiPen framePen{::GetSysColor(COLOR_WINDOWFRAME), 2};
    const GdiPen shadowPen{::GetSysColor(COLOR_BTNSHADOW), 3};
    const std::array<Rect, 2> pages = GetPageRects();
    for (int shown = 0; shown < 2; ++shown) {
        const Rect& page = pages[static_cast<std::size_t>(shown)];
        if (page.IsEmpty())
            continue;
        {
            const ScopedSelect pen{dc, framePen};
            const ScopedSelect brush{dc, static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH))};
            ::Rectangle(dc, page.left, page.top, page.right, page.bottom);
        }
        {
            const ScopedSelect pen{dc, shadowPen};
            ::MoveToEx(dc, page.right + 1, page.top + 3, nullptr);
            ::LineTo(dc, page.right + 1, page.bottom + 1);
            ::MoveToEx(dc, page.left + 3, page.bottom + 1, nullptr);
            ::LineTo(dc, page.right + 1, page.bottom + 1);
        }
        const Rect inside{page.left + 1, page.top + 1, page.right - 2, page.bottom - 2};
        DrawPreviewPage(*m_pages, m_firstPage - 1 + shown, dc, inside);
    }
}

LRESULT CGrovPrintPreviewView::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}

LRESULT CGrovPrintPreviewView::OnSize(WPARAM, LPARAM) {
    LayoutButtons();
    // A zoomed page keeps its place as far as the new size lets it.
    if (m_zoomed)
        ScrollTo(m_scroll);
    Invalidate(true);
    return 0;
}

// Buttons and keys.

void CGrovPrintPreviewView::CreateButtons() {
    const HFONT font = ParentFont(m_hWnd);
    const PreviewMetrics metrics;
    for (std::size_t index = 0; index < std::size(kButtons); ++index) {
        m_buttons[index] = CreateChildControl("BUTTON", LoadResString(kButtons[index].text), WS_VISIBLE | BS_PUSHBUTTON,
                                              {0, 0, metrics.buttonWidth, metrics.buttonHeight}, m_hWnd,
                                              static_cast<UINT>(kButtons[index].button), font);
    }
    m_scrollBars = {CreateChildControl("SCROLLBAR", "", SBS_HORZ, {}, m_hWnd, kHorizontalScrollBar, font),
                    CreateChildControl("SCROLLBAR", "", SBS_VERT, {}, m_hWnd, kVerticalScrollBar, font)};
}

void CGrovPrintPreviewView::LayoutButtons() {
    const PreviewMetrics metrics;
    int x = metrics.barMargin;
    for (const HWND button : m_buttons) {
        if (button)
            ::MoveWindow(button, x, metrics.barMargin, metrics.buttonWidth, metrics.buttonHeight, TRUE);
        x += metrics.buttonWidth + metrics.barMargin;
    }
    // Along the right and the bottom of the workspace, below the buttons.
    const Rect client = GetClientRect();
    const int across = ::GetSystemMetrics(SM_CXVSCROLL);
    const int down = ::GetSystemMetrics(SM_CYHSCROLL);
    const int top = metrics.BarHeight();
    ::MoveWindow(ScrollBarOf(SB_HORZ), 0, client.bottom - down, std::max(0, client.right - across), down, TRUE);
    ::MoveWindow(ScrollBarOf(SB_VERT), client.right - across, top, across, std::max(0, client.bottom - down - top),
                 TRUE);
}

void CGrovPrintPreviewView::UpdateButtons() {
    const auto at = [&](Button button) { return m_buttons[static_cast<std::size_t>(button) - 1]; };
    const int last = m_firstPage + GetShownPages() - 1;
    ::EnableWindow(at(Button::Next), last < GetPageCount());
    ::EnableWindow(at(Button::Previous), m_firstPage > 1);
    ::EnableWindow(at(Button::PageCount), GetPageCount() > 1);
    ::EnableWindow(at(Button::ZoomIn), !m_zoomed);
    ::EnableWindow(at(Button::ZoomOut), m_zoomed);
    ::SetWindowTextA(at(Button::PageCount),
                     LoadResString(m_twoPages ? IDS_PREVIEW_ONE_PAGE : IDS_PREVIEW_TWO_PAGES).c_str());
}

bool CGrovPrintPreviewView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A click leaves the focus on its button, which takes no keys of the preview's: they come back here.
    const Button pressed = static_cast<Button>(LOWORD(wParam));
    if (pressed != Button::Print && pressed != Button::Close && LOWORD(wParam) >= 1 && LOWORD(wParam) <= kButtonCount)
        SetFocus();
    switch (pressed) {
    case Button::Print: {
        CView* view = m_view;
        Close();
        if (auto* diagram = dynamic_cast<CGrovView*>(view))
            diagram->ExecuteCommand(view_commands::kPrint);
        else if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
            frame->SendMessage(WM_COMMAND, view_commands::kPrint, 0);
        return true;
    }
    case Button::Next:
        ShowPage(m_firstPage + 1);
        return true;
    case Button::Previous:
        ShowPage(m_firstPage - 1);
        return true;
    case Button::PageCount:
        m_twoPages = !m_twoPages;
        ShowPage(m_firstPage);
        return true;
    case Button::ZoomIn:
    case Button::ZoomOut:
        Zoom(pressed == Button::ZoomIn);
        return true;
    case Button::Close:
        Close();
        return true;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CGrovPrintPreviewView::OnKeyDown(const KeyEvent& key) {
    switch (key.key) {
    case VK_NEXT:
    case VK_DOWN:
    case VK_RIGHT:
        ShowPage(m_firstPage + 1);
        break;
    case VK_PRIOR:
    case VK_UP:
    case VK_LEFT:
        ShowPage(m_firstPage - 1);
        break;
    case VK_ESCAPE:
        Close();
        break;
    default:
        break;
    }
}

void CGrovPrintPreviewView::OnLButtonDown(const MouseEvent& mouse) {
    // The magnifier: a click on a page zooms in at that point, the next out. A click on the bar (where a disabled
    // button passes it on) or beside the pages does nothing.
    const std::array<Rect, 2> pages = GetPageRects();
    if (std::ranges::any_of(pages, [&](const Rect& page) { return page.Contains(mouse.point); }))
        Zoom(!m_zoomed, mouse.point);
}

void CGrovPrintPreviewView::Zoom(bool in, std::optional<Point> around) {
    const Rect before = GetPageArea();
    m_zoomed = in;
    // The scroll bars show only while zoomed in, and take their room from the area.
    for (const HWND bar : m_scrollBars)
        ::ShowWindow(bar, in ? SW_SHOWNA : SW_HIDE);
    const Rect area = GetPageArea();
    // Doubled from the area's corner, the point at `around` moves to twice its distance from it.
    const Point point = around.value_or(before.Center());
    m_scroll = in ? point - area.TopLeft() : Point{};
    ScrollTo(m_scroll);
    UpdateButtons();
}

void CGrovPrintPreviewView::ScrollTo(Point position) {
    const Rect area = GetPageArea();
    const Size range = m_zoomed ? area.GetSize() : Size{};
    m_scroll = {std::clamp(position.x, 0, std::max(0, range.cx)), std::clamp(position.y, 0, std::max(0, range.cy))};
    if (m_zoomed) {
        // The zoomed area is twice the area: a bar's range is that, its page the part shown.
        for (const auto& [bar, extent, at] :
             {std::tuple{SB_HORZ, area.Width(), m_scroll.x}, std::tuple{SB_VERT, area.Height(), m_scroll.y}}) {
            SCROLLINFO info{.cbSize = sizeof(SCROLLINFO),
                            .fMask = SIF_RANGE | SIF_PAGE | SIF_POS,
                            .nMin = 0,
                            .nMax = std::max(0, 2 * extent - 1),
                            .nPage = static_cast<UINT>(std::max(0, extent)),
                            .nPos = at};
            ::SetScrollInfo(ScrollBarOf(bar), SB_CTL, &info, TRUE);
        }
    }
    Invalidate(true);
}

void CGrovPrintPreviewView::Scroll(int bar, WPARAM request) {
    if (!m_zoomed)
        return;
    const Rect area = GetPageArea();
    const int page = bar == SB_HORZ ? area.Width() : area.Height();
    const int line = std::max(1, page / kLinesPerPage);
    SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_TRACKPOS};
    ::GetScrollInfo(ScrollBarOf(bar), SB_CTL, &info);
    const std::optional<std::int64_t> target = ScrollRequestTarget(
        LOWORD(request), bar == SB_HORZ ? m_scroll.x : m_scroll.y, info.nTrackPos, {line, page, 0, page});
    if (!target)
        return;
    const int position = static_cast<int>(*target);
    ScrollTo(bar == SB_HORZ ? Point{position, m_scroll.y} : Point{m_scroll.x, position});
}

LRESULT CGrovPrintPreviewView::OnHScroll(WPARAM wParam, LPARAM) {
    Scroll(SB_HORZ, wParam);
    return 0;
}

LRESULT CGrovPrintPreviewView::OnVScroll(WPARAM wParam, LPARAM) {
    Scroll(SB_VERT, wParam);
    return 0;
}

LRESULT CGrovPrintPreviewView::OnMouseWheel(WPARAM wParam, LPARAM) {
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    for (int step = 0; step < kLinesPerNotch * std::abs(notches); ++step)
        Scroll(SB_VERT, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
    return 0;
}

bool CGrovPrintPreviewView::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CGrovPrintPreviewView> kMessages[] = {
        On<WM_PAINT, &CGrovPrintPreviewView::OnPaint>(),
        On<WM_ERASEBKGND, &CGrovPrintPreviewView::OnEraseBkgnd>(),
        On<WM_SIZE, &CGrovPrintPreviewView::OnSize>(),
        On<WM_KEYDOWN, &CGrovPrintPreviewView::OnKeyDown>(),
        On<WM_LBUTTONDOWN, &CGrovPrintPreviewView::OnLButtonDown>(),
        On<WM_HSCROLL, &CGrovPrintPreviewView::OnHScroll>(),
        On<WM_VSCROLL, &CGrovPrintPreviewView::OnVScroll>(),
        On<WM_MOUSEWHEEL, &CGrovPrintPreviewView::OnMouseWheel>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
