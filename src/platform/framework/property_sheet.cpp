// Property sheets over the system's control: the pages' records, their notifications, and the sheet's runs.
#include "platform/framework/property_sheet.h"

#include <algorithm>
#include <optional>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/input_state.h"
#include "platform/framework/tool_tips.h"

namespace ledgrove {
namespace {

/// The sheet that is being made on this thread, until its callback subclasses it.
thread_local CPropertySheet* t_sheetBeingMade = nullptr;

/// The sheet whose modal run is the innermost on this thread. The system's loop of a modal sheet offers each message
/// to the thread's message filter (from its IsDialogMessage) before it handles the dialog keys or dispatches it; the
/// filter offers the message to the sheet's windows, from the target up, in their PreTranslateMessage.
thread_local CPropertySheet* t_modalSheet = nullptr;
thread_local bool t_filtering = false;

/// A key that turns the sheet's pages (Ctrl with Tab, Page Down or Page Up) leaves the focus where it was, on a
/// control of the page that it hides, where no further key reaches the sheet: the focus moves to the tabs, as after a
/// click on one, and the control that had it hears that it lost it.
void KeepFocusOnShownPage(HWND sheet) {
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(sheet, focus) && !::IsWindowVisible(focus))
        ::SetFocus(PropSheet_GetTabControl(sheet));
}

/// Whether the message is a key that turns the pages of a sheet.
bool TurnsPage(const MSG& message) {
    return message.message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) &&
           (message.wParam == VK_TAB || message.wParam == VK_NEXT || message.wParam == VK_PRIOR);
}

LRESULT CALLBACK FilterSheetMessage(int code, WPARAM wParam, LPARAM lParam) {
    HWND sheet = t_modalSheet ? t_modalSheet->GetSafeHwnd() : nullptr;
    auto& message = *reinterpret_cast<MSG*>(lParam);
    // A window's own PreTranslateMessage may call IsDialogMessage, which asks the filter again.
    if (code == MSGF_DIALOGBOX && sheet && !t_filtering && (message.hwnd == sheet || ::IsChild(sheet, message.hwnd))) {
        t_filtering = true;
        const ScopeExit done{[] { t_filtering = false; }};
        // The sheet's loop is the system's: its pages' controls reach their tips here.
        RelayQueuedToolTipMessage(message);
        NoteTakenMessage(message);
        // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up turn the pages, as the sheet's own test of a
        // message does; a modal loop that offers the message only to the dialog's test would move the focus instead.
        if (TurnsPage(message) && PropSheet_IsDialogMessage(sheet, &message)) {
            KeepFocusOnShownPage(sheet);
            return 1;
        }
        for (HWND window = message.hwnd; window; window = ::GetParent(window)) {
            CWnd* target = CWnd::FromHandle(window);
            if (target && target->PreTranslateMessage(message))
                return 1;
            if (window == sheet)
                break;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

/// Posted to a modeless sheet that has been closed, so that it is destroyed once the message that closed it is done.
constexpr UINT kDestroyClosedSheet = 0x037E;

HWND MainWindow() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? main->GetSafeHwnd() : nullptr;
}

}  // namespace

/// The procedure of each page: as the dialog's, but WM_INITDIALOG carries the control's copy of the page's record,
/// whose parameter is the page.
struct PageProcedure {
    static INT_PTR CALLBACK Proc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
        if (id != WM_INITDIALOG || CWnd::FromHandle(window))
            return FALSE;
        auto* page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
        page->SubclassWindow(window);
        if (page->GetHelpId() != 0)
            ::SetWindowContextHelpId(window, help_ids::kTemplateBase + page->GetHelpId());
        return page->WindowProc(id, wParam, lParam);
    }
};

/// The sheet's callback: the sheet's window is subclassed as soon as it exists.
struct SheetProcedure {
    static int CALLBACK Callback(HWND window, UINT message, LPARAM) {
        if (message != PSCB_INITIALIZED)
            return 0;
        if (CPropertySheet* sheet = std::exchange(t_sheetBeingMade, nullptr)) {
            sheet->SubclassWindow(window);
            if (!sheet->m_stackedTabs) {
                HWND tabs = PropSheet_GetTabControl(window);
                ::SetWindowLongPtrA(tabs, GWL_STYLE, ::GetWindowLongPtrA(tabs, GWL_STYLE) & ~LONG_PTR{TCS_MULTILINE});
            }
            sheet->OnInitDialog();
        }
        return 0;
    }
};

