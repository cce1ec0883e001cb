// A command bar's messages: presses, hot tracking, dragging the bar to another side and, while customising, its
// items to other bars.
#include "platform/base/system/win32.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/controls/color_well.h"
#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/dialog.h"
#include "platform/framework/input_state.h"
#include "platform/framework/window.h"

namespace ledgrove {
namespace {

/// The pointer's messages that a bar's tip control follows.
bool IsRelayedToTip(UINT id) {
    static constexpr UINT kRelayed[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN,
                                        WM_MBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    return std::ranges::find(kRelayed, id) != std::end(kRelayed);
}

Point ToScreen(HWND window, Point client) {
    POINT point{client.x, client.y};
    ::ClientToScreen(window, &point);
    return {point.x, point.y};
}

/// The outline that follows the pointer while a bar or an item is dragged, drawn and taken away by inversion.
class DragOutline {
public:
    void Move(const Rect& screen) {
        Hide();
        m_shown = screen;
        Draw();
    }
    void Hide() {
        if (!m_shown.IsEmpty())
            Draw();
        m_shown = {};
    }

private:
    void Draw() const {
        const HDC screen = GetDC(nullptr);
        RECT area = ToWin32(m_shown);
        DrawFocusRect(screen, &area);
        InflateRect(&area, -1, -1);
        DrawFocusRect(screen, &area);
        ReleaseDC(nullptr, screen);
    }
    Rect m_shown;
};

DragOutline& Outline() {
    static DragOutline outline;
    return outline;
}

/// Where a bar dragged to a screen point would go: the side of the frame near it, or floating.
struct DockTarget {
    DockSide side = DockSide::Floating;
    int row = 0;
    int offset = 0;
};

DockTarget FindDockTarget(const CBarMgr& manager, const CBarWnd& bar, Point screen, Point grab) {
    RECT client{};
    ::GetClientRect(manager.GetFrame(), &client);
    MapWindowPoints(manager.GetFrame(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const Size across = bar.CalcSize(DockSide::Top);
    const int zone = across.cy;
    DockTarget target;
    if (!FromWin32(client).Inflated(zone / 2).Contains(screen))
        return target;
    const auto thickness = [&](DockSide side) {
        const Rect area = manager.GetDockArea(side);
        return IsHorizontalSide(side) ? area.Height() : area.Width();
    };
    // A side's bars begin where the frame's layout gave them room, inside what other windows of the frame took
    // first (a status bar at its foot): the pointer's nearness counts from there.
    const auto edge = [&](DockSide side, LONG clientEdge) -> int {
        const Rect area = manager.GetDockArea(side);
        if (area == Rect{})
            return clientEdge;
        switch (side) {
        case DockSide::Top:
            return client.top + area.top;
        case DockSide::Bottom:
            return client.top + area.bottom;
        case DockSide::Left:
            return client.left + area.left;
        default:
            return client.left + area.right;
        }
    };
    // The sides in the order in which the pointer's nearness decides.
    const struct {
        DockSide side;
        int distance;
        int along;
    } sides[] = {
        {DockSide::Top, screen.y - edge(DockSide::Top, client.top), screen.x - client.left - grab.x},
        {DockSide::Bottom, edge(DockSide::Bottom, client.bottom) - screen.y, screen.x - client.left - grab.x},
        {DockSide::Left, screen.x - edge(DockSide::Left, client.left), screen.y - client.top - grab.y},
        {DockSide::Right, edge(DockSide::Right, client.right) - screen.x, screen.y - client.top - grab.y},
    };
    for (const auto& side : sides) {
        const int reach = thickness(side.side) + zone / 2;
        if (side.distance < reach) {
            target.side = side.side;
            target.row = std::max(0, side.distance) / std::max(1, zone);
            target.offset = std::max(0, side.along);
            return target;
        }
    }
    return target;
}

}  // namespace

void CBarWnd::DragBarTo(Point screen, bool finish) {
    DockTarget target = FindDockTarget(m_manager, *this, screen, m_grabOffset);
    if (target.side != DockSide::Floating && (m_allowedSides & static_cast<DWORD>(target.side)) == 0)
        target = {};
    if (m_menuBar) {
        // A menu bar docks only above or below the view, in a row of its own nearest the edge.
        if (!IsHorizontalSide(target.side))
            target.side = DockSide::Floating;
        target.row = kMenuBarRow;
        target.offset = 0;
    }
    if (!finish) {
        const Size size = CalcSize(target.side, target.side == DockSide::Floating ? m_floatWidth : 0);
        Outline().Move(Rect::FromSize(screen - m_grabOffset, size));
        return;
    }
    Outline().Hide();
    if (target.side == DockSide::Floating) {
        if (!IsFloating())
            Float(screen - m_grabOffset);
        return;
    }
    Dock(target.side, target.row, target.offset);
}

void CBarWnd::DragItemTo(Point screen, bool finish) {
    if (!finish) {
        const Rect& rect = m_items.at(m_pressed)->GetRect();
        Outline().Move(Rect::FromSize(screen - Point{rect.Width() / 2, rect.Height() / 2}, rect.GetSize()));
        return;
    }
    Outline().Hide();
    CBarItemRef item = m_items.at(m_pressed);
    // Just past a bar's last item, where the outline still touches the bar, the item goes on at its end.
    CBarWnd* onto = m_manager.BarFromPoint(screen);
    if (!onto)
        onto = m_manager.BarEndingBefore(screen, std::max(item->GetRect().Width(), item->GetRect().Height()));
    const int from = m_pressed;
    m_pressed = -1;
    if (!onto) {
        // Dragged off every bar: the item is gone.
        RemoveItem(from);
        return;
    }
    POINT client{screen.x, screen.y};
    ::ScreenToClient(onto->GetHwnd(), &client);
    int at = onto->GetItemCount();
    for (int i = 0; i < onto->GetItemCount(); ++i) {
        const Rect& rect = onto->GetItem(i).GetRect();
        if (IsHorizontalSide(onto->GetDockingSide()) ? client.x < rect.Center().x : client.y < rect.Center().y) {
            at = i;
            break;
        }
    }
    if (onto == this) {
        if (at == from || at == from + 1)
            return;
        RemoveItem(from);
        InsertItem(at > from ? at - 1 : at, item);
        return;
    }
    // Between bars an item moves; with Ctrl held it is copied.
    onto->InsertItem(at, item->Clone());
    if (!IsControlDown())
        RemoveItem(from);
}

void CBarWnd::PressAt(Point client) {
    const auto hit = HitTest(client);
    if (m_manager.IsCustomizing() && hit && !m_dropped && !m_menuBar) {
        m_pressed = *hit;
        m_drag = Drag::ItemMove;
        InputState::Get().SetCapture(m_hWnd);
        return;
    }
    if (!hit && !m_overflow.IsEmpty() && m_overflow.Contains(client)) {
        ShowOverflow();
        return;
    }
    if (!hit && HasGripper() && GripperRect().Contains(client)) {
        m_drag = Drag::Bar;
        m_dragStart = ToScreen(m_hWnd, client);
        m_grabOffset = client;
        InputState::Get().SetCapture(m_hWnd);
        return;
    }
    if (!hit)
        return;
    // A button of a group is pressed as a button of its own; the group's arrow drops down its bar.
    const std::optional<int> sub = HitTestGroup(*hit, client);
    CBarItem& item = *m_items[*hit];
    if (sub ? !item.GetGroupItems()[*sub]->IsEnabled() : !item.IsEnabled())
        return;
    const bool inArrow =
        item.GetKind() == BarItemKind::ComboButton && client.x >= item.GetRect().right - ScaleToScreen(12);
    if (!sub && (item.GetKind() == BarItemKind::PopupButton || item.GetKind() == BarItemKind::Group || inArrow)) {
        DropDown(*hit);
        return;
    }
    m_pressed = *hit;
    m_hot = *hit;
    m_pressedSub = m_hotSub = sub.value_or(-1);
    m_drag = Drag::Item;
    InputState::Get().SetCapture(m_hWnd);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBarWnd::MovePointer(Point client, bool buttonDown) {
    if (m_drag == Drag::Bar && buttonDown) {
        DragBarTo(ToScreen(m_hWnd, client), false);
        return;
    }
    if (m_drag == Drag::ItemMove && buttonDown) {
        DragItemTo(ToScreen(m_hWnd, client), false);
        return;
    }
    const int hot = HitTest(client).value_or(-1);
    const int hotSub = HitTestGroup(hot, client).value_or(-1);
    const bool onPressed = hot == m_pressed && hotSub == m_pressedSub;
    if (m_drag == Drag::Item && !onPressed && m_hot == m_pressed && m_hotSub == m_pressedSub) {
        m_hot = -1;
        m_hotSub = -1;
    } else if ((hot != m_hot || hotSub != m_hotSub) && (m_drag == Drag::None || onPressed)) {
        m_hot = hot;
        m_hotSub = hotSub;
    } else {
        return;
    }
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    TrackMouseEvent(&track);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBarWnd::ReleaseAt(Point client) {
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
    switch (drag) {
    case Drag::Bar:
        DragBarTo(ToScreen(m_hWnd, client), true);
        return;
    case Drag::ItemMove:
        DragItemTo(ToScreen(m_hWnd, client), true);
        return;
    case Drag::Item: {
        const int pressed = std::exchange(m_pressed, -1);
        const int pressedSub = std::exchange(m_pressedSub, -1);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        if (HitTest(client) == pressed && HitTestGroup(pressed, client).value_or(-1) == pressedSub)
            RunItem(pressed, pressedSub);
        return;
    }
    case Drag::None:
        return;
    }
}

bool CBarWnd::OnWndMsg(Message& message) {
    // The tips hear of the pointer from here, as a tip control that subclassed the bar would tell them; but such a
    // subclass asks the window manager for its data at every message that the bar receives.
    if (m_toolTip && IsRelayedToTip(message.id)) {
        MSG relayed{.hwnd = m_hWnd, .message = message.id, .wParam = message.wParam, .lParam = message.lParam};
        ::SendMessageA(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    if (m_menuBar && m_menuBar->OnMenuMessage(message.id, message.wParam, message.lParam, message.result))
        return true;
    static constexpr MessageEntry<CBarWnd> kMessages[] = {
        On<WM_SIZEPARENT, &CBarWnd::OnSizeParent>(),
        On<WM_IDLEUPDATECMDUI, &CBarWnd::OnIdleUpdateCmdUI>(),
        On<WM_PAINT, &CBarWnd::OnPaint>(),
        On<WM_ERASEBKGND, &CBarWnd::OnEraseBkgnd>(),
        On<WM_SIZE, &CBarWnd::OnSize>(),
        On<WM_LBUTTONDOWN, &CBarWnd::OnLButtonDown>(),
        On<WM_LBUTTONDBLCLK, &CBarWnd::OnLButtonDblClk>(),
        On<WM_MOUSEMOVE, &CBarWnd::OnMouseMove>(),
        On<WM_MOUSELEAVE, &CBarWnd::OnMouseLeave>(),
        On<WM_LBUTTONUP, &CBarWnd::OnLButtonUp>(),
        On<WM_CAPTURECHANGED, &CBarWnd::OnCaptureChanged>(),
        On<WM_CANCELMODE, &CBarWnd::OnCancelMode>(),
        On<WM_RBUTTONUP, &CBarWnd::OnContextMenu>(),
        On<WM_CONTEXTMENU, &CBarWnd::OnContextMenu>(),
        On<WM_COMMAND, &CBarWnd::OnControlCommand>(),
        On<WM_NOTIFY, &CBarWnd::OnNotifyMessage>(),
        On<WM_MOUSEACTIVATE, &CBarWnd::OnMouseActivate>(),
        On<WM_DESTROY, &CBarWnd::OnDestroy>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

LRESULT CBarWnd::OnSizeParent(WPARAM, LPARAM lParam) {
    if (!IsFloating() && !m_dropped)
        m_manager.OnSizeParent(*reinterpret_cast<SizeParentParams*>(lParam));
    return 0;
}

void CBarWnd::OnIdleUpdateCmdUI() {
    if (m_menuBar && IsUp())
        m_menuBar->UpdateChildButtons();
    if (!IsFloating() && !m_dropped && IsUp())
        m_manager.OnIdleUpdate(*this);
}

DWORD CBarWnd::OnHelpHitTest(Point client) {
    // Context help on a button is the help of its command; elsewhere the bar's parent answers.
    const std::optional<int> index = HitTest(client);
    const CBarItem* item = index ? &GetItem(*index) : nullptr;
    if (!item || item->GetKind() == BarItemKind::Separator || item->GetCommandId() == 0)
        return 0;
    return help_ids::kCommandBase + item->GetCommandId();
}

void CBarWnd::OnPaint() {
    PaintWindow(m_hWnd, [this](HDC dc) { Paint(dc); });
}

LRESULT CBarWnd::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}

void CBarWnd::OnSize() {
    if (!IsFloating() && !m_dropped)
        ApplyLayout();
}

void CBarWnd::OnLButtonDown(const MouseEvent& mouse) {
    m_pressByDoubleClick = false;
    PressAt(mouse.point);
}

void CBarWnd::OnLButtonDblClk(const MouseEvent& mouse) {
    m_pressByDoubleClick = true;
    // A double click on the gripper floats the bar; one on a floating bar's caption docks it again.
    if (HasGripper() && GripperRect().Contains(mouse.point)) {
        const Rect area = GetWindowRect();
        Float(area.TopLeft());
    } else {
        PressAt(mouse.point);
    }
}

void CBarWnd::OnMouseMove(const MouseEvent& mouse) {
    MovePointer(mouse.point, mouse.IsLeftButtonDown());
}

void CBarWnd::OnMouseLeave() {
    if (m_drag == Drag::None && m_hot >= 0) {
        m_hot = -1;
        m_hotSub = -1;
        Invalidate();
    }
}

void CBarWnd::OnLButtonUp(const MouseEvent& mouse) {
    ReleaseAt(mouse.point);
}

LRESULT CBarWnd::OnCaptureChanged(WPARAM, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != m_hWnd && m_drag != Drag::None) {
        Outline().Hide();
        m_drag = Drag::None;
        m_pressed = -1;
        m_pressedSub = -1;
        Invalidate();
    }
    return 0;
}

void CBarWnd::OnCancelMode() {
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
}

bool CBarWnd::OnContextMenu(Message& message) {
    const Point client = PointFromLParam(message.lParam);
    const Point screen = message.id == WM_CONTEXTMENU ? client : ToScreen(m_hWnd, client);
    if (CTBarApp* app = CTBarApp::GetCurrent(); app && !m_dropped)
        app->ShowBarsMenu(m_hWnd, screen);
    message.result = 0;
    return true;
}

LRESULT CBarWnd::OnControlCommand(WPARAM wParam, LPARAM lParam) {
    // A control's notification goes on to the frame, as it would from a dialog; a chosen colour also closes
    // the drop-down that holds the well.
    // The well's codes are its own: a box's focus and double click have the same numbers.
    const HWND control = reinterpret_cast<HWND>(lParam);
    bool fromWell = false;
    for (const auto& item : m_items) {
        if (item->GetControlWindow() == control && control) {
            fromWell = item->GetControlDef().windowClass == kColorWellClass;
            if (fromWell && HIWORD(wParam) == kColorWellChosen)
                item->SetValue(0, ::SendMessageA(control, kWellGetColor, 0, 0));
            break;
        }
    }
    const bool closes =
        fromWell && (HIWORD(wParam) == kColorWellChosen || HIWORD(wParam) == kColorWellCancelled) && m_dropped;
    const HWND target = m_manager.GetCommandWindow();
    if (closes)
        CloseDropDown();
    ::SendMessageA(target, WM_COMMAND, wParam, lParam);
    return 0;
}

LRESULT CBarWnd::OnNotifyMessage(WPARAM wParam, LPARAM lParam) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom != m_toolTip || header->code != TTN_GETDISPINFOA)
        return ::SendMessageA(m_manager.GetCommandWindow(), WM_NOTIFY, wParam, lParam);
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    const auto [index, sub] = FromToolTipId(header->idFrom);
    const CBarItem* item = index < GetItemCount() ? m_items[index].get() : nullptr;
    if (item && sub >= 0)
        item = sub < static_cast<int>(item->GetGroupItems().size()) ? item->GetGroupItems()[sub].get() : nullptr;
    // A tip kept away says nothing: the control may have timed its showing before the tips were turned off, and an
    // empty tip shows no window. The text lives in the bar until the next question.
    m_tipText = item && m_tipsActive ? GetTipText(*item) : std::string{};
    info->lpszText = m_tipText.data();
    return 0;
}

LRESULT CBarWnd::OnMouseActivate(WPARAM, LPARAM) {
    return MA_NOACTIVATE;
}

void CBarWnd::OnDestroy() {
    // A pop-up made over a child window belongs to the frame above it, which would keep it until it closes.
    if (m_toolTip)
        ::DestroyWindow(std::exchange(m_toolTip, nullptr));
}

}  // namespace ledgrove
