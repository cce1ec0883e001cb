// The controls of a dialog with a sizing border, which follow its right and bottom edges as the person drags them: a
// text grows with the dialog, the buttons below it and beside it keep their distance to the edges.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include <windows.h>

#include "ui/common/dialog_base.h"

namespace ledgrove {

/// How a control follows the dialog's edges; the flags combine.
namespace follow {
inline constexpr unsigned kRight = 1;   ///< moves with the right edge
inline constexpr unsigned kBottom = 2;  ///< moves with the bottom edge
inline constexpr unsigned kWidth = 4;   ///< grows with the right edge
inline constexpr unsigned kHeight = 8;  ///< grows with the bottom edge
}  // namespace follow

class CDialogGrowth {
public:
    /// Takes the dialog's size as it opened as its smallest, and the places of the controls then. Controls that are
    /// not listed stay where they are.
    void Start(HWND dialog, std::initializer_list<std::pair<int, unsigned>> controls);
    /// Moves and sizes the listed controls by as much as the client area has grown since it opened.
    void OnSize() const;
    /// The dialog is not made smaller than it opened.
    void LimitSize(MINMAXINFO& limits) const;

private:
    struct Control {
        HWND window;
        RECT place;
        unsigned how;
    };
    HWND m_dialog = nullptr;
    SIZE m_firstClient{};
    SIZE m_firstWindow{};
    std::vector<Control> m_controls;
};

/// A dialog of the program whose sizing border moves and sizes the controls that `StartGrowth` lists.
class CGrowingDlg : public CDlgEx {
public:
    using CDlgEx::CDlgEx;

protected:
    /// Called once the dialog is laid out, from OnInitDialog.
    void StartGrowth(std::initializer_list<std::pair<int, unsigned>> controls) { m_growth.Start(m_hWnd, controls); }
    bool OnWndMsg(Message& message) override;

private:
    LRESULT OnSize(WPARAM kind, LPARAM size);
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM info);

    CDialogGrowth m_growth;
};

}  // namespace ledgrove
