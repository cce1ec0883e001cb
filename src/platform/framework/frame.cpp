// A frame: its making from a resource, the layout of its bars and view, its menus' states, its prompts and its closing.
#include "platform/framework/frame.h"

#include <vector>

#include "platform/base/system/file_list.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/recent_file_list.h"
#include "platform/framework/view.h"

namespace ledgrove {
namespace {

/// The first line of a resource string: a frame's title, a command's prompt.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

/// Menu items that are not commands: the system's, and the MDI window list's.
constexpr UINT kFirstSystemCommand = 0xF000;

/// Posted to a frame that has been activated, shown or put at the top, so that the windows it owns are put back above
/// it once that is done.
constexpr UINT kRaiseOwnedWindows = 0x037D;
/// A window system may raise a frame once more a moment after it came up, from events of its own: the owned windows
/// are put back above it again after this many milliseconds.
constexpr UINT_PTR kRaiseOwnedWindowsTimer = 0x7A11;
constexpr UINT kRaiseOwnedWindowsDelay = 200;

/// The shown windows that the frame owns, the highest first.
std::vector<HWND> OwnedWindows(HWND frame) {
    std::vector<HWND> owned;
    for (HWND window = ::GetWindow(frame, GW_HWNDFIRST); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::GetWindow(window, GW_OWNER) == frame && ::IsWindowVisible(window))
            owned.push_back(window);
    }
    return owned;
}

}  // namespace

void RaiseOwnedWindow(HWND window) {
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // The window goes before its menu, which it would otherwise destroy a second time.
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::SetMenu(m_hWnd, nullptr);
        ::DestroyWindow(m_hWnd);
    }
}

std::string CFrameWnd::GetWindowClass(HICON icon) {
    return RegisterWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), icon);
}

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    HMODULE resources = GetResourceModule();
    m_title = FirstLine(LoadResString(resourceId));
    HMENU menu = resources ? ::LoadMenuA(resources, MAKEINTRESOURCEA(resourceId)) : nullptr;
    m_menu.reset(menu);
    if (resources && !m_accelerators)
        m_accelerators = ::LoadAcceleratorsA(resources, MAKEINTRESOURCEA(resourceId));
    HICON icon = resources ? ::LoadIconA(resources, MAKEINTRESOURCEA(resourceId)) : nullptr;
    const ScopedValue<CCreateContext*> creating{m_creating, context};
    const bool child = (style & WS_CHILD) != 0;
    if (!CreateEx(0, GetWindowClass(icon), m_title, style, child ? Rect{} : kDefaultPlace,
                  parent ? parent->GetSafeHwnd() : nullptr, child ? 0 : reinterpret_cast<UINT_PTR>(menu), context)) {
        return false;
    }
    return true;
}

LRESULT CFrameWnd::WindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    static constexpr MessageEntry<CFrameWnd> kAround[] = {
        On<WM_CREATE, &CFrameWnd::CreateAround>(),
        On<WM_DESTROY, &CFrameWnd::DetachMenu>(),
        On<WM_NCDESTROY, &CFrameWnd::DetachMenu>(),
    };
    Message message{.window = m_hWnd, .id = id, .wParam = wParam, .lParam = lParam};
    if (Dispatch(*this, kAround, message))
        return message.result;
    return CWnd::WindowProc(id, wParam, lParam);
}

bool CFrameWnd::CreateAround(Message& message) {
    const auto& create = *reinterpret_cast<const CREATESTRUCTA*>(message.lParam);
    if (!OnCreateClient(create, m_creating)) {
        message.result = -1;
        return true;
    }
    message.result = CWnd::WindowProc(message.id, message.wParam, message.lParam);
    if (message.result != -1)
        RecalcLayout();
    return true;
}

