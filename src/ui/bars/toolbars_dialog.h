// What the Toolbars dialog does with a frame's bars: the list of bars with their check boxes, the four options, new,
// renamed, reset and deleted bars, and the step that applies it all. The dialog's window drives these steps; each
// can also run without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/bars/bar_app.h"
#include "platform/controls/list_controls.h"
#include "platform/framework/dialog.h"

namespace ledgrove {

class CBarWnd;
class CFrameCommandBars;

/// The texts of the dialog.
namespace toolbars_strings {
constexpr unsigned kReset = 1078;
constexpr unsigned kDelete = 1079;
constexpr unsigned kNameTaken = 61360;
constexpr unsigned kDeleteQuestion = 61362;
}  // namespace toolbars_strings

class CToolbarsDlgModel {
public:
    struct Line {
        std::string name;
        bool checked = false;
        CBarWnd* bar = nullptr;
    };
    struct Buttons {
        bool renameEnabled = false;
        bool resetOrDeleteEnabled = false;
        /// The second button's caption: reset for a built-in bar, delete for the user's.
        std::string resetOrDeleteText;
    };

    /// The options come from the bars' host as they are now.
    explicit CToolbarsDlgModel(CFrameCommandBars& bars);

    /// The frame's bars that the dialog lists, each checked when shown.
    void FillList();
    const std::vector<Line>& GetLines() const { return m_lines; }
    std::vector<Line>& GetLines() { return m_lines; }
    Buttons GetButtons(std::optional<int> selected) const;

    CTBarApp::Options& GetOptions() { return m_options; }
    static bool IsBuiltIn(const CBarWnd& bar);

    /// A bar of that name is listed already.
    bool IsNameTaken(const std::string& name) const;
    /// The name that a new bar gets at first.
    std::string ProposeNewName() const;
    /// Makes a shown, floating bar of the user's with that name.
    CBarWnd& CreateBar(const std::string& name);
    void RenameBar(int line, const std::string& name);
    /// A built-in bar gets its items back; the user's is deleted (after the caller asked). Refills the list.
    void ResetOrDelete(int line);
    /// OK: the options go to the host, the bars are laid out again, and each takes its line's name and check.
    void Apply();

private:
    CFrameCommandBars& m_bars;
    CTBarApp::Options m_options;
    std::vector<Line> m_lines;
};

/// Asks for a bar's name; OK only for a name that no bar of the frame has.
class CBarNameDlg : public CDialog {
public:
    CBarNameDlg(CWnd* parent, CFrameCommandBars& bars);

    std::string name;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateOk();

    CFrameCommandBars& m_bars;
};

/// The frame's bars with a check box each, the options of all bars, and the buttons that make, rename, reset or
/// delete bars and start the customisation.
class CToolbarsDlg : public CDialog {
public:
    CToolbarsDlg(CFrameCommandBars& bars, CWnd* parent = nullptr);

    CToolbarsDlgModel& GetModel() { return m_model; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillList();
    void UpdateButtons();
    std::optional<int> GetSelection() const;
    void OnNew();
    void OnCustomize();
    void OnRename();
    void OnResetOrDelete();

    CFrameCommandBars& m_bars;
    CToolbarsDlgModel m_model;
    CCheckedListBox m_list;
    int m_colorButtons = 0;
    int m_largeButtons = 0;
    int m_toolTips = 0;
    int m_shortcutKeys = 0;
};

}  // namespace ledgrove
