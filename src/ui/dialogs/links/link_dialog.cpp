// The link dialog, its two target panels, the keys control, the data dialog and the Link command.
#include "ui/dialogs/links/link_dialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <exdisp.h>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/app/messages.h"
#include "core/data/links/launching.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/dialog_tools.h"
#include "platform/framework/input_state.h"
#include "resources/properties_ids.h"
#include "resources/shell_ids.h"
#include "ui/common/message_box.h"

namespace ledgrove {
namespace {

// Class and interface ids of the browser that OnBrowseWeb starts through COM.
constexpr CLSID kInternetExplorer = {0x0002DF01, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// This must stay the id of the interface that m_browser points to: CoCreateInstance fills the
// pointer untyped, so the compiler would not notice a mismatch.
constexpr IID kWebBrowserApp = {0x0002DF05, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// Colon, slash and backslash are not listed, as they are part of ordinary paths.
constexpr char kBadFileCharacters[] = "*?\"<>|";
constexpr int kLinkImageSize = 16;
constexpr int kPageImage = 2;
constexpr int kFileImage = 1;
/// Where the target panels lie, in dialog units.
constexpr int kPanelLeft = 15;
// Dialog units depend on the dialog's font, so OnInitDialog turns both values into pixels with
// MapDialogRect before it places the panels.
constexpr int kPanelTop = 70;

// The buffer has one character more than the text because GetWindowTextA also writes the
// terminating null, which the resize then drops. An empty control gives an empty string.
std::string ItemText(HWND dialog, int id) {
    HWND control = ::GetDlgItem(dialog, id);
    const int length = ::GetWindowTextLengthA(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Takes ownership of the string and frees it, so a caller must not use the BSTR afterwards. A null
// BSTR gives an empty string.
std::string FromBstr(BSTR text) {
    if (!text)
        return {};
    // With -1 as the input length the count includes the terminating null: "abc" gives 4, and the
    // resize below leaves 3. If the conversion fails and gives 0, the buffer still has one
    // character, so the resize ends at an empty string instead of wrapping round.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(std::max(length, 1)), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, result.data(), length, nullptr, nullptr);
    result.resize(result.size() - 1);
    ::SysFreeString(text);
    return result;
}

Answer Ask(const std::string& text, UINT id, MessageIcon icon, MessageButtons buttons,
           DefaultButton defaultButton = DefaultButton::First) {
    return ShowMessage({.text = text, .id = id, .icon = icon, .buttons = buttons, .defaultButton = defaultButton});
}

}  // namespace

// --- Keys ---

void CLinkKeysEdit::SetKeys(LinkKeys keys) {
    // Stored before the text is set, so a change notification raised by SetWindowText already
    // finds the new keys. Without a window the keys are only remembered.
    m_keys = keys;
    if (m_hWnd) {
        SetWindowText(LinkKeysToText(m_keys));
        SendMessage(EM_SETSEL, 0, 0);
    }
}

// Takes the modifiers held at this moment instead of adding to the earlier ones. Holding Ctrl and
// then pressing Shift gives Ctrl+Shift; pressing Space with nothing held clears the combination.
// Releasing a key is not handled, so the last combination stays shown.
void CLinkKeysEdit::UpdateFromKeyboard() {
    LinkKeys keys = kNoLinkKeys;
    if (IsControlDown())
        keys |= kLinkKeyCtrl;
    if (IsShiftDown())
        keys |= kLinkKeyShift;
    if (IsAltDown())
        keys |= kLinkKeyAlt;
    SetKeys(keys);
    // Tells the dialog in the form of an edit control's own notification, after SetKeys, because
    // CLinkDlg::OnCommand answers by reading GetKeys.
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(IDC_LINK_KEYS, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CLinkKeysEdit::OnWndMsg(Message& message) {
    // Keys pressed together with Alt arrive as the WM_SYS messages, so both families have to be
    // caught. Messages other than these four go to the base class.
    if (message.id != WM_KEYDOWN && message.id != WM_SYSKEYDOWN && message.id != WM_CHAR && message.id != WM_SYSCHAR)
        return CWnd::OnWndMsg(message);
    if (message.id == WM_KEYDOWN || message.id == WM_SYSKEYDOWN) {
        switch (message.wParam) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_SPACE:
        case VK_BACK:
        case VK_DELETE:
            UpdateFromKeyboard();
            break;
        // Tab, Enter and Escape keep their normal handling, so the user can still leave the field
        // or close the dialog from it.
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE:
            return CWnd::OnWndMsg(message);
        default:
            break;
        }
    }
    // Nothing can be typed into it.
    message.result = 0;
    return true;
}

// --- The file panel ---

CFileLinkPanel::CFileLinkPanel(CLinkDlg& dialog) : CDlgEx{IDD_FILE_LINK_PANEL, &dialog}, m_dialog{dialog} {}

// Defined here, where exdisp.h makes IWebBrowserApp a complete type: destroying m_browser releases
// the interface, and the header only declares it.
CFileLinkPanel::~CFileLinkPanel() = default;

bool CFileLinkPanel::OnInitDialog() {
    CDlgEx::OnInitDialog();
    AutoCompleteFileName(GetDlgItem(IDC_LINK_PATH), 0, 1, 0);
    // By the WM_INITDIALOG convention false means that the focus is not to be set, so creating the
    // panel does not draw the focus away from the link dialog.
    return false;
}

void CFileLinkPanel::Load() {
    // Setting the text sends EN_CHANGE at once, which would run OnPathChange in the middle of
    // loading. The flag holds that back, and the one explicit call afterwards updates the link,
    // the Data button and the stored path.
    m_changing = true;
    ::SetDlgItemTextA(m_hWnd, IDC_LINK_PATH, m_dialog.GetWorkingLink().GetTargetText().c_str());
    m_changing = false;
    OnPathChange();
}

void CFileLinkPanel::Save() {
    // The document's path goes along as the base for the target, here and in OnPathChange, so that
    // both calls treat the same text alike.
    const std::string base = m_dialog.GetChart().GetDocument().GetPathName();
    m_dialog.GetWorkingLink().SetTarget(ItemText(m_hWnd, IDC_LINK_PATH), base);
}

// Runs on each edit of the path, so the working link follows the field while the user types and
// the Data button and stored path match it.
void CFileLinkPanel::OnPathChange() {
    if (m_changing)
        return;
    std::string text = ItemText(m_hWnd, IDC_LINK_PATH);
    // A web address begun without its scheme gets one; "http" is only the start of the scheme being typed.
    if (ToLower(text) == "www.") {
        text = "http://" + text;
        m_changing = true;
        ::SetDlgItemTextA(m_hWnd, IDC_LINK_PATH, text.c_str());
        // Setting the text moves the caret to the start, so it is put back behind the last
        // character, here at 11, where the user goes on typing.
        const auto end = static_cast<LPARAM>(text.size());
        ::SendDlgItemMessageA(m_hWnd, IDC_LINK_PATH, EM_SETSEL, end, end);
        m_changing = false;
    }
    m_dialog.GetWorkingLink().SetTarget(text, m_dialog.GetChart().GetDocument().GetPathName());
    m_dialog.UpdateDataButton();
    ::SetDlgItemTextA(m_hWnd, IDC_LINK_STORED_PATH, m_dialog.GetWorkingLink().GetDisplayPath().c_str());
}

void CFileLinkPanel::OnBrowse() {
    char path[MAX_PATH]{};
    std::string filter = LoadResString(IDS_LINK_FILE_FILTER);
    // The common dialog expects the parts of the filter to be separated by null characters, so the
    // bars of the resource string are turned into them. The string keeps its length, and c_str()
    // still points to the whole buffer.
    std::ranges::replace(filter, '|', '\0');
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_dialog.GetSafeHwnd();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // Setting the text raises EN_CHANGE, and OnPathChange then takes the chosen file into the
    // link. After a cancel the field keeps its text.
    if (::GetOpenFileNameA(&dialog))
        ::SetDlgItemTextA(m_hWnd, IDC_LINK_PATH, path);
}

// Starts a browser or brings back the one started before. The pointer is kept in m_browser so that
// the link dialog can read the page shown there when it is activated again.
void CFileLinkPanel::OnBrowseWeb() {
    if (m_browser) {
        SHANDLE_PTR window = 0;
        // Asking for the window also tests whether the browser still runs. Once the user has
        // closed it the call fails, and the stale pointer is dropped so that a new browser is
        // started below.
        if (SUCCEEDED(m_browser->get_HWND(&window)) && window) {
            const HWND handle = reinterpret_cast<HWND>(window);
            if (::IsIconic(handle))
                ::ShowWindow(handle, SW_RESTORE);
            ::BringWindowToTop(handle);
            return;
        }
        m_browser.Reset();
    }
    if (FAILED(::CoCreateInstance(kInternetExplorer, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                  kWebBrowserApp, m_browser.PutVoid())) ||
        !m_browser) {
        m_browser.Reset();
        // Without the automation object, a browser can still be launched by command. m_browser
        // stays empty then, so no address is read back from it.
        if (HasBrowserCommand()) {
            LaunchBrowser(LoadResString(IDS_LINK_START_PAGE));
            return;
        }
        ShowMessage({.text = LoadResString(IDS_NO_WEB_BROWSER), .id = IDS_NO_WEB_BROWSER});
        ::EnableWindow(GetDlgItem(IDC_LINK_BROWSE), FALSE);
        return;
    }
    // A browser created through automation starts hidden.
    m_browser->put_Visible(VARIANT_TRUE);
    const std::string path = m_dialog.GetWorkingLink().GetPath();
    // An internet address already in the link is opened, so the user can go on from there. A file
    // path, a page name or an empty target leads to the browser's home page.
    if (IsUrl(path)) {
        const std::wstring wide = ToWide(path);
        BSTR address = ::SysAllocString(wide.c_str());
        // A zeroed VARIANT is VT_EMPTY, which leaves out the optional arguments of Navigate.
        VARIANT empty{};
        m_browser->Navigate(address, &empty, &empty, &empty, &empty);
        ::SysFreeString(address);
    } else {
        m_browser->GoHome();
    }
}

// Fails when there is no browser, when it no longer answers or when it has no address. A missing
// title is no failure: title is then empty and the caller keeps the link's name.
bool CFileLinkPanel::ReadBrowser(std::string& address, std::string& title) const {
    if (!m_browser)
        return false;
    BSTR url = nullptr;
    if (FAILED(m_browser->get_LocationURL(&url)))
        return false;
    address = FromBstr(url);
    BSTR name = nullptr;
    title = SUCCEEDED(m_browser->get_LocationName(&name)) ? FromBstr(name) : std::string{};
    return !address.empty();
}

bool CFileLinkPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_LINK_BROWSE:
        OnBrowse();
        return true;
    case IDC_LINK_WEB:
        OnBrowseWeb();
        return true;
    case IDC_LINK_PATH:
        if (HIWORD(wParam) == EN_CHANGE)
            OnPathChange();
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

// Enter or Escape inside the panel reaches the panel's own handlers. They are passed on to the
// link dialog, since the base handling would end only the panel.
void CFileLinkPanel::OnOK() {
    m_dialog.SendMessage(WM_COMMAND, IDOK);
}

void CFileLinkPanel::OnCancel() {
    m_dialog.SendMessage(WM_COMMAND, IDCANCEL);
}

// --- The page panel ---

CPageLinkPanel::CPageLinkPanel(CLinkDlg& dialog) : CDlgEx{IDD_PAGE_LINK_PANEL, &dialog}, m_dialog{dialog} {}

bool CPageLinkPanel::OnInitDialog() {
    CDlgEx::OnInitDialog();
    HWND combo = GetDlgItem(IDC_LINK_PAGE);
    for (const CChart& chart : m_dialog.GetChart().GetDocument().GetCharts())
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(chart.GetName().c_str()));
    return false;
}

void CPageLinkPanel::Load() {
    // The field shows the target text even if no page has that name, as with a page that is still
    // to be made.
    const std::string target = m_dialog.GetWorkingLink().GetTargetText();
    ::SetDlgItemTextA(m_hWnd, IDC_LINK_PAGE, target.c_str());
    // Later edits are compared with this length, so the first deletion after loading is not
    // mistaken for typing.
    m_typedLength = target.size();
}

void CPageLinkPanel::Save() {
    m_dialog.GetWorkingLink().SetTarget(ItemText(m_hWnd, IDC_LINK_PAGE));
}

bool CPageLinkPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != IDC_LINK_PAGE)
        return CDlgEx::OnCommand(wParam, lParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_EDITCHANGE) {
        // Completion comes before Save, so the link receives the completed name and not just the
        // typed beginning.
        CompleteName();
        Save();
    } else if (code == CBN_CLOSEUP || code == CBN_SELCHANGE) {
        HWND combo = GetDlgItem(IDC_LINK_PAGE);
        // At CBN_SELCHANGE the edit field still holds the old text, so the name is read from the
        // selected list item and not with Save.
        const auto index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
        if (index != CB_ERR) {
            const auto length = ::SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
            std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
            ::SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
            text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
            m_dialog.GetWorkingLink().SetTarget(text);
        }
    }
    // A different target can change whether the link may accumulate data.
    m_dialog.UpdateDataButton();
    return true;
}

void CPageLinkPanel::CompleteName() {
    HWND combo = GetDlgItem(IDC_LINK_PAGE);
    const std::string typed = ItemText(m_hWnd, IDC_LINK_PAGE);
    // Only typing on completes: a deletion leaves what is left.
    const bool grew = typed.size() > m_typedLength;
    // The typed length is kept, not the completed one. "Pa" completed to "Page 1" stores 2; typing
    // "g" over the selected rest gives 3 characters and completes again, while deleting the rest
    // gives 2 and does not.
    m_typedLength = typed.size();
    if (!grew || typed.empty())
        return;
    const std::string lower = ToLower(typed);
    for (const CChart& chart : m_dialog.GetChart().GetDocument().GetCharts()) {
        const std::string& name = chart.GetName();
        // The name must be longer than the typed text: one already typed in full needs no
        // completion. The first page in the document's order wins.
        if (name.size() > typed.size() && ToLower(name).starts_with(lower)) {
            ::SetWindowTextA(combo, (typed + name.substr(typed.size())).c_str());
            ::SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), -1));
            return;
        }
    }
}