bool CFrameWnd::DetachMenu(Message& message) {
    // The menu belongs to m_menu (or to a child frame of an MDI frame), not to the window.
    if (!(GetStyle() & WS_CHILD))
        ::SetMenu(m_hWnd, nullptr);
    if (message.id == WM_NCDESTROY) {
        if (CWinApp* application = CWinApp::Get(); application && application->GetMainWnd() == this) {
            // The main frame is gone, and the program with it.
            application->SetMainWnd(nullptr);
            ::PostQuitMessage(0);
        }
    }
    // The tables hear it next.
    return false;
}

bool CFrameWnd::OnCreateClient(const CREATESTRUCTA&, CCreateContext* context) {
    if (context && context->newView)
        return CreateView(*context) != nullptr;
    return true;
}

CView* CFrameWnd::CreateView(CCreateContext& context, UINT id) {
    return CreateViewIn(*this, context, id, Rect{});
}

CView* CFrameWnd::CreateViewIn(CWnd& parent, CCreateContext& context, UINT id, const Rect& rect) {
    std::unique_ptr<CView> view = context.newView();
    if (!view)
        return nullptr;
    CView& made = *view;
    // The view knows its document from its first message on; it joins the document's list once it exists.
    made.m_document = context.currentDocument;
    if (!made.CreateEx(WS_EX_CLIENTEDGE, CView::GetWindowClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                       parent.GetSafeHwnd(), id, &context)) {
        made.m_document = nullptr;
        return nullptr;
    }
    HandOverToWindow(std::move(view));
    if (context.currentDocument)
        context.currentDocument->AddView(made);
    return &made;
}

void CFrameWnd::SetActiveView(CView* view, bool notify) {
    CView* previous = m_activeView;
    if (view == previous)
        return;
    m_activeView = view;
    if (!notify)
        return;
    if (previous && previous->IsWindow())
        previous->OnActivateView(false, view, previous);
    if (view)
        view->OnActivateView(true, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument() {
    if (m_activeView)
        return m_activeView->GetDocument();
    // A frame whose view is not active yet still shows one document.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* view = dynamic_cast<CView*>(FromHandle(child)); view && view->GetDocument())
            return view->GetDocument();
    }
    return nullptr;
}

void CFrameWnd::RecalcLayout(bool) {
    if (m_inRecalcLayout || !m_hWnd)
        return;
    const ScopedValue<bool> inLayout{m_inRecalcLayout, true};
    SizeParentParams layout{GetClientRect(), true, ::BeginDeferWindowPos(8)};
    HWND pane = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (id == static_cast<int>(frame_ids::kFirstPane) || id == static_cast<int>(frame_ids::kMdiClient)) {
            pane = child;
            continue;
        }
        ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (pane) {
        const Rect& free = layout.free;
        // A view that moves is drawn anew: the pixels at its old place may already show the bars that moved there,
        // and a copy of them would stay in it.
        RECT before{};
        ::GetWindowRect(pane, &before);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&before), 2);
        const UINT flags =
            SWP_NOZORDER | SWP_NOACTIVATE | (before.left != free.left || before.top != free.top ? SWP_NOCOPYBITS : 0);
        if (layout.deferred)
            layout.deferred = ::DeferWindowPos(layout.deferred, pane, nullptr, free.left, free.top, free.Width(),
                                               free.Height(), flags);
        else
            ::SetWindowPos(pane, nullptr, free.left, free.top, free.Width(), free.Height(), flags);
    }
    if (layout.deferred)
        ::EndDeferWindowPos(layout.deferred);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    return dynamic_cast<CControlBar*>(FromHandle(::GetDlgItem(m_hWnd, static_cast<int>(id))));
}

void CFrameWnd::ShowControlBar(CControlBar& bar, bool show, bool delay) {
    bar.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!delay)
        RecalcLayout();
}

