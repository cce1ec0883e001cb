// Running a command bar's items: a click's command, the overflow list, and the drop-downs that open under a button.
#include "platform/controls/bars/bar_window.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <unordered_map>

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_measures.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

using namespace bar_measures;

namespace {

/// The buttons that a row of the overflow's drop-down holds.
constexpr int kOverflowRowButtons = 10;

}  // namespace

bool& DoubleClickRun() {
    static bool doubleClick = false;
    return doubleClick;
}

bool CBarWnd::IsDoubleClickRun() {
    return DoubleClickRun();
}

void CBarWnd::RunItem(int index, int sub) {
    if (index < 0 || index >= GetItemCount())
        return;
    CBarItem& item = *m_items[index];
    if (sub >= 0) {
        // A button of a group runs its own command.
        const CBarItemList& buttons = item.GetGroupItems();
        if (sub >= static_cast<int>(buttons.size()) || !buttons[sub]->IsEnabled())
            return;
        const CommandId command = buttons[sub]->GetFaceCommand();
        if (m_dropped)
            CloseDropDown();
        const ScopedValue<bool> doubleClick{DoubleClickRun(), m_pressByDoubleClick};
        m_manager.RunCommand(command);
        return;
    }
    if (!item.IsEnabled())
        return;
    if (m_menuBar && m_menuBar->RunOwnItem(item))
        return;
    if (item.GetKind() == BarItemKind::PopupButton || item.GetKind() == BarItemKind::Group) {
        DropDown(index);
        return;
    }
    const CommandId command = item.GetFaceCommand();
    if (m_dropped)
        CloseDropDown();
    const ScopedValue<bool> doubleClick{DoubleClickRun(), m_pressByDoubleClick};
    m_manager.RunCommand(command);
}

void CBarWnd::ShowOverflow() {
    if (m_firstHidden < 0 || m_overflow.IsEmpty())
        return;
    // A bar of copies of the items behind the button, with no separator at either end nor two together, in their
    // states as on the bar.
    CBarWnd hidden{m_manager, 0};
    hidden.SetName(m_name, false);
    hidden.SetDockingSide(DockSide::Floating);
    hidden.m_itemsBuilt = true;
    for (int index = m_firstHidden; index < GetItemCount(); ++index) {
        const CBarItem& item = *m_items[index];
        if (item.IsSeparator() && (hidden.m_items.empty() || hidden.m_items.back()->IsSeparator()))
            continue;
        CBarItemRef copy = item.Clone();
        copy->SetState(item.IsEnabled(), item.GetCheck());
        hidden.m_items.push_back(std::move(copy));
    }
    while (!hidden.m_items.empty() && hidden.m_items.back()->IsSeparator())
        hidden.m_items.pop_back();
    if (hidden.m_items.empty())
        return;
    // Its boxes, made with its window, show what the frame's route gives them before they show.
    hidden.CreateWindowIfNeeded();
    if (CCmdTarget* target = m_manager.GetCommandTarget())
        hidden.UpdateCommands(*target);
    // Rows of some ten buttons, or as wide as its widest item.
    const Metrics metrics = GetMetrics();
    int widest = kOverflowRowButtons * metrics.button.cx;
    for (const Rect& rect : hidden.LayOutItems(DockSide::Floating, 0, nullptr))
        widest = std::max(widest, rect.Width());
    RECT place = ToWin32(m_overflow);
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&place), 2);
    // Below the button on a bar across the frame, beside it on a bar down its side.
    const Rect anchor =
        IsHorizontalSide(m_side) ? FromWin32(place) : Rect{place.right, place.top, place.right, place.top};
    if (m_toolTip)
        ::SendMessageA(m_toolTip, TTM_POP, 0, 0);
    ++m_tipsAway;
    ActivateToolTips();
    m_overflowOpen = true;
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    hidden.RunAsDropDown(anchor, widest + 2 * metrics.border);
    m_overflowOpen = false;
    --m_tipsAway;
    ActivateToolTips();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CBarWnd::HoldsOpenList() const {
    return std::ranges::any_of(m_items, [](const CBarItemRef& item) {
        const HWND control = item->GetControlWindow();
        return control && ::SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
    });
}

