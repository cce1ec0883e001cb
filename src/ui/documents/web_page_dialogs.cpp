// Save As Web Page: its two dialogs, the folder checks and the shell's folder picker.
#include "ui/documents/web_page_dialogs.h"

#include <shlobj.h>

#include <string_view>

#include "core/app/messages.h"
#include "core/data/links/launching.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "filters/web/chart_pages.h"
#include "filters/web/web_interfaces.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/dialog_tools.h"
#include "platform/controls/image_controls.h"
#include "platform/framework/application.h"
#include "resources/document_ids.h"
#include "ui/documents/password_dialogs.h"

namespace ledgrove {
namespace {

constexpr const char* kSection = "HtmlSave";
constexpr const char* kDefaultFolder = "c:\\html\\";
constexpr int kDefaultScale = 100;
constexpr int kFolderImage = 4;
constexpr int kImageWidth = 16;

/// Digits, with a sign or spaces about them: text that reads as a whole number, however large.
bool IsWholeNumber(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string WithFinalBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

bool HoldsPages(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((folder + "*.htm").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return true;
}

bool AskYes(UINT id) {
    return ShowMessage({LoadResString(id), id, MessageIcon::Question, MessageButtons::YesNo}) == Answer::Yes;
}

}  // namespace

WebPageChoices LoadWebPageSettings() {
    WebPageChoices choices;
    const CWinApp* application = CWinApp::Get();
    if (!application) {
        choices.folder = kDefaultFolder;
        return choices;
    }
    WebExportOptions& options = choices.options;
    choices.folder = application->GetProfileString(kSection, "Folder", kDefaultFolder);
    // A scale below 1, at which no page can be made, is damaged.
    const int scale = application->GetProfileInt(kSection, "Scale", kDefaultScale);
    options.scale = scale >= 1 ? scale : kDefaultScale;
    options.applet = application->GetProfileInt(kSection, "Java", options.applet) != 0;
    options.notes = application->GetProfileInt(kSection, "Notes", options.notes) != 0;
    options.saveLinkedDocuments =
        application->GetProfileInt(kSection, "SaveLinkedORVFiles", options.saveLinkedDocuments) != 0;
    return choices;
}

void SaveWebPageSettings(const WebPageChoices& choices) {
    const CWinApp* application = CWinApp::Get();
    if (!application)
        return;
    application->WriteProfileString(kSection, "Folder", choices.folder);
    application->WriteProfileInt(kSection, "Scale", choices.options.scale);
    application->WriteProfileInt(kSection, "Java", choices.options.applet);
    application->WriteProfileInt(kSection, "Notes", choices.options.notes);
    application->WriteProfileInt(kSection, "SaveLinkedORVFiles", choices.options.saveLinkedDocuments);
}

CSaveAsWebPageDlg::CSaveAsWebPageDlg(CWnd* parent, CGrovDoc& document)
    : CDlgEx(kTemplateId, parent), m_document(document), m_choices(LoadWebPageSettings()) {
    m_images = ImageList_LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(IDB_WEB_PAGE_IMAGES), kImageWidth, 0,
                                    RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    m_browseButton = std::make_unique<CImagePushButton>(m_images, kFolderImage);
}

CSaveAsWebPageDlg::~CSaveAsWebPageDlg() {
    if (m_images)
        ImageList_Destroy(m_images);
}

bool CSaveAsWebPageDlg::FilterTreeItem(const DiagramTreeKey& key) {
    if (!key.component)
        return true;
    IUnknown* object = key.component->GetComponentObject();
    return !object || QueryAs<IWebPageComponent>(object);
}

bool CSaveAsWebPageDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    AutoCompleteFileName(GetDlgItem(IDC_WEB_FOLDER), 0, 0, 0);
    m_tree.SubclassDlgItem(IDC_WEB_TREE, *this);
    m_treeViews.SubclassDlgItem(IDC_WEB_TREE_VIEWS, *this);
    m_browseButton->SubclassDlgItem(IDC_WEB_BROWSE, *this);
    m_tree.InitImages();
    m_tree.SetFilter(&CSaveAsWebPageDlg::FilterTreeItem);
    m_tree.EnableCheckBoxes(true);
    m_tree.SetDocument(&m_document);
    m_treeViews.BindTree(m_tree);
    PreselectActiveItem();

    ::SetDlgItemTextA(m_hWnd, IDC_WEB_FOLDER, m_choices.folder.c_str());
    const HWND spin = GetDlgItem(IDC_WEB_SCALE_SPIN);
    ::SendMessageA(spin, UDM_SETRANGE32, 1, kMaxScale);
    ::SendMessageA(spin, UDM_SETPOS32, 0, m_choices.options.scale);
    if (!IsViewerConverterAvailable()) {
        m_choices.options.applet = false;
        ::EnableWindow(GetDlgItem(IDC_WEB_APPLET), FALSE);
    }
    ::CheckDlgButton(m_hWnd, IDC_WEB_APPLET, m_choices.options.applet ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_WEB_NOTES, m_choices.options.notes ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_WEB_LINKED, m_choices.options.saveLinkedDocuments ? BST_CHECKED : BST_UNCHECKED);
    UpdateOkButton();
    return true;
}

void CSaveAsWebPageDlg::PreselectActiveItem() {
    const CActiveViewTracker* tracker = ActiveViewsOf(nullptr);
    if (!tracker)
        return;
    const CActiveViewInfo& active = tracker->GetCurrent();
    if (active.document != &m_document || (!active.chart && !active.component))
        return;
    m_tree.SetCheckedKeys({{DiagramTreeKey{active.component, active.chart}, 1}});
}

void CSaveAsWebPageDlg::UpdateOkButton() {
    ::EnableWindow(GetDlgItem(IDOK), !m_tree.GetCheckedKeys().empty());
}

void CSaveAsWebPageDlg::CheckAll(bool checked) {
    for (HTREEITEM item = m_tree.GetChildItem(TVI_ROOT); item; item = m_tree.GetNextItemDeep(item)) {
        if (m_tree.HasCheckBox(item))
            m_tree.SetCheckQuiet(item, checked, false);
    }
    UpdateOkButton();
}

void CSaveAsWebPageDlg::OnBrowse() {
    const std::string folder = BrowseForFolder(this, IDS_WEB_FOLDER_TITLE);
    if (!folder.empty())
        ::SetDlgItemTextA(m_hWnd, IDC_WEB_FOLDER, folder.c_str());
}

bool CSaveAsWebPageDlg::ValidateFolder() {
    const std::string& folder = m_choices.folder;
    if (!IsAbsoluteFolderPath(folder)) {
        ShowMessage({FormatResString(IDS_WEB_FOLDER_NOT_ABSOLUTE, folder), IDS_WEB_FOLDER_NOT_ABSOLUTE,
                     MessageIcon::None, MessageButtons::Ok});
        return false;
    }
    if (const DWORD error = TestExportFolder(folder); error != ERROR_SUCCESS) {
        if (error != ERROR_PATH_NOT_FOUND) {
            ShowMessageById(IDS_WEB_FOLDER_UNUSABLE, MessageIcon::None);
            return false;
        }
        if (ShowMessage({FormatResString(IDS_CREATE_FOLDER, folder), IDS_CREATE_FOLDER, MessageIcon::Question,
                         MessageButtons::YesNo}) != Answer::Yes)
            return false;
        if (!::CreateDirectoryA(folder.c_str(), nullptr)) {
            ShowMessageById(IDS_CANNOT_CREATE_FOLDER, MessageIcon::None);
            return false;
        }
        return true;
    }
    return !HoldsPages(folder) || AskYes(IDS_WEB_REPLACE_PAGES);
}

void CSaveAsWebPageDlg::DoDataExchange(CDataExchange& dx) {
    // The spin control shows the scale as the dialog opens.
    if (!dx.IsSaving())
        return;
    std::string typed;
    DDX_Text(dx, IDC_WEB_SCALE, typed);
    m_choices.options.scale = kDefaultScale;
    if (!IsWholeNumber(typed))
        return;
    // A number too large for the field is refused as the other number fields refuse it.
    int scale = 0;
    DDX_Text(dx, IDC_WEB_SCALE, scale);
    if (scale == 0)
        return;
    DDV_MinMaxInt(dx, scale, 1, kMaxScale);
    m_choices.options.scale = scale;
}

void CSaveAsWebPageDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_choices.folder = WithFinalBackslash(GetItemText(m_hWnd, IDC_WEB_FOLDER));
    if (!ValidateFolder()) {
        const HWND edit = GetDlgItem(IDC_WEB_FOLDER);
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        return;
    }
    const CCheckedItemMap checked = m_tree.GetCheckedKeys();
    if (checked.empty())
        return;
    m_choices.items.clear();
    for (const auto& [key, value] : checked) {
        if (key.chart)
            m_choices.items.emplace_back(const_cast<CChart&>(*key.chart));
        else if (key.component)
            m_choices.items.emplace_back(const_cast<CDocComponent&>(*key.component));
    }
    m_choices.options.applet = ::IsDlgButtonChecked(m_hWnd, IDC_WEB_APPLET) == BST_CHECKED;
    m_choices.options.notes = ::IsDlgButtonChecked(m_hWnd, IDC_WEB_NOTES) == BST_CHECKED;
    m_choices.options.saveLinkedDocuments = ::IsDlgButtonChecked(m_hWnd, IDC_WEB_LINKED) == BST_CHECKED;
    SaveWebPageSettings(m_choices);
    EndDialog(IDOK);
}

bool CSaveAsWebPageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_WEB_SELECT_ALL:
        CheckAll(true);
        return true;
    case IDC_WEB_CLEAR_ALL:
        CheckAll(false);
        return true;
    case IDC_WEB_BROWSE:
        if (HIWORD(wParam) == BN_CLICKED)
            OnBrowse();
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CSaveAsWebPageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == IDC_WEB_TREE && header.code == kTreeCheckChanged) {
        UpdateOkButton();
        return true;
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

CWebPageSavedDlg::CWebPageSavedDlg(CWnd* parent, std::string folder, std::string startPage)
    : CDlgEx(kTemplateId, parent), m_folder(std::move(folder)), m_startPage(std::move(startPage)) {}

bool CWebPageSavedDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_WEB_FOLDER, m_folder.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_WEB_START_PAGE, m_startPage.c_str());
    return result;
}

