// A docking window under the pointer: dragged by its caption to a side of the frame or into a floating frame, resized
// by its edge, folded by a double click.
#include "platform/controls/bars/docking_window.h"

#include <algorithm>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/controls/painting.h"
#include "platform/framework/application.h"
#include "platform/framework/input_state.h"
#include "platform/framework/message.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

using namespace docking_measures;

// Carries a docking window through a press, a drag and a release. OnLButtonDown chooses the kind
// of drag and takes the capture, OnMouseMove then resizes the window or moves an inverted frame
// over the screen, and OnLButtonUp docks it, floats it or runs a caption button. The preview and
// the drop both ask DockSideAt, so they choose the same side for the same point. m_drag,
// m_dragStart, m_grabOffset and m_dragFrame hold the state between messages, and EndDrag closes
// the drag on release or when the capture is lost.
DockSide CDockingWindow::DockSideAt(Point screen) const {
    if (!m_owner || !m_owner->IsWindow())
        return DockSide::Floating;
    const DWORD sides = GetDockingSides(*m_owner);
    Rect area = m_owner->GetClientRect();
    const Point origin = m_owner->ClientToScreen(Point{0, 0});
    area = area.Translated(origin);
    const int zone = DockZone();
    // The zone reaches outside the frame as well as inside it, so a pointer slightly past the
    // border can still dock.
    if (!area.Inflated(zone).Contains(screen))
        return DockSide::Floating;
    struct Candidate {
        DockSide side;
        int distance;
    };
    const Candidate candidates[] = {{DockSide::Left, std::abs(screen.x - area.left)},
                                    {DockSide::Top, std::abs(screen.y - area.top)},
                                    {DockSide::Right, std::abs(screen.x - area.right)},
                                    {DockSide::Bottom, std::abs(screen.y - area.bottom)}};
    const Candidate* best = nullptr;
    // The nearest permitted side within the zone wins. With a zone of 20, a point 5 from the left
    // and 3 from the top gives Top, or Left if the frame does not allow Top. On a tie the earlier
    // entry stays, as the comparison is strict.
    for (const Candidate& candidate : candidates) {
        if (candidate.distance <= zone && (sides & static_cast<DWORD>(candidate.side)) &&
            (!best || candidate.distance < best->distance))
            best = &candidate;
    }
    return best ? best->side : DockSide::Floating;
}

Rect CDockingWindow::DropRect(Point screen) const {
    const DockSide side = DockSideAt(screen);
    if (side == DockSide::Floating) {
        // Keeps the grabbed spot of the caption under the pointer; OnLButtonUp floats the window
        // at this same corner.
        const Point topLeft{screen.x - m_grabOffset.x, screen.y - m_grabOffset.y};
        return Rect::FromSize(topLeft, m_position.floatRect.GetSize());
    }
    // m_owner needs no check here: DockSideAt answers Floating when there is no live owner.
    Rect area = m_owner->GetClientRect();
    const Point origin = m_owner->ClientToScreen(Point{0, 0});
    area = area.Translated(origin);
    // Keeps the full length of the chosen side and cuts the depth to the size stored for that
    // direction. In an area from 0 to 800 across, a verticalSize.cx of 200 docked at the right
    // gives 600 to 800.
    switch (side) {
    case DockSide::Top:
        area.bottom = area.top + m_position.horizontalSize.cy;
        break;
    case DockSide::Bottom:
        area.top = area.bottom - m_position.horizontalSize.cy;
        break;
    case DockSide::Left:
        area.right = area.left + m_position.verticalSize.cx;
        break;
    case DockSide::Right:
        area.left = area.right - m_position.verticalSize.cx;
        break;
    case DockSide::Floating:
        break;
    }
    return area;
}

