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
    RegisterControl(kColorButtonClass, ControlProc<CColorButton>);
}

CColorButton::~CColorButton() {
    if (m_well)
        DestroyWindow(m_well);
}

void CColorButton::SetColor(COLORREF color) {
    m_color = color;
    InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void CColorButton::DropDown() {
    if (m_well)
        return;
    // The well takes the button's own well bits (automatic colour, more colours, a fill's colours).
    const DWORD wellBits = static_cast<DWORD>(GetWindowLongPtrA(GetHwnd(), GWL_STYLE)) &
                           (kColorWellAutomatic | kColorWellMoreColors | kColorWellFill);
    m_well = CreateWindowExA(WS_EX_TOOLWINDOW, kColorWellClass, "", WS_POPUP | WS_BORDER | wellBits, 0, 0, 0, 0,
                             GetHwnd(), nullptr, GetOwnModule(), nullptr);
    if (!m_well)
        return;
    if (auto* well = GetControlState<CColorWell>(m_well))
        well->SetNotifyWindow(GetHwnd());
    SendMessageA(m_well, WM_SETFONT, SendMessageA(GetHwnd(), WM_GETFONT, 0, 0), FALSE);
    SendMessageA(m_well, kWellSetColor, 0, static_cast<LPARAM>(m_color));
    m_pressed = true;
    InvalidateRect(GetHwnd(), nullptr, FALSE);
    NotifyParent(kColorButtonDropDown);
    if (!m_well)
        return;
    // Below the button, or above it where the screen ends.
    RECT button{};
    GetWindowRect(GetHwnd(), &button);
    const LRESULT size = SendMessageA(m_well, kWellGetSize, 0, 0);
    const int width = LOWORD(size);
    const int height = HIWORD(size);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromWindow(GetHwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    int left = std::min<int>(button.left, monitor.rcWork.right - width);
    int top = button.bottom;
    if (top + height > monitor.rcWork.bottom)
        top = button.top - height;
    left = std::max<int>(left, monitor.rcWork.left);
    SetWindowPos(m_well, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW);
    SetFocus(m_well);
    SetCapture(m_well);
}

void CColorButton::CloseUp() {
    if (!m_well)
        return;
    if (GetCapture() == m_well)
        ReleaseCapture();
    ShowWindow(m_well, SW_HIDE);
    m_pressed = false;
    InvalidateRect(GetHwnd(), nullptr, FALSE);
    PostMessageA(GetHwnd(), kCloseWell, 0, 0);
}

void CColorButton::OnWellNotify(UINT code) {
    if (code == kColorWellChosen) {
        SetColor(static_cast<COLORREF>(SendMessageA(m_well, kWellGetColor, 0, 0)));
        CloseUp();
        if (GetParent(GetHwnd()))
            SetFocus(GetHwnd());
        NotifyParent(kColorButtonChanged);
    } else if (code == kColorWellCancelled) {
        CloseUp();
        SetFocus(GetHwnd());
    }
}

void CColorButton::Paint(HDC dc) const {
    RECT client{};
    GetClientRect(GetHwnd(), &client);
    PaintCache cache{FromWin32(client), dc};
    const HDC target = cache.GetDC();
    const Rect face = FromWin32(client);
    const bool enabled = IsWindowEnabled(GetHwnd()) != FALSE;
    RECT edge = client;
    DrawFrameControl(target, &edge, DFC_BUTTON, DFCS_BUTTONPUSH | (m_pressed ? DFCS_PUSHED : 0));
    const int arrowWidth = GetSystemMetrics(SM_CXVSCROLL);
    const Rect inside = face.Inflated(-3);
    // The colour, then a line and the drop-down arrow at the right.
    Rect swatch{inside.left + 2, inside.top + 2, inside.right - arrowWidth - 4, inside.bottom - 2};
    if (m_pressed)
        swatch = swatch.Translated({1, 1});
    if (!swatch.IsEmpty()) {
        const bool fill = (GetWindowLongPtrA(GetHwnd(), GWL_STYLE) & kColorWellFill) != 0;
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
    if (GetFocus() == GetHwnd()) {
        RECT focus = ToWin32(inside);
        DrawFocusRect(target, &focus);
    }
}

bool CColorButton::OnMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (id) {
    case kColorButtonSetColor:
        SetColor(static_cast<COLORREF>(lParam));
        return true;
    case kColorButtonGetColor:
        result = static_cast<LRESULT>(m_color);
        return true;
    case kColorButtonGetWell:
        result = reinterpret_cast<LRESULT>(m_pressed ? m_well : nullptr);
        return true;
    case kCloseWell:
        if (m_well && !IsWindowVisible(m_well))
            DestroyWindow(std::exchange(m_well, nullptr));
        return true;
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == m_well && m_well)
            OnWellNotify(HIWORD(wParam));
        return true;
    case WM_PAINT:
        PaintWindow(GetHwnd(), [this](HDC dc) { Paint(dc); });
        return true;
    case WM_ERASEBKGND:
        result = TRUE;
        return true;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(GetHwnd(), nullptr, FALSE);
        return false;
    case WM_GETDLGCODE:
        result = DLGC_BUTTON | DLGC_WANTARROWS;
        return true;
    case WM_LBUTTONDOWN:
        SetFocus(GetHwnd());
        m_well ? CloseUp() : DropDown();
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE || wParam == VK_F4 || wParam == VK_DOWN) {
            DropDown();
            return true;
        }
        return false;
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN) {
            DropDown();
            return true;
        }
        return false;
    case BM_CLICK:
        DropDown();
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
