// The frame that holds a served document's view inside a container's window, and the hatched border by which the
// user resizes it there.
#pragma once

#include "platform/framework/frame.h"

namespace ledgrove {

class COleServerDoc;

/// The resize bar's message to its parent: lParam points at the new rectangle, in the parent's client pixels.
constexpr UINT WM_SIZECHILD = 0x0369;

/// A hatched border with eight handles, as wide as the frame's border; dragging a handle sends WM_SIZECHILD.
class COleResizeBar final : public CWnd {
public:
    static constexpr UINT kId = 0xE803;
    /// The hatched border's width in pixels.
    static constexpr int kBorder = 4;

    bool Create(CWnd& parent);
    bool OnWndMsg(Message& message) override;

    /// The handle at a point of the bar's client area: a bitwise union of the sides it moves, 0 for none.
    enum Side : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    unsigned HitTest(Point point) const;
    /// What a drag of the sides `sides` by `offset` makes of the rectangle `start`; never smaller than the handles.
    static Rect Resized(const Rect& start, unsigned sides, Size offset);

private:
    void OnPaint(PaintContext& paint);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    bool OnSetCursor(Message& message);
    void OnCaptureChanged();
    void DrawTracking() const;

    unsigned m_dragged = 0;
    Point m_start;
    Rect m_startRect;
    Rect m_tracked;
};

/// The base of the frame that a served document makes for an in-place activation. It is a child of the container's
/// window, lies over the item's rectangle with the resize bar around it (or over the view's rectangle of an active
/// document), and lays out its view inside.
class COleIPFrameWnd : public CFrameWnd {
public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;

    /// Makes the window, hidden, in the container's window and the view of the context in it.
    bool Create(HWND containerWindow, CCreateContext& context);

    COleServerDoc* GetServer() const { return m_server; }
    void SetServer(COleServerDoc* server) { m_server = server; }
    /// The container's main frame, while the user interface is active.
    void SetContainerFrame(IOleInPlaceFrame* frame, HWND window);
    IOleInPlaceFrame* GetContainerFrameSite() const { return m_containerFrame; }
    HWND GetContainerFrameWindow() const { return m_containerFrameWnd; }

    /// The item's rectangle and the part of it that shows, in the container window's pixels.
    void MoveToItemRect(const Rect& position, const Rect& clip);
    /// As an active document's view the frame fills `view`, in the container window's pixels, without the resize
    /// bar: the container gives the size, and the view scrolls.
    void MoveToViewRect(const Rect& view);
    bool IsDocumentView() const { return m_documentView; }
    const Rect& GetItemRect() const { return m_itemRect; }
    COleResizeBar& GetResizeBar() { return m_resizeBar; }

    /// Asks the container for the room that the frame's bars need on its frame's sides, and lays them out there.
    virtual void NegotiateBorderSpace();
    /// The bars that live on the container's frame are taken down.
    virtual void DestroyControlBars() {}
    /// The container's frame is activated (show) or deactivated.
    virtual void ShowControlBars(bool /*show*/) {}

    void RecalcLayout(bool notify = true) override;
    bool OnWndMsg(Message& message) override;

protected:
    /// The room along each side of the container frame's client area that the bars take.
    virtual BORDERWIDTHS GetBorderSpace() const { return {}; }
    /// The bars are placed in the container frame's client area, less `border`.
    virtual void LayOutControlBars(const Rect& /*free*/) {}
    /// The user dragged the resize bar to `rect`, in the frame's client pixels.
    virtual LRESULT OnResizeChild(const Rect& rect);
    bool OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) override;

private:
    COleResizeBar m_resizeBar;
    COleServerDoc* m_server = nullptr;
    IOleInPlaceFrame* m_containerFrame = nullptr;
    HWND m_containerFrameWnd = nullptr;
    Rect m_itemRect;
    bool m_documentView = false;
};

}  // namespace ledgrove
