// The template browser: one tab per template folder, the template files of the chosen tab in a list with three views
// and columns that sort on a click; it ends with the chosen file's path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/system/win32.h"
#include "platform/framework/common_controls.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/doc_windows_ids.h"
#include "ui/common/dialog_base.h"

#include <commctrl.h>

namespace ledgrove {

/// The default template file: in the template folder, else where the last save of one put it, else along the
/// system's search path.
std::optional<std::string> FindDefaultTemplate();
/// Where a document was last saved under the default template's name.
void RememberDefaultTemplate(const std::string& path);
const std::string& GetRememberedDefaultTemplate();
/// The folder under which the template folders lie, with a final backslash.
std::string GetTemplateStartFolder();

class CBrowseTemplatesDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_BROWSE_TEMPLATES;
    /// The result of the button that closes the dialog without a template.
    static constexpr INT_PTR kNoTemplate = -99;

    explicit CBrowseTemplatesDlg(CWnd* parent = nullptr);
    ~CBrowseTemplatesDlg() override;

    /// Empty until OK with a chosen file.
    const std::string& GetResultPath() const { return m_resultPath; }
    const std::vector<std::string>& GetTabEntries() const { return m_tabEntries; }
    const std::string& GetStartFolder() const { return m_startFolder; }

    /// Column 0 name, 1 size, 2 type, 3 modified; bit (0x10000 << column) sorts descending.
    int CompareItems(const std::string& first, const std::string& second, LPARAM sortValue) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    /// Offers the system's Open dialog for a template file anywhere.
    virtual void OnBrowse();

private:
    void ClearList();
    void FillList();
    void SortList(LPARAM sortValue);
    void InsertItem(int index, const std::string& text, const std::string& path);
    void OnTabSelChange();
    void OnGetDispInfo(NMLVDISPINFOA& info) const;
    void OnColumnClick(int column);
    void OnItemChanged(int item);
    void OnRefresh();
    void SetViewMode(DWORD style, int button);
    /// Erases the view bar with the tab control's page behind it.
    LRESULT OnViewBarCustomDraw(const NMCUSTOMDRAW& draw) const;
    void CreateViewBar();
    /// The tabs of the start folder, its sub-folders and the diagram types' folders.
    void InsertTabs(const std::vector<WIN32_FIND_DATAA>& entries);
    /// The list's styles, images and columns, filled for the first tab.
    void PrepareList();
    /// The view that the system profile remembers.
    void ApplyRememberedViewMode();
    void EnableOk(bool enable) const { ::EnableWindow(GetDlgItem(IDOK), enable); }

    CListCtrl m_list;
    CTabCtrl m_tabs;
    CImageList m_largeImages;
    CImageList m_smallImages;
    CImageList m_viewImages;
    HWND m_viewBar = nullptr;
    std::vector<std::string> m_tabEntries;
    int m_currentTab = -1;
    DWORD m_sortFlags = 0;
    int m_chosenItem = -1;
    std::string m_startFolder;
    GdiFont m_listFont;
    std::string m_resultPath;
    /// The full path of each item, by the index that the item keeps as its data.
    std::vector<std::string> m_itemPaths;
};

}  // namespace ledgrove