bool CWebPageSavedDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != IDC_WEB_VIEW_PAGE)
        return CDlgEx::OnCommand(wParam, lParam);
    // The browser tells the user itself when it cannot be started; this says that the page is not shown.
    if (LaunchTarget(GetPagePath(), true) == LaunchResult::Opened)
        EndDialog(IDOK);
    else
        ShowMessageById(IDS_WEB_CANNOT_SHOW, MessageIcon::None);
    return true;
}

std::string BrowseForFolder(CWnd* parent, UINT titleId) {
    const std::string title = LoadResString(titleId);
    std::string displayName(MAX_PATH, '\0');
    BROWSEINFOA request{};
    request.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    request.pszDisplayName = displayName.data();
    request.lpszTitle = title.c_str();
    request.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&request);
    if (!chosen)
        return {};
    std::string path(MAX_PATH, '\0');
    const bool isFolder = ::SHGetPathFromIDListA(chosen, path.data()) != FALSE;
    ::CoTaskMemFree(chosen);
    return isFolder ? std::string{path.c_str()} : std::string{};
}

void OnSaveAsWebPage(CGrovDoc& document) {
    CSaveAsWebPageDlg dialog{nullptr, document};
    if (dialog.DoModal() != IDOK)
        return;
    const WebPageChoices& choices = dialog.GetChoices();
    const WebExportResult result = ExportWebPages(document, choices.items, choices.folder, choices.options);
    if (FAILED(result.status))
        return;
    CWinApp* application = CWinApp::Get();
    CWebPageSavedDlg saved{application ? application->GetMainWnd() : nullptr, choices.folder, result.startPage};
    saved.DoModal();
}

}  // namespace ledgrove
