// The in-place frame's place in the container's window, its view and its border; the resize bar's drag.
#include "platform/framework/ole_in_place_frame.h"

#include "platform/framework/input_state.h"
#include "platform/framework/ole_server_doc.h"
#include "platform/framework/paint_context.h"
#include "platform/framework/view.h"

#include <algorithm>

namespace ledgrove {
namespace {

// Holds a served view inside the container's window with a hatched border around it, and turns a
// drag of that border into a request for a new position. The bar's mouse handlers keep the dragged
// rectangle in m_tracked and show it as an outline; on release WM_SIZECHILD carries it to the
// frame, which maps it to the container window's pixels, takes the border off and passes it to the
// server. In the other direction MoveToItemRect or MoveToViewRect places the frame, and
// RecalcLayout fits the bar and the view's pane into it.
constexpr int kHandle = COleResizeBar::kBorder;

/// The eight handles: each the sides that it moves.
constexpr unsigned kHandleSides[] = {
    COleResizeBar::Left | COleResizeBar::Top,     COleResizeBar::Top,
    COleResizeBar::Right | COleResizeBar::Top,    COleResizeBar::Right,
    COleResizeBar::Right | COleResizeBar::Bottom, COleResizeBar::Bottom,
    COleResizeBar::Left | COleResizeBar::Bottom,  COleResizeBar::Left,
};

// An axis for which `sides` names no side gets the middle. In an outer rectangle {0, 0, 100, 50},
// Right | Top gives {96, 0, 100, 4}, and Top alone gives {48, 0, 52, 4}.
Rect HandleRect(const Rect& outer, unsigned sides) {
    const int middleX = (outer.left + outer.right - kHandle) / 2;
    const int middleY = (outer.top + outer.bottom - kHandle) / 2;
    const int x = (sides & COleResizeBar::Left)    ? outer.left
                  : (sides & COleResizeBar::Right) ? outer.right - kHandle
                                                   : middleX;
    const int y = (sides & COleResizeBar::Top)      ? outer.top
                  : (sides & COleResizeBar::Bottom) ? outer.bottom - kHandle
                                                    : middleY;
    return {x, y, x + kHandle, y + kHandle};
}

// The corners are compared as whole unions first; after them only a single side is left, so one
// test tells horizontal from vertical.
LPCSTR CursorFor(unsigned sides) {
    if (sides == (COleResizeBar::Left | COleResizeBar::Top) || sides == (COleResizeBar::Right | COleResizeBar::Bottom))
        return IDC_SIZENWSE;
    if (sides == (COleResizeBar::Right | COleResizeBar::Top) || sides == (COleResizeBar::Left | COleResizeBar::Bottom))
        return IDC_SIZENESW;
    return (sides & (COleResizeBar::Left | COleResizeBar::Right)) ? IDC_SIZEWE : IDC_SIZENS;
}

const std::string& ResizeBarClass() {
    // The handles move with every size: the whole bar is painted anew.
    static const std::string name =
        CWnd::RegisterWindowClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW));
    return name;
}

}  // namespace

// The resize bar

bool COleResizeBar::Create(CWnd& parent) {
    return CreateEx(0, ResizeBarClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, parent.GetClientRect(),
                    parent.GetSafeHwnd(), kId);
}

unsigned COleResizeBar::HitTest(Point point) const {
    const Rect outer = GetClientRect();
    for (const unsigned sides : kHandleSides) {
        if (HandleRect(outer, sides).Contains(point))
            return sides;
    }
    return 0;
}

Rect COleResizeBar::Resized(const Rect& start, unsigned sides, Size offset) {
    // Sixteen pixels leave room for three handles along a side, at 0, 6 and 12, without overlap.
    constexpr int kSmallest = 4 * kHandle;
    Rect result = start;
    // Only the dragged sides move, and each stops short of its opposite side. With a start of {0,
    // 0, 100, 50}, Left and an offset of 95, left becomes min(95, 84) = 84 while right stays 100.
    if (sides & Left)
        result.left = std::min(start.left + offset.cx, start.right - kSmallest);
    if (sides & Right)
        result.right = std::max(start.right + offset.cx, start.left + kSmallest);
    if (sides & Top)
        result.top = std::min(start.top + offset.cy, start.bottom - kSmallest);
    if (sides & Bottom)
        result.bottom = std::max(start.bottom + offset.cy, start.top + kSmallest);
    return result;
}

