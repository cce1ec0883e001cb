// Print preview: the pages of the active view's chart, or of an extension's own view, as they will print, one or two
// at a time, drawn by the same page renderer as printing, with buttons to turn the pages, zoom, print and close.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/framework/frame.h"
#include "platform/framework/window.h"

namespace ledgrove {

class CChart;
class CGrovView;
class CPageLayout;
class CView;
class PageRenderer;

/// What a preview shows: the pages of a chart, or those of a view that prints itself.
class PreviewPages {
public:
    virtual ~PreviewPages() = default;
    /// The layout whose paper the pages are shown on.
    virtual const CPageLayout* GetLayout() const = 0;
    /// At least 1.
    virtual int GetPageCount() const = 0;
    /// Draws page `index` (from 0) as the printer would.
    virtual void Render(const PageRenderer& renderer, int index) const = 0;
};

class CGrovPrintPreviewView final : public CWnd {
public:
    /// The buttons along the top, by command.
    enum class Button : int { Print = 1, Next = 2, Previous = 3, PageCount = 4, ZoomIn = 5, ZoomOut = 6, Close = 7 };
    static constexpr int kButtonCount = 7;
    /// The scroll bars of a zoomed page, below the buttons, by control id.
    static constexpr int kHorizontalScrollBar = 8;
    static constexpr int kVerticalScrollBar = 9;

    /// The preview running in a window, or null.
    static CGrovPrintPreviewView* Get();
    /// Covers the view's top-level window with the preview of its chart; false when there is nothing to preview.
    static bool Start(CGrovView& view);
    /// The same for the pages of another view.
    static bool Start(CView& view, std::unique_ptr<PreviewPages> pages);

    /// The diagram view whose chart is shown, or null for another view.
    CGrovView* GetView() const;
    CChart* GetChart() const;
    /// From 1.
    int GetFirstPage() const { return m_firstPage; }
    int GetPageCount() const;
    int GetShownPages() const { return m_twoPages ? 2 : 1; }
    bool IsZoomed() const { return m_zoomed; }
    /// How far a zoomed page is scrolled from its top left corner, in pixels.
    Point GetScrollPosition() const { return m_scroll; }
    /// The place of the shown pages in the window, in client pixels; the second is empty with one page.
    std::array<Rect, 2> GetPageRects() const;

    void ShowPage(int first);
    void Close();

    /// Draws page `index` (from 0) of the chart into the screen rectangle, as the printer would.
    static void DrawChartPage(CChart& chart, int index, HDC dc, const Rect& screen);

    bool OnWndMsg(Message& message) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    /// Only its window deletes it, once gone; until the window is made, `Start` holds it.
    friend struct std::default_delete<CGrovPrintPreviewView>;
    CGrovPrintPreviewView(CView& view, std::unique_ptr<PreviewPages> pages);
    ~CGrovPrintPreviewView() override;
    void PostNcDestroy() override;

    void OnPaint(PaintContext& paint);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);
    void OnKeyDown(const KeyEvent& key);
    void OnLButtonDown(const MouseEvent& mouse);
    LRESULT OnHScroll(WPARAM wParam, LPARAM);
    LRESULT OnVScroll(WPARAM wParam, LPARAM);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM);
    /// Zoomed in, the pages are twice as large and scroll; `around` is the point in the window that stays put.
    void Zoom(bool in, std::optional<Point> around = std::nullopt);
    void ScrollTo(Point position);
    void Scroll(int bar, WPARAM request);
    void CreateButtons();
    HWND ScrollBarOf(int bar) const { return bar == SB_HORZ ? m_scrollBars[0] : m_scrollBars[1]; }
    void LayoutButtons();
    void UpdateButtons();
    Rect GetPageArea() const;

    CView* m_view;
    std::unique_ptr<PreviewPages> m_pages;
    int m_firstPage = 1;
    bool m_twoPages = false;
    bool m_zoomed = false;
    Point m_scroll{};
    int m_savedShowState = SW_SHOWNORMAL;
    /// What the view's frame put away for the preview, and puts back when it ends.
    CPrintPreviewState m_frameState;
    CFrameWnd* m_previewFrame = nullptr;
    std::array<HWND, kButtonCount> m_buttons{};
    std::array<HWND, 2> m_scrollBars{};
};

}  // namespace ledgrove
