// The zoom window's place, mapping, painting and mouse.
#include "ui/view/zoom_window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/input_state.h"
#include "platform/framework/paint_context.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/view_ids.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// Every zoom window of the process, one a frame at most.
std::vector<CZoomWnd*>& ZoomWindows() {
    // The list holds plain pointers and owns nothing. Create adds a window once it exists and
    // PostNcDestroy takes it out before the object is deleted, so a loop over the list meets live
    // windows.
    static std::vector<CZoomWnd*> windows;
    return windows;
}

HWND MainWindowOr(HWND frame) {
    return frame ? frame : Port<ViewPort>::Get().GetMainWindow();
}

HCURSOR ZoomCursor() {
    // Loaded on the first call and kept. If the resource is missing, the system's cross stands in,
    // so there is a cursor either way.
    static const HCURSOR cursor = ::LoadCursorA(GetResourceModule(), "ZoomCurs");
    return cursor ? cursor : ::LoadCursor(nullptr, IDC_CROSS);
}

Point SavedPlace() {
    const CWinApp* app = CWinApp::Get();
    return app ? app->GetProfilePair(CZoomWnd::kProfileSection, CZoomWnd::kProfileKey) : Point{};
}

void SavePlace(Point place) {
    if (const CWinApp* app = CWinApp::Get())
        app->WriteProfilePair(CZoomWnd::kProfileSection, CZoomWnd::kProfileKey, place);
}

/// The place moved so that the whole window lies on the screen.
Point OnScreen(Point place, Size size) {
    const Size screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    // A stored place may be any number at all.
    place.x = std::max(place.x, 0);
    place.y = std::max(place.y, 0);
    // The limit is taken from the screen's side, since adding the size to a huge stored number
    // could overflow. On a screen 1920 wide, a window 150 wide stored at 1900 moves to 1770.
    if (place.x > screen.cx - size.cx)
        place.x = screen.cx - size.cx;
    if (place.y > screen.cy - size.cy)
        place.y = screen.cy - size.cy;
    return place;
}

}  // namespace

