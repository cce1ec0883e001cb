// Choosing in a pop-up menu with the keys.
#include "support/menu_chooser.h"
#include "support/windows.h"

namespace ledgrove::test {
namespace {

MenuChooser* g_chooser = nullptr;

}  // namespace

MenuChooser::MenuChooser(UINT command)
    : m_command{command},
      m_hook{::SetWindowsHookExA(WH_CALLWNDPROC, &MenuChooser::OnMessage, nullptr, ::GetCurrentThreadId())} {
    g_chooser = this;
}

MenuChooser::~MenuChooser() {
    ::UnhookWindowsHookEx(m_hook);
    g_chooser = nullptr;
}

LRESULT CALLBACK MenuChooser::OnMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_INITMENUPOPUP && g_chooser && !g_chooser->m_opened)
        g_chooser->OnMenuOpened(message->hwnd, reinterpret_cast<HMENU>(message->wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void MenuChooser::OnMenuOpened(HWND owner, HMENU menu) {
    m_opened = true;
    // Down moves to the first item, and each further Down to the next one, over separators.
    int downs = 0;
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        m_items.push_back(MenuEntryText(menu, index));
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
        if (state & MF_SEPARATOR)
            continue;
        ++downs;
        // Enter on a disabled item would leave the menu open.
        if (!m_chose && m_command != 0 && ::GetMenuItemID(menu, index) == m_command &&
            !(state & (MF_DISABLED | MF_GRAYED))) {
            m_chose = true;
            for (int step = 0; step < downs; ++step)
                ::PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
            ::PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 0);
        }
    }
    if (!m_chose)
        ::PostMessageA(owner, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace ledgrove::test
