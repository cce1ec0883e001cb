// A view: painting through the document's drawing, activation within its frame, and the command route to its document.
#include "platform/framework/view.h"

#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/paint_context.h"

namespace ledgrove {

std::string CView::GetWindowClass() {
    return RegisterWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
}

CView::~CView() {
    if (m_document)
        m_document->RemoveView(*this);
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, LPARAM) {
    Invalidate(true);
}

void CView::OnActivateView(bool activate, CView* activated, CView*) {
    if (!activate || activated != this)
        return;
    // The keys go to the active view once its frame is where the user works.
    CFrameWnd* frame = GetParentFrame();
    HWND active = ::GetActiveWindow();
    if (frame && active && (active == frame->GetSafeHwnd() || ::IsChild(active, frame->GetSafeHwnd())))
        SetFocus();
}

bool CView::OnCmdMsg(const CommandMessage& message) {
    return m_document && m_document->OnCmdMsg(message);
}

bool CView::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CView> kMessages[] = {
        On<WM_PAINT, &CView::OnPaint>(),
        On<WM_MOUSEACTIVATE, &CView::OnMouseActivate>(),
        On<WM_SETFOCUS, &CView::OnSetFocus>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

LRESULT CView::WindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    if (id == WM_DESTROY) {
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
            frame->SetActiveView(nullptr, false);
    }
    return CWnd::WindowProc(id, wParam, lParam);
}

void CView::PostNcDestroy() {
    if (m_document)
        m_document->RemoveView(*this);
}

void CView::OnPaint(PaintContext& paint) {
    OnDraw(paint.GetDC(), paint.GetInvalidRect());
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM) {
    // The frame activates first (an MDI child comes to the front), then this view becomes its active one.
    const LRESULT result = Default();
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    return result;
}

void CView::OnSetFocus() {
    Default();
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
        frame->SetActiveView(this);
}

}  // namespace ledgrove