bool CZoomWnd::Create(CWnd& frame) {
    // This handle is the key by which FindZoomWindow tells one frame's window from another's.
    m_frame = frame.GetSafeHwnd();
    Point place = SavedPlace();
    // A place of 0,0 counts as none saved. The default is then 200 in from the frame's right edge,
    // which leaves 50 beside a window 150 wide.
    if (place == Point{}) {
        const Rect owner = frame.GetWindowRect();
        place = {owner.right - 200, owner.top + 40};
    }
    if (!CMiniFrameWnd::Create(LoadResString(IDS_ZOOM_WINDOW_TITLE), WS_CLIPSIBLINGS | WS_THICKFRAME,
                               Rect{0, 0, 100, 100}, frame))
        return false;
    // Listed only after creation has succeeded, as a window that failed is deleted by
    // ShowZoomWindow and must not stay in the list.
    ZoomWindows().push_back(this);
    Refresh();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, place.x, place.y, kSize.cx, kSize.cy, SWP_NOACTIVATE);
    // The size is set by now, so this second call only moves the window; its zero sizes are
    // ignored because of SWP_NOSIZE.
    const Point shown = OnScreen(place, kSize);
    ::SetWindowPos(m_hWnd, nullptr, shown.x, shown.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CZoomWnd::PostNcDestroy() {
    // The window leaves the list before it is deleted, or the next refresh would walk into freed
    // memory. It deletes itself, so it must have come from new and nothing may touch it after this
    // call.
    std::erase(ZoomWindows(), this);
    delete this;
}

// Following the view.

void CZoomWnd::Refresh() {
    // The active diagram view comes first, then the one that the frame's tracker holds. The cast
    // gives null for a view of another kind, so m_view may stay null and its users check for that.
    m_view = GetActiveGrovView();
    if (!m_view) {
        if (const CActiveViewTracker* tracker = ActiveViewsOf(m_frame))
            m_view = dynamic_cast<CGrovView*>(const_cast<TrackedView*>(tracker->GetCurrent().view));
    }
    if (m_view && m_hWnd)
        Invalidate(true);
}

// m_view is a plain pointer that painting and the mouse handlers follow, so this has to run before
// the view is gone. Only addresses are compared; nothing is called on the view.
void CZoomWnd::ForgetView(const CGrovView& view) {
    if (m_view == &view)
        m_view = nullptr;
}

// The mapping.

Rect CZoomWnd::GetDrawingArea() const {
    const CChart* chart = m_view ? m_view->GetChart() : nullptr;
    const Rect area = chart ? chart->GetPageLayout().GetDrawingArea() : Rect{};
    // An inch square replaces an empty area, because the mapping divides by this width and height.
    return area.IsEmpty() ? Rect{0, 0, kUnitsPerInch, kUnitsPerInch} : area;
}

Rect CZoomWnd::GetShownArea() const {
    const Rect client = m_hWnd ? GetClientRect() : Rect{};
    const Rect area = GetDrawingArea();
    // Callers test the result for being empty before they divide by its size.
    if (client.IsEmpty())
        return client;
    // The drawing area's proportions, as large as the client allows, centred.
    const double scale = std::min(static_cast<double>(client.Width()) / area.Width(),
                                  static_cast<double>(client.Height()) / area.Height());
    // A client of 150 by 100 and an area of 800 by 1600 give the scales 0.1875 and 0.0625. The
    // smaller one wins, so 50 by 100 is shown, starting at 50,0. At least one pixel is kept each
    // way for very long or flat areas, as ClientToLogical divides by these sizes.
    const Size shown{std::max(1, static_cast<int>(area.Width() * scale)),
                     std::max(1, static_cast<int>(area.Height() * scale))};
    return Rect::FromSize({(client.Width() - shown.cx) / 2, (client.Height() - shown.cy) / 2}, shown);
}

Point CZoomWnd::ClientToLogical(Point client) const {
    const Rect shown = GetShownArea();
    const Rect area = GetDrawingArea();
    if (shown.IsEmpty())
        return area.TopLeft();
    // With an area of 800 by 1600 from 0,0 shown at 50,0 in 50 by 100 pixels, the client point
    // 75,50 gives 400,800, the middle. Nothing is clamped: x 40 gives -160. MulDiv rounds and
    // keeps the product in 64 bits, so large coordinates don't overflow on the way.
    return {area.left + ::MulDiv(client.x - shown.left, area.Width(), shown.Width()),
            area.top + ::MulDiv(client.y - shown.top, area.Height(), shown.Height())};
}

Rect CZoomWnd::LogicalToClient(const Rect& logical) const {
    const Rect shown = GetShownArea();
    const Rect area = GetDrawingArea();
    const auto map = [&](Point point) {
        return Point{shown.left + ::MulDiv(point.x - area.left, shown.Width(), area.Width()),
                     shown.top + ::MulDiv(point.y - area.top, shown.Height(), area.Height())};
    };
    const Point topLeft = map(logical.TopLeft());
    const Point bottomRight = map(logical.BottomRight());
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}.Normalized();
}

// Painting.

void CZoomWnd::DrawVisibleFrame(HDC dc) const {
    if (!m_view || !dc)
        return;
    const Rect frame = LogicalToClient(m_view->GetVisibleRect());
    // This mode inverts the pen's XOR with the screen, so a second drawing at the same place
    // restores what was there. On white the line shows in the pen's own colour.
    const ScopedRop2 inverting{dc, R2_NOTXORPEN};
    const ScopedSelect pen{dc, m_framePen.Get()};
    const ScopedSelect brush{dc, ::GetStockObject(HOLLOW_BRUSH)};
    const POINT outline[] = {{frame.left, frame.top},
                             {frame.right, frame.top},
                             {frame.right, frame.bottom},
                             {frame.left, frame.bottom},
                             {frame.left, frame.top}};
    ::Polyline(dc, outline, static_cast<int>(std::size(outline)));
}

