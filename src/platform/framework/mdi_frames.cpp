// The MDI main frame with its client window, and the child frames of documents inside it.
#include <algorithm>
#include <utility>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/framework/view.h"

namespace ledgrove {
namespace {

/// The Window menu's commands, by which the pop-up that lists the child windows is found.
constexpr UINT kFirstWindowCommand = 0xE130;
constexpr UINT kLastWindowCommand = 0xE135;

/// The pop-up of a menu bar that holds the Window commands; null when there is none.
HMENU FindWindowMenu(HMENU bar) {
    if (!bar)
        return nullptr;
    for (int index = ::GetMenuItemCount(bar) - 1; index >= 0; --index) {
        HMENU popup = ::GetSubMenu(bar, index);
        if (!popup)
            continue;
        for (int item = 0; item < ::GetMenuItemCount(popup); ++item) {
            const UINT id = ::GetMenuItemID(popup, item);
            if (id >= kFirstWindowCommand && id <= kLastWindowCommand)
                return popup;
        }
    }
    return nullptr;
}

/// Whether the client holds a document window other than the active one that Ctrl+Tab could go to: shown, enabled
/// and owned by no other window.
bool HasOtherChildToActivate(HWND client, HWND active) {
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child != active && ::IsWindowVisible(child) && ::IsWindowEnabled(child) && !::GetWindow(child, GW_OWNER))
            return true;
    }
    return false;
}

/// Ctrl+Tab or Ctrl+F6, with or without Shift: the keys that go to the next or the previous document window.
bool IsNextWindowKey(const MSG& message) {
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
           (message.wParam == VK_TAB || message.wParam == VK_F6) && IsControlDown() && !IsAltDown();
}

}  // namespace

// --- The main frame ---

bool CMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    return CFrameWnd::LoadFrame(resourceId, style | WS_CLIPCHILDREN, parent, context);
}

bool CMDIFrameWnd::OnCreateClient(const CREATESTRUCTA&, CCreateContext*) {
    if (!m_windowMenu)
        m_windowMenu = FindWindowMenu(m_menu.get());
    CLIENTCREATESTRUCT client{m_windowMenu, frame_ids::kFirstMdiChild};
    // With all child styles the client makes a child as it is asked, hidden: without them it shows every child as
    // it is made, before its document has been read and its view laid out.
    m_mdiClient = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | MDIS_ALLCHILDSTYLES, 0, 0, 0, 0, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(frame_ids::kMdiClient)), ::GetModuleHandleA(nullptr), &client);
    return m_mdiClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    if (!m_mdiClient)
        return nullptr;
    const std::uint64_t update = CommandUpdateNumber();
    if (update != 0 && update == m_activeUpdate)
        return m_active;
    const auto active = reinterpret_cast<HWND>(::SendMessageA(m_mdiClient, WM_MDIGETACTIVE, 0, 0));
    m_active = dynamic_cast<CMDIChildWnd*>(FromHandle(active));
    m_activeUpdate = update;
    return m_active;
}

void CMDIFrameWnd::MDIActivate(CWnd& child) {
    m_activeUpdate = 0;
    ::SendMessageA(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child.GetSafeHwnd()), 0);
}

void CMDIFrameWnd::SetWindowMenu(HMENU popup) {
    m_windowMenu = popup;
    if (!m_mdiClient)
        return;
    // The menu bar that shows now keeps its place; only the list moves to the new pop-up.
    ::SendMessageA(m_mdiClient, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(popup));
    ::DrawMenuBar(m_hWnd);
}

