// Print preview: the pages of the active view's chart as they will print, one or two at a time, drawn by the same
// page renderer as printing, with buttons to turn the pages, zoom, print and close.
#pragma once

#include <array>

#include "platform/framework/frame.h"
#include "platform/framework/window.h"

namespace ledgrove {

class CChart;
class CGrovView;

class CGrovPrintPreviewView final : public CWnd {
public:
    /// The buttons along the top, by command.
    enum class Button : int { Print = 1, Next = 2, Previous = 3, PageCount = 4, ZoomIn = 5, ZoomOut = 6, Close = 7 };
    static constexpr int kButtonCount = 7;

    /// The preview running in a window, or null.
    static CGrovPrintPreviewView* Get();
    /// Covers the view's top-level window with the preview of its chart; false when there is nothing to preview.
    static bool Start(CGrovView& view);

    CGrovView* GetView() const { return m_view; }
    CChart* GetChart() const;
    /// From 1.
    int GetFirstPage() const { return m_firstPage; }
    int GetPageCount() const;
    int GetShownPages() const { return m_twoPages ? 2 : 1; }
    bool IsZoomed() const { return m_zoomed; }
    /// The place of the shown pages in the window, in client pixels; the second is empty with one page.
    std::array<Rect, 2> GetPageRects() const;

    void ShowPage(int first);
    void Close();

    /// Draws page `index` (from 0) of the chart into the screen rectangle, as the printer would.
    static void DrawChartPage(CChart& chart, int index, HDC dc, const Rect& screen);

    bool OnWndMsg(Message& message) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    explicit CGrovPrintPreviewView(CGrovView& view);
    ~CGrovPrintPreviewView() override;
    void PostNcDestroy() override;

    void OnPaint(PaintContext& paint);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);
    void OnKeyDown(const KeyEvent& key);
    void OnLButtonDown(const MouseEvent& mouse);
    void CreateButtons();
    void LayoutButtons();
    void UpdateButtons();
    Rect GetPageArea() const;

    CGrovView* m_view;
    int m_firstPage = 1;
    bool m_twoPages = false;
    bool m_zoomed = false;
    int m_savedShowState = SW_SHOWNORMAL;
    /// What the view's frame put away for the preview, and puts back when it ends.
    CPrintPreviewState m_frameState;
    CFrameWnd* m_previewFrame = nullptr;
    std::array<HWND, kButtonCount> m_buttons{};
};

}  // namespace ledgrove