void CFrameWnd::OnSetPreviewMode(bool preview, CPrintPreviewState& state) {
    if (preview) {
        state.shownBars.clear();
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* bar = dynamic_cast<CControlBar*>(FromHandle(child)); bar && bar->IsWindowVisible()) {
                state.shownBars.push_back(child);
                ShowControlBar(*bar, false, true);
            }
        }
        state.menu = ::GetMenu(m_hWnd);
        if (state.menu) {
            Invalidate();
            ::SetMenu(m_hWnd, nullptr);
        }
        state.accelerators = std::exchange(m_accelerators, nullptr);
    } else {
        for (HWND shown : state.shownBars) {
            if (auto* bar = dynamic_cast<CControlBar*>(FromHandle(shown)); bar && ::IsChild(m_hWnd, shown))
                ShowControlBar(*bar, true, true);
        }
        state.shownBars.clear();
        if (state.menu) {
            Invalidate();
            ::SetMenu(m_hWnd, std::exchange(state.menu, nullptr));
        }
        m_accelerators = std::exchange(state.accelerators, nullptr);
    }
    RecalcLayout();
}

bool CFrameWnd::OnCmdMsg(const CommandMessage& message) {
    if (m_activeView && m_activeView->OnCmdMsg(message))
        return true;
    if (OnFrameCmdMsg(message))
        return true;
    // A child frame's commands go on to the frames around it (their own commands: their views are not this one's),
    // and then to the application.
    for (CFrameWnd* outer = GetParentFrame(); outer; outer = outer->GetParentFrame()) {
        if (outer->OnFrameCmdMsg(message))
            return true;
    }
    CWinApp* application = CWinApp::Get();
    return application && application->OnCmdMsg(message);
}

bool CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // A bar's control, such as the zoom box, tells the frame; the view that it acts on is the active one.
    const CFrameWnd* frame = GetActiveFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view && view->OnNotify(wParam, lParam, result);
}

void CFrameWnd::UpdateMenuCommands(HMENU menu) {
    bool listedRecentFiles = false;
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        const UINT id = ::GetMenuItemID(menu, index);
        // The first entry of the recent files stands for the whole list, which takes its place.
        CWinApp* application = CWinApp::Get();
        if (id == kFirstRecentFileCommand && !listedRecentFiles && application && application->GetRecentFileList()) {
            application->GetRecentFileList()->UpdateMenu(menu, index);
            listedRecentFiles = true;
        }
        // Separators, pop-ups, the system's commands and the window list are not the commands' business.
        if (id == 0 || id == static_cast<UINT>(-1) || id >= kFirstSystemCommand)
            continue;
        CCmdUI state{static_cast<CommandId>(id)};
        const bool known = OnCmdMsg(CommandMessage::Update(state));
        const bool enabled = known && state.IsEnabled();
        ::EnableMenuItem(menu, static_cast<UINT>(index), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        MENUITEMINFOA item{.cbSize = sizeof(MENUITEMINFOA), .fMask = MIIM_FTYPE | MIIM_STATE};
        ::GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &item);
        item.fMask = MIIM_FTYPE | MIIM_STATE;
        item.fType = state.IsRadio() ? (item.fType | MFT_RADIOCHECK) : (item.fType & ~MFT_RADIOCHECK);
        item.fState = (item.fState & ~(MFS_CHECKED | MFS_DISABLED)) |
                      (state.GetCheck() != CheckState::Unchecked ? MFS_CHECKED : 0) | (enabled ? 0 : MFS_DISABLED);
        ::SetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &item);
        // Only the text changes: the item keeps its check, its state and its image.
        if (const auto& text = state.GetText()) {
            MENUITEMINFOA caption{.cbSize = sizeof(MENUITEMINFOA), .fMask = MIIM_STRING};
            caption.dwTypeData = const_cast<char*>(text->c_str());
            ::SetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &caption);
        }
    }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    const CommandUpdateScope update;
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
}

void CFrameWnd::SetMessageText(UINT id) {
    std::string text;
    if (id != 0) {
        text = FirstLine(LoadResString(id));
    } else if (auto* status = dynamic_cast<CStatusBar*>(GetControlBar(CStatusBar::kStatusBarId));
               status && !status->GetIdleText().empty()) {
        text = status->GetIdleText();
    } else {
        text = LoadResString(frame_ids::kIdlePrompt);
    }
    m_shownPrompt = id;
    SetMessageText(text);
}

