// Dialogs from templates: their modal run, their window procedure and their commands.
#include "platform/framework/dialog.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/input_state.h"
#include "platform/framework/tool_tips.h"

namespace ledgrove {

/// The procedure that the system's dialog manager calls. The dialog's window is subclassed into its object at
/// WM_INITDIALOG, whose parameter is the object; from then on the object's tables see every message first, and what
/// they leave reaches the dialog manager through the window's previous procedure, which calls this one again.
struct DialogProcedure {
    static INT_PTR CALLBACK Proc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
        if (id != WM_INITDIALOG || CWnd::FromHandle(window))
            return FALSE;
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->SubclassWindow(window);
        if (dialog->m_helpId != 0)
            ::SetWindowContextHelpId(window, help_ids::kTemplateBase + dialog->m_helpId);
        if (dialog->m_templateId != 0)
            ::SetPropA(window, kDialogTemplateProperty, reinterpret_cast<HANDLE>(UINT_PTR{dialog->m_templateId}));
        return dialog->WindowProc(id, wParam, lParam);
    }
};

std::vector<std::uint8_t> LoadDialogTemplate(UINT templateId, HMODULE module) {
    if (!module)
        module = GetResourceModule();
    HRSRC resource = module ? ::FindResourceA(module, MAKEINTRESOURCEA(templateId), RT_DIALOG) : nullptr;
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
    if (!bytes)
        return {};
    return {bytes, bytes + ::SizeofResource(module, resource)};
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_helpId(templateId), m_parent(parent) {}

CDialog::CDialog(std::vector<std::uint8_t> memoryTemplate, CWnd* parent)
    : m_memoryTemplate(memoryTemplate), m_parent(parent) {}

CDialog::~CDialog() = default;

DialogTemplate CDialog::GetTemplate() const {
    return m_memoryTemplate.IsEmpty() ? DialogTemplate{LoadDialogTemplate(m_templateId)} : m_memoryTemplate;
}

bool CDialog::CreateFromTemplate(const DialogTemplate& dialogTemplate, HWND parent) {
    if (dialogTemplate.IsEmpty())
        return false;
    HWND window = ::CreateDialogIndirectParamA(GetResourceModule(), dialogTemplate.Get(), parent,
                                               &DialogProcedure::Proc, reinterpret_cast<LPARAM>(this));
    if (window && !m_hWnd) {
        // Created, but never initialised as ours (a template that the manager treats oddly): not to be used.
        ::DestroyWindow(window);
        return false;
    }
    return window != nullptr;
}

bool CDialog::Create(CWnd* parent) {
    if (parent)
        m_parent = parent;
    m_modal = false;
    m_ended = false;
    HWND owner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
    if (!owner && CWinApp::Get() && CWinApp::Get()->GetMainWnd())
        owner = CWinApp::Get()->GetMainWnd()->GetSafeHwnd();
    return CreateFromTemplate(GetTemplate(), owner);
}

Rect DialogItemPlace(HWND dialog, UINT id) {
    const HWND item = ::GetDlgItem(dialog, static_cast<int>(id));
    RECT place{};
    if (!item || !::GetWindowRect(item, &place))
        return {};
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return FromWin32(place);
}

HWND GetModalOwner() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    const HWND window = main ? main->GetSafeHwnd() : nullptr;
    if (!window)
        return nullptr;
    const HWND popup = ::GetLastActivePopup(window);
    std::array<char, 8> name{};
    if (popup && popup != window && ::IsWindowVisible(popup))
        ::GetClassNameA(popup, name.data(), static_cast<int>(name.size()));
    return std::string_view{name.data()} == "#32770" ? popup : window;
}

TopOwnerDisabled::TopOwnerDisabled(HWND owner) {
    const HWND top = owner ? ::GetAncestor(owner, GA_ROOTOWNER) : nullptr;
    if (top && top != owner && ::IsWindowEnabled(top)) {
        ::EnableWindow(top, FALSE);
        m_top = top;
    }
}

TopOwnerDisabled::~TopOwnerDisabled() {
    if (m_top && ::IsWindow(m_top))
        ::EnableWindow(m_top, TRUE);
}

