// Tool tips: the thread's one tip control follows the pointer over windows whose tips are enabled, and shows the tip
// of the tool that the window's hit test finds.
#include "platform/framework/tool_tips.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/window.h"

namespace ledgrove {
namespace {

/// The tool that the tip control holds now.
struct ToolTipState {
    HWND tip = nullptr;
    HWND toolWindow = nullptr;
    UINT_PTR toolId = 0;
    bool idIsWindow = false;
    /// The window whose hit test found the tool, and the tool's number there; -1 when there is no tool.
    HWND owner = nullptr;
    int tool = -1;
    /// Whether a window of the thread has ever asked for tips; until one has, messages are not looked at.
    bool asked = false;
};

ToolTipState& ToolTips() {
    thread_local ToolTipState state;
    return state;
}

bool IsTipMouseMessage(UINT id) {
    return id >= WM_MOUSEFIRST && id <= WM_MOUSELAST && id != WM_MOUSEWHEEL && id != WM_MOUSEHWHEEL;
}

HWND TipControl() {
    ToolTipState& state = ToolTips();
    if (state.tip && ::IsWindow(state.tip))
        return state.tip;
    static const bool loaded = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)loaded;
    state.tip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    state.toolWindow = nullptr;
    state.owner = nullptr;
    state.tool = -1;
    if (state.tip)
        ::SendMessageA(state.tip, TTM_SETMAXTIPWIDTH, 0, 400);
    return state.tip;
}

TTTOOLINFOA ToolInfo(HWND window, UINT_PTR id, bool idIsWindow) {
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = window;
    info.uId = id;
    info.uFlags = idIsWindow ? TTF_IDISHWND : 0;
    return info;
}

/// Takes the tool that the tip control holds away from it.
void RemoveTool() {
    ToolTipState& state = ToolTips();
    if (state.tip && ::IsWindow(state.tip) && state.toolWindow) {
        TTTOOLINFOA info = ToolInfo(state.toolWindow, state.toolId, state.idIsWindow);
        ::SendMessageA(state.tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    state.toolWindow = nullptr;
    state.owner = nullptr;
    state.tool = -1;
}

/// The window with tips enabled that the message's window is, or lies in, below its top-level window.
CWnd* ToolTipOwner(HWND window) {
    for (; window; window = (::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) ? ::GetParent(window) : nullptr) {
        if (CWnd* object = CWnd::FromHandle(window); object && object->AreToolTipsEnabled())
            return object;
    }
    return nullptr;
}

/// Gives the tip control the tool under the pointer and the mouse message, which starts or ends the tip.
void FilterToolTipMessage(CWnd& owner, const MSG& message) {
    ToolTipState& state = ToolTips();
    const HWND ownerWindow = owner.GetSafeHwnd();
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        if (state.tip && ::IsWindow(state.tip))
            ::SendMessageA(state.tip, TTM_POP, 0, 0);
        return;
    }
    if (!IsTipMouseMessage(message.message))
        return;
    POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    ::MapWindowPoints(message.hwnd, ownerWindow, &point, 1);
    ToolHit hit;
    const int tool = owner.OnToolHitTest({point.x, point.y}, hit);
    if (!hit.window)
        hit.window = ownerWindow;
    HWND tip = TipControl();
    if (!tip)
        return;
    if (tool != state.tool || ownerWindow != state.owner || hit.window != state.toolWindow ||
        (tool >= 0 && hit.id != state.toolId)) {
        RemoveTool();
        if (tool >= 0) {
            TTTOOLINFOA info = ToolInfo(hit.window, hit.id, hit.idIsWindow);
            info.rect = {hit.rect.left, hit.rect.top, hit.rect.right, hit.rect.bottom};
            info.lpszText = hit.text.empty() ? LPSTR_TEXTCALLBACKA : hit.text.data();
            if (::SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info))) {
                state.toolWindow = hit.window;
                state.toolId = hit.id;
                state.idIsWindow = hit.idIsWindow;
                state.owner = ownerWindow;
                state.tool = tool;
            }
        }
    }
    if (state.tool < 0) {
        ::SendMessageA(tip, TTM_POP, 0, 0);
        return;
    }
    // The tip control finds the tool from the message's window and point, which must be the tool's.
    MSG relayed = message;
    relayed.hwnd = state.toolWindow;
    POINT toolPoint = point;
    ::MapWindowPoints(ownerWindow, state.toolWindow, &toolPoint, 1);
    relayed.lParam = MAKELPARAM(toolPoint.x, toolPoint.y);
    ::SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

/// The tip of a command or control id: the second line of its string.
std::string ToolTipText(UINT id) {
    if (id == 0)
        return {};
    const std::string text = LoadResString(id);
    const auto newline = text.find('\n');
    if (newline == std::string::npos)
        return {};
    const auto end = text.find('\n', newline + 1);
    return text.substr(newline + 1, end == std::string::npos ? std::string::npos : end - newline - 1);
}

}  // namespace

