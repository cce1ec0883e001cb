// The full-screen presentation: one page alone on the whole screen, fitted to it, with keys that turn the pages of
// every open document, marker strokes that the mouse draws, and clicks that fire the objects' events.
#pragma once

#include <memory>
#include <optional>

#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/view/view_update.h"

namespace ledgrove {

class CChart;

class CFullScreen final : public CWnd {
public:
    /// Posted to the owner as a command when the presentation ends.
    static constexpr UINT kCloseCommand = 2000;
    static constexpr const char* kClassName = "TAMFullScreen";

    /// The presentation, or null while none runs.
    static CFullScreen* Get();

    CChart* GetChart() const { return m_chart; }
    /// Clears the selection of the page shown before, activates the page's first view and shows the page.
    void ShowChart(CChart* chart);
    /// Fits the page to the screen, clears its selection, repaints at once and takes the focus.
    void SetChart(CChart& chart);

    /// The presentation's mapping: how many pixels show how many logical units, about the centres.
    Point ClientToLogical(Point client) const;
    Rect LogicalToClient(const Rect& logical) const;
    int GetLogicalLength() const { return m_logicalLength; }
    int GetDeviceLength() const { return m_deviceLength; }

    /// The pen of the stroke being drawn: 1 red, 2 green, 3 yellow; 0 while none is drawn.
    int GetStrokePen() const { return m_drawing ? m_pen : 0; }

    bool OnWndMsg(Message& message) override;

private:
    friend void ShowFullScreen(CChart& chart);
    /// Only its window deletes it, once gone; until the window is made, `ShowFullScreen` holds it.
    friend struct std::default_delete<CFullScreen>;
    explicit CFullScreen(HWND owner);
    ~CFullScreen() override;
    void PostNcDestroy() override;

    void Fit(const CChart& chart);
    void OnPaint(PaintContext& paint);
    void OnKeyDown(const KeyEvent& key);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnRButtonDown(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    void OnRButtonUp(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    void OnRButtonDblClk(const MouseEvent& mouse);
    void OnDestroy();

    /// A click fires the object's (or the page's) click event; false when a receiver took it.
    bool Click(Point client);
    void BeginStroke(Point client, int pen);
    void EndStroke();
    void CommitTextEdit();
    /// The page after or before the current one, across the open documents as a ring.
    CChart* NextPage(bool forward) const;

    HWND m_owner;
    CChart* m_chart = nullptr;
    Size m_screen{};
    GdiPen m_pens[3];
    bool m_drawing = false;
    Point m_last{};
    Point m_strokeStart{};
    int m_pen = 1;
    bool m_moved = false;
    std::optional<WindowDC> m_strokeDC;
    int m_logicalLength = kUnitsPerInch;
    int m_deviceLength = 96;
    Point m_viewportOrigin{};
    Point m_windowOrigin{};
};

/// Starts the presentation on the chart, or turns it to the chart when it runs.
void ShowFullScreen(CChart& chart);
/// Whether the presentation runs and shows that chart.
bool IsShownFullScreen(const CChart& chart);
/// Ends the presentation, if one runs.
void CancelFullScreen();
/// An update of the document's views: a repaint of a logical rectangle repaints it (widened by 43 units unless the
/// repaint is exact), the handles and the panes change nothing, and any other update, or a repaint without a
/// rectangle, repaints everything at once.
void UpdateFullScreen(ViewUpdate update, const std::optional<Rect>& logical = std::nullopt);

}  // namespace ledgrove
