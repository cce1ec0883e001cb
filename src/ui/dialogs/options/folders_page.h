// The Options sheet's folders page: the template folder and the folder last used for diagrams.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

/// The folder picker that the folders page uses: the chosen folder, or empty when the user cancelled.
using FolderBrowser = std::function<std::string(CWnd& owner, UINT titleId)>;

class CTemplatePage : public CPropertyPageGrovEx {
public:
    CTemplatePage();

    /// After the sheet's OK: when the page was shown, the preferences and the folders that the user changed reach the
    /// profile, and the preferences are read again. A folder only shown keeps its setting: the default shown for an
    /// empty template folder is not the folder that the template browser then uses.
    void Commit();

    const std::vector<std::string>& GetFolders() const { return m_folders; }
    bool WasShown() const { return m_shown; }

    /// Replaces the system's folder browser (tests); answers the one before.
    static FolderBrowser SetFolderBrowser(FolderBrowser browser);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    /// Enables Browse when a row is selected; answers that row, or -1.
    int UpdateBrowseButton();
    void Browse();
    void SetFolder(int row, const std::string& folder);
    void ShowSelectedFolder();

    bool m_shown = false;
    bool m_showingFolder = false;
    std::vector<std::string> m_folders;
    std::vector<bool> m_changed;
};

}  // namespace ledgrove
