// Control bars: their window class, their place in the frame's layout, their painting and idle updates; the status bar.
#include "platform/framework/control_bar.h"

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/frame.h"
#include "platform/framework/paint_context.h"

namespace ledgrove {
namespace {

/// The bar's class, registered once: the face colour, the arrow, double clicks.
void RegisterBarClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = CControlBar::kWindowClass;
        return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    (void)registered;
}

/// The side the bar's style puts it on; the first of top, bottom, left and right that the style allows.
BarSide SideOf(DWORD style) {
    for (BarSide side : {BarSide::Top, BarSide::Bottom, BarSide::Left, BarSide::Right}) {
        if (style & static_cast<DWORD>(side))
            return side;
    }
    return BarSide::Floating;
}

}  // namespace

bool CControlBar::Create(CWnd& parent, DWORD style, UINT id) {
    RegisterBarClass();
    if (!CreateEx(0, kWindowClass, "", style | WS_CHILD | WS_CLIPSIBLINGS, Rect{}, parent.GetSafeHwnd(), id))
        return false;
    EnableToolTips((style & kBarToolTips) != 0);
    return true;
}

void CControlBar::SetBarStyle(DWORD style) {
    ModifyStyle(kBarSideMask | kBarToolTips, style & (kBarSideMask | kBarToolTips));
    EnableToolTips((style & kBarToolTips) != 0);
}

Size CControlBar::CalcFixedLayout(bool, bool horizontal) {
    // A bar that does not know better keeps the thickness it was given.
    const Rect rect = GetWindowRect();
    return horizontal ? Size{32767, rect.Height()} : Size{rect.Width(), 32767};
}

void CControlBar::DoPaint(HDC) {}

bool CControlBar::IsHorizontal() const {
    const BarSide side = SideOf(GetStyle());
    return side == BarSide::Top || side == BarSide::Bottom || side == BarSide::Floating;
}