void CWnd::EnableToolTips(bool enable) {
    m_toolTipsEnabled = enable;
    ToolTipState& state = ToolTips();
    state.asked = state.asked || enable;
    if (!enable && state.owner == m_hWnd)
        RemoveTool();
}

int CWnd::OnToolHitTest(Point client, ToolHit& hit) const {
    const POINT point{client.x, client.y};
    HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == m_hWnd)
        return -1;
    const int id = ::GetDlgCtrlID(child);
    if (id == 0 || id == -1)
        return -1;
    hit.window = m_hWnd;
    hit.id = reinterpret_cast<UINT_PTR>(child);
    hit.idIsWindow = true;
    return id;
}

UINT CWnd::GetToolId(const NMHDR& notification) {
    const auto* info = reinterpret_cast<const NMTTDISPINFOA*>(&notification);
    if (info->uFlags & TTF_IDISHWND)
        return static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(notification.idFrom)));
    return static_cast<UINT>(notification.idFrom);
}

void RelayToolTipMessage(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    if (!IsTipMouseMessage(id) && id != WM_KEYDOWN && id != WM_SYSKEYDOWN)
        return;
    if (!ToolTips().asked)
        return;
    if (CWnd* owner = ToolTipOwner(window)) {
        const MSG& current = CWnd::GetCurrentMessage();
        FilterToolTipMessage(*owner, MSG{window, id, wParam, lParam, current.time, current.pt});
    }
}

void RelayQueuedToolTipMessage(const MSG& message) {
    // A window with an object is told by its window procedure.
    if (!ToolTips().asked || !message.hwnd ||
        (!IsTipMouseMessage(message.message) && message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) ||
        CWnd::FromHandle(message.hwnd))
        return;
    if (CWnd* owner = ToolTipOwner(message.hwnd))
        FilterToolTipMessage(*owner, message);
}

void ForgetToolTipWindow(HWND window) {
    ToolTipState& state = ToolTips();
    if (state.owner == window || state.toolWindow == window)
        RemoveTool();
}

bool AnswerToolTipText(LPARAM notification) {
    auto& header = *reinterpret_cast<NMHDR*>(notification);
    const std::string text = ToolTipText(CWnd::GetToolId(header));
    if (text.empty())
        return false;
    if (header.code == TTN_NEEDTEXTA) {
        auto& info = *reinterpret_cast<NMTTDISPINFOA*>(notification);
        const std::size_t length = std::min(text.size(), sizeof info.szText - 1);
        std::memcpy(info.szText, text.data(), length);
        info.szText[length] = '\0';
        info.lpszText = info.szText;
    } else {
        auto& info = *reinterpret_cast<NMTTDISPINFOW*>(notification);
        const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), info.szText,
                                                 static_cast<int>(std::size(info.szText)) - 1);
        info.szText[std::max(length, 0)] = L'\0';
        info.lpszText = info.szText;
    }
    return true;
}

}  // namespace ledgrove
