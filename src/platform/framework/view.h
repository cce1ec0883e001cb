// A view: the window in a frame that shows a document, and the first of the targets that a command visits.
#pragma once

#include <string>

#include "platform/framework/window.h"

namespace ledgrove {

class CDocument;

class CView : public CWnd {
public:
    ~CView() override;

    /// Null only while the view is being made or destroyed.
    CDocument* GetDocument() const { return m_document; }

    /// Called once, after the view and its frame are made and before they are shown. By default calls `OnUpdate`.
    virtual void OnInitialUpdate();
    /// The document has changed: `sender` is the view that changed it (or null), `hint` says what.
    virtual void OnUpdate(CView* sender, LPARAM hint);
    /// The frame's active view changes.
    virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);
    /// The frame around it is activated or deactivated.
    virtual void OnActivateFrame(bool /*activate*/, CFrameWnd& /*frame*/) {}
    /// Paints: `dc` is the buffered context of WM_PAINT, `invalid` what must be painted, in client pixels.
    virtual void OnDraw(HDC dc, const Rect& invalid) = 0;

    /// The view's own tables, then its document.
    bool OnCmdMsg(const CommandMessage& message) override;
    bool OnWndMsg(Message& message) override;
    /// Before the tables see WM_DESTROY, the frame forgets the view if it was its active one.
    LRESULT WindowProc(UINT id, WPARAM wParam, LPARAM lParam) override;

    /// The window class of views: double clicks, the arrow, the window colour.
    static std::string GetWindowClass();

protected:
    void PostNcDestroy() override;

private:
    friend class CDocument;
    friend class CFrameWnd;
    void OnPaint(PaintContext& paint);
    LRESULT OnMouseActivate(WPARAM, LPARAM);
    void OnSetFocus();

    CDocument* m_document = nullptr;
};

}  // namespace ledgrove