void COleResizeBar::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect outer = GetClientRect();
    const RECT whole = ToWin32(outer);
    ::FillRect(dc, &whole, ::GetSysColorBrush(COLOR_WINDOW));
    // The hatching in the border, as every in-place object shows it.
    const HBRUSH hatch = ::CreateHatchBrush(HS_BDIAGONAL, ::GetSysColor(COLOR_BTNSHADOW));
    for (const Rect& band : {Rect{outer.left, outer.top, outer.right, outer.top + kBorder},
                             Rect{outer.left, outer.bottom - kBorder, outer.right, outer.bottom},
                             Rect{outer.left, outer.top, outer.left + kBorder, outer.bottom},
                             Rect{outer.right - kBorder, outer.top, outer.right, outer.bottom}}) {
        const RECT area = ToWin32(band);
        ::FillRect(dc, &area, hatch);
    }
    ::DeleteObject(hatch);
    // The handles come last, since the hatched bands cover the same pixels.
    for (const unsigned sides : kHandleSides) {
        const RECT handle = ToWin32(HandleRect(outer, sides));
        ::FillRect(dc, &handle, ::GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

// DrawFocusRect inverts pixels, so a second call with the same m_tracked wipes the outline. Every
// change of m_tracked during a drag must therefore lie between two calls. The outline is drawn in
// the container's window, two levels up, because it may grow beyond the frame.
void COleResizeBar::DrawTracking() const {
    const HWND parent = ::GetParent(::GetParent(m_hWnd));
    const HDC dc = ::GetDCEx(parent, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    POINT corners[2] = {{m_tracked.left, m_tracked.top}, {m_tracked.right, m_tracked.bottom}};
    ::MapWindowPoints(m_hWnd, parent, corners, 2);
    const RECT shown{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ::DrawFocusRect(dc, &shown);
    ::ReleaseDC(parent, dc);
}

void COleResizeBar::OnLButtonDown(const MouseEvent& mouse) {
    m_dragged = HitTest(mouse.point);
    if (!m_dragged)
        return;
    m_start = mouse.point;
    m_startRect = GetClientRect();
    m_tracked = m_startRect;
    // With the capture the bar still hears of moves and the release when the pointer leaves it.
    SetCapture(m_hWnd);
    DrawTracking();
}

void COleResizeBar::OnMouseMove(const MouseEvent& mouse) {
    if (!m_dragged)
        return;
    DrawTracking();
    // The offset counts from the press and applies to the starting rectangle, not to the last one,
    // so a drag past the smallest size and back returns to the same place.
    m_tracked = Resized(m_startRect, m_dragged, {mouse.point.x - m_start.x, mouse.point.y - m_start.y});
    DrawTracking();
}

void COleResizeBar::OnLButtonUp(const MouseEvent& mouse) {
    if (!m_dragged)
        return;
    OnMouseMove(mouse);
    DrawTracking();
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: OnCaptureChanged would
    // otherwise take the drag for a broken one and draw the wiped outline again.
    m_dragged = 0;
    ReleaseCapture();
    // The bar covers its parent's client area, so the rectangle is in the parent's pixels too.
    RECT rect = ToWin32(m_tracked);
    ::SendMessageA(::GetParent(m_hWnd), WM_SIZECHILD, static_cast<WPARAM>(kId), reinterpret_cast<LPARAM>(&rect));
}

// Losing the capture in mid-drag abandons the drag: the outline is wiped and the parent gets no
// message.
void COleResizeBar::OnCaptureChanged() {
    if (m_dragged) {
        DrawTracking();
        m_dragged = 0;
    }
}

bool COleResizeBar::OnSetCursor(Message& message) {
    POINT point{};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    const unsigned sides = m_dragged ? m_dragged : HitTest(FromWin32(point));
    if (!sides)
        return false;
    ::SetCursor(::LoadCursorA(nullptr, CursorFor(sides)));
    message.result = TRUE;
    return true;
}

bool COleResizeBar::OnWndMsg(Message& message) {
    static constexpr MessageEntry<COleResizeBar> kMessages[] = {
        On<WM_PAINT, &COleResizeBar::OnPaint>(),
        On<WM_LBUTTONDOWN, &COleResizeBar::OnLButtonDown>(),
        On<WM_MOUSEMOVE, &COleResizeBar::OnMouseMove>(),
        On<WM_LBUTTONUP, &COleResizeBar::OnLButtonUp>(),
        On<WM_CAPTURECHANGED, &COleResizeBar::OnCaptureChanged>(),
        On<WM_SETCURSOR, &COleResizeBar::OnSetCursor>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// The frame

COleIPFrameWnd::COleIPFrameWnd() = default;

COleIPFrameWnd::~COleIPFrameWnd() = default;

bool COleIPFrameWnd::Create(HWND containerWindow, CCreateContext& context) {
    const ScopedValue<CCreateContext*> creating{m_creating, &context};
    // The size of one pixel only serves until MoveToItemRect or MoveToViewRect gives the real
    // place.
    return CreateEx(0, GetWindowClass(), "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, Rect{0, 0, 1, 1},
                    containerWindow, 0, &context);
}

bool COleIPFrameWnd::OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) {
    if (!m_resizeBar.Create(*this))
        return false;
    return CFrameWnd::OnCreateClient(create, context);
}

void COleIPFrameWnd::SetContainerFrame(IOleInPlaceFrame* frame, HWND window) {
    m_containerFrame = frame;
    m_containerFrameWnd = window;
}

// The window is larger than the item by the border on each side. An item at {100, 100, 200, 150}
// gives a window at {96, 96, 204, 154}; a clip of {0, 0, 150, 400} leaves {96, 96, 154, 154} of
// it, which becomes the region {0, 0, 58, 58}, as regions count from the window's own corner. The
// system owns the region once it is set, so it is not deleted here.
void COleIPFrameWnd::MoveToItemRect(const Rect& position, const Rect& clip) {
    m_itemRect = position;
    const Rect outer = position.Inflated(COleResizeBar::kBorder);
    ::SetWindowPos(m_hWnd, HWND_TOP, outer.left, outer.top, outer.Width(), outer.Height(), SWP_NOACTIVATE);
    // What lies outside the container's clip does not show.
    const Rect shown = clip.Inflated(COleResizeBar::kBorder).Intersection(outer);
    if (shown == outer) {
        ::SetWindowRgn(m_hWnd, nullptr, TRUE);
    } else {
        const RECT region = ToWin32(shown.Translated({-outer.left, -outer.top}));
        ::SetWindowRgn(m_hWnd, ::CreateRectRgnIndirect(&region), TRUE);
    }
    RecalcLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void COleIPFrameWnd::MoveToViewRect(const Rect& view) {
    // Set before the window is sized, because SetWindowPos can send WM_SIZE, and RecalcLayout then
    // reads this flag to leave out the border.
    m_documentView = true;
    m_itemRect = view;
    if (m_resizeBar.GetSafeHwnd())
        ::ShowWindow(m_resizeBar.GetSafeHwnd(), SW_HIDE);
    ::SetWindowRgn(m_hWnd, nullptr, FALSE);
    ::SetWindowPos(m_hWnd, HWND_TOP, view.left, view.top, view.Width(), view.Height(), SWP_NOACTIVATE);
    RecalcLayout();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void COleIPFrameWnd::RecalcLayout(bool) {
    if (!m_hWnd)
        return;
    const Rect client = GetClientRect();
    // The bar lies below the view, which covers all but its border, so that presses inside go to the view.
    if (m_resizeBar.GetSafeHwnd() && !m_documentView)
        ::SetWindowPos(m_resizeBar.GetSafeHwnd(), HWND_BOTTOM, 0, 0, client.Width(), client.Height(), SWP_NOACTIVATE);
    if (const HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(frame_ids::kFirstPane))) {
        // A client area narrower than two borders makes the inner width negative: 1 pixel gives 1
        // - 8 = -7, which is raised to 0 below.
        const Rect inner = m_documentView ? client : client.Inflated(-COleResizeBar::kBorder);
        ::MoveWindow(pane, inner.left, inner.top, std::max(inner.Width(), 0), std::max(inner.Height(), 0), TRUE);
    }
}

void COleIPFrameWnd::NegotiateBorderSpace() {
    if (!m_containerFrame)
        return;
    BORDERWIDTHS wanted = GetBorderSpace();
    if (FAILED(m_containerFrame->RequestBorderSpace(&wanted)))
        wanted = {};
    // Called after a refusal too, then with zero widths, so that the container does not keep room
    // from an earlier agreement.
    m_containerFrame->SetBorderSpace(&wanted);
    RECT client{};
    ::GetClientRect(m_containerFrameWnd, &client);
    LayOutControlBars(FromWin32(client));
}

// Undoes the inflation of MoveToItemRect, since the server deals in the item's rectangle without
// the border. An outline of {96, 96, 224, 154} in the container's window asks for {100, 100, 220,
// 150}. The frame does not move itself here.
LRESULT COleIPFrameWnd::OnResizeChild(const Rect& rect) {
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), corners, 2);
    const Rect inParent{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (m_server)
        m_server->RequestPositionChange(inParent.Inflated(-COleResizeBar::kBorder));
    return 0;
}

bool COleIPFrameWnd::OnWndMsg(Message& message) {
    // The pointer refers to a local of the bar's OnLButtonUp; it holds because SendMessage waits
    // for the answer, so the rectangle must not be kept or the message posted.
    if (message.id == WM_SIZECHILD && message.lParam) {
        message.result = OnResizeChild(FromWin32(*reinterpret_cast<const RECT*>(message.lParam)));
        return true;
    }
    if (message.id == WM_SIZE) {
        RecalcLayout();
        return true;
    }
    return CFrameWnd::OnWndMsg(message);
}

}  // namespace ledgrove