void CPageLinkPanel::OnOK() {
    m_dialog.SendMessage(WM_COMMAND, IDOK);
}

void CPageLinkPanel::OnCancel() {
    m_dialog.SendMessage(WM_COMMAND, IDCANCEL);
}

// --- The link dialog ---

CLinkDlg::CLinkDlg(const CLink* link, CLinkArray* links, CChart& chart, CWnd* parent)
    : CDlgEx{IDD_LINK, parent},
      m_working{link ? CLink{*link} : CLink{}},
      m_opened{m_working},
      m_edited{link},
      m_links{links},
      m_chart{chart},
      m_filePanel{*this},
      m_pagePanel{*this} {
    // The document is set first, as the target is then looked at and set on the working copy.
    m_working.SetDocument(&chart.GetDocument());
    if (m_working.IsEmpty())
        m_working.SetChartName(GetDefaultPageName());
    // Copied again after the default page is filled in, so a new link also has a target to which
    // Validate can return.
    m_opened.CopyFrom(m_working);
}

// The icons in m_icons were made as separate copies by ImageList_GetIcon, so they do not depend on
// this list and are destroyed by their own handles.
CLinkDlg::~CLinkDlg() {
    if (m_images)
        ImageList_Destroy(m_images);
}

// Example: in a document whose only page is the dialog's own, no loop pass returns and a unique
// name derived from that page's name is proposed. No such page exists yet, and ValidatePageTarget
// later offers to add it.
std::string CLinkDlg::GetDefaultPageName() const {
    for (const CChart& chart : m_chart.GetDocument().GetCharts()) {
        if (&chart != &m_chart)
            return chart.GetName();
    }
    return MakeUniqueChartName(m_chart.GetName(), m_chart.GetDocument());
}