// The page.

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_caption(captionId != 0 ? LoadResString(captionId) : std::string{}) {
    m_memoryTemplate = DialogTemplate{LoadDialogTemplate(templateId)};
}

CPropertyPage::CPropertyPage(std::vector<std::uint8_t> memoryTemplate, std::string caption)
    : CDialog(std::move(memoryTemplate), nullptr), m_caption(std::move(caption)) {}

void CPropertyPage::SetModified(bool changed) {
    m_modified = changed;
    if (m_sheet && m_sheet->GetSafeHwnd() && m_hWnd) {
        if (changed)
            PropSheet_Changed(m_sheet->GetSafeHwnd(), m_hWnd);
        else
            PropSheet_UnChanged(m_sheet->GetSafeHwnd(), m_hWnd);
    }
}

bool CPropertyPage::OnSetActive() {
    // The first time, WM_INITDIALOG has just loaded the controls.
    if (!std::exchange(m_firstSetActive, false))
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive() {
    return UpdateData(true);
}

bool CPropertyPage::OnApply() {
    OnOK();
    m_modified = false;
    return true;
}

LRESULT CPropertyPage::TranslateWizardTarget(LRESULT target) const {
    if (target == 0 || target == -1 || !m_sheet)
        return target;
    for (int index = 0; index < m_sheet->GetPageCount(); ++index) {
        const CPropertyPage& page = m_sheet->GetPage(index);
        if (page.GetTemplateId() == static_cast<UINT>(target) &&
            static_cast<std::size_t>(index) < m_sheet->m_pageRecords.size())
            return reinterpret_cast<LRESULT>(m_sheet->m_pageRecords[index].pResource);
    }
    return target;
}

bool CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (m_sheet && m_sheet->OnNotify(wParam, lParam, result))
        return true;
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    const bool fromSheet = header.hwndFrom == ::GetParent(m_hWnd) || header.hwndFrom == m_hWnd;
    if (!fromSheet)
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header.code) {
    case PSN_SETACTIVE:
        result = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        result = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY:
        result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        OnCancel();
        result = 0;
        break;
    case PSN_QUERYCANCEL:
        result = OnQueryCancel() ? FALSE : TRUE;
        break;
    case PSN_WIZNEXT:
        result = TranslateWizardTarget(OnWizardNext());
        break;
    case PSN_WIZBACK:
        result = TranslateWizardTarget(OnWizardBack());
        break;
    case PSN_WIZFINISH:
        result = OnWizardFinish() ? FALSE : TRUE;
        break;
    case PSN_HELP:
        OnHelp();
        result = 0;
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
    // The control may read the answer from the page as a dialog's message result.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
    return true;
}

// The sheet.

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(LoadResString(captionId), parent, selectPage) {}

CPropertySheet::CPropertySheet(std::string caption, CWnd* parent, UINT selectPage)
    : m_caption(std::move(caption)), m_parent(parent) {
    m_header.dwSize = sizeof m_header;
    m_header.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet() {
    for (CPropertyPage* page : m_pages)
        page->m_sheet = nullptr;
    if (!m_foreignPagesTaken) {
        for (HPROPSHEETPAGE page : m_foreignPages)
            ::DestroyPropertySheetPage(page);
    }
}

void CPropertySheet::AddPage(CPropertyPage& page) {
    page.m_sheet = this;
    m_pages.push_back(&page);
    if (!m_hWnd)
        return;
    BuildPropPageArray();
    if (HPROPSHEETPAGE handle = ::CreatePropertySheetPageA(&m_pageRecords.back()))
        PropSheet_AddPage(m_hWnd, handle);
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return;
    if (m_hWnd)
        PropSheet_RemovePage(m_hWnd, index + GetForeignPageCount(), nullptr);
    m_pages[static_cast<std::size_t>(index)]->m_sheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
    if (static_cast<std::size_t>(index) < m_pageRecords.size())
        m_pageRecords.erase(m_pageRecords.begin() + index);
}

int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd)
        return static_cast<int>(m_header.nStartPage) - (m_foreignPagesTaken ? GetForeignPageCount() : 0);
    return PropSheet_HwndToIndex(m_hWnd, PropSheet_GetCurrentPageHwnd(m_hWnd)) - GetForeignPageCount();
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    const int index = GetActiveIndex();
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

