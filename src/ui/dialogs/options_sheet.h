// The Options sheet: grid, lines, spelling, folders and general preferences, written back only after OK.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CGrovDoc;

/// The sheet's pages, in tab order.
enum class OptionsPage : UINT { Grid = 0, Lines = 1, Spelling = 2, Folders = 3, General = 4 };

class COptionsDlg : public CGrovPropertySheet {
public:
    explicit COptionsDlg(OptionsPage startPage);
};

/// Rounds to two decimals, halves away from zero.
double RoundToDecimals(double value);
/// A spacing within a tenth of a quarter step becomes that quarter; then it is rounded to thousandths.
double TidySpacing(double spacing);
/// One step of a spacing's up-down control, in quarters of the unit: `delta` is the control's position change (-1 for
/// the upper arrow). Rounding up starts from the quarter at or above and never goes below a quarter; rounding down
/// starts from the quarter at or below and can reach 0.
double StepSpacingUp(double spacing, int delta);
double StepSpacingDown(double spacing, int delta);

/// A page with a spacing across and one down, each typed beside an up-down control that steps it by quarters of the
/// unit shown.
class CSpacingOptionsPage : public CPropertyPageGrovEx {
public:
    double spacingX = 0.25;
    double spacingY = 0.25;

protected:
    struct SpacingControls {
        int editX;
        int spinX;
        int editY;
        int spinY;
        /// The up-down control of the spacing down rounds down; the one across always rounds up.
        bool roundDownY;
    };
    CSpacingOptionsPage(UINT templateId, SpacingControls controls);

    /// Joins the up-down controls to their edit boxes and shows the unit beside them.
    void InitSpacingControls();
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    /// The spacings as the page showed them, so that one left unchanged keeps its exact setting.
    std::array<double, 2> m_shownSpacing{};

private:
    SpacingControls m_controls;
};

class CGridOptionsPage : public CSpacingOptionsPage {
public:
    CGridOptionsPage();

    int channelAlignment = 0;
    int snapToGrid = 0;
    int rulerUnit = 0;

    /// Until then its values are the ones it was given.
    bool WasShown() const { return m_shown; }

    /// From the preferences, and the grid unit from the first of the documents.
    void Fill(const std::vector<CGrovDoc*>& documents);
    /// After OK; the grid unit reaches every document. True when the views must be drawn again.
    bool Apply(const std::vector<CGrovDoc*>& documents) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateEnabling();

    bool m_shown = false;
};

class CLineOptionsPage : public CSpacingOptionsPage {
public:
    CLineOptionsPage();

    /// 0 on the line, 1 beside it.
    int textPlacement = 0;
    int linesToLines = 0;
    int unconnectedLines = 0;

    /// From the preferences and the routing spacing.
    void Fill();
    /// After OK; a spacing left as it was shown keeps its exact setting.
    void Apply() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CGeneralOptionsPage : public CPropertyPageGrovEx {
public:
    CGeneralOptionsPage();

    int finishedDialog = 0;
    int welcomeDialog = 0;
    unsigned undoLevels = 0;

    void Fill();
    /// After OK; the undo levels are in force at once.
    void Apply() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

class CSpellingPage : public CPropertyPageGrovEx {
public:
    CSpellingPage();

    /// Skip words with digits.
    int option = 0;
    std::string userDictionary = "User Dictionary!!!";

    /// From the spelling settings.
    void Fill();
    /// After OK, when something changed: the spelling engine takes the settings, if it is ready.
    void Apply() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_shownOption = 0;
    std::string m_shownDictionary;
};

/// The folder picker that the folders page uses: the chosen folder, or empty when the user cancelled.
using FolderBrowser = std::function<std::string(CWnd& owner, UINT titleId)>;

/// The template folder and the folder last used for diagrams.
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

/// Runs the sheet on that page; after OK every preference it shows is in force and stored. True on OK.
bool DoOptionsDialog(OptionsPage startPage);

}  // namespace ledgrove