void CDockingWindow::DrawDragFrame(const Rect& screen) const {
    // Exclusive-or feedback on the screen: drawn twice, it leaves nothing.
    const HDC dc = ::GetDC(nullptr);
    // The side bands start below the top band and end above the bottom one, because a corner
    // inverted twice would vanish. At a width of 3, a frame 100 high has side bands of 94.
    const int width = ScaleToScreen(3);
    const HBRUSH brush = ::GetSysColorBrush(COLOR_GRAYTEXT);
    const HGDIOBJ previous = ::SelectObject(dc, brush);
    ::PatBlt(dc, screen.left, screen.top, screen.Width(), width, PATINVERT);
    ::PatBlt(dc, screen.left, screen.bottom - width, screen.Width(), width, PATINVERT);
    ::PatBlt(dc, screen.left, screen.top + width, width, screen.Height() - 2 * width, PATINVERT);
    ::PatBlt(dc, screen.right - width, screen.top + width, width, screen.Height() - 2 * width, PATINVERT);
    ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
}

void CDockingWindow::OnLButtonDown(const MouseEvent& mouse) {
    if (IsFloating())
        return;
    const Point screen = ClientToScreen(mouse.point);
    // The edge is tested before the buttons and the caption, and a folded window cannot be resized
    // by it.
    if (GetSizingEdgeRect().Contains(mouse.point) && !m_hidden) {
        m_drag = Drag::Size;
        m_startThickness = DockedThickness();
    } else if (GetCloseButtonRect().Contains(mouse.point) || GetHideButtonRect().Contains(mouse.point)) {
        // Drag::None together with the capture marks a pressed button. Here m_dragStart holds
        // client coordinates, for the button test in OnLButtonUp; the other drags store screen
        // coordinates.
        m_drag = Drag::None;
        m_dragStart = mouse.point;
        InputState::Get().SetCapture(m_hWnd);
        return;
    } else if (GetCaptionRect().Contains(mouse.point)) {
        m_drag = Drag::Pending;
        const Rect window = GetWindowRect();
        m_grabOffset = {screen.x - window.left, screen.y - window.top};
        // A docked caption can be much wider than the floating window. Grabbed 700 from the left
        // with a floating width of 200, the offset becomes 100, so the floating rectangle still
        // lies under the pointer.
        m_grabOffset.x = std::min(m_grabOffset.x, m_position.floatRect.Width() / 2);
    } else {
        return;
    }
    m_dragStart = screen;
    InputState::Get().SetCapture(m_hWnd);
}