bool CMDIFrameWnd::IsChildMaximized() const {
    BOOL maximized = FALSE;
    if (m_mdiClient)
        ::SendMessageA(m_mdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    return maximized != FALSE;
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
    CFrameWnd::OnUpdateFrameTitle(addToTitle && !IsChildMaximized());
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

bool CMDIFrameWnd::OnCmdMsg(const CommandMessage& message) {
    // The active child routes to its view, its document, itself, this frame and the application in turn.
    if (CMDIChildWnd* child = MDIGetActive())
        return child->OnCmdMsg(message);
    return CFrameWnd::OnCmdMsg(message);
}

bool CMDIFrameWnd::PreTranslateMessage(MSG& message) {
    // With no other document window to go to, the keys to the next one do nothing: the system's client would restore
    // a maximized window in search of the next one and leave the place where it stood unpainted.
    if (m_mdiClient && IsNextWindowKey(message) &&
        !HasOtherChildToActivate(m_mdiClient,
                                 reinterpret_cast<HWND>(::SendMessageA(m_mdiClient, WM_MDIGETACTIVE, 0, 0))))
        return true;
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && m_mdiClient &&
        ::TranslateMDISysAccel(m_mdiClient, &message))
        return true;
    return CFrameWnd::PreTranslateMessage(message);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcA(m_hWnd, m_mdiClient, id, wParam, lParam);
}

void CMDIFrameWnd::RecalcLayout(bool notify) {
    CFrameWnd::RecalcLayout(notify);
}

bool CMDIFrameWnd::OnWndMsg(Message& message) {
    // The window list's items (and the More Windows item) are the client's to handle.
    if (message.id == WM_COMMAND && message.lParam == 0 && LOWORD(message.wParam) >= frame_ids::kFirstMdiChild)
        return false;
    return CFrameWnd::OnWndMsg(message);
}

// --- The child frames ---

bool CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(parent);
    if (!frame) {
        if (CWinApp* application = CWinApp::Get())
            frame = dynamic_cast<CMDIFrameWnd*>(application->GetMainWnd());
    }
    if (!frame || !frame->GetMDIClient())
        return false;
    HMODULE resources = GetResourceModule();
    m_title = LoadResString(resourceId);
    m_title = m_title.substr(0, m_title.find('\n'));
    m_menu.reset(resources ? ::LoadMenuA(resources, MAKEINTRESOURCEA(resourceId)) : nullptr);
    if (resources && !m_accelerators)
        m_accelerators = ::LoadAcceleratorsA(resources, MAKEINTRESOURCEA(resourceId));
    HICON icon = resources ? ::LoadIconA(resources, MAKEINTRESOURCEA(resourceId)) : nullptr;
    const std::string windowClass = GetWindowClass(icon);
    MDICREATESTRUCTA create{};
    create.szClass = windowClass.c_str();
    create.szTitle = m_title.c_str();
    create.hOwner = ::GetModuleHandleA(nullptr);
    create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
    // Asked for hidden: the template shows it once its view has had its initial update.
    create.style =
        static_cast<DWORD>(style & ~(WS_VISIBLE | WS_MAXIMIZE)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    create.lParam = reinterpret_cast<LPARAM>(context);
    BOOL maximized = FALSE;
    ::SendMessageA(frame->GetMDIClient(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    m_madeBesideMaximized = maximized != FALSE;
    // Beside a maximized child it is made maximized, and so laid out once at that size, not first at its restored size
    // and again as it is shown.
    if (m_madeBesideMaximized)
        create.style |= WS_MAXIMIZE;
    const ScopedValue<CCreateContext*> creating{m_creating, context};
    const WindowCreationHook hook{*this};
    ::SendMessageA(frame->GetMDIClient(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create));
    return hook.IsAttached();
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    HWND client = ::GetParent(m_hWnd);
    return client ? dynamic_cast<CMDIFrameWnd*>(FromHandle(::GetParent(client))) : nullptr;
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(*this);
}

void CMDIChildWnd::MDIDestroy() {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame) {
        DestroyWindow();
        return;
    }
    frame->m_activeUpdate = 0;
    ::SendMessageA(frame->GetMDIClient(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    // The last window gone maximized, the system puts back a caption that the main frame had before: the frame
    // names no document any more.
    if (!frame->MDIGetActive())
        frame->OnUpdateFrameTitle(false);
}

void CMDIChildWnd::DestroyFrame() {
    MDIDestroy();
}

void CMDIChildWnd::ActivateFrame(int show) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (show == -1) {
        // A new child takes the state of the one that was active: maximized if it was.
        BOOL maximized = std::exchange(m_madeBesideMaximized, false) ? TRUE : FALSE;
        if (frame && !maximized)
            ::SendMessageA(frame->GetMDIClient(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
        show = ::IsIconic(m_hWnd) ? SW_RESTORE : maximized ? SW_SHOWMAXIMIZED : SW_SHOW;
    }
    ShowWindow(show);
    MDIActivate();
    ::BringWindowToTop(m_hWnd);
}

void CMDIChildWnd::OnUpdateFrameTitle(bool addToTitle) {
    CDocument* document = GetActiveDocument();
    std::string title = addToTitle && document ? document->GetTitle() : m_title;
    if (m_windowNumber > 0)
        title += ":" + std::to_string(m_windowNumber);
    if (GetWindowText() != title) {
        SetWindowText(title);
        // The window list shows the new caption too.
        if (CMDIFrameWnd* frame = GetMDIFrame())
            ::SendMessageA(frame->GetMDIClient(), WM_MDIREFRESHMENU, 0, 0);
    }
}

bool CMDIChildWnd::PreTranslateMessage(MSG& message) {
    // The child's accelerators send their commands to the main frame, which routes them back through the active
    // child.
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame && m_accelerators && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST)
        return ::TranslateAcceleratorA(frame->GetSafeHwnd(), m_accelerators, &message) != 0;
    return false;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    // Maximized while still hidden, the child keeps that from the client until it is shown: the client would restore
    // the maximized child that stands and name this one in the main caption while its document is read.
    if (id == WM_SIZE) {
        m_maximizedWhileHidden = wParam == SIZE_MAXIMIZED && !::IsWindowVisible(m_hWnd);
        if (m_maximizedWhileHidden)
            return 0;
    }
    return ::DefMDIChildProcA(m_hWnd, id, wParam, lParam);
}

void CMDIChildWnd::TellClientOfMaximizedSize() {
    if (!std::exchange(m_maximizedWhileHidden, false) || !::IsZoomed(m_hWnd))
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::DefMDIChildProcA(m_hWnd, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(client.right, client.bottom));
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(true);
}

bool CMDIChildWnd::OnWndMsg(Message& message) {
    if (message.id == WM_MDIACTIVATE) {
        if (CMDIFrameWnd* frame = GetMDIFrame())
            frame->m_activeUpdate = 0;
        const auto deactivated = reinterpret_cast<HWND>(message.wParam);
        const auto activated = reinterpret_cast<HWND>(message.lParam);
        OnMDIActivate(activated == m_hWnd, FromHandle(activated), FromHandle(deactivated));
        message.result = Default();
        return true;
    }
    // The system may copy what the screen shows where a child stood to where it goes; a child that another one
    // covered there would show that other child's picture (a maximized one comes forward as the one over it closes).
    if (message.id == WM_WINDOWPOSCHANGING) {
        auto& place = *reinterpret_cast<WINDOWPOS*>(message.lParam);
        if ((place.flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            place.flags |= SWP_NOCOPYBITS;
    }
    const bool handled = CFrameWnd::OnWndMsg(message);
    // Shown at last, the child made maximized while hidden takes the client's maximized place, as it would have when
    // it was made.
    if (message.id == WM_WINDOWPOSCHANGED && m_maximizedWhileHidden && ::IsWindowVisible(m_hWnd))
        TellClientOfMaximizedSize();
    // Maximized or restored, the child gives the main frame's caption the document or takes it back.
    if (message.id == WM_SIZE && (message.wParam == SIZE_MAXIMIZED || message.wParam == SIZE_RESTORED)) {
        if (CMDIFrameWnd* frame = GetMDIFrame(); frame && ::IsWindowVisible(m_hWnd))
            frame->OnUpdateFrameTitle(true);
    }
    return handled;
}

bool CMDIChildWnd::CanClose() {
    return CFrameWnd::CanClose();
}

void CMDIChildWnd::OnMDIActivate(bool activate, CWnd* activated, CWnd*) {
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame || !frame->IsWindow())
        return;
    if (activate) {
        // The child's menu takes the bar, with the window list in its Window menu.
        if (m_menu) {
            HMENU windowMenu = FindWindowMenu(m_menu.get());
            ::SendMessageA(frame->GetMDIClient(), WM_MDISETMENU, reinterpret_cast<WPARAM>(m_menu.get()),
                           reinterpret_cast<LPARAM>(windowMenu));
            ::DrawMenuBar(frame->GetSafeHwnd());
        }
    } else if (!activated) {
        // The last child goes: the main frame's own menu comes back.
        // A frame whose menu a bar shows keeps its window without one.
        HMENU frameMenu = frame->IsMenuInWindow() ? frame->m_menu.get() : nullptr;
        ::SendMessageA(frame->GetMDIClient(), WM_MDISETMENU, reinterpret_cast<WPARAM>(frameMenu),
                       reinterpret_cast<LPARAM>(frame->m_windowMenu));
        ::DrawMenuBar(frame->GetSafeHwnd());
        // Nor does the caption name the document that went.
        frame->OnUpdateFrameTitle(false);
    }
    if (CView* view = GetActiveView()) {
        view->OnActivateFrame(activate, *this);
        view->OnActivateView(activate, view, view);
    } else if (activate) {
        // The first activation chooses the view.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* first = dynamic_cast<CView*>(FromHandle(child))) {
                SetActiveView(first);
                break;
            }
        }
    }
}

// --- The small frames ---

bool CMiniFrameWnd::Create(const std::string& title, DWORD style, const Rect& rect, CWnd& owner, UINT id) {
    m_title = title;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, GetWindowClass(), title,
                    style | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, rect, owner.GetSafeHwnd(), 0,
                    nullptr) &&
           (id == 0 || ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id)) >= 0);
}

bool CMiniFrameWnd::OnWndMsg(Message& message) {
    // A floating frame gives its commands to the frame that owns it, and closes by hiding.
    if (message.id == WM_CLOSE) {
        ShowWindow(SW_HIDE);
        return true;
    }
    return CFrameWnd::OnWndMsg(message);
}

}  // namespace ledgrove