void CBarWnd::DropDown(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    CBarItem& item = *m_items[index];
    if (m_menuBar && item.GetMenu()) {
        m_menuBar->TrackPopup(index, false);
        return;
    }
    // A group's bar drops down under its arrow, past its buttons.
    RECT place = ToWin32(item.GetKind() == BarItemKind::Group ? GroupArrowRect(item) : item.GetRect());
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&place), 2);
    // The button's tip would lie over what drops down: it stays away until the drop-down closes, whatever lays the
    // bar out again meanwhile.
    if (m_toolTip)
        ::SendMessageA(m_toolTip, TTM_POP, 0, 0);
    ++m_tipsAway;
    ActivateToolTips();
    const auto tipsBack = [this] {
        --m_tipsAway;
        ActivateToolTips();
    };
    m_pressed = index;
    m_pressedSub = m_hotSub = -1;
    m_dropOpen = true;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
    if (const HMENU menu = item.GetMenu()) {
        m_manager.SetOpenDropDown(this);
        const UINT chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, place.left, place.bottom,
                                             m_manager.GetCommandWindow(), nullptr);
        m_manager.SetOpenDropDown(nullptr);
        m_dropOpen = false;
        m_pressed = -1;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        tipsBack();
        if (chosen)
            m_manager.RunCommand(static_cast<CommandId>(chosen));
        return;
    }
    CBarWnd* bar = m_manager.FindByID(item.GetCommandId());
    if (bar && bar != this)
        bar->RunAsDropDown(FromWin32(place));
    tipsBack();
    m_dropOpen = false;
    m_pressed = -1;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

Point DropDownPlace(const Rect& anchor, Size size) {
    // Below the button, as a menu opens, or above it where the screen ends first; never past the screen's sides.
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    const RECT button = ToWin32(anchor);
    if (!GetMonitorInfoA(MonitorFromRect(&button, MONITOR_DEFAULTTONEAREST), &monitor))
        return {anchor.left, anchor.bottom};
    const Rect work = FromWin32(monitor.rcWork);
    Point place{anchor.left, anchor.bottom};
    if (place.y + size.cy > work.bottom && anchor.top - size.cy >= work.top)
        place.y = anchor.top - size.cy;
    place.x = std::max(work.left, std::min(place.x, work.right - size.cx));
    return place;
}

void CBarWnd::RunAsDropDown(const Rect& anchor, int width) {
    if (m_dropped)
        return;
    if (!m_itemsBuilt && IsBuiltInBar())
        Reset();
    m_dropped = true;
    CreateWindowIfNeeded();
    m_floatFrame = MakeFloatFrame(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP | WS_BORDER);
    // A box of the drop-down takes the activation to take typing; the frame stays drawn active meanwhile.
    MarkOwnerActiveFrame(m_floatFrame);
    SetParentWindow(m_hWnd, m_floatFrame);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, (GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    const Size size = CalcSize(DockSide::Floating, width);
    RECT frame{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    m_floatWidth = width;
    const Point place = DropDownPlace(anchor, Size{frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(m_floatFrame, HWND_TOPMOST, place.x, place.y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOACTIVATE);
    ::MoveWindow(m_hWnd, 0, 0, size.cx, size.cy, FALSE);
    ApplyLayout();
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    ::ShowWindow(m_floatFrame, SW_SHOWNA);
    m_manager.SetOpenDropDown(this);
    // A loop of its own, as a menu's: a press outside or Escape closes the drop-down.
    m_dropOpen = true;
    const HWND frameWindow = m_floatFrame;
    MSG message{};
    while (m_dropOpen && ::IsWindow(frameWindow) && GetMessageA(&message, nullptr, 0, 0)) {
        const bool press = message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN ||
                           message.message == WM_NCLBUTTONDOWN || message.message == WM_NCRBUTTONDOWN;
        if (press && message.hwnd != frameWindow && !IsChild(frameWindow, message.hwnd) && !HoldsOpenList()) {
            CloseDropDown();
            break;
        }
        NoteTakenMessage(message);
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            CloseDropDown();
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (message.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(message.wParam));
    CloseDropDown();
}

void CBarWnd::CloseDropDown() {
    if (!m_dropped)
        return;
    m_dropOpen = false;
    m_dropped = false;
    m_manager.SetOpenDropDown(nullptr);
    ::ShowWindow(m_hWnd, SW_HIDE);
    SetParentWindow(m_hWnd, m_manager.GetFrame());
    PlaceAmongBars();
    if (m_floatFrame)
        ::DestroyWindow(std::exchange(m_floatFrame, nullptr));
    m_hot = m_pressed = m_hotSub = m_pressedSub = -1;
}

}  // namespace ledgrove
