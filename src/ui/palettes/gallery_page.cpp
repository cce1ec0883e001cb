// The gallery's attribute pages: their layout, their chooser and what their wells' picks do.
#include "ui/palettes/gallery_page.h"

#include <algorithm>
#include <utility>

#include "core/editing/commands/command_ids.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "platform/controls/picker_well.h"
#include "platform/framework/common_controls.h"
#include "platform/framework/frame.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/commands_ids.h"
#include "resources/palettes_ids.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/commands/format_wells.h"
#include "ui/palettes/gallery_bar.h"

namespace ledgrove {
namespace {

/// The height of a row of the page's controls: a line of the interface font and a margin.
int RowHeight(HWND window) {
    const WindowDC dc{window};
    const ScopedSelect font{dc, ::GetStockObject(DEFAULT_GUI_FONT)};
    SIZE size{};
    ::GetTextExtentPoint32A(dc, "Ag", 2, &size);
    // With a font 13 pixels high, for example, a row is 21 pixels.
    return size.cy + 8;
}

}  // namespace

CGalleryPage::CGalleryPage(CGalleryBar& bar, std::string title) : m_bar{bar}, m_title{std::move(title)} {}

// The window starts hidden and one pixel square; sizes it receives before it shows only leave a
// layout pending.
bool CGalleryPage::CreatePageWindow(HWND gallery) {
    const std::string windowClass = RegisterWindowClass(CS_VREDRAW | CS_HREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                                        ::GetSysColorBrush(COLOR_BTNFACE));
    return CreateEx(0, windowClass, m_title, WS_CHILD | WS_CLIPCHILDREN, {0, 0, 1, 1}, gallery, 2);
}

void CGalleryPage::CreateControls() {
    // The chooser's handle marks the controls as made, so a repeated call changes nothing, and a
    // page without a window makes none.
    if (HasControls() || !IsWindow())
        return;
    const HFONT font = ParentFont(m_hWnd);
    m_button = CreateChildControl("BUTTON", LoadResString(IDS_GALLERY_FORMAT_BUTTON),
                                  WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, {0, 0, 10, 10}, m_hWnd, m_command, font);
    m_chooser = CreateChildControl("COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                   {0, 0, 10, 100}, m_hWnd, kChooserId, font);
    if (!m_chooser)
        return;
    for (Well& well : m_wells)
        CreateWell(well);
    for (WellButton& each : m_wellButtons)
        CreateWellButton(each);
    // A well chosen before the chooser existed is carried over here, and from now on the chooser
    // itself holds the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so the layout has to be
    // asked for separately.
    if (!m_wells.empty())
        ::SendMessageA(m_chooser, CB_SETCURSEL, static_cast<WPARAM>(m_wellSelection), 0);
    Relayout();
}

// The chooser does not sort, so each entry is appended at the same index as its well in m_wells.
// Other methods use the chooser's selection directly as a well index and depend on this.
void CGalleryPage::CreateWell(Well& well) {
    // Picks go to the frame's command target through the page, as the format toolbar's do.
    well.window = CreateChildControl(well.windowClass.c_str(), "", WS_TABSTOP | well.style, {0, 0, 10, 10}, m_hWnd,
                                     well.id, nullptr);
    ::SendMessageA(m_chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(well.title.c_str()));
}

void CGalleryPage::CreateWellButton(WellButton& button) {
    // Made without WS_VISIBLE: LayOut shows the button only while its well is the one shown.
    button.button = CreateChildControl("BUTTON", button.text, WS_TABSTOP | BS_PUSHBUTTON, {0, 0, 10, 10}, m_hWnd,
                                       button.id, ParentFont(m_hWnd));
}

void CGalleryPage::AddWell(std::string windowClass, UINT id, DWORD style, std::string title) {
    Well& well = m_wells.emplace_back(std::move(windowClass), id, style, std::move(title));
    if (!HasControls())
        return;
    CreateWell(well);
    // A chooser that was empty has no selection, so the first well must be selected to show. Later
    // wells leave the selection alone, but the chooser's drop-down height counts them and has to
    // be set again.
    if (m_wells.size() == 1)
        SelectWell(0);
    else
        Relayout();
}

HWND CGalleryPage::GetWell(int index) {
    CreateControls();
    // An index outside the wells throws std::out_of_range; a negative one does too, as it becomes
    // a huge unsigned value.
    return m_wells.at(static_cast<std::size_t>(index)).window;
}

int CGalleryPage::GetVisibleWell() const {
    for (std::size_t index = 0; index < m_wells.size(); ++index) {
        // IsWindowVisible is false while the page or a window above it is hidden; the chosen well
        // is then the answer.
        if (m_wells[index].window && ::IsWindowVisible(m_wells[index].window))
            return static_cast<int>(index);
    }
    return m_wells.empty() ? -1 : GetWellSel();
}

int CGalleryPage::GetWellSel() const {
    // Before the chooser is made the remembered index counts; afterwards the chooser is asked, and
    // it gives -1 when nothing is selected.
    if (!m_chooser)
        return m_wells.empty() ? -1 : m_wellSelection;
    return static_cast<int>(::SendMessageA(m_chooser, CB_GETCURSEL, 0, 0));
}

bool CGalleryPage::SetWellSel(int index) {
    if (!m_chooser) {
        if (index < 0 || index >= GetWellCount())
            return false;
        m_wellSelection = index;
        return true;
    }
    if (::SendMessageA(m_chooser, CB_SETCURSEL, index, 0) == CB_ERR)
        return false;
    Relayout();
    return true;
}

void CGalleryPage::SelectWell(int index) {
    // The range is checked first because CB_SETCURSEL with -1 would clear the chooser's selection.
    if (index >= 0 && index < GetWellCount())
        SetWellSel(index);
}

void CGalleryPage::AddWellButton(int well, std::string text, UINT id) {
    // Rows count separately for each well: if this well has buttons in rows 1 and 2, the new one
    // gets row 3, whatever the other wells have.
    int row = 1;
    for (const WellButton& each : m_wellButtons) {
        if (each.well == well)
            row = std::max(row, each.row + 1);
    }
    WellButton& added = m_wellButtons.emplace_back(well, row, std::move(text), id);
    if (!HasControls())
        return;
    CreateWellButton(added);
    Relayout();
}

std::vector<HWND> CGalleryPage::GetWellButtons(int well) {
    CreateControls();
    // Pointers are sorted rather than the buttons themselves, so m_wellButtons keeps the order of
    // adding.
    std::vector<const WellButton*> buttons;
    for (const WellButton& each : m_wellButtons) {
        if (each.well == well)
            buttons.push_back(&each);
    }
    std::ranges::sort(buttons, {}, &WellButton::row);
    std::vector<HWND> windows;
    for (const WellButton* each : buttons)
        windows.push_back(each->button);
    return windows;
}

void CGalleryPage::Relayout() {
    if (!IsWindow())
        return;
    // Only the page's own visible style is tested, not its parents'. A visible page is laid out at
    // once, which also settles any layout still pending.
    m_layoutPending = (GetStyle() & WS_VISIBLE) == 0;
    if (!m_layoutPending)
        LayOut();
}

bool CGalleryPage::OnShowWindow(Message& message) {
    if (!message.wParam)
        return false;
    // WM_SHOWWINDOW comes before the window gets its visible style, so the Relayout inside
    // CreateControls only marks the layout as pending. The step below then does it, once, together
    // with any sizes received while hidden.
    CreateControls();
    if (std::exchange(m_layoutPending, false))
        LayOut();
    // False lets the base class handle the message as well.
    return false;
}

void CGalleryPage::LayOut() {
    if (!HasControls())
        return;
    const Rect client = GetClientRect();
    const int row = RowHeight(m_hWnd);
    // In a client area 200 pixels high with rows of 21, bottom is 174 and top is 26: the page's
    // button starts at 177, and a well without buttons is 148 high.
    int bottom = client.bottom - 5 - row;
    const int top = client.top + row + 5;
    ::MoveWindow(m_button, client.left + 2, bottom + 3, client.Width() - 4, row, TRUE);
    const int shown = GetWellSel();
    // The buttons of the shown well stand in rows above the page's button; the well ends above them.
    const int buttonsBottom = bottom;
    for (const WellButton& each : m_wellButtons) {
        if (each.well != shown) {
            ::ShowWindow(each.button, SW_HIDE);
            continue;
        }
        // Counted from the fixed buttonsBottom, since bottom moves up in this loop. With 174 and
        // rows of 21, row 1 lies at 156 and row 2 at 135, and the well then ends at 132.
        const int y = buttonsBottom - each.row * row + 3;
        ::MoveWindow(each.button, client.left + 2, y, client.Width() - 4, row - 2, TRUE);
        ::ShowWindow(each.button, SW_SHOWNA);
        bottom = std::min(bottom, y - 3);
    }
    ::MoveWindow(m_chooser, client.left + 2, client.top + 2, client.Width() - 4,
                 (static_cast<int>(m_wells.size()) + 1) * row + row, TRUE);
    // Hidden wells get the same place as the shown one. On a page too low for its controls the
    // height stops at 0 instead of turning negative.
    for (std::size_t index = 0; index < m_wells.size(); ++index) {
        const HWND well = m_wells[index].window;
        ::MoveWindow(well, client.left + 2, top, client.Width() - 4, std::max(0, bottom - top), TRUE);
        ::ShowWindow(well, static_cast<int>(index) == shown ? SW_SHOWNA : SW_HIDE);
    }
    Invalidate();
}

void CGalleryPage::ApplyPick(UINT wellId, HWND well) {
    // The picker wells give a cell, the colour wells a colour; the chart's command target applies either, as it does
    // the format toolbar's.
    if (IsFormatWell(wellId)) {
        OnFormatWellChosen(wellId, static_cast<int>(::SendMessageA(well, kWellGetChoice, 0, 0)));
        return;
    }
    // The notification carries only the control's id and window, so the picked value is read back
    // from the well.
    OnFormatColorChosen(wellId, static_cast<COLORREF>(::SendMessageA(well, kWellGetColor, 0, 0)));
}

bool CGalleryPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A command of 0 means that none was set, so a control with id 0 is not taken for the page's
    // button. The frame receives the command without a control window, as from a menu.
    if (m_command != 0 && id == m_command) {
        if (CFrameWnd* frame = m_bar.GetOwnerFrame())
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(m_command, 0));
        return true;
    }
    if (id == kChooserId && HIWORD(wParam) == CBN_SELCHANGE) {
        // The chooser already holds the new selection, so laying out again is enough to swap the
        // wells and their buttons.
        Relayout();
        return true;
    }
    const HWND from = reinterpret_cast<HWND>(lParam);
    // A button under the shown well is the well's to answer.
    const int shown = GetWellSel();
    for (const WellButton& each : m_wellButtons) {
        // The message goes on unchanged, whatever its notification code. Buttons of other wells
        // are not forwarded, and the test for 0 keeps a missing selection from indexing m_wells.
        if (each.button == from && each.well == shown && shown >= 0) {
            ::SendMessageA(m_wells[static_cast<std::size_t>(shown)].window, WM_COMMAND, wParam, lParam);
            return true;
        }
    }
    // The sender must be one of the page's wells as well as send this code; anything else goes to
    // the base class.
    if (HIWORD(wParam) == kColorWellChosen &&
        std::ranges::any_of(m_wells, [&](const Well& well) { return well.window == from; })) {
        ApplyPick(id, from);
        return true;
    }
    return CWnd::OnCommand(wParam, lParam);
}

bool CGalleryPage::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CGalleryPage> kMessages[] = {
        On<WM_SIZE, &CGalleryPage::Relayout>(),
        On<WM_SHOWWINDOW, &CGalleryPage::OnShowWindow>(),
    };
    // WM_SIZE leads to Relayout, so sizing a hidden page moves no controls.
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
