// The folders page: the folders that it lists, the browser that picks one, and what it writes back after OK.
#include "ui/dialogs/options/folders_page.h"

#include <array>
#include <utility>

#include <commctrl.h>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "platform/base/scope.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/dialog_tools.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/options_ids.h"
#include "ui/documents/template_browser.h"
#include "ui/documents/web_page_dialogs.h"

namespace ledgrove {
namespace {

// Shows a fixed table of folder settings in a list, lets the person change each by typing or
// through a folder browser, and writes the changed ones to the profile. One row number indexes the
// table, the list, m_folders and m_changed alike. Selecting a row copies its folder into the edit,
// and typing there goes back through SetFolder; m_showingFolder tells the page's own writes to the
// edit from the person's. Changes stay in the page until Commit, which does nothing if the page
// was never initialised. The browser is a replaceable function, handed out here by reference so
// that SetFolderBrowser can swap it.
FolderBrowser& CurrentFolderBrowser() {
    static FolderBrowser browser = [](CWnd& owner, UINT titleId) { return BrowseForFolder(&owner, titleId); };
    return browser;
}

/// The folder that the template browser starts in when no folder is set.
std::string DefaultTemplateFolder() {
    std::string folder = GetTemplateStartFolder();
    // One trailing backslash is dropped, so "D:\Forms\" is listed as "D:\Forms".
    if (folder.ends_with('\\'))
        folder.pop_back();
    return folder;
}

/// A folder setting, and the folder that the program uses while the setting is empty, which the list shows then.
struct FolderSetting {
    // The string serves twice: as the row's label in the list and as the title given to the folder
    // browser.
    UINT labelId;
    const char* section;
    const char* value;
    // Called when the stored setting is empty. Its result is shown in the list but not stored
    // unless the person changes that row.
    std::string (*defaultFolder)();
};
// The order here is the order of the rows in the list.
constexpr std::array<FolderSetting, 2> kFolderSettings{{
    {IDS_FOLDER_TEMPLATES, "Settings", "TemplateDirectory", &DefaultTemplateFolder},
    {IDS_FOLDER_DIAGRAMS, "Settings", "LastChartDir", &GetDefaultChartDir},
}};

/// The folder list's columns, in pixels at 96 dots per inch.
constexpr int kSettingColumnWidth = 75;
constexpr int kFolderColumnWidth = 218;

/// Pixels at 96 dots per inch, for the screen's resolution.
int ScaledForScreen(int pixels) {
    constexpr int kStandardDpi = 96;
    const WindowDC screen;
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    // MulDiv rounds to the nearest pixel: at 144 dots per inch, 75 becomes 112.5 and so 113, and
    // 218 becomes 327. If no resolution is reported, the width stays as given.
    return ::MulDiv(pixels, dpi > 0 ? dpi : kStandardDpi, kStandardDpi);
}

}  // namespace

CTemplatePage::CTemplatePage() : CPropertyPageGrovEx(IDD_OPTIONS_FOLDERS) {}

// Returns the browser that was in place, so that the caller can put it back. Browse calls the new
// one without a check, so it must be callable.
FolderBrowser CTemplatePage::SetFolderBrowser(FolderBrowser browser) {
    return std::exchange(CurrentFolderBrowser(), std::move(browser));
}

bool CTemplatePage::OnInitDialog() {
    m_shown = true;
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    UpdateBrowseButton();
    const HWND list = GetDlgItem(IDC_OPTIONS_FOLDER_LIST);
    const std::string settingHeading = LoadResString(IDS_FOLDER_HEADING_SETTING);
    const std::string folderHeading = LoadResString(IDS_FOLDER_HEADING_FOLDER);
    // The cast is needed because the same structure also serves for reading columns; inserting one
    // just copies the text, so the local strings may go away afterwards.
    LVCOLUMNA column{.mask = LVCF_TEXT | LVCF_WIDTH,
                     .cx = ScaledForScreen(kSettingColumnWidth),
                     .pszText = const_cast<char*>(settingHeading.c_str())};
    ListView_InsertColumn(list, 0, &column);
    column.cx = ScaledForScreen(kFolderColumnWidth);
    column.pszText = const_cast<char*>(folderHeading.c_str());
    ListView_InsertColumn(list, 1, &column);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    m_folders.clear();
    m_changed.assign(kFolderSettings.size(), false);
    for (std::size_t row = 0; row < kFolderSettings.size(); ++row) {
        const FolderSetting& setting = kFolderSettings[row];
        std::string label = LoadResString(setting.labelId);
        std::string folder = GetGrovApp().GetProfileString(setting.section, setting.value);
        if (folder.empty())
            folder = setting.defaultFolder();
        m_folders.push_back(folder);
        LVITEMA item{.mask = LVIF_TEXT, .iItem = static_cast<int>(row), .pszText = label.data()};
        ListView_InsertItem(list, &item);
        // The text of column 1 can be set only once the row exists, so this follows the insertion,
        // which fills column 0.
        ListView_SetItemText(list, static_cast<int>(row), 1, m_folders.back().data());
    }
    AutoCompleteFileName(GetDlgItem(IDC_OPTIONS_FOLDER_PATH), 0, 1, 0);
    // No row has been selected yet, so this normally leaves the edit empty and the edit and the
    // button disabled.
    ShowSelectedFolder();
    return true;
}

// Besides enabling the controls, this is how the other methods ask which row is selected: it
// answers the row, or -1 when there is none or the list or button does not exist.
int CTemplatePage::UpdateBrowseButton() {
    const HWND list = GetDlgItem(IDC_OPTIONS_FOLDER_LIST);
    const HWND button = GetDlgItem(IDC_OPTIONS_FOLDER_BROWSE);
    if (!list || !button)
        return -1;
    const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    ::EnableWindow(button, row >= 0);
    ::EnableWindow(GetDlgItem(IDC_OPTIONS_FOLDER_PATH), row >= 0);
    return row;
}

// The row must be valid, as it is not checked here. The edit is left untouched, so typing in it is
// not disturbed when each change is stored.
void CTemplatePage::SetFolder(int row, const std::string& folder) {
    m_folders[static_cast<std::size_t>(row)] = folder;
    m_changed[static_cast<std::size_t>(row)] = true;
    ListView_SetItemText(GetDlgItem(IDC_OPTIONS_FOLDER_LIST), row, 1, m_folders[static_cast<std::size_t>(row)].data());
    SetModified();
}

void CTemplatePage::ShowSelectedFolder() {
    const int row = UpdateBrowseButton();
    // Setting the edit's text sends EN_CHANGE before the call returns. Without this flag OnCommand
    // would take the shown text for typing and mark the row as changed.
    const ScopedValue showing{m_showingFolder, true};
    ::SetWindowTextA(GetDlgItem(IDC_OPTIONS_FOLDER_PATH),
                     row >= 0 ? m_folders[static_cast<std::size_t>(row)].c_str() : "");
}

void CTemplatePage::Browse() {
    const int row = UpdateBrowseButton();
    if (row < 0 || row >= static_cast<int>(m_folders.size()))
        return;
    const std::string folder = CurrentFolderBrowser()(*this, kFolderSettings[static_cast<std::size_t>(row)].labelId);
    // An empty answer means that no folder was picked, and the row keeps what it had.
    if (folder.empty())
        return;
    SetFolder(row, folder);
    const HWND list = GetDlgItem(IDC_OPTIONS_FOLDER_LIST);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The row is usually selected already, so the list may report no change of selection; the edit
    // is refreshed directly.
    ShowSelectedFolder();
    ::SetFocus(list);
}

bool CTemplatePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_OPTIONS_FOLDER_BROWSE && code == BN_CLICKED) {
        Browse();
        return true;
    }
    if (id == IDC_OPTIONS_FOLDER_PATH && code == EN_CHANGE) {
        const int row = UpdateBrowseButton();
        // Each keystroke stores the whole text, so the list's row follows the edit as the person
        // types.
        if (!m_showingFolder && row >= 0) {
            std::array<char, MAX_PATH> text{};
            ::GetWindowTextA(GetDlgItem(IDC_OPTIONS_FOLDER_PATH), text.data(), static_cast<int>(text.size()));
            SetFolder(row, text.data());
        }
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CTemplatePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_OPTIONS_FOLDER_LIST) {
        // This comes for the row that loses the selection as well as the one that gains it, so the
        // selected row is asked for afresh and not taken from the notification.
        if (header->code == LVN_ITEMCHANGED) {
            ShowSelectedFolder();
            return true;
        }
        if (header->code == NM_DBLCLK) {
            if (UpdateBrowseButton() >= 0)
                Browse();
            return true;
        }
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

// The folders are written between Save and Load so that the load comes after the new values are in
// the profile; a save after them could put back older ones held in memory.
void CTemplatePage::Commit() {
    if (!m_shown)
        return;
    CPreferences& preferences = GetPreferences();
    preferences.Save();
    for (std::size_t row = 0; row < kFolderSettings.size() && row < m_folders.size(); ++row) {
        // A default folder that was merely shown is not stored: if just the diagrams row was
        // changed, an empty TemplateDirectory stays empty and goes on following its default.
        if (m_changed[row])
            GetGrovApp().WriteProfileString(kFolderSettings[row].section, kFolderSettings[row].value, m_folders[row]);
    }
    preferences.Load();
}

}  // namespace ledgrove
