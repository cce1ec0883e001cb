// The view that every scrolling, zooming drawing view derives from: its own mapping between client pixels and logical
// units, the zoom modes and history, and scroll bars whose positions are logical units.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "platform/framework/view.h"

namespace ledgrove {

class CDrawInfo;

enum class ZoomMode : int {
    /// The current extent is fitted into the window on every layout.
    Fit = 1,
    Fixed = 2,
    /// The content extent's width is fitted into the window on every layout.
    FitWidth = 3,
};

/// The origin (logical units) and the zoom of a view, as the zoom history and the saved window layout keep them.
struct ZoomState {
    int x = 0;
    int y = 0;
    double zoom = 1.0;

    bool operator==(const ZoomState&) const = default;
};

class CScrollViewEx : public CView {
public:
    /// The zoom commands keep the zoom within these; the view's own operations do not clamp.
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 4.0;
    static constexpr int kHistoryLength = 5;
    /// How far past the drawing the bars scroll in content mode: fifty inches.
    static constexpr int kScrollSlack = 50 * kUnitsPerInch;

    CScrollViewEx() = default;

    // The mapping. Points are mapped in place, to the nearest unit or pixel.

    void ClientToLogical(std::span<Point> points) const;
    void LogicalToClient(std::span<Point> points) const;
    Point ClientToLogical(Point point) const;
    Point LogicalToClient(Point point) const;
    /// Maps both corners.
    Rect ClientToLogical(const Rect& rect) const;
    Rect LogicalToClient(const Rect& rect) const;
    /// Makes a drawing pass draw into this view: the context's units stay its pixels; the pass maps the visible
    /// rectangle onto the client rectangle.
    void PrepareDrawInfo(CDrawInfo& info) const;

    /// In logical units: what the client area shows.
    const Rect& GetVisibleRect() const { return m_visible; }
    Point GetVisibleCenter() const;

    // Zoom and position.

    double GetZoom() const { return m_zoom; }
    /// Keeps the origin; `remember` pushes the present state on the history first.
    void SetZoom(double zoom, bool remember);
    ZoomMode GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(ZoomMode mode);
    /// Fits the rectangle, with a margin of pixels, into the window. `rect` is widened to at least 3/4 inch.
    void ZoomToRect(Rect& rect, bool remember, int marginPixels);
    Point GetOrigin() const { return m_origin; }
    /// Does not repaint: callers do.
    void SetOrigin(Point origin);
    void CenterOn(Point logical);
    ZoomState GetZoomState() const { return {m_origin.x, m_origin.y, m_zoom}; }
    void SetZoomState(const ZoomState& state);

    void PushZoomHistory();
    void PopZoomHistory();
    bool CanPopZoomHistory() const { return m_historyCount > 0; }
    int GetHistoryCount() const { return m_historyCount; }

    // Extents, in logical units.

    const Rect& GetContentExtent() const { return m_contentExtent; }
    void SetContentExtent(const Rect& extent);
    const Rect& GetPageExtent() const { return m_pageExtent; }
    void SetPageExtent(const Rect& extent);
    bool IsPageMode() const { return m_pageMode; }
    void SetPageMode(bool pageMode);

    // Scrolling. A scroll code's low byte is the horizontal bar's code and its high byte the vertical one's; 0xFF
    // leaves that axis alone.

    /// Whether anything scrolled.
    bool OnScroll(UINT scrollCode, int pos, bool doScroll);
    /// Whether the position changed (or would change, without `doScroll`).
    bool OnScrollBy(Size delta, bool doScroll);
    /// Fits, clamps the origin and sets the bars after any change of size, extent, mode, origin or zoom.
    void UpdateLayout();
    SCROLLINFO GetHScrollInfo() const;
    SCROLLINFO GetVScrollInfo() const;

    bool OnWndMsg(Message& message) override;
    bool PreCreateWindow(CREATESTRUCTA& create) override;

protected:
    virtual void OnBeginScroll() = 0;
    virtual void OnEndScroll() = 0;
    /// The window's contents moved by this many pixels.
    virtual void OnScrolledBy(Size /*pixels*/) {}
    /// Before the origin changes in a scroll: pauses a gesture and answers its point in client pixels, if any.
    virtual std::optional<Point> SuspendTracking() { return std::nullopt; }
    virtual void ResumeTracking(std::optional<Point> /*client*/) {}

    void OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnVScroll(WPARAM wParam, LPARAM lParam);
    void OnSize();

    /// The page extent in page mode, else the content extent.
    const Rect& GetCurrentExtent() const { return m_pageMode ? m_pageExtent : m_contentExtent; }

private:
    LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);

    void RecalcVisibleRect();
    void FitRect(Rect& rect, int marginPixels);
    void ClampOrigin();
    SCROLLINFO GetScrollInfo(bool vertical) const;
    void SetScrollBars(const SCROLLINFO& horizontal, const SCROLLINFO& vertical);

    ZoomMode m_zoomMode = ZoomMode::Fixed;
    double m_zoom = 1.0;
    Rect m_contentExtent{};
    Rect m_pageExtent{};
    Point m_origin{};
    Rect m_visible{};
    std::array<ZoomState, kHistoryLength> m_history{};
    int m_historyCount = 0;
    bool m_inLayout = false;
    bool m_pageMode = false;
};

}  // namespace ledgrove
