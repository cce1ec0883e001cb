// Save As Web Page: the choice of pages, folder and options, the export, and the dialog that offers the result in the
// web browser. The choices are kept from one use to the next in the user's settings.
#pragma once

#include <string>
#include <vector>

#include "core/document/components/component_item.h"
#include "filters/web/web_exporter.h"
#include "resources/doc_windows_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/controls/diagram_tree.h"

#include <commctrl.h>

namespace ledgrove {

class CGrovDoc;

/// What the first dialog hands the export: the folder with a final backslash, the options and the items.
struct WebPageChoices {
    std::string folder;
    WebExportOptions options;
    std::vector<CComponentItem> items;
};

/// Reads the choices of the last export, or the defaults.
WebPageChoices LoadWebPageSettings();
void SaveWebPageSettings(const WebPageChoices& choices);

class CSaveAsWebPageDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_SAVE_AS_WEB_PAGE;
    static constexpr int kMaxScale = 1000;

    /// A null parent is the main window.
    CSaveAsWebPageDlg(CWnd* parent, CGrovDoc& document);
    ~CSaveAsWebPageDlg() override;

    /// After OK.
    const WebPageChoices& GetChoices() const { return m_choices; }
    /// Charts are shown, and the components that can be written as pages or have no object.
    static bool FilterTreeItem(const DiagramTreeKey& key);
    /// False with the user told why; the questions answered No are refusals too.
    bool ValidateFolder();

protected:
    bool OnInitDialog() override;
    /// Reads the scale typed: an empty field, 0 or a text that is no number gives the default, and a number outside
    /// the spin control's range is refused.
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void PreselectActiveItem();
    void UpdateOkButton();
    void CheckAll(bool checked);
    void OnBrowse();

    CGrovDoc& m_document;
    WebPageChoices m_choices;
    CDiagramTree m_tree;
    CTreeViewCombo m_treeViews;
    HIMAGELIST m_images = nullptr;
    std::unique_ptr<CWnd> m_browseButton;
};

class CWebPageSavedDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_WEB_PAGE_SAVED;
    CWebPageSavedDlg(CWnd* parent, std::string folder, std::string startPage);

    /// "file:///" and the folder and page as they are.
    /// The start page as it was written, which the person chose.
    std::string GetPagePath() const { return m_folder + m_startPage; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string m_folder;
    std::string m_startPage;
};

/// The shell's folder picker; empty when cancelled or when the choice is no folder of the file system.
std::string BrowseForFolder(CWnd* parent, UINT titleId);

/// The Save As Web Page command of a document.
void OnSaveAsWebPage(CGrovDoc& document);

}  // namespace ledgrove
