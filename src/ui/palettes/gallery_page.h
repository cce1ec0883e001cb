// An attribute page of the gallery: wells to pick from, one shown at a time and chosen in a list above them, and a
// button under them that opens the page's format dialog. A pick is given to the selection of the active diagram.
// The page's controls are made as it first shows: each control made asks the window server some thirty times, and
// most pages are not looked at in a session.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/command_target.h"
#include "platform/framework/window.h"

namespace ledgrove {

class CGalleryBar;

class CGalleryPage : public CWnd {
public:
    /// The control id of the well chooser.
    static constexpr UINT kChooserId = 1;

    CGalleryPage(CGalleryBar& bar, std::string title);

    /// Makes the page's window in the gallery, hidden; its controls follow when it first shows.
    bool CreatePageWindow(HWND gallery);
    const std::string& GetTitle() const { return m_title; }
    /// The command that the page's button sends to the frame.
    void SetCommandID(CommandId id) { m_command = id; }
    /// A well of `windowClass` with the control id `id`, listed in the chooser as `title`; the first one is shown.
    void AddWell(std::string windowClass, UINT id, DWORD style, std::string title);
    /// A button under the well, above those added before it, that sends the well its command.
    void AddWellButton(int well, std::string text, UINT id);
    /// Makes the page's controls unless they are made: its button, its chooser, its wells and their buttons, in that
    /// order, which is the order of the keyboard too.
    void CreateControls();
    bool HasControls() const { return m_chooser != nullptr; }
    /// The buttons of a well, from the lowest up; they are made first if the page has not shown yet.
    std::vector<HWND> GetWellButtons(int well);
    /// The well's window, made first if the page has not shown yet.
    HWND GetWell(int index);
    int GetWellCount() const { return static_cast<int>(m_wells.size()); }

    /// -1 without wells.
    int GetVisibleWell() const;
    /// Shows the well when the index is one of the chooser's.
    void SelectWell(int index);
    int GetWellSel() const;
    /// False when the chooser has no such entry.
    bool SetWellSel(int index);

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    struct Well {
        std::string windowClass;
        UINT id;
        DWORD style;
        std::string title;
        HWND window = nullptr;
    };
    struct WellButton {
        int well;
        /// 1 for the lowest.
        int row;
        std::string text;
        UINT id;
        HWND button = nullptr;
    };

    /// Lays the page out, or, while the page is hidden, once it is shown: each move of a control asks the window
    /// server a dozen times, and the gallery sizes its pages several times as the editor starts.
    void Relayout();
    /// A well's window and its entry in the chooser, or a button's window, once the page has its controls.
    void CreateWell(Well& well);
    void CreateWellButton(WellButton& button);
    void LayOut();
    bool OnShowWindow(Message& message);
    /// A well's pick, for the selection of the active diagram.
    static void ApplyPick(UINT wellId, HWND well);

    CGalleryBar& m_bar;
    std::string m_title;
    CommandId m_command = 0;
    std::vector<Well> m_wells;
    std::vector<WellButton> m_wellButtons;
    HWND m_button = nullptr;
    HWND m_chooser = nullptr;
    /// The well chosen while the chooser is not made yet.
    int m_wellSelection = 0;
    bool m_layoutPending = false;
};

}  // namespace ledgrove