void CZoomWnd::EraseVisibleFrame() const {
    // A hidden window has no frame on the screen to toggle.
    if (!m_hWnd || !IsWindowVisible())
        return;
    // The same drawing serves to erase and to show: which of the two happens depends on whether
    // the frame is there now. The view's visible rectangle must not have changed since the frame
    // was drawn if it is to vanish.
    DrawVisibleFrame(WindowDC{m_hWnd});
}

void CZoomWnd::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const RECT client = ToWin32(GetClientRect());
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    CChart* chart = m_view ? m_view->GetChart() : nullptr;
    // Without a chart the window is just cleared to the background.
    if (!chart)
        return;
    const Rect area = GetDrawingArea();
    // The logical and output rectangles are the ones that ClientToLogical uses, so a point under
    // the mouse maps to what is painted there.
    CDrawInfo info{dc, area};
    info.SetOutputRect(GetShownArea());
    info.SetLogicalRect(area);
    if (chart->GetOffPageConnectors().GetOptions().showPageBreaks)
        chart->GetPageLayout().DrawPageBreaks(info);
    chart->Draw(info);
    // The frame goes on last, over the finished picture, since a later toggle restores only the
    // pixels it inverted.
    DrawVisibleFrame(dc);
}

LRESULT CZoomWnd::OnEraseBkgnd(WPARAM, LPARAM) {
    // The paint fills all of it.
    return TRUE;
}

LRESULT CZoomWnd::OnShowWindow(WPARAM wParam, LPARAM lParam) {
    DefWindowProc(WM_SHOWWINDOW, wParam, lParam);
    // A nonzero wParam means that the window is being shown, so it picks up the view that is
    // active now.
    if (wParam)
        Refresh();
    return 0;
}

LRESULT CZoomWnd::OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam) {
    DefWindowProc(WM_GETMINMAXINFO, wParam, lParam);
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    // The system has filled the structure already; the least height is made equal to the least
    // width.
    limits->ptMinTrackSize.y = limits->ptMinTrackSize.x;
    return 0;
}

LRESULT CZoomWnd::OnSetCursor(WPARAM wParam, LPARAM lParam) {
    // Only the client area gets the zoom cursor. The border goes to the default handling, which
    // keeps the sizing arrows.
    if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(ZoomCursor());
        return TRUE;
    }
    return DefWindowProc(WM_SETCURSOR, wParam, lParam);
}

// The mouse.

Point CZoomWnd::FarCorner(Point client) const {
    // The longer way of the drag gives the band's size, the view's proportions the other way.
    const int dx = std::abs(client.x - m_start.x);
    const int dy = std::abs(client.y - m_start.y);
    const auto toward = [](int from, int to, int distance) { return to < from ? from - distance : from + distance; };
    // With an aspect of 0.5 and a start at 10,10, the pointer at 50,20 moves 40 across and 10
    // down: the width leads and the corner is 50,30. At 20,40 the height of 30 leads and the
    // corner is 70,40.
    if (dy <= dx)
        return {client.x, toward(m_start.y, client.y, static_cast<int>(dx * m_aspect))};
    return {toward(m_start.x, client.x, static_cast<int>(dy / (m_aspect == 0 ? 1.0 : m_aspect))), client.y};
}

