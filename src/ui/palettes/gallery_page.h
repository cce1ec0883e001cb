// An attribute page of the gallery: wells to pick from, one shown at a time and chosen in a list above them, and a
// button under them that opens the page's format dialog. A pick is given to the selection of the active diagram.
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

    /// Makes the page in the gallery, with its button and its chooser.
    bool CreatePageWindow(HWND gallery);
    const std::string& GetTitle() const { return m_title; }
    /// The command that the page's button sends to the frame.
    void SetCommandID(CommandId id) { m_command = id; }
    /// Takes the well into the page; the first one is shown.
    void AddWell(HWND well, const std::string& title);
    /// A button under the well, above those added before it, that sends the well its command.
    void AddWellButton(int well, const std::string& text, UINT id);
    /// The buttons of a well, from the lowest up.
    std::vector<HWND> GetWellButtons(int well) const;
    HWND GetWell(int index) const { return m_wells.at(static_cast<std::size_t>(index)).window; }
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
        HWND window;
        std::string title;
    };
    struct WellButton {
        int well;
        /// 1 for the lowest.
        int row;
        HWND button;
    };

    /// Lays the page out, or, while the page is hidden, once it is shown: each move of a control asks the window
    /// server a dozen times, and the gallery sizes its pages several times as the editor starts.
    void Relayout();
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
    bool m_layoutPending = false;
};

}  // namespace ledgrove