bool CControlBar::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CControlBar> kMessages[] = {
        On<WM_PAINT, &CControlBar::OnPaint>(),
        On<WM_SIZEPARENT, &CControlBar::OnSizeParent>(),
        On<WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

void CControlBar::PostNcDestroy() {
    if (m_autoDelete)
        delete this;
}

void CControlBar::OnPaint(PaintContext& paint) {
    DoPaint(paint.GetDC());
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM sizeParentParams) {
    auto& layout = *reinterpret_cast<SizeParentParams*>(sizeParentParams);
    if (!IsWindowVisible())
        return 0;
    const BarSide side = SideOf(GetStyle());
    if (side == BarSide::Floating)
        return 0;
    const bool horizontal = side == BarSide::Top || side == BarSide::Bottom;
    const Size wanted = CalcFixedLayout(true, horizontal);
    Rect& free = layout.free;
    Rect place = free;
    switch (side) {
    case BarSide::Top:
        place.bottom = std::min(free.bottom, free.top + wanted.cy);
        free.top = place.bottom;
        break;
    case BarSide::Bottom:
        place.top = std::max(free.top, free.bottom - wanted.cy);
        free.bottom = place.top;
        break;
    case BarSide::Left:
        place.right = std::min(free.right, free.left + wanted.cx);
        free.left = place.right;
        break;
    case BarSide::Right:
        place.left = std::max(free.left, free.right - wanted.cx);
        free.right = place.left;
        break;
    case BarSide::Floating:
        break;
    }
    MoveInLayout(layout, place);
    return 0;
}

void CControlBar::MoveInLayout(SizeParentParams& layout, const Rect& place) {
    if (!layout.layOut)
        return;
    if (layout.deferred)
        layout.deferred = ::DeferWindowPos(layout.deferred, m_hWnd, nullptr, place.left, place.top, place.Width(),
                                           place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    else
        MoveWindow(place);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM) {
    if (!IsWindowVisible())
        return 0;
    // The commands go the frame's way: for a bar of the main frame, through the active child to its view.
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return 0;
    OnUpdateCmdUI(*frame, disableIfNoHandler != 0);
    return 0;
}

// --- The status bar ---

bool CStatusBar::Create(CWnd& parent, std::span<const Pane> panes, UINT id) {
    m_panes.assign(panes.begin(), panes.end());
    if (m_panes.empty())
        m_panes.push_back({});
    if (!CControlBar::Create(parent, WS_VISIBLE | static_cast<DWORD>(BarSide::Bottom), id))
        return false;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    m_statusWindow = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                       m_hWnd, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!m_statusWindow)
        return false;
    ::SendMessageA(m_statusWindow, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (int index = 1; index < GetPaneCount(); ++index)
        SetPaneText(index, LoadResString(m_panes[static_cast<std::size_t>(index)].id));
    return true;
}

void CStatusBar::SetPaneText(int index, const std::string& text) {
    if (!m_statusWindow || index < 0 || index >= GetPaneCount() || GetPaneText(index) == text)
        return;
    ::SendMessageA(m_statusWindow, SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

std::string CStatusBar::GetPaneText(int index) const {
    if (!m_statusWindow || index < 0 || index >= GetPaneCount())
        return {};
    const auto length = LOWORD(::SendMessageA(m_statusWindow, SB_GETTEXTLENGTHA, static_cast<WPARAM>(index), 0));
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(m_statusWindow, SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

Size CStatusBar::CalcFixedLayout(bool, bool) {
    if (!m_statusWindow)
        return {};
    RECT rect{};
    ::GetWindowRect(m_statusWindow, &rect);
    return {32767, rect.bottom - rect.top};
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget& target, bool disableIfNoHandler) {
    for (int index = 1; index < GetPaneCount(); ++index) {
        const UINT id = m_panes[static_cast<std::size_t>(index)].id;
        CCmdUI state{static_cast<CommandId>(id)};
        const bool known = target.OnCmdMsg(CommandMessage::Update(state));
        // A disabled indicator shows nothing; one whose test gives a text shows that text.
        if ((!known && disableIfNoHandler) || !state.IsEnabled())
            SetPaneText(index, {});
        else
            SetPaneText(index, state.GetText().value_or(LoadResString(id)));
    }
}

bool CStatusBar::OnWndMsg(Message& message) {
    // The system's bar hands a press on its size grip to the window it lies in, which is this bar: the frame is
    // what the grip sizes.
    if ((message.id == WM_NCLBUTTONDOWN || message.id == WM_NCLBUTTONDBLCLK) &&
        (message.wParam == HTBOTTOMRIGHT || message.wParam == HTBOTTOMLEFT)) {
        if (const HWND frame = ::GetAncestor(m_hWnd, GA_ROOT); frame && frame != m_hWnd) {
            message.result = ::SendMessageA(frame, message.id, message.wParam, message.lParam);
            return true;
        }
    }
    if (message.id == WM_SIZE && m_statusWindow) {
        // The system's bar fills this one; its panes end where their widths say, the prompt taking what is left.
        const Rect client = GetClientRect();
        ::MoveWindow(m_statusWindow, 0, 0, client.Width(), client.Height(), TRUE);
        LayOutPanes(client.Width());
    }
    return CControlBar::OnWndMsg(message);
}

void CStatusBar::LayOutPanes(int width) {
    int fixed = 0;
    for (const Pane& pane : m_panes)
        fixed += pane.width;
    const int stretching = static_cast<int>(std::ranges::count(m_panes, 0, &Pane::width));
    // The size grip takes the room of a square at the right.
    const int grip = ::GetSystemMetrics(SM_CXVSCROLL);
    const int spare = std::max(0, width - grip - fixed);
    std::vector<int> edges;
    int edge = 0;
    for (const Pane& pane : m_panes) {
        edge += pane.width > 0 ? pane.width : spare / std::max(1, stretching);
        edges.push_back(edge);
    }
    edges.back() = -1;
    ::SendMessageA(m_statusWindow, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

}  // namespace ledgrove