void CFrameWnd::SetMessageText(const std::string& text) {
    if (auto* status = dynamic_cast<CStatusBar*>(GetControlBar(CStatusBar::kStatusBarId))) {
        status->SetPaneText(0, text);
        return;
    }
    // A child frame's prompts show in its main frame's status bar.
    if (CFrameWnd* parent = GetParentFrame())
        parent->SetMessageText(text);
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
    if (GetStyle() & WS_CHILD)
        return;
    CDocument* document = addToTitle ? GetActiveDocument() : nullptr;
    const std::string title = document && !document->GetTitle().empty()
                                  ? (m_title.empty() ? document->GetTitle() : document->GetTitle() + " - " + m_title)
                                  : m_title;
    // Each new caption is drawn at once and told to the task bar. The caption of an MDI frame with a maximized child
    // goes on past the title with the child's.
    if (title != m_shownTitle || !GetWindowText().starts_with(title)) {
        SetWindowText(title);
        m_shownTitle = title;
    }
}

bool CFrameWnd::PreTranslateMessage(MSG& message) {
    // While a dialog holds the frame disabled, the frame's commands wait, as its menu does.
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && m_accelerators && ::IsWindowEnabled(m_hWnd))
        return ::TranslateAcceleratorA(m_hWnd, m_accelerators, &message) != 0;
    return false;
}