void CZoomWnd::FollowPointer(const MouseEvent& mouse) {
    if (mouse.flags & MK_RBUTTON) {
        // With both buttons held the band slides with the pointer.
        m_start = m_start + (mouse.point - m_far);
        // Both corners have moved by the same amount, so the band keeps its size. A band from
        // 10,10 to 50,30 with the pointer at 50,20 becomes 10,0 to 50,20.
        m_far = mouse.point;
        m_dragged = true;
    } else {
        m_far = FarCorner(mouse.point);
        // Once set, the flag stays for the rest of the drag, so coming back to the press doesn't
        // turn it into a click. Moving 2 pixels both ways is still a click, 3 either way is a
        // drag.
        m_dragged = m_dragged || std::abs(mouse.point.x - m_start.x) >= kClickSlop ||
                    std::abs(mouse.point.y - m_start.y) >= kClickSlop;
    }
    m_drag = Rect::FromCorners(m_start, m_far);
}

void CZoomWnd::DrawDragRect() const {
    if (!m_drag)
        return;
    // DrawFocusRect inverts too, so the callers draw once to show the band and once more at the
    // same place to remove it.
    const RECT rect = ToWin32(*m_drag);
    ::DrawFocusRect(WindowDC{m_hWnd}, &rect);
}

void CZoomWnd::OnLButtonDown(const MouseEvent& mouse) {
    if (!m_view)
        return;
    m_start = m_far = mouse.point;
    m_dragged = false;
    EraseVisibleFrame();
    const Rect visible = m_view->GetVisibleRect();
    // Height over width, taken once at the press, so the band keeps these proportions during the
    // drag. A view without width counts as square.
    m_aspect = visible.Width() == 0 ? 1.0 : static_cast<double>(visible.Height()) / visible.Width();
    // A value in m_drag is what marks a drag as under way; moves and releases without one are
    // ignored.
    m_drag = Rect{m_start.x, m_start.y, m_start.x, m_start.y};
    // The capture brings the moves and the release here even when the pointer leaves the window.
    InputState::Get().SetCapture(m_hWnd);
}

void CZoomWnd::OnMouseMove(const MouseEvent& mouse) {
    if (!m_drag)
        return;
    // The old band has to be taken off before FollowPointer changes m_drag, or its outline would
    // stay on the screen.
    DrawDragRect();
    FollowPointer(mouse);
    DrawDragRect();
}

void CZoomWnd::OnLButtonUp(const MouseEvent& mouse) {
    if (!m_drag)
        return;
    DrawDragRect();
    FollowPointer(mouse);
    // The band is copied and the drag ended before the capture goes and the view is zoomed, so a
    // message that arrives meanwhile finds no drag.
    const Rect band = *m_drag;
    m_drag.reset();
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
    FinishDrag(band);
}

