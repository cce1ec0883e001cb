// The zoom window: a small floating window that shows the active diagram view's chart with a frame around what the
// view shows. Dragging a rectangle in it zooms the view to that rectangle; a click or a double-click centres it.
#pragma once

#include <optional>

#include "platform/framework/frame.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

class CGrovView;

class CZoomWnd final : public CMiniFrameWnd {
public:
    static constexpr const char* kProfileSection = "Settings";
    static constexpr const char* kProfileKey = "ZoomWindowPos";
    static constexpr Size kSize{150, 150};
    /// A press and release that stay nearer than this are a click: it centres instead of zooming.
    static constexpr int kClickSlop = 3;

    /// Made hidden, on the frame, at the saved place or beside the frame's top right corner.
    bool Create(CWnd& frame);

    HWND GetFrame() const { return m_frame; }
    CGrovView* GetView() const { return m_view; }
    /// Follows the active diagram view and repaints.
    void Refresh();
    /// The view is going away.
    void ForgetView(const CGrovView& view);
    /// The frame around the view's visible rectangle, drawn so that drawing it twice removes it.
    void DrawVisibleFrame(HDC dc) const;
    void EraseVisibleFrame() const;

    /// The window's mapping: the chart's drawing area fitted into the client area.
    Point ClientToLogical(Point client) const;
    Rect LogicalToClient(const Rect& logical) const;

    bool OnWndMsg(Message& message) override;

private:
    void PostNcDestroy() override;
    /// The drawing area of the view's chart, where the mapping starts.
    Rect GetDrawingArea() const;
    /// The client rectangle that shows the drawing area, with its proportions.
    Rect GetShownArea() const;

    void OnPaint(PaintContext& paint);
    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM);
    LRESULT OnShowWindow(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    void OnDestroy();

    /// The corner opposite the start of the band that a drag to the point shows, in the view's proportions.
    Point FarCorner(Point client) const;
    /// The band follows a move of the pointer.
    void FollowPointer(const MouseEvent& mouse);
    void DrawDragRect() const;
    /// The drag has ended: zoom to its band, or centre on the press of a click.
    void FinishDrag(const Rect& band);
    void CenterView(Point client);

    HWND m_frame = nullptr;
    CGrovView* m_view = nullptr;
    std::optional<Rect> m_drag;
    Point m_start{};
    Point m_far{};
    /// The pointer has left the press's small square, or slid the band.
    bool m_dragged = false;
    double m_aspect = 1.0;
    GdiPen m_framePen{RGB(0, 0, 255)};
};

/// The zoom window of a frame (null: the main window), made when there is none; null without a frame.
CZoomWnd* ShowZoomWindow(HWND frame = nullptr);
/// The zoom window of a frame (null: the main window), or null.
CZoomWnd* FindZoomWindow(HWND frame = nullptr);
/// Shows the main window's zoom window without activating it, or hides it.
void ToggleZoomWindow();
bool IsZoomWindowVisible();
/// Every zoom window forgets the view, or repaints from the active view.
void ForgetViewInZoomWindows(const CGrovView& view);
void RefreshZoomWindows();
/// Around a scroll of a view: every zoom window that follows it takes its frame away, or draws it again.
void EraseZoomWindowFrames(const CGrovView& view);
void DrawZoomWindowFrames(const CGrovView& view);

}  // namespace ledgrove