bool CLinkDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    m_keys.SubclassDlgItem(IDC_LINK_KEYS, *this);
    // Magenta is the mask colour, so those pixels of the bitmap become transparent.
    m_images = ImageList_LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(IDB_LINK_IMAGES), kLinkImageSize, 1,
                                    RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (m_images) {
        constexpr std::pair<int, int> kImages[] = {{IDC_LINK_PAGE_IMAGE, kPageImage},
                                                   {IDC_LINK_FILE_IMAGE, kFileImage}};
        for (const auto& [control, image] : kImages) {
            const HICON icon = m_icons.emplace_back(ImageList_GetIcon(m_images, image, ILD_TRANSPARENT)).get();
            ::SendDlgItemMessageA(m_hWnd, control, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        }
    }
    // The panels must exist before OnFileLink or OnPageLink below, which show one of them and load
    // its fields.
    m_filePanel.Create(this);
    m_pagePanel.Create(this);
    // Both lie in the group box, below its radio buttons.
    RECT place{kPanelLeft, kPanelTop, 0, 0};
    ::MapDialogRect(m_hWnd, &place);
    for (CDlgEx* panel : {static_cast<CDlgEx*>(&m_filePanel), static_cast<CDlgEx*>(&m_pagePanel)})
        ::SetWindowPos(panel->GetSafeHwnd(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // A new link already has its default page in m_opened and so is not empty; the null m_edited
    // is what marks it as new. Validate depends on this flag.
    m_existing = !m_opened.IsEmpty() && m_edited != nullptr;
    SetWindowText(LoadResString(m_existing ? IDS_LINK_EDIT_CAPTION : IDS_LINK_ADD_CAPTION));
    UpdateDataButton();
    if (m_working.GetType() == LinkType::File) {
        ::CheckRadioButton(m_hWnd, IDC_LINK_TO_PAGE, IDC_LINK_TO_FILE, IDC_LINK_TO_FILE);
        OnFileLink();
    } else {
        ::CheckRadioButton(m_hWnd, IDC_LINK_TO_PAGE, IDC_LINK_TO_FILE, IDC_LINK_TO_PAGE);
        OnPageLink();
    }
    return true;
}

// Carries the name and the keys only. The target is moved by the Load and Save of the panel in
// use.
void CLinkDlg::DoDataExchange(CDataExchange& dx) {
    std::string name = m_working.GetOwnName();
    DDX_Text(dx, IDC_LINK_NAME, name);
    if (dx.IsSaving()) {
        m_working.SetName(name);
        m_working.SetKeys(m_keys.GetKeys());
    } else {
        m_keys.SetKeys(m_working.GetKeys());
    }
}

void CLinkDlg::UpdateDataButton() {
    ::EnableWindow(GetDlgItem(IDC_LINK_DATA), m_working.CanAccumulate());
}

void CLinkDlg::ShowTargetPanel(bool page) {
    // One side is cast to the base class because the two panel types have no common type for the
    // conditional operator.
    CDlgEx& shown = page ? static_cast<CDlgEx&>(m_pagePanel) : m_filePanel;
    CDlgEx& hidden = page ? static_cast<CDlgEx&>(m_filePanel) : m_pagePanel;
    ::SetWindowPos(shown.GetSafeHwnd(), GetDlgItem(IDC_LINK_TO_FILE), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    hidden.ShowWindow(SW_HIDE);
}

// Switches the link to a page target and keeps the text: the old target is copied out first, then
// set again as a page name. OnFileLink does the same in the other direction.
void CLinkDlg::OnPageLink() {
    const std::string target = m_working.GetPath();
    m_working.SetChartName(target);
    ShowTargetPanel(true);
    m_pagePanel.Load();
    UpdateDataButton();
}

void CLinkDlg::OnFileLink() {
    const std::string target = m_working.GetPath();
    m_working.SetPath(target);
    ShowTargetPanel(false);
    m_filePanel.Load();
    UpdateDataButton();
}

void CLinkDlg::OnData() {
    // The data dialog works on its own copy, so Cancel leaves the working link as it was and OK
    // brings back just the two settings.
    CLinkDataDlg dialog{m_working, *this};
    if (dialog.DoModal() == IDOK) {
        m_working.SetAccumulateData(dialog.GetLink().GetAccumulateData(), true);
        m_working.SetSnapSheetName(dialog.GetLink().GetSnapSheetName());
    }
}

void CLinkDlg::FocusTarget() {
    const bool page = m_working.GetType() == LinkType::Page;
    HWND target = page ? m_pagePanel.GetDlgItem(IDC_LINK_PAGE) : m_filePanel.GetDlgItem(IDC_LINK_PATH);
    ::SetFocus(target);
}

// Returns true if the dialog may close with this page as target. A refusal has already told the
// user why, or follows the user's own Cancel.
bool CLinkDlg::ValidatePageTarget(const std::string& target) {
    // Applies to a new link only. An edited one is compared as a whole by the IsSame check at the
    // end of Validate.
    if (!m_existing && m_links) {
        for (const CLink& link : m_links->GetAll()) {
            if (&link != m_edited && link.GetType() == LinkType::Page && link.GetTargetText() == target) {
                Ask(LoadResString(IDS_LINK_DUPLICATE) + "\n\n" + target, IDS_LINK_DUPLICATE, MessageIcon::Stop,
                    MessageButtons::Ok);
                FocusTarget();
                return false;
            }
        }
    }
    CGrovDoc& document = m_chart.GetDocument();
    if (document.FindChartByName(target))
        return true;
    switch (Ask(FormatResString(IDS_LINK_ADD_PAGE, target), IDS_LINK_ADD_PAGE, MessageIcon::Question,
                MessageButtons::YesNoCancel)) {
    case Answer::Yes:
        // The new page gets the diagram class of the dialog's page, and the link is set to the
        // page itself instead of a mere name.
        m_working.SetChart(document.AddChart(target, &m_chart.GetDiagramClass(), AnnounceChart::Yes));
        return true;
    // The link may name a page that does not exist.
    case Answer::No:
        return true;
    default:
        FocusTarget();
        return false;
    }
}

bool CLinkDlg::ValidateFileTarget(const std::string& target) {
    // Internet addresses are exempt, since a question mark may begin their query. As a file name,
    // "report?.txt" is refused.
    if (target.find_first_of(kBadFileCharacters) == std::string::npos || IsUrl(target))
        return true;
    Ask(FormatResString(IDS_LINK_BAD_FILE, target), IDS_LINK_BAD_FILE, MessageIcon::Warning, MessageButtons::Ok);
    FocusTarget();
    return false;
}

bool CLinkDlg::ValidateKeys() {
    // Both sides are normalized before they are compared, so different forms of the same
    // combination count as equal. A link without keys cannot clash.
    const LinkKeys keys = NormalizeLinkKeys(m_working.GetKeys());
    if (keys == kNoLinkKeys || !m_links)
        return true;
    for (const CLink& link : m_links->GetAll()) {
        if (&link != m_edited && NormalizeLinkKeys(link.GetKeys()) == keys) {
            const std::string text = FormatResString(IDS_LINK_SAME_KEYS, link.GetName(), LinkKeysToText(keys));
            // The first link with the same keys decides: the user may accept the shared
            // combination with Yes, and further links are not asked about.
            return Ask(text, IDS_LINK_SAME_KEYS, MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes;
        }
    }
    return true;
}

// Works on m_working, which OnOK has filled from the controls beforehand. The target is checked
// before the keys, and the comparison with the shape's other links comes last.
bool CLinkDlg::Validate() {
    const std::string target = m_working.GetPath();
    if (!m_existing && target.empty()) {
        Ask(LoadResString(IDS_LINK_NO_TARGET), IDS_LINK_NO_TARGET, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    // Emptying the target of an existing link is the way to delete it. On Yes the working link
    // stays empty, and EditShapeLink then removes the link from the shape. No is the default
    // button, so a quick Enter does not delete.
    if (target.empty()) {
        const std::string question = LoadResString(IDS_DELETE_LINK_QUESTION) + "\n\n" + target + "\n";
        if (Ask(question, IDS_DELETE_LINK_QUESTION, MessageIcon::Question, MessageButtons::YesNo,
                DefaultButton::Second) == Answer::Yes)
            return true;
        // Back to the link the dialog opened with, which a new link has as well.
        m_working.CopyFrom(m_opened);
        // The controls still show the emptied state, so the name and keys are written back here
        // and the target by the panel's Load.
        UpdateData(false);
        (m_working.GetType() == LinkType::File ? static_cast<void>(m_filePanel.Load())
                                               : static_cast<void>(m_pagePanel.Load()));
        return false;
    }
    if (m_working.GetType() == LinkType::Page ? !ValidatePageTarget(target) : !ValidateFileTarget(target))
        return false;
    if (!ValidateKeys())
        return false;
    if (m_links) {
        for (const CLink& link : m_links->GetAll()) {
            // The edited link is recognised by its address in the shape's array; without this
            // exception an unchanged link would count as a duplicate of itself.
            if (&link != m_edited && link.IsSame(m_working)) {
                Ask(LoadResString(IDS_LINK_DUPLICATE) + "\n\n" + target, IDS_LINK_DUPLICATE, MessageIcon::Stop,
                    MessageButtons::Ok);
                return false;
            }
        }
    }
    return true;
}

void CLinkDlg::OnOK() {
    // The name and keys are taken first, then the target from the panel in use, so that Validate
    // sees the link as it would be stored. The shape's link is not touched here; the functions
    // that run the dialog copy the result.
    if (!UpdateData(true))
        return;
    if (m_working.GetType() == LinkType::File)
        m_filePanel.Save();
    else
        m_pagePanel.Save();
    if (!Validate()) {
        FocusTarget();
        return;
    }
    EndDialog(IDOK);
}

bool CLinkDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_LINK_TO_PAGE:
        if (HIWORD(wParam) == BN_CLICKED)
            OnPageLink();
        return true;
    case IDC_LINK_TO_FILE:
        if (HIWORD(wParam) == BN_CLICKED)
            OnFileLink();
        return true;
    case IDC_LINK_DATA:
        OnData();
        return true;
    case IDC_LINK_KEYS:
        // While data is exchanged, DoDataExchange sets the control from the link, and a
        // notification from that must not write back into it.
        if (HIWORD(wParam) == EN_CHANGE && !IsExchangingData())
            m_working.SetKeys(m_keys.GetKeys());
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CLinkDlg::OnWndMsg(Message& message) {
    // The dialog becomes active again when the user returns from the browser; the page shown there
    // is then taken as the target and its title, if there is one, as the name. If the browser was
    // closed, ReadBrowser fails and the link stays as it is.
    if (message.id == WM_ACTIVATE && LOWORD(message.wParam) != WA_INACTIVE && m_filePanel.HasBrowser()) {
        std::string address;
        std::string title;
        if (m_filePanel.ReadBrowser(address, title)) {
            m_working.SetPath(address);
            if (!title.empty())
                m_working.SetName(title);
            UpdateData(false);
            m_filePanel.Load();
        }
    }
    return CDlgEx::OnWndMsg(message);
}

// --- Data ---

CLinkDataDlg::CLinkDataDlg(const CLink& link, CLinkDlg& parent)
    : CDlgEx{IDD_LINK_DATA, &parent}, m_dialog{parent}, m_link{link} {}

bool CLinkDataDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    HWND combo = GetDlgItem(IDC_LINK_SNAP_SHEET);
    ::EnableWindow(combo, !m_link.HasDocumentExtension());
    if (m_link.GetType() == LinkType::File && !m_link.CanAccumulate()) {
        ::EnableWindow(combo, FALSE);
    } else {
        ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        // For a page target the list offers the snap sheets of that page. If no page has the
        // target's name, the list starts empty.
        if (CChart* target = m_dialog.GetChart().GetDocument().FindChartByName(m_link.GetTargetText())) {
            for (const std::string& name : target->GetSnapSheetData().CollectSnapSheetNames())
                ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        const std::string& sheet = m_link.GetSnapSheetName();
        if (!sheet.empty()) {
            auto index = ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(sheet.c_str()));
            // A stored sheet that the page does not list is added, so it is shown and OK does not
            // lose it. CB_ADDSTRING returns the place of the new item, which is then selected.
            if (index == CB_ERR)
                index = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sheet.c_str()));
            ::SendMessageA(combo, CB_SETCURSEL, index, 0);
        }
    }
    ::CheckDlgButton(m_hWnd, IDC_LINK_ACCUMULATE, m_link.GetAccumulateData() ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CLinkDataDlg::OnOK() {
    // The text is read instead of the list index, so a name that is not in the list can be taken
    // as well.
    m_link.SetSnapSheetName(ItemText(m_hWnd, IDC_LINK_SNAP_SHEET));
    m_link.SetAccumulateData(::IsDlgButtonChecked(m_hWnd, IDC_LINK_ACCUMULATE) == BST_CHECKED);
    EndDialog(IDOK);
}

// --- The command ---

int AskEditOrAddLink(const CLink& link) {
    CVrnMessageBox box;
    // The box keeps the Yes and No ids and only their captions change, so callers test for IDYES
    // and IDNO.
    box.SetButtonText(IDYES, IDS_LINK_EDIT_BUTTON);
    box.SetButtonText(IDNO, IDS_LINK_ADD_BUTTON);
    box.BuildTemplate(nullptr, FormatResString(IDS_LINK_EDIT_OR_ADD, link.GetPath()), LoadResString(IDS_APP_TITLE),
                      MB_YESNOCANCEL | MB_ICONQUESTION, 0);
    return static_cast<int>(box.DoModal());
}

// Edits, or on an emptied target removes, the link at the index. The dialog works on a copy, so
// nothing in the shape changes until it closes with OK and the transaction has begun.
void EditShapeLink(CShape& shape, int index) {
    CLinkArray* links = shape.GetLinks();
    CLink* link = links ? links->GetAt(index) : nullptr;
    CChart* chart = shape.GetChart();
    if (!link || !chart)
        return;
    CLinkDlg dialog{link, links, *chart, nullptr};
    if (dialog.DoModal() != IDOK)
        return;
    CObjectTransaction edit{*chart, IDS_LINK_EDIT_CAPTION, CObjectSet{shape}};
    if (!edit.Begin())
        return;
    // Must come before the link is changed or removed, so that undo has the old state.
    RecordLinkUndo(shape);
    if (!dialog.GetWorkingLink().IsEmpty())
        link->CopyFrom(dialog.GetWorkingLink());
    else
        links->RemoveAt(index);
    links->UpdateOwnerShape();
    edit.End();
}

void AddLinkToSelectedShapes(CChart& chart, const std::vector<CShape*>& shapes) {
    if (shapes.empty())
        return;
    // Null instead of a link makes the dialog start a new one. Its checks for duplicates and
    // shared keys run against the links of the first shape.
    CLinkDlg dialog{nullptr, shapes.front()->GetLinks(), chart, nullptr};
    if (dialog.DoModal() != IDOK || dialog.GetWorkingLink().IsEmpty())
        return;
    CObjectSet objects;
    for (CShape* shape : shapes)
        objects.AddUnique(*shape);
    CObjectTransaction edit{chart, IDS_LINK_EDIT_CAPTION, objects};
    if (!edit.Begin())
        return;
    for (CShape* shape : shapes) {
        RecordLinkUndo(*shape);
        // Each shape receives its own clone, so a later edit on one shape does not alter the
        // others.
        if (CLinkArray* links = shape->GetLinks())
            links->Add(dialog.GetWorkingLink().Clone());
    }
    edit.End();
}

// Lines and other objects in the selection are passed over; with no shape left the command does
// nothing.
void OnLinkCommand(CChart& chart) {
    std::vector<CShape*> shapes;
    for (CDiagramObject& object : chart.GetSelection().GetObjects()) {
        if (CShape* shape = object.AsShape())
            shapes.push_back(shape);
    }
    if (shapes.empty())
        return;
    const CLinkArray* links = shapes.size() == 1 ? shapes.front()->GetLinks() : nullptr;
    // The question comes only for one shape with exactly one link, which is why index 0 is right
    // below. Several shapes, or a shape with no link or more than one, go straight to adding.
    if (links && links->GetCount() == 1) {
        switch (AskEditOrAddLink(*links->GetFirst())) {
        case IDYES:
            EditShapeLink(*shapes.front(), 0);
            return;
        case IDNO:
            break;
        default:
            return;
        }
    }
    AddLinkToSelectedShapes(chart, shapes);
}

}  // namespace ledgrove