bool CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount())
        return false;
    if (!m_hWnd) {
        m_header.nStartPage = static_cast<UINT>(index);
        return true;
    }
    return SetActiveControlPage(index + GetForeignPageCount());
}

bool CPropertySheet::SetActiveControlPage(int index) {
    if (!m_hWnd || index < 0 || index >= GetPageCount() + GetForeignPageCount())
        return false;
    return PropSheet_SetCurSel(m_hWnd, nullptr, index) != FALSE;
}

void CPropertySheet::SetTitle(const std::string& title) {
    m_caption = title;
    if (m_hWnd)
        PropSheet_SetTitle(m_hWnd, 0, m_caption.c_str());
}

void CPropertySheet::BuildPropPageArray() {
    m_pageRecords.clear();
    for (CPropertyPage* page : m_pages) {
        PROPSHEETPAGEA& record = page->m_page;
        record.dwSize = sizeof record;
        record.dwFlags |= PSP_DLGINDIRECT | PSP_HASHELP;
        if (!page->m_caption.empty()) {
            record.dwFlags |= PSP_USETITLE;
            record.pszTitle = page->m_caption.c_str();
        }
        record.hInstance = GetResourceModule();
        record.pResource = page->m_memoryTemplate.Get();
        record.pfnDlgProc = &PageProcedure::Proc;
        record.lParam = reinterpret_cast<LPARAM>(page);
        m_pageRecords.push_back(record);
    }
}

void CPropertySheet::PrepareHeader(HWND parent, DWORD extraFlags) {
    BuildPropPageArray();
    m_header.dwSize = sizeof m_header;
    m_header.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK | extraFlags;
    m_header.hwndParent = parent;
    m_header.hInstance = GetResourceModule();
    m_header.pszCaption = m_caption.c_str();
    m_header.nPages = static_cast<UINT>(m_pageRecords.size());
    m_header.ppsp = m_pageRecords.data();
    if (!m_foreignPages.empty() && !m_foreignPagesTaken) {
        // The header hands handles: the foreign pages first, then one made from each own page's record.
        m_pageHandles = m_foreignPages;
        for (const PROPSHEETPAGEA& record : m_pageRecords)
            m_pageHandles.push_back(::CreatePropertySheetPageA(&record));
        m_header.dwFlags &= ~DWORD{PSH_PROPSHEETPAGE};
        m_header.nPages = static_cast<UINT>(m_pageHandles.size());
        m_header.phpage = m_pageHandles.data();
        m_header.nStartPage += static_cast<UINT>(m_foreignPages.size());
        m_foreignPagesTaken = true;
    }
    m_header.pfnCallback = &SheetProcedure::Callback;
    if (m_header.nStartPage >= m_header.nPages)
        m_header.nStartPage = 0;
}

bool CPropertySheet::HasEveryTemplate() const {
    return std::ranges::none_of(m_pages, [](const CPropertyPage* page) { return page->m_memoryTemplate.IsEmpty(); });
}

INT_PTR CPropertySheet::DoModal() {
    if (!HasEveryTemplate())
        return -1;
    HWND parent = m_parent && m_parent->GetSafeHwnd() ? m_parent->GetSafeHwnd() : GetModalOwner();
    // A sheet is owned by a top-level window, the one that it disables and gives the activation back to.
    if (parent && (::GetWindowLongA(parent, GWL_STYLE) & WS_CHILD))
        parent = ::GetAncestor(parent, GA_ROOT);
    m_modeless = false;
    m_header.dwFlags &= ~DWORD{PSH_MODELESS};
    PrepareHeader(parent, 0);
    m_lastButton = IDCANCEL;
    t_sheetBeingMade = this;
    CPropertySheet* const outer = std::exchange(t_modalSheet, this);
    HHOOK filter = ::SetWindowsHookExA(WH_MSGFILTER, &FilterSheetMessage, nullptr, ::GetCurrentThreadId());
    std::optional<TopOwnerDisabled> topDisabled{std::in_place, parent};
    const INT_PTR result = ::PropertySheetA(&m_header);
    topDisabled.reset();
    // The window that the sheet belonged to takes the input back, as after a dialog.
    if (parent && ::IsWindowEnabled(parent) && ::GetActiveWindow() != parent)
        ::SetActiveWindow(parent);
    ::UnhookWindowsHookEx(filter);
    t_modalSheet = outer;
    t_sheetBeingMade = nullptr;
    if (m_hWnd)
        UnsubclassWindow();
    if (result < 0)
        return -1;
    return result > 0 || m_lastButton == IDOK ? IDOK : IDCANCEL;
}