void CDockingWindow::OnMouseMove(const MouseEvent& mouse) {
    if (m_drag == Drag::None || InputState::Get().GetCapture() != m_hWnd)
        return;
    const Point screen = ClientToScreen(mouse.point);
    if (m_drag == Drag::Size) {
        // Delta is positive when the pointer moves away from the docked side, so the window grows.
        // It is measured from the press, not from the last move, so moves beyond the limits do not
        // add up.
        int delta = 0;
        switch (m_position.side) {
        case DockSide::Top:
            delta = screen.y - m_dragStart.y;
            break;
        case DockSide::Bottom:
            delta = m_dragStart.y - screen.y;
            break;
        case DockSide::Left:
            delta = screen.x - m_dragStart.x;
            break;
        case DockSide::Right:
            delta = m_dragStart.x - screen.x;
            break;
        case DockSide::Floating:
            break;
        }
        const Rect frameClient = m_owner->GetClientRect();
        const bool horizontal = IsHorizontalSide(m_position.side);
        const int least = horizontal ? GetHideSize().cy : GetHideSize().cx;
        // The upper limit never falls below the lower one, even in a tiny frame, as std::clamp
        // requires. A client 800 wide with a scaled reserve of 40 allows 760.
        const int most = std::max(least, (horizontal ? frameClient.Height() : frameClient.Width()) - ScaleToScreen(40));
        const int thickness = std::clamp(m_startThickness + delta, least, most);
        (IsHorizontalSide(m_position.side) ? m_position.horizontalSize.cy : m_position.verticalSize.cx) = thickness;
        RequestLayout();
        return;
    }
    // The press stays a plain click until either axis reaches the system's drag distance; after
    // that, moving back does not make it pending again.
    if (m_drag == Drag::Pending) {
        if (std::abs(screen.x - m_dragStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(screen.y - m_dragStart.y) < ::GetSystemMetrics(SM_CYDRAG))
            return;
        m_drag = Drag::Move;
    }
    const Rect next = DropRect(screen);
    // An unchanged rectangle is skipped because drawing it again would erase it. Otherwise the old
    // frame is inverted away before the new one is drawn and remembered.
    if (m_dragFrame != next) {
        if (m_dragFrame)
            DrawDragFrame(*m_dragFrame);
        DrawDragFrame(next);
        m_dragFrame = next;
    }
}

void CDockingWindow::OnLButtonUp(const MouseEvent& mouse) {
    if (InputState::Get().GetCapture() != m_hWnd)
        return;
    // The drag kind is copied first because EndDrag resets it. EndDrag must run before the window
    // docks or floats, so that the frame is erased from the same pixels it was drawn on.
    const Drag drag = m_drag;
    const Point screen = ClientToScreen(mouse.point);
    const Point pressed = m_dragStart;
    EndDrag();
    if (drag == Drag::Move) {
        // Dropping on the side where the window already is changes nothing.
        const DockSide side = DockSideAt(screen);
        if (side == DockSide::Floating)
            Float({screen.x - m_grabOffset.x, screen.y - m_grabOffset.y});
        else if (side != m_position.side)
            Dock(side);
    } else if (drag == Drag::None) {
        // A button acts only if both press and release fall on it, so sliding off cancels the
        // click.
        if (GetCloseButtonRect().Contains(pressed) && GetCloseButtonRect().Contains(mouse.point))
            SetVisibleState(false);
        else if (GetHideButtonRect().Contains(pressed) && GetHideButtonRect().Contains(mouse.point))
            Hide(!m_hidden);
    }
}

void CDockingWindow::OnLButtonDblClk(const MouseEvent& mouse) {
    // Floats a docked window at the corner kept in floatRect; double clicks on the two buttons are
    // left out.
    if (!IsFloating() && GetCaptionRect().Contains(mouse.point) && !GetCloseButtonRect().Contains(mouse.point) &&
        !GetHideButtonRect().Contains(mouse.point))
        Float(m_position.floatRect.TopLeft());
}

void CDockingWindow::EndDrag() {
    if (m_dragFrame)
        DrawDragFrame(*std::exchange(m_dragFrame, std::nullopt));
    // Cleared before the capture is released, so that a WM_CAPTURECHANGED caused by the release
    // does not end the drag a second time.
    m_drag = Drag::None;
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
}

LRESULT CDockingWindow::OnSetCursor(WPARAM, LPARAM details) {
    if (LOWORD(details) == HTCLIENT && !m_hidden) {
        // WM_SETCURSOR carries no position, so the pointer is asked for. TRUE stops further
        // handling, which could set another cursor.
        const Point client = ScreenToClient(InputState::Get().GetCursorPos());
        if (GetSizingEdgeRect().Contains(client)) {
            ::SetCursor(::LoadCursorA(nullptr, IsHorizontalSide(m_position.side) ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        }
    }
    return Default();
}

bool CDockingWindow::OnWndMsg(Message& message) {
    // Only a floating window answers this here; a docked one passes it on to CControlBar.
    if (message.id == WM_SIZEPARENT && IsFloating()) {
        message.result = OnSizeParent(message.wParam, message.lParam);
        return true;
    }
    // lParam names the window that gains the capture. Losing it to another window abandons the
    // drag and erases the frame without docking; the message still goes on to the handlers below.
    if (message.id == WM_CAPTURECHANGED && m_drag != Drag::None && reinterpret_cast<HWND>(message.lParam) != m_hWnd)
        EndDrag();
    static constexpr MessageEntry<CDockingWindow> kMessages[] = {
        On<WM_LBUTTONDOWN, &CDockingWindow::OnLButtonDown>(), On<WM_LBUTTONDBLCLK, &CDockingWindow::OnLButtonDblClk>(),
        On<WM_MOUSEMOVE, &CDockingWindow::OnMouseMove>(),     On<WM_LBUTTONUP, &CDockingWindow::OnLButtonUp>(),
        On<WM_SETCURSOR, &CDockingWindow::OnSetCursor>(),     On<WM_SIZE, &CDockingWindow::OnSize>(),
    };
    return Dispatch(*this, kMessages, message) || CControlBar::OnWndMsg(message);
}

}  // namespace ledgrove
