// The menu bar as a command bar: its titles, the menu loop that moves between them, and its keyboard.
#include "platform/controls/bars/menu_bar.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/controls/control_class.h"
#include "platform/framework/input_state.h"
#include "platform/framework/menu_item_images.h"

namespace ledgrove {
namespace {

/// The menu bar whose menu loop runs now; the loop's filter reaches it through this.
CTMenu*& TrackingMenu() {
    static CTMenu* menu = nullptr;
    return menu;
}

/// The title commands of a menu bar's pop-ups: no command handles them, and each drops its pop-up.
constexpr CommandId kFirstTitleCommand = 0xE1C0;

char MnemonicOf(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

}  // namespace

CTMenu::CTMenu(CBarMgr& manager, HMENU menu) : m_manager(manager), m_bar(manager.CreateBar(kMenuBarId)), m_menu(menu) {
    m_bar.SetName("Menu Bar", false);
    m_bar.SetFlags(bar_flags::kNotInMenu | bar_flags::kNotInDialog);
    m_bar.SetDockingSide(DockSide::Top);
    m_bar.SetDockPlace(kMenuBarRow, 0);
    m_bar.SetMenuBar(this);
    Rebuild();
}

CTMenu::~CTMenu() {
    if (m_hook)
        UnhookWindowsHookEx(std::exchange(m_hook, nullptr));
    if (TrackingMenu() == this)
        TrackingMenu() = nullptr;
    m_bar.SetMenuBar(nullptr);
    m_manager.DeleteBar(m_bar);
}

void CTMenu::SetMenu(HMENU menu) {
    if (menu == m_menu)
        return;
    m_menu = menu;
    Rebuild();
}

int CTMenu::GetMenuItemCount() const {
    return m_menu ? ::GetMenuItemCount(m_menu) : 0;
}

void CTMenu::Rebuild() {
    const CBarWnd::RecalcHold hold{m_bar};
    m_bar.RemoveAllItems();
    using namespace menu_bar_items;
    if (m_child)
        m_bar.InsertItem(0, CreateBarBtn(kChildMenu, 0));
    const int count = GetMenuItemCount();
    for (int index = 0; index < count; ++index) {
        char text[256]{};
        ::GetMenuStringA(m_menu, static_cast<UINT>(index), text, sizeof(text), MF_BYPOSITION);
        CBarItemRef item;
        if (const HMENU popup = ::GetSubMenu(m_menu, index)) {
            item = CreateBarPopupBtn(kFirstTitleCommand + static_cast<CommandId>(index), bar_item_style::kTextOnly);
            item->SetMenu(popup);
        } else if (const UINT id = ::GetMenuItemID(m_menu, index); id != 0 && id != static_cast<UINT>(-1)) {
            item = CreateBarBtn(static_cast<CommandId>(id), bar_item_style::kTextOnly);
        } else {
            continue;
        }
        item->SetText(text);
        m_bar.InsertItem(m_bar.GetItemCount(), std::move(item));
    }
    if (m_child) {
        for (const CommandId id : {kChildMinimize, kChildRestore, kChildClose})
            m_bar.InsertItem(m_bar.GetItemCount(), CreateBarBtn(id, bar_item_style::kAtFarEnd));
    }
    m_bar.ForceRecalc();
}

void CTMenu::UpdateChildButtons() {
    HWND child = nullptr;
    // Looked for once: each command update asks, and a search of the frame's children asks the server.
    const HWND frame = m_manager.GetFrame();
    if (!m_documents || !::IsWindow(m_documents) || ::GetParent(m_documents) != frame)
        m_documents = ::FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
    if (const HWND client = m_documents) {
        BOOL maximized = FALSE;
        const auto active =
            reinterpret_cast<HWND>(::SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
        child = maximized ? active : nullptr;
    }
    if (child == m_child)
        return;
    m_child = child;
    Rebuild();
}

bool CTMenu::RunOwnItem(const CBarItem& item) {
    using namespace menu_bar_items;
    const CommandId id = item.GetCommandId();
    if (!IsChildButton(id))
        return false;
    const HWND child = m_child;
    if (!child || !::IsWindow(child))
        return true;
    switch (id) {
    case kChildMenu: {
        // The document window's own menu, under its icon.
        RECT place = ToWin32(item.GetRect());
        ::MapWindowPoints(m_bar.GetHwnd(), nullptr, reinterpret_cast<POINT*>(&place), 2);
        const HMENU menu = ::GetSystemMenu(child, FALSE);
        const UINT chosen = menu ? ::TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_LEFTBUTTON, place.left, place.bottom,
                                                      m_bar.GetHwnd(), nullptr)
                                 : 0;
        if (chosen)
            ::SendMessageA(child, WM_SYSCOMMAND, chosen, 0);
        break;
    }
    case kChildMinimize:
        ::SendMessageA(child, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case kChildRestore:
        ::SendMessageA(child, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    default:
        ::SendMessageA(child, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    UpdateChildButtons();
    return true;
}

bool CTMenu::ShowsAccessKeys() const {
    BOOL always = FALSE;
    ::SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &always, 0);
    return always || m_keyboardMode || m_keyboardCues;
}

int CTMenu::FindMnemonic(char letter) const {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (int index = 0; index < m_bar.GetItemCount(); ++index) {
        if (wanted && MnemonicOf(m_bar.GetItem(index).GetText()) == wanted)
            return index;
    }
    return -1;
}

int CTMenu::Neighbour(int index, int step) const {
    const int count = m_bar.GetItemCount();
    if (count == 0)
        return -1;
    for (int tried = 0, at = index; tried < count; ++tried) {
        at = (at + step + count) % count;
        if (m_bar.GetItem(at).IsEnabled() && m_bar.GetItem(at).GetMenu())
            return at;
    }
    return index;
}

void CTMenu::SetHot(int index) {
    m_bar.SetHotItem(index);
}

void CTMenu::ExitKeyboardMode() {
    if (!m_keyboardMode)
        return;
    m_keyboardMode = false;
    SetHot(-1);
    m_bar.ForceRecalc();
}

void CTMenu::ToggleKeyboardMode() {
    if (m_keyboardMode) {
        ExitKeyboardMode();
    } else {
        m_keyboardMode = true;
        SetHot(Neighbour(-1, 1));
    }
}

namespace {

Message FromMsg(const MSG& message) {
    return {.window = message.hwnd, .id = message.message, .wParam = message.wParam, .lParam = message.lParam};
}

}  // namespace

bool CTMenu::PreTranslateMessage(const MSG& message) {
    if (m_bar.GetHwnd() == nullptr || !m_bar.IsUp())
        return false;
    // Each handler answers whether the message is used up.
    static constexpr MessageEntry<CTMenu> kKeys[] = {
        On<WM_SYSKEYDOWN, &CTMenu::OnSysKeyDown>(),
        On<WM_SYSKEYUP, &CTMenu::OnSysKeyUp>(),
        On<WM_SYSCHAR, &CTMenu::OnSysChar>(),
        On<WM_LBUTTONDOWN, &CTMenu::OnPressAnywhere>(),
        On<WM_RBUTTONDOWN, &CTMenu::OnPressAnywhere>(),
        On<WM_MBUTTONDOWN, &CTMenu::OnPressAnywhere>(),
        On<WM_NCLBUTTONDOWN, &CTMenu::OnPressAnywhere>(),
        On<WM_KEYDOWN, &CTMenu::OnKeyDown>(),
        On<WM_KEYUP, &CTMenu::OnKeyUp>(),
        On<WM_CHAR, &CTMenu::OnChar>(),
    };
    Message taken = FromMsg(message);
    return Dispatch(*this, kKeys, taken);
}

bool CTMenu::OnSysKeyDown(Message& message) {
    if (message.wParam == VK_MENU) {
        // Alt alone selects the first title when it is released; a key pressed meanwhile makes it a chord.
        if ((message.lParam & (1 << 30)) == 0)
            m_altPending = true;
        return false;
    }
    if (message.wParam == VK_F10 && !IsShiftDown()) {
        m_altPending = false;
        ToggleKeyboardMode();
        return true;
    }
    m_altPending = false;
    return false;
}

bool CTMenu::OnSysKeyUp(Message& message) {
    if (message.wParam == VK_MENU && std::exchange(m_altPending, false)) {
        ToggleKeyboardMode();
        return true;
    }
    return false;
}

bool CTMenu::OnSysChar(Message& message) {
    m_altPending = false;
    // Alt with a title's letter opens it; Alt+Space and the other letters go on to the system.
    const int index = FindMnemonic(static_cast<char>(message.wParam));
    if (index < 0)
        return false;
    ExitKeyboardMode();
    TrackPopup(index, true);
    return true;
}

bool CTMenu::OnPressAnywhere(Message&) {
    m_altPending = false;
    ExitKeyboardMode();
    return false;
}

bool CTMenu::OnKeyDown(Message& message) {
    m_altPending = false;
    if (!m_keyboardMode)
        return false;
    switch (message.wParam) {
    case VK_LEFT:
    case VK_RIGHT:
        SetHot(Neighbour(m_bar.GetHotItem(), message.wParam == VK_LEFT ? -1 : 1));
        return true;
    case VK_RETURN:
    case VK_DOWN:
    case VK_UP:
    case VK_SPACE: {
        const int index = m_bar.GetHotItem();
        ExitKeyboardMode();
        if (index >= 0) {
            if (m_bar.GetItem(index).GetMenu())
                TrackPopup(index, true);
            else
                m_bar.RunItem(index);
        }
        return true;
    }
    case VK_ESCAPE:
        ExitKeyboardMode();
        return true;
    default:
        // A letter is the next WM_CHAR; every other key is the menu bar's while it has the keyboard.
        return !((message.wParam >= '0' && message.wParam <= '9') || (message.wParam >= 'A' && message.wParam <= 'Z'));
    }
}

bool CTMenu::OnKeyUp(Message&) {
    return m_keyboardMode;
}

bool CTMenu::OnChar(Message& message) {
    if (!m_keyboardMode)
        return false;
    if (const int index = FindMnemonic(static_cast<char>(message.wParam)); index >= 0) {
        ExitKeyboardMode();
        if (m_bar.GetItem(index).GetMenu())
            TrackPopup(index, true);
        else
            m_bar.RunItem(index);
    } else {
        ::MessageBeep(0);
    }
    return true;
}

void CTMenu::TrackPopup(int index, bool byKeyboard) {
    if (TrackingMenu() || index < 0 || index >= m_bar.GetItemCount())
        return;
    const ScopedValue<CTMenu*> tracking{TrackingMenu(), this};
    m_hook = ::SetWindowsHookExA(WH_MSGFILTER, &CTMenu::FilterHook, nullptr, ::GetCurrentThreadId());
    m_next = index;
    m_nextByKeyboard = byKeyboard;
    m_pointerAt = InputState::Get().GetCursorPos();
    CommandId chosen = 0;
    int last = -1;
    m_escapedToTitle = false;
    while (m_next >= 0 && m_bar.GetHwnd()) {
        const int current = std::exchange(m_next, -1);
        last = current;
        m_escapedToTitle = false;
        CBarItem& item = m_bar.GetItem(current);
        const HMENU popup = item.GetMenu();
        if (!popup || !item.IsEnabled())
            break;
        m_open = current;
        m_keyboardCues = std::exchange(m_nextByKeyboard, false);
        m_selectedMenu = nullptr;
        m_selectedOpensPopup = false;
        m_bar.SetOpenItem(current);
        RECT place = ToWin32(item.GetRect());
        ::MapWindowPoints(m_bar.GetHwnd(), nullptr, reinterpret_cast<POINT*>(&place), 2);
        if (m_keyboardCues)
            ::PostMessageA(m_bar.GetHwnd(), WM_KEYDOWN, VK_DOWN, 0);
        // The pop-up opens under its title, or beside it on a bar docked at the left or the right; it never covers
        // the title.
        TPMPARAMS exclude{sizeof(exclude), place};
        const bool vertical = !IsHorizontalSide(m_bar.GetDockingSide());
        const UINT flags = TPM_RETURNCMD | TPM_LEFTBUTTON | (vertical ? TPM_HORIZONTAL : TPM_VERTICAL);
        SetMenuImages(popup);
        m_openedAt = ::GetTickCount();
        chosen =
            static_cast<CommandId>(::TrackPopupMenuEx(popup, flags, vertical ? place.right : place.left,
                                                      vertical ? place.top : place.bottom, m_bar.GetHwnd(), &exclude));
        m_bar.SetOpenItem(-1);
        m_open = -1;
        if (chosen)
            break;
    }
    m_next = -1;
    m_keyboardCues = false;
    if (m_hook)
        ::UnhookWindowsHookEx(std::exchange(m_hook, nullptr));
    if (chosen) {
        m_manager.RunCommand(chosen);
    } else if (std::exchange(m_escapedToTitle, false) && last >= 0 && m_bar.GetHwnd()) {
        // Escape leaves its title selected: the arrows move on from it, Enter or Down opens it again, and a second
        // Escape leaves the menu bar.
        m_keyboardMode = true;
        SetHot(last);
    }
}

LRESULT CALLBACK CTMenu::FilterHook(int code, WPARAM wParam, LPARAM lParam) {
    CTMenu* menu = TrackingMenu();
    if (code == MSGF_MENU && menu && menu->OnMenuLoopMessage(*reinterpret_cast<const MSG*>(lParam)))
        return TRUE;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::optional<int> CTMenu::HitTitle(HWND bar, const Message& message) const {
    // While a menu loop runs, the mouse messages carry screen pixels, whichever window they are for.
    const Point screen = PointFromLParam(message.lParam);
    POINT point{screen.x, screen.y};
    RECT area{};
    ::GetWindowRect(bar, &area);
    if (!::PtInRect(&area, point))
        return std::nullopt;
    ::ScreenToClient(bar, &point);
    return m_bar.HitTest({point.x, point.y});
}

bool CTMenu::OnMenuLoopMessage(const MSG& message) {
    // Each handler answers whether the message is used up.
    static constexpr MessageEntry<CTMenu> kLoop[] = {
        On<WM_MOUSEMOVE, &CTMenu::OnLoopMouseMove>(),
        On<WM_LBUTTONDOWN, &CTMenu::OnLoopPress>(),
        On<WM_KEYDOWN, &CTMenu::OnLoopKeyDown>(),
    };
    m_loopMessageTime = message.time;
    Message taken = FromMsg(message);
    return Dispatch(*this, kLoop, taken);
}

bool CTMenu::OnLoopMouseMove(Message& message) {
    // The pointer moved onto another title moves the open pop-up there. A pointer resting on a title while the
    // keys move to the next one stays where it is, though the system tells of it again as each pop-up shows.
    if (const Point screen = PointFromLParam(message.lParam); std::exchange(m_pointerAt, screen) == screen)
        return false;
    const auto hit = HitTitle(m_bar.GetHwnd(), message);
    if (hit && *hit != m_open && m_bar.GetItem(*hit).GetMenu() && m_bar.GetItem(*hit).IsEnabled()) {
        m_next = *hit;
        ::EndMenu();
        return true;
    }
    return false;
}

bool CTMenu::OnLoopPress(Message& message) {
    // A press on the open title closes its pop-up, unless it was made before the pop-up showed: the pointer
    // went to the title and pressed it at once, and the move opened the pop-up that the press was meant to.
    if (HitTitle(m_bar.GetHwnd(), message) != m_open)
        return false;
    if (static_cast<LONG>(m_loopMessageTime - m_openedAt) > 0) {
        m_next = -1;
        ::EndMenu();
    }
    return true;
}

bool CTMenu::OnLoopKeyDown(Message& message) {
    // Escape in a pop-up opened from a title, not in one of its own pop-ups, closes the menu loop.
    if (message.wParam == VK_ESCAPE)
        m_escapedToTitle = m_selectedMenu == nullptr || m_selectedMenu == m_bar.GetItem(m_open).GetMenu();
    if (message.wParam == VK_LEFT && (m_selectedMenu == nullptr || m_selectedMenu == m_bar.GetItem(m_open).GetMenu())) {
        m_next = Neighbour(m_open, -1);
        m_nextByKeyboard = true;
        ::EndMenu();
        return true;
    }
    if (message.wParam == VK_RIGHT && !m_selectedOpensPopup) {
        m_next = Neighbour(m_open, 1);
        m_nextByKeyboard = true;
        ::EndMenu();
        return true;
    }
    return false;
}

bool CTMenu::OnMenuMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Each handler answers the message; those without an entry are not the menu loop's.
    static constexpr MessageEntry<CTMenu> kMenuMessages[] = {
        On<WM_MENUSELECT, &CTMenu::OnMenuSelect>(),         On<WM_INITMENUPOPUP, &CTMenu::OnMenuItemImage>(),
        On<WM_UNINITMENUPOPUP, &CTMenu::OnMenuItemImage>(), On<WM_ENTERMENULOOP, &CTMenu::OnMenuItemImage>(),
        On<WM_EXITMENULOOP, &CTMenu::OnMenuItemImage>(),    On<WM_ENTERIDLE, &CTMenu::OnMenuItemImage>(),
        On<WM_MENUCHAR, &CTMenu::OnMenuItemImage>(),        On<WM_MEASUREITEM, &CTMenu::OnMenuItemImage>(),
        On<WM_DRAWITEM, &CTMenu::OnMenuItemImage>(),
    };
    Message message{.window = m_bar.GetHwnd(), .id = id, .wParam = wParam, .lParam = lParam};
    if (!Dispatch(*this, kMenuMessages, message))
        return false;
    result = message.result;
    return true;
}

bool CTMenu::OnMenuSelect(Message& message) {
    if (HIWORD(message.wParam) == 0xFFFF && message.lParam == 0) {
        m_selectedMenu = nullptr;
        m_selectedOpensPopup = false;
    } else {
        m_selectedMenu = reinterpret_cast<HMENU>(message.lParam);
        m_selectedOpensPopup = (HIWORD(message.wParam) & MF_POPUP) != 0;
    }
    ForwardToOwner(message);
    return true;
}

bool CTMenu::OnMenuItemImage(Message& message) {
    if (!AnswerMenuItemImage(message.id, message.lParam, message.result))
        ForwardToOwner(message);
    return true;
}

void CTMenu::ForwardToOwner(Message& message) const {
    // The owner of the menus hears them as it would from its own menu bar: the updates, the prompts, help mode.
    message.result = ::SendMessageA(m_manager.GetCommandWindow(), message.id, message.wParam, message.lParam);
}

}  // namespace ledgrove
