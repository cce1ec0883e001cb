// The template browser and the search for the default template.
#include "ui/documents/template_browser.h"

#include <commdlg.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/app/file_types.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_type.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/busy_cursor.h"
#include "platform/framework/common_controls.h"
#include "platform/framework/dialog.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/app_ids.h"
#include "resources/document_ids.h"
#include "ui/common/file_dialog_folder.h"

namespace ledgrove {
namespace {

constexpr int kToolTipLength = 24;
constexpr int kSizeUnit = 1000;
/// The bar of the list's three views, in the place of the template's placeholder. It stands on the tab control's
/// page, and erases itself with the page (flat buttons show what lies behind them).
constexpr DWORD kViewBarStyle =
    WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | TBSTYLE_CUSTOMERASE | CCS_NODIVIDER | CCS_NORESIZE;

std::string& RememberedDefaultTemplate() {
    static std::string path;
    return path;
}

bool Exists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

/// Whether two paths name one file: their full forms are the same but for case.
bool IsSameFile(const std::string& first, const std::string& second) {
    const auto full = [](const std::string& path) {
        std::array<char, MAX_PATH> buffer{};
        const DWORD length = ::GetFullPathNameA(path.c_str(), buffer.size(), buffer.data(), nullptr);
        return length == 0 || length >= buffer.size() ? path : std::string{buffer.data(), length};
    };
    return EqualsNoCase(full(first), full(second));
}

/// The file's attributes, when it still exists.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> LookUp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return data;
}

/// The entries of a folder, in the order the file system lists them; nothing when it cannot be listed.
std::optional<std::vector<WIN32_FIND_DATAA>> ListFolder(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((folder + "*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<WIN32_FIND_DATAA> entries;
    do {
        entries.push_back(found);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return entries;
}

bool IsTemplateExtension(const std::string& path) {
    const std::string extension = ToUpper(GetFileExtensionString(path));
    return !extension.empty() && LoadResString(IDS_TEMPLATE_EXTENSIONS).find(extension) != std::string::npos;
}

std::string TypeText(const std::string& path) {
    return LoadResString(IsTemplateExtension(path) ? IDS_TYPE_TEMPLATE_FILE : IDS_TYPE_DOCUMENT_FILE);
}

std::uint64_t SizeOf(const WIN32_FILE_ATTRIBUTE_DATA& data) {
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::uint64_t TimeOf(const WIN32_FILE_ATTRIBUTE_DATA& data) {
    return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

/// The user's short date and time without seconds, of the time as the file system keeps it.
std::string TimeText(const FILETIME& time) {
    SYSTEMTIME calendar{};
    if (!::FileTimeToSystemTime(&time, &calendar))
        return {};
    std::array<char, 64> date{};
    std::array<char, 64> clock{};
    ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &calendar, nullptr, date.data(), date.size());
    ::GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &calendar, nullptr, clock.data(), clock.size());
    return std::string{date.data()} + " " + clock.data();
}

struct SortRequest {
    const CBrowseTemplatesDlg* dialog;
    const std::vector<std::string>* paths;
    LPARAM value;
};

int CALLBACK CompareListItems(LPARAM first, LPARAM second, LPARAM context) {
    const auto& request = *reinterpret_cast<const SortRequest*>(context);
    const auto& paths = *request.paths;
    return request.dialog->CompareItems(paths.at(static_cast<std::size_t>(first)),
                                        paths.at(static_cast<std::size_t>(second)), request.value);
}

template <class Value>
int Order(const Value& a, const Value& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

void RememberDefaultTemplate(const std::string& path) {
    RememberedDefaultTemplate() = path.substr(0, MAX_PATH);
}

const std::string& GetRememberedDefaultTemplate() {
    return RememberedDefaultTemplate();
}

std::optional<std::string> FindDefaultTemplate() {
    const std::string name = LoadResString(IDS_DEFAULT_TEMPLATE_NAME);
    // Even without a template folder this tries the root of the current drive, as the folder and name joined say.
    if (const std::string inFolder = GetPreferences().GetTemplateDirectory() + "\\" + name; Exists(inFolder))
        return inFolder;
    if (const std::string& remembered = GetRememberedDefaultTemplate(); !remembered.empty() && Exists(remembered))
        return remembered;
    std::array<char, MAX_PATH> found{};
    const DWORD length = ::SearchPathA(nullptr, name.c_str(), nullptr, found.size(), found.data(), nullptr);
    // A path longer than the buffer is as good as none.
    if (length == 0 || length >= found.size())
        return std::nullopt;
    return std::string{found.data(), length};
}

std::string GetTemplateStartFolder() {
    std::string folder = GetPreferences().GetTemplateDirectory();
    if (folder.empty())
        folder = GetOwnFolder() + LoadResString(IDS_TEMPLATE_FOLDER);
    return folder + "\\";
}

CBrowseTemplatesDlg::CBrowseTemplatesDlg(CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_startFolder(GetTemplateStartFolder()) {}

CBrowseTemplatesDlg::~CBrowseTemplatesDlg() = default;

bool CBrowseTemplatesDlg::OnInitDialog() {
    const BusyCursor busy;
    CDlgEx::OnInitDialog();
    m_list.SubclassDlgItem(IDC_BROWSE_LIST, *this);
    m_tabs.SubclassDlgItem(IDC_BROWSE_TABS, *this);
    m_currentTab = 0;
    m_sortFlags = 0;
    EnableOk(false);

    // Without its folder the dialog has no tabs and no list to fill, but keeps its font and its view buttons.
    const std::optional<std::vector<WIN32_FIND_DATAA>> entries = ListFolder(m_startFolder);
    if (entries)
        InsertTabs(*entries);
    LOGFONTA iconFont{};
    if (::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof iconFont, &iconFont, 0)) {
        m_listFont = GdiFont{iconFont};
        m_list.SetFont(m_listFont);
    }
    if (entries)
        PrepareList();
    CreateViewBar();
    ApplyRememberedViewMode();
    return true;
}

void CBrowseTemplatesDlg::InsertTabs(const std::vector<WIN32_FIND_DATAA>& entries) {
    m_tabEntries.push_back(LoadResString(IDS_TEMPLATE_TAB_GENERAL));
    for (const WIN32_FIND_DATAA& entry : entries) {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            m_tabEntries.push_back(name);
    }
    for (const CDiagramType& type : GetDiagramTypes()) {
        if (!type.templateFolder.empty())
            m_tabEntries.push_back(type.templateFolder);
    }
    for (std::size_t index = 0; index < m_tabEntries.size(); ++index) {
        std::string caption = m_tabEntries[index];
        if (const std::size_t slash = caption.rfind('\\'); slash != std::string::npos)
            caption = caption.substr(slash + 1);
        m_tabs.InsertItem(static_cast<int>(index), caption);
    }
    m_tabs.SetCurSel(0);
}

void CBrowseTemplatesDlg::PrepareList() {
    m_list.ModifyStyle(0, LVS_SHOWSELALWAYS | LVS_SINGLESEL);

    const HMODULE resources = GetResourceModule();
    m_largeImages.Create(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), ILC_COLOR32 | ILC_MASK, 1, 1);
    m_smallImages.Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK, 1,
                         1);
    for (const UINT icon : {IDI_TEMPLATE_FILE, IDI_EMPTY_PATH}) {
        for (CImageList* images : {&m_largeImages, &m_smallImages}) {
            const Size size = images->GetImageSize();
            if (const auto handle = static_cast<HICON>(
                    ::LoadImageA(resources, MAKEINTRESOURCEA(icon), IMAGE_ICON, size.cx, size.cy, LR_DEFAULTCOLOR))) {
                images->Add(handle);
                ::DestroyIcon(handle);
            }
        }
    }
    m_list.SetImageList(m_largeImages, LVSIL_NORMAL);
    m_list.SetImageList(m_smallImages, LVSIL_SMALL);

    constexpr std::pair<UINT, int> kColumns[] = {
        {IDS_COLUMN_NAME, 155}, {IDS_COLUMN_SIZE, 70}, {IDS_COLUMN_TYPE, 75}, {IDS_COLUMN_MODIFIED, 100}};
    for (int column = 0; column < 4; ++column)
        m_list.InsertColumn(column, LoadResString(kColumns[column].first), LVCFMT_LEFT, kColumns[column].second);
    FillList();
    SortList(0);
    m_sortFlags = 1;
    if (m_list.GetItemCount() > 0) {
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_chosenItem = 0;
        EnableOk(true);
    }
}

void CBrowseTemplatesDlg::ApplyRememberedViewMode() {
    switch (::GetProfileIntA(LoadResString(IDS_BROWSE_PROFILE_SECTION).c_str(),
                             LoadResString(IDS_BROWSE_PROFILE_KEY).c_str(), 0)) {
    case 0:
        SetViewMode(LVS_ICON, IDC_VIEW_ICONS);
        break;
    case 1:
        SetViewMode(LVS_LIST, IDC_VIEW_LIST);
        break;
    case 2:
        SetViewMode(LVS_REPORT, IDC_VIEW_DETAILS);
        break;
    default:
        break;
    }
}

void CBrowseTemplatesDlg::CreateViewBar() {
    const HWND placeholder = GetDlgItem(IDC_BROWSE_VIEW_BAR);
    if (!placeholder || !m_list.IsWindow() || !m_tabs.IsWindow())
        return;
    const Rect place = DialogItemPlace(m_hWnd, IDC_BROWSE_VIEW_BAR);
    ::DestroyWindow(placeholder);
    m_viewBar = CreateChildControl(TOOLBARCLASSNAMEA, "", kViewBarStyle, place, m_hWnd, IDC_BROWSE_VIEW_BAR, nullptr);
    if (!m_viewBar)
        return;
    ::SendMessageA(m_viewBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    m_viewImages.Create(GetResourceModule(), IDB_TEMPLATE_VIEWS, 16, 0, RGB(255, 0, 255));
    ::SendMessageA(m_viewBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_viewImages.GetSafeHandle()));
    TBBUTTON buttons[3] = {};
    for (int index = 0; index < 3; ++index) {
        buttons[index].iBitmap = index;
        buttons[index].idCommand = IDC_VIEW_ICONS + index;
        buttons[index].fsState = TBSTATE_ENABLED;
        buttons[index].fsStyle = BTNS_CHECKGROUP;
        buttons[index].iString = -1;
    }
    ::SendMessageA(m_viewBar, TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(buttons));
}

LRESULT CBrowseTemplatesDlg::OnViewBarCustomDraw(const NMCUSTOMDRAW& draw) const {
    // The bar's own background would be the dialog's face colour: a band on a page of another colour.
    if (draw.dwDrawStage != CDDS_PREERASE || !m_tabs.IsWindow())
        return CDRF_DODEFAULT;
    const HWND tabs = m_tabs.GetSafeHwnd();
    POINT origin{};
    ::MapWindowPoints(m_viewBar, tabs, &origin, 1);
    POINT previous{};
    ::OffsetWindowOrgEx(draw.hdc, origin.x, origin.y, &previous);
    ::SendMessageA(tabs, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(draw.hdc), PRF_CLIENT | PRF_ERASEBKGND);
    ::SetWindowOrgEx(draw.hdc, previous.x, previous.y, nullptr);
    return CDRF_SKIPDEFAULT;
}

void CBrowseTemplatesDlg::SetViewMode(DWORD style, int button) {
    m_list.ModifyStyle(LVS_TYPEMASK, style);
    if (m_viewBar)
        ::SendMessageA(m_viewBar, TB_CHECKBUTTON, button, TRUE);
}

void CBrowseTemplatesDlg::ClearList() {
    m_list.DeleteAllItems();
    m_itemPaths.clear();
}

void CBrowseTemplatesDlg::InsertItem(int index, const std::string& text, const std::string& path) {
    m_itemPaths.push_back(path);
    const int at = m_list.InsertItem(index, text, 0, static_cast<LPARAM>(m_itemPaths.size() - 1));
    // The other columns are asked for when they show.
    for (int column = 1; column < 4; ++column)
        ListView_SetItemText(m_list.GetSafeHwnd(), at, column, LPSTR_TEXTCALLBACKA);
}

void CBrowseTemplatesDlg::FillList() {
    if (m_currentTab < 0 || static_cast<std::size_t>(m_currentTab) >= m_tabEntries.size())
        return;
    int next = 0;
    std::string folder = m_startFolder;
    std::optional<std::string> defaultTemplate;
    if (m_currentTab == 0) {
        defaultTemplate = FindDefaultTemplate();
        if (defaultTemplate)
            InsertItem(next++, GetFileNameString(*defaultTemplate), *defaultTemplate);
    } else {
        folder += m_tabEntries[static_cast<std::size_t>(m_currentTab)] + "\\";
    }
    for (const WIN32_FIND_DATAA& entry : ListFolder(folder).value_or(std::vector<WIN32_FIND_DATAA>{})) {
        const std::string name = entry.cFileName;
        // The default template, found in the start folder itself, is listed once: first.
        if (defaultTemplate && IsSameFile(*defaultTemplate, folder + name))
            continue;
        if (HasDefaultExtension(name) || HasFileType(name, FileType::Workspace))
            InsertItem(next++, name, folder + name);
    }
}

void CBrowseTemplatesDlg::SortList(LPARAM sortValue) {
    SortRequest request{this, &m_itemPaths, sortValue};
    m_list.SortItems(&CompareListItems, reinterpret_cast<LPARAM>(&request));
}

int CBrowseTemplatesDlg::CompareItems(const std::string& first, const std::string& second, LPARAM sortValue) const {
    const int column = LOWORD(sortValue);
    const bool descending = (sortValue & (0x10000 << column)) != 0;
    const std::string& a = descending ? second : first;
    const std::string& b = descending ? first : second;
    const auto dataA = LookUp(a);
    const auto dataB = LookUp(b);
    switch (column) {
    case 0:
        return CompareNoCase(GetFileNameString(a), GetFileNameString(b));
    case 1:
        return dataA && dataB ? Order(SizeOf(*dataA), SizeOf(*dataB)) : 0;
    case 2:
        return CompareNoCase(TypeText(a), TypeText(b));
    case 3:
        return dataA && dataB ? Order(TimeOf(*dataA), TimeOf(*dataB)) : 0;
    default:
        return 0;
    }
}

void CBrowseTemplatesDlg::OnGetDispInfo(NMLVDISPINFOA& info) const {
    LVITEMA& item = info.item;
    if (!(item.mask & LVIF_TEXT) || item.lParam < 0 || static_cast<std::size_t>(item.lParam) >= m_itemPaths.size() ||
        !item.pszText || item.cchTextMax <= 0)
        return;
    const std::string& path = m_itemPaths[static_cast<std::size_t>(item.lParam)];
    const auto data = LookUp(path);
    if (!data)
        return;
    std::string text;
    switch (item.iSubItem) {
    case 1:
        text = FormatResString(IDS_SIZE_FORMAT, static_cast<int>(SizeOf(*data) / kSizeUnit));
        break;
    case 2:
        text = TypeText(path).substr(0, 100);
        break;
    case 3:
        text = TimeText(data->ftLastWriteTime);
        break;
    default:
        return;
    }
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.data(), length, item.pszText);
    item.pszText[length] = '\0';
}

void CBrowseTemplatesDlg::OnTabSelChange() {
    EnableOk(false);
    m_currentTab = m_tabs.GetCurSel();
    m_chosenItem = -1;
    m_sortFlags = 0;
    FillList();
    SortList(0);
    m_sortFlags = 1;
}

void CBrowseTemplatesDlg::OnColumnClick(int column) {
    SortList(static_cast<LPARAM>((m_sortFlags << 16) | static_cast<DWORD>(column)));
    m_sortFlags ^= 1U << column;
}

void CBrowseTemplatesDlg::OnItemChanged(int item) {
    if (item == m_chosenItem)
        return;
    m_chosenItem = item;
    EnableOk(item != -1);
}

void CBrowseTemplatesDlg::OnRefresh() {
    ClearList();
    FillList();
    if (m_list.GetItemCount() > 0) {
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        EnableOk(false);
    }
}

void CBrowseTemplatesDlg::OnOK() {
    if (m_chosenItem != -1) {
        if (const auto path = static_cast<std::size_t>(m_list.GetItemData(m_chosenItem)); path < m_itemPaths.size())
            m_resultPath = m_itemPaths[path];
    }
    EndDialog(IDOK);
}

void CBrowseTemplatesDlg::OnBrowse() {
    const std::string filter =
        LoadResString(IDS_TYPE_TEMPLATE) + '\0' + "*." + GetFileTypeExtension(FileType::Template) + '\0' + '\0';
    std::string path(MAX_PATH + 1, '\0');
    OPENFILENAMEA options{};
    options.lStructSize = sizeof options;
    options.hwndOwner = m_hWnd;
    options.lpstrFilter = filter.c_str();
    options.lpstrFile = path.data();
    options.nMaxFile = static_cast<DWORD>(path.size());
    const std::string folder = AsFileDialogFolder(m_startFolder);
    options.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    options.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!::GetOpenFileNameA(&options))
        return;
    m_resultPath = path.c_str();
    EndDialog(IDOK);
}

bool CBrowseTemplatesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_VIEW_ICONS:
        SetViewMode(LVS_ICON, IDC_VIEW_ICONS);
        return true;
    case IDC_VIEW_LIST:
        SetViewMode(LVS_LIST, IDC_VIEW_LIST);
        return true;
    case IDC_VIEW_DETAILS:
        SetViewMode(LVS_REPORT, IDC_VIEW_DETAILS);
        return true;
    case IDC_BROWSE_REFRESH:
        OnRefresh();
        return true;
    case IDC_BROWSE_BLANK:
        EndDialog(kNoTemplate);
        return true;
    case IDC_BROWSE_OTHER:
        OnBrowse();
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CBrowseTemplatesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    auto& header = *reinterpret_cast<NMHDR*>(lParam);
    if (header.code == TTN_GETDISPINFOA || header.code == TTN_GETDISPINFOW) {
        constexpr UINT kTips[] = {IDS_TIP_VIEW_ICONS, IDS_TIP_VIEW_LIST, IDS_TIP_VIEW_DETAILS};
        const auto button = static_cast<int>(header.idFrom) - IDC_VIEW_ICONS;
        if (button < 0 || button > 2)
            return false;
        const std::string tip = LoadResString(kTips[button]).substr(0, kToolTipLength);
        if (header.code == TTN_GETDISPINFOA) {
            auto& info = *reinterpret_cast<NMTTDISPINFOA*>(lParam);
            std::snprintf(info.szText, sizeof info.szText, "%s", tip.c_str());
            info.lpszText = info.szText;
        } else {
            auto& info = *reinterpret_cast<NMTTDISPINFOW*>(lParam);
            ::MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, info.szText, static_cast<int>(std::size(info.szText)));
            info.lpszText = info.szText;
        }
        return true;
    }
    if (header.hwndFrom == m_viewBar && header.code == NM_CUSTOMDRAW) {
        result = OnViewBarCustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam));
        return true;
    }
    if (header.idFrom == IDC_BROWSE_TABS) {
        if (header.code == TCN_SELCHANGING) {
            ClearList();
            result = FALSE;
            return true;
        }
        if (header.code == TCN_SELCHANGE) {
            OnTabSelChange();
            return true;
        }
    } else if (header.idFrom == IDC_BROWSE_LIST) {
        switch (header.code) {
        case LVN_GETDISPINFOA:
            OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
            return true;
        case LVN_COLUMNCLICK:
            OnColumnClick(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem);
            return true;
        case LVN_ITEMCHANGED:
            OnItemChanged(reinterpret_cast<NMLISTVIEW*>(lParam)->iItem);
            return true;
        case NM_DBLCLK:
            if (m_chosenItem != -1)
                OnOK();
            return true;
        default:
            break;
        }
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

}  // namespace ledgrove