void CZoomWnd::FinishDrag(const Rect& band) {
    // The view may have been forgotten between the press and the release.
    if (!m_view)
        return;
    if (!m_dragged) {
        // A click centres on the press, not on the point of the release a pixel or two away.
        m_view->CenterOn(ClientToLogical(m_start));
    } else {
        const Point topLeft = ClientToLogical(band.TopLeft());
        const Point bottomRight = ClientToLogical(band.BottomRight());
        Rect logical{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        m_view->ZoomToRect(logical, false, 0);
        m_view->OnZoomChanged();
    }
    if (CGrovDoc* document = m_view->GetGrovDocument())
        document->UpdateAllViews(m_view, ToHint(ViewUpdate::RepaintSplitter));
    m_view->Invalidate();
    // The full repaint also brings back the frame that the press took away, at its new place.
    Invalidate(true);
}

void CZoomWnd::CenterView(Point client) {
    if (!m_view)
        return;
    // The frame's place is worked out from the view's visible rectangle, so it is erased before
    // CenterOn moves that rectangle.
    EraseVisibleFrame();
    m_view->CenterOn(ClientToLogical(client));
    m_view->Invalidate();
    Invalidate(true);
}

// Windows sends this in place of the second press, so no drag begins and the release that follows
// finds m_drag empty.
void CZoomWnd::OnLButtonDblClk(const MouseEvent& mouse) {
    CenterView(mouse.point);
}

void CZoomWnd::OnDestroy() {
    const Rect place = GetWindowRect();
    // Only the corner is stored; a window made later starts at kSize again.
    SavePlace(place.TopLeft());
}

bool CZoomWnd::OnWndMsg(Message& message) {
    // Handled ahead of the table, so that the place is saved while the window still exists and the
    // message still goes on to the base class.
    if (message.id == WM_DESTROY)
        OnDestroy();
    static constexpr MessageEntry<CZoomWnd> kMessages[] = {
        On<WM_PAINT, &CZoomWnd::OnPaint>(),
        On<WM_ERASEBKGND, &CZoomWnd::OnEraseBkgnd>(),
        On<WM_SHOWWINDOW, &CZoomWnd::OnShowWindow>(),
        On<WM_GETMINMAXINFO, &CZoomWnd::OnGetMinMaxInfo>(),
        On<WM_SETCURSOR, &CZoomWnd::OnSetCursor>(),
        On<WM_LBUTTONDOWN, &CZoomWnd::OnLButtonDown>(),
        On<WM_MOUSEMOVE, &CZoomWnd::OnMouseMove>(),
        On<WM_LBUTTONUP, &CZoomWnd::OnLButtonUp>(),
        On<WM_LBUTTONDBLCLK, &CZoomWnd::OnLButtonDblClk>(),
    };
    return Dispatch(*this, kMessages, message) || CMiniFrameWnd::OnWndMsg(message);
}

// The windows of the process.

CZoomWnd* FindZoomWindow(HWND frame) {
    const HWND wanted = MainWindowOr(frame);
    for (CZoomWnd* window : ZoomWindows()) {
        if (window->GetFrame() == wanted)
            return window;
    }
    return nullptr;
}

CZoomWnd* ShowZoomWindow(HWND frame) {
    const HWND wanted = MainWindowOr(frame);
    if (!wanted)
        return nullptr;
    // This lookup is what keeps a frame to one zoom window. One that is hidden is returned as
    // well.
    if (CZoomWnd* found = FindZoomWindow(wanted))
        return found;
    CWnd* owner = CWnd::FromHandle(wanted);
    if (!owner)
        return nullptr;
    auto window = std::make_unique<CZoomWnd>();
    if (!window->Create(*owner))
        return nullptr;
    // From here the window owns itself and PostNcDestroy deletes it. Until then the unique_ptr
    // cleans up after a failed Create.
    return window.release();
}

void ToggleZoomWindow() {
    CZoomWnd* window = ShowZoomWindow();
    if (!window)
        return;
    // A new window is still hidden, so the first toggle shows it.
    window->ShowWindow(window->IsWindowVisible() ? SW_HIDE : SW_SHOWNOACTIVATE);
}

bool IsZoomWindowVisible() {
    // Looks the window up without making one, as ShowZoomWindow would.
    const CZoomWnd* window = FindZoomWindow();
    return window && window->IsWindowVisible();
}

void ForgetViewInZoomWindows(const CGrovView& view) {
    for (CZoomWnd* window : ZoomWindows())
        window->ForgetView(view);
}

void RefreshZoomWindows() {
    for (CZoomWnd* window : ZoomWindows())
        window->Refresh();
}

// Call it before the view scrolls and DrawZoomWindowFrames after it, as a pair: the frame toggles,
// so one call without the other leaves a stray frame or none.
void EraseZoomWindowFrames(const CGrovView& view) {
    for (CZoomWnd* window : ZoomWindows()) {
        if (window->GetView() == &view)
            window->EraseVisibleFrame();
    }
}

void DrawZoomWindowFrames(const CGrovView& view) {
    for (CZoomWnd* window : ZoomWindows()) {
        // Drawing is the same toggle as erasing. After the scroll it lands on the new visible
        // rectangle.
        if (window->GetView() == &view)
            window->EraseVisibleFrame();
    }
}

}  // namespace ledgrove