HWND CDialog::PreModal() {
    HWND owner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
    if (!owner)
        owner = GetModalOwner();
    if (!owner)
        owner = ::GetActiveWindow();
    // A child window such as a view owns no dialog: its top-level window does, and that is the one to disable, or
    // the rest of the program would stay usable behind the dialog.
    if (owner && (::GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetAncestor(owner, GA_ROOT);
    return owner;
}

bool CDialog::CreateModal(HWND parent) {
    return CreateFromTemplate(GetTemplate(), parent);
}

INT_PTR CDialog::RunModalLoop() {
    const bool showOnIdle = (GetStyle() & WS_VISIBLE) == 0;
    const bool sendIdle = (GetStyle() & DS_NOIDLEMSG) == 0;
    bool shown = !showOnIdle;
    MSG message{};
    while (!m_ended && IsWindow()) {
        if (!::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!shown) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                shown = true;
            }
            if (sendIdle && ::GetWindow(m_hWnd, GW_OWNER))
                ::SendMessageA(::GetWindow(m_hWnd, GW_OWNER), WM_ENTERIDLE, MSGF_DIALOGBOX,
                               reinterpret_cast<LPARAM>(m_hWnd));
            if (m_ended)
                break;
            ::WaitMessage();
            continue;
        }
        if (!::GetMessageA(&message, nullptr, 0, 0)) {
            // The quit message belongs to the loop outside this one.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        RelayQueuedToolTipMessage(message);
        NoteTakenMessage(message);
        bool handled = false;
        for (HWND window = message.hwnd; window && !handled; window = ::GetParent(window)) {
            if (CWnd* target = CWnd::FromHandle(window))
                handled = target->PreTranslateMessage(message);
            if (window == m_hWnd)
                break;
        }
        if (!handled) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return m_result;
}

void CDialog::PostModal() {}

INT_PTR CDialog::DoModal() {
    m_result = -1;
    if (GetTemplate().IsEmpty())
        return -1;
    HWND parent = PreModal();
    const bool disabledParent = parent && ::IsWindowEnabled(parent);
    if (disabledParent)
        ::EnableWindow(parent, FALSE);
    std::optional<TopOwnerDisabled> topDisabled{std::in_place, parent};
    m_modal = true;
    m_ended = false;
    if (CreateModal(parent) && m_modal && !m_ended)
        RunModalLoop();
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    topDisabled.reset();
    if (disabledParent)
        ::EnableWindow(parent, TRUE);
    if (parent && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(parent);
    DestroyWindow();
    m_modal = false;
    PostModal();
    return m_result;
}

void CDialog::EndDialog(INT_PTR result) {
    m_result = result;
    if (m_modal) {
        m_ended = true;
        // Wakes the modal loop should it be waiting.
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    } else if (m_hWnd) {
        ShowWindow(SW_HIDE);
    }
}

bool CDialog::UpdateData(bool saveAndValidate) {
    ++m_exchanging;
    const ScopeExit done{[this] { --m_exchanging; }};
    CDataExchange exchange{*this, saveAndValidate};
    try {
        DoDataExchange(exchange);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnHelp() {
    if (CWinApp* application = CWinApp::Get())
        application->WinHelp(help_ids::kTemplateBase + m_helpId, HELP_CONTEXT);
}

void CDialog::OnHelpInfo(const HELPINFO& request) {
    if (CWinApp* application = CWinApp::Get())
        application->HelpInfo(m_helpId, request);
}

bool CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return true;
    if (HIWORD(wParam) != BN_CLICKED)
        return false;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    case help_ids::kHelpButton:
    case help_ids::kHelpCommand:
        OnHelp();
        return true;
    default:
        return false;
    }
}

LRESULT CDialog::WindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    if (m_exchanging > 0 && ((id == WM_COMMAND && lParam != 0) || id == WM_NOTIFY))
        return 0;
    return CWnd::WindowProc(id, wParam, lParam);
}

bool CDialog::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CDialog> kMessages[] = {
        On<WM_INITDIALOG, &CDialog::OnInitDialogMessage>(),
        On<WM_HELP, &CDialog::OnHelpMessage>(),
        On<WM_NCDESTROY, &CDialog::OnNcDestroy>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM) {
    const Point placed = GetWindowRect().TopLeft();
    const LRESULT result = OnInitDialog();
    // A window of its own that did not place itself opens centred on its owner, as the system's dialogs do.
    if (!(GetStyle() & WS_CHILD) && GetWindowRect().TopLeft() == placed)
        CenterWindow();
    return result;
}

LRESULT CDialog::OnHelpMessage(WPARAM, LPARAM request) {
    OnHelpInfo(*reinterpret_cast<const HELPINFO*>(request));
    return TRUE;
}

bool CDialog::OnNcDestroy(Message&) {
    ::RemovePropA(m_hWnd, kDialogTemplateProperty);
    return false;
}

bool CDialog::PreTranslateMessage(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
        return false;
    if (message.hwnd != m_hWnd && !::IsChild(m_hWnd, message.hwnd))
        return false;
    return ::IsDialogMessageA(m_hWnd, &message) != FALSE;
}

}  // namespace ledgrove