bool CFrameWnd::OnWndMsg(Message& message) {
    // The windows that a frame owns stay above it. Some window systems raise a frame alone when it is clicked, shown
    // or put at the top, which would hide a modeless sheet or a floating bar behind the window it belongs to: a bar
    // that floated in the last run is shown before its frame.
    const bool activated = message.id == WM_ACTIVATE && LOWORD(message.wParam) != WA_INACTIVE;
    const UINT placed =
        message.id == WM_WINDOWPOSCHANGED ? reinterpret_cast<const WINDOWPOS*>(message.lParam)->flags : SWP_NOZORDER;
    const bool raised = !(placed & SWP_NOZORDER) || (placed & SWP_SHOWWINDOW);
    if ((activated || raised) && !(GetStyle() & WS_CHILD))
        PostMessage(kRaiseOwnedWindows);
    const bool late = message.id == WM_TIMER && message.wParam == kRaiseOwnedWindowsTimer;
    if (message.id == kRaiseOwnedWindows || late) {
        const std::vector<HWND> owned = OwnedWindows(m_hWnd);
        for (auto window = owned.rbegin(); window != owned.rend(); ++window)
            RaiseOwnedWindow(*window);
        if (late)
            ::KillTimer(m_hWnd, kRaiseOwnedWindowsTimer);
        else if (!owned.empty())
            ::SetTimer(m_hWnd, kRaiseOwnedWindowsTimer, kRaiseOwnedWindowsDelay, nullptr);
        return true;
    }
    static constexpr MessageEntry<CFrameWnd> kMessages[] = {
        On<WM_CLOSE, &CFrameWnd::OnClose>(),           On<WM_SIZE, &CFrameWnd::OnSize>(),
        On<WM_SETFOCUS, &CFrameWnd::OnSetFocus>(),     On<WM_INITMENUPOPUP, &CFrameWnd::OnInitMenuPopup>(),
        On<WM_MENUSELECT, &CFrameWnd::OnMenuSelect>(), On<WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString>(),
        On<WM_DROPFILES, &CFrameWnd::OnDropFiles>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

bool CFrameWnd::CanClose() {
    CWinApp* application = CWinApp::Get();
    if (application && application->GetMainWnd() == this)
        return application->SaveAllModified();
    CDocument* document = GetActiveDocument();
    return !document || document->CanCloseFrame(*this);
}

void CFrameWnd::ActivateFrame(int show) {
    if (show == -1)
        show = ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
    ShowWindow(show);
    ::BringWindowToTop(m_hWnd);
    if (!(GetStyle() & WS_CHILD))
        ::SetForegroundWindow(m_hWnd);
}

void CFrameWnd::OnClose() {
    if (!CanClose())
        return;
    // Closing documents may destroy this frame, and with its window this object: only the handle is asked after.
    const HWND window = m_hWnd;
    CWinApp* application = CWinApp::Get();
    if (application && application->GetMainWnd() == this) {
        // Asked already: the documents close without a further question, then the program's window.
        application->CloseAllDocuments(false);
        if (::IsWindow(window))
            DestroyFrame();
        return;
    }
    CDocument* document = GetActiveDocument();
    if (document && document->GetDocTemplate() && document->GetFrames().size() == 1) {
        // The document's last frame: the document closes with it.
        std::ignore = document->GetDocTemplate()->CloseDocument(*document);
        if (!::IsWindow(window))
            return;
    }
    DestroyFrame();
}

void CFrameWnd::OnSize() {
    // An MDI child's default procedure must see every size, for its maximized state.
    Default();
    if (CWnd::GetCurrentMessage().wParam != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus() {
    Default();
    if (m_activeView && m_activeView->IsWindow())
        m_activeView->SetFocus();
}

namespace {

void (*g_popupMenuBuilder)(HMENU) = nullptr;
bool (*g_menuSelectHook)(UINT, UINT, HMENU) = nullptr;

}  // namespace

void CFrameWnd::SetPopupMenuBuilder(void (*builder)(HMENU popup)) {
    g_popupMenuBuilder = builder;
}

auto CFrameWnd::GetPopupMenuBuilder() -> void (*)(HMENU popup) {
    return g_popupMenuBuilder;
}

void CFrameWnd::SetMenuSelectHook(bool (*hook)(UINT item, UINT flags, HMENU menu)) {
    g_menuSelectHook = hook;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM menu, LPARAM details) {
    // The system menu keeps its own states.
    if (HIWORD(details) == 0) {
        if (g_popupMenuBuilder)
            g_popupMenuBuilder(reinterpret_cast<HMENU>(menu));
        UpdateMenuCommands(reinterpret_cast<HMENU>(menu));
    }
    return Default();
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM details, LPARAM menu) {
    const UINT item = LOWORD(details);
    const UINT flags = HIWORD(details);
    if (g_menuSelectHook && g_menuSelectHook(item, flags, reinterpret_cast<HMENU>(menu)))
        return 0;
    if (flags == 0xFFFF && menu == 0) {
        // The menu closed.
        SetMessageText(0U);
    } else if ((flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) == 0 && item != 0 && item != m_shownPrompt) {
        // Every entry of the recent files has the first one's prompt.
        SetMessageText(item > kFirstRecentFileCommand && item <= kLastRecentFileCommand ? kFirstRecentFileCommand
                                                                                        : item);
    } else if ((flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) != 0) {
        m_shownPrompt = 0;
        SetMessageText(std::string{});
    }
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM id, LPARAM text) {
    const UINT previous = m_shownPrompt;
    if (text) {
        m_shownPrompt = 0;
        SetMessageText(std::string{reinterpret_cast<const char*>(text)});
    } else {
        SetMessageText(static_cast<UINT>(id));
    }
    return static_cast<LRESULT>(previous);
}

LRESULT CFrameWnd::OnDropFiles(WPARAM drop, LPARAM) {
    const auto files = reinterpret_cast<HDROP>(drop);
    // Read within the block's bounds: the system's own reader of the list trusts what the dragging program wrote.
    const std::vector<std::string> paths = ReadFileList(ReadGlobal(files));
    ::DragFinish(files);
    ActivateFrame();
    if (CWinApp* application = CWinApp::Get()) {
        for (const std::string& path : paths)
            application->OpenDocumentFile(path);
    }
    return 0;
}

}  // namespace ledgrove