bool CPropertySheet::Create(CWnd* parent, DWORD style) {
    if (parent)
        m_parent = parent;
    if (!HasEveryTemplate())
        return false;
    HWND owner = m_parent && m_parent->GetSafeHwnd() ? m_parent->GetSafeHwnd() : MainWindow();
    m_modeless = true;
    PrepareHeader(owner, PSH_MODELESS);
    t_sheetBeingMade = this;
    HWND window = reinterpret_cast<HWND>(::PropertySheetA(&m_header));
    t_sheetBeingMade = nullptr;
    if (!window || window == reinterpret_cast<HWND>(-1))
        return false;
    const DWORD kept = WS_CHILD | WS_POPUP | WS_SYSMENU | WS_CAPTION | DS_MODALFRAME;
    ::SetWindowLongPtrA(
        window, GWL_STYLE,
        static_cast<LONG_PTR>((::GetWindowLongPtrA(window, GWL_STYLE) & ~static_cast<LONG_PTR>(kept)) | style));
    if (style & WS_VISIBLE)
        ::ShowWindow(window, SW_SHOWNORMAL);
    return true;
}

void CPropertySheet::PressButton(SheetButton button) {
    ::PostMessageA(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

void CPropertySheet::CancelToClose() {
    ::PostMessageA(m_hWnd, PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertySheet::CloseIfDone() {
    // A modeless sheet that OK or Cancel has ended has no current page any more.
    if (m_modeless && m_hWnd && !PropSheet_GetCurrentPageHwnd(m_hWnd))
        PostMessage(kDestroyClosedSheet);
}

bool CPropertySheet::OnWndMsg(Message& message) {
    // OK and Cancel come as the buttons' commands, or as PSM_PRESSBUTTON, which the control carries out itself.
    int button = 0;
    if (message.id == WM_COMMAND && HIWORD(message.wParam) == BN_CLICKED)
        button = LOWORD(message.wParam);
    else if (message.id == PSM_PRESSBUTTON)
        button = message.wParam == PSBTN_OK ? IDOK : message.wParam == PSBTN_CANCEL ? IDCANCEL : 0;
    if (button == IDOK || button == IDCANCEL) {
        m_lastButton = button;
        message.result = DefWindowProc(message.id, message.wParam, message.lParam);
        CloseIfDone();
        return true;
    }
    if (message.id == kDestroyClosedSheet) {
        DestroyWindow();
        return true;
    }
    // The control sizes the sheet to its largest page only after the callback, so it is centred on its owner when
    // it is first shown, as every dialog of the program is.
    if (message.id == WM_SHOWWINDOW && message.wParam && !std::exchange(m_centred, true))
        CenterWindow();
    return CWnd::OnWndMsg(message);
}

bool CPropertySheet::PreTranslateMessage(MSG& message) {
    if (!m_modeless || !m_hWnd || (message.hwnd != m_hWnd && !::IsChild(m_hWnd, message.hwnd)))
        return false;
    const bool turnsPage = TurnsPage(message);
    if (!PropSheet_IsDialogMessage(m_hWnd, &message))
        return false;
    if (turnsPage)
        KeepFocusOnShownPage(m_hWnd);
    CloseIfDone();
    return true;
}

bool CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return CWnd::OnNotify(wParam, lParam, result);
}

// The windows that a modal run disables.

ModalWindowsDisabled::ModalWindowsDisabled() {
    if (::GetSystemMetrics(SM_DBCSENABLED))
        return;
    ::EnumWindows(
        [](HWND window, LPARAM list) CALLBACK -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == ::GetCurrentProcessId() && ::GetWindow(window, GW_OWNER) && ::IsWindowEnabled(window) &&
                ::SendMessageA(window, WM_DISABLEMODAL, 0, 0) == 0) {
                ::EnableWindow(window, FALSE);
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&m_disabled));
}

ModalWindowsDisabled::~ModalWindowsDisabled() {
    for (HWND window : m_disabled) {
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    }
}

}  // namespace ledgrove
