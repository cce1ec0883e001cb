// The colour button's face, its drop-down well and its notifications.
#include "platform/controls/color_button.h"

#include <algorithm>
#include <utility>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

/// Posted to the button to close its well once the well's own message is done with.
constexpr UINT kCloseWell = WM_APP + 0x59;

}  // namespace

void RegisterColorButtonClass() {
    RegisterColorWellClass();
    RegisterControl(kColorButtonClass, [] { return std::make_unique<CColorButton>(); });
}

CColorButton::~CColorButton() {
    if (m_well)
        ::DestroyWindow(m_well);
}

void CColorButton::SetColor(COLORREF color) {
    m_color = color;
    Invalidate();
}

void CColorButton::DropDown() {
    if (m_well)
        return;
    // The well takes the button's own well bits (automatic colour, more colours, a fill's colours).
    const DWORD wellBits = GetStyle() & (kColorWellAutomatic | kColorWellMoreColors | kColorWellFill);
    m_well = CreateWindowExA(WS_EX_TOOLWINDOW, kColorWellClass, "", WS_POPUP | WS_BORDER | wellBits, 0, 0, 0, 0, m_hWnd,
                             nullptr, GetOwnModule(), nullptr);
    if (!m_well)
        return;
    if (auto* well = GetControlObject<CColorWell>(m_well))
        well->SetNotifyWindow(m_hWnd);
    ::SendMessageA(m_well, WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
    ::SendMessageA(m_well, kWellSetColor, 0, static_cast<LPARAM>(m_color));
    m_pressed = true;
    Invalidate();
    NotifyParent(kColorButtonDropDown);
    if (!m_well)
        return;
    // Below the button, or above it where the screen ends.
    const Rect button = GetWindowRect();
    const LRESULT size = ::SendMessageA(m_well, kWellGetSize, 0, 0);
    const int width = LOWORD(size);
    const int height = HIWORD(size);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    int left = std::min<int>(button.left, monitor.rcWork.right - width);
    int top = button.bottom;
    if (top + height > monitor.rcWork.bottom)
        top = button.top - height;
    left = std::max<int>(left, monitor.rcWork.left);
    SetWindowPos(m_well, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW);
    ::SetFocus(m_well);
    SetCapture(m_well);
}

void CColorButton::CloseUp() {
    if (!m_well)
        return;
    if (GetCapture() == m_well)
        ReleaseCapture();
    ::ShowWindow(m_well, SW_HIDE);
    m_pressed = false;
    Invalidate();
    PostMessage(kCloseWell);
}

void CColorButton::OnWellNotify(UINT code) {
    if (code == kColorWellChosen) {
        SetColor(static_cast<COLORREF>(::SendMessageA(m_well, kWellGetColor, 0, 0)));
        CloseUp();
        if (::GetParent(m_hWnd))
            SetFocus();
        NotifyParent(kColorButtonChanged);
    } else if (code == kColorWellCancelled) {
        CloseUp();
        SetFocus();
    }
}

void CColorButton::Paint(HDC dc) const {
    const Rect face = GetClientRect();
    PaintCache cache{face, dc};
    const HDC target = cache.GetDC();
    const bool enabled = IsWindowEnabled();
    RECT edge = ToWin32(face);
    DrawFrameControl(target, &edge, DFC_BUTTON, DFCS_BUTTONPUSH | (m_pressed ? DFCS_PUSHED : 0));
    const int arrowWidth = GetSystemMetrics(SM_CXVSCROLL);
    const Rect inside = face.Inflated(-3);
    // The colour, then a line and the drop-down arrow at the right.
    Rect swatch{inside.left + 2, inside.top + 2, inside.right - arrowWidth - 4, inside.bottom - 2};
    if (m_pressed)
        swatch = swatch.Translated({1, 1});
    if (!swatch.IsEmpty()) {
        const bool fill = HasStyle(kColorWellFill);
        SolidRect(target, swatch, enabled ? ResolveColor(m_color, fill) : GetSafeSysColor(COLOR_BTNFACE));
        FrameRectangle(target, swatch, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    RECT divider{inside.right - arrowWidth - 1, inside.top + 1, inside.right - arrowWidth + 1, inside.bottom - 1};
    DrawEdge(target, &divider, EDGE_ETCHED, BF_LEFT);
    // The arrow, a small triangle in the button text's colour.
    const int middleX = inside.right - arrowWidth / 2 + (m_pressed ? 1 : 0);
    const int middleY = face.Center().y + (m_pressed ? 1 : 0);
    const GdiPen pen{GetSafeSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)};
    const ScopedSelect selected{target, pen};
    for (int row = 0; row < 3; ++row) {
        MoveToEx(target, middleX - 2 + row, middleY - 1 + row, nullptr);
        LineTo(target, middleX + 3 - row, middleY - 1 + row);
    }
    if (GetFocus() == m_hWnd) {
        RECT focus = ToWin32(inside);
        DrawFocusRect(target, &focus);
    }
}

bool CColorButton::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CColorButton> kMessages[] = {
        On<kColorButtonSetColor, &CColorButton::OnSetColor>(),
        On<kColorButtonGetColor, &CColorButton::OnGetColor>(),
        On<kColorButtonGetWell, &CColorButton::OnGetWell>(),
        On<kCloseWell, &CColorButton::OnCloseWell>(),
        On<WM_COMMAND, &CColorButton::OnCommandMessage>(),
        On<WM_LBUTTONDOWN, &CColorButton::OnLButtonDown>(),
        On<WM_KEYDOWN, &CColorButton::OnKeyDown>(),
        On<WM_SYSKEYDOWN, &CColorButton::OnKeyDown>(),
        On<BM_CLICK, &CColorButton::DropDown>(),
    };
    return Dispatch(*this, kMessages, message) || CPaintedControl::OnWndMsg(message);
}

LRESULT CColorButton::OnSetColor(WPARAM, LPARAM color) {
    SetColor(static_cast<COLORREF>(color));
    return 0;
}

LRESULT CColorButton::OnGetColor(WPARAM, LPARAM) {
    return static_cast<LRESULT>(m_color);
}

LRESULT CColorButton::OnGetWell(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_pressed ? m_well : nullptr);
}

void CColorButton::OnCloseWell() {
    if (m_well && !::IsWindowVisible(m_well))
        ::DestroyWindow(std::exchange(m_well, nullptr));
}

LRESULT CColorButton::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == m_well && m_well)
        OnWellNotify(HIWORD(wParam));
    return 0;
}

void CColorButton::OnLButtonDown() {
    SetFocus();
    m_well ? CloseUp() : DropDown();
}

bool CColorButton::OnKeyDown(Message& message) {
    const bool opens = message.id == WM_SYSKEYDOWN
                           ? message.wParam == VK_DOWN
                           : message.wParam == VK_SPACE || message.wParam == VK_F4 || message.wParam == VK_DOWN;
    if (opens)
        DropDown();
    return opens;
}

}  // namespace ledgrove
