// The Auto Renumber dialog's choices, its picture of the order, and the renumbering it asks for.
#include "ui/dialogs/auto_renumber_dialog.h"

#include <array>

#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

// Asks for the scope, order and first number of a renumbering and passes the answers to
// DoAutoRenumber. OnInitDialog creates the start control and sets the radio buttons; from then on
// OnCommand keeps the dialog in step with them, the scope setting the number of levels offered and
// the order redrawing the picture. The buttons hold the choices while the dialog is open. OnOK
// copies them into members, since RunAutoRenumber reads them through the getters after DoModal has
// returned. The chart is held by reference and must outlive the dialog.
CAutoRenumberDlg::CAutoRenumberDlg(CChart& chart, CWnd* parent) : CDlgEx(kTemplateId, parent), m_chart(chart) {}

bool CAutoRenumberDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    // Dialog units, which MapDialogRect turns into pixels by the dialog's font, so that the
    // control created in code lines up with those of the template.
    RECT place{60, 97, 113, 109};
    ::MapDialogRect(m_hWnd, &place);
    m_startControl.Create(m_hWnd, Rect{place.left, place.top, place.right, place.bottom}, IDC_RENUMBER_START);
    // In the tab order after its label, before the buttons.
    ::SetWindowPos(m_startControl.GetSafeHwnd(), ::GetDlgItem(m_hWnd, IDC_RENUMBER_BY_POSITION), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_startControl.SetCounters({1});
    ::CheckRadioButton(m_hWnd, IDC_RENUMBER_BY_CONNECTIONS, IDC_RENUMBER_BY_POSITION, IDC_RENUMBER_BY_CONNECTIONS);
    const int selected = m_chart.GetSelection().GetCount();
    // With 3 of 10 objects selected there is a real choice of scope. With none or all 10 selected
    // the Selected button is disabled below.
    const bool partly = selected > 0 && selected < m_chart.GetAllObjects().GetCount();
    const bool selection = GetDefaultRenumberScope(m_chart) == RenumberScope::SelectedShapes;
    ::CheckRadioButton(m_hWnd, IDC_RENUMBER_ALL, IDC_RENUMBER_SELECTED,
                       selection ? IDC_RENUMBER_SELECTED : IDC_RENUMBER_ALL);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RENUMBER_SELECTED), partly);
    // Must follow the setting of the scope buttons, because it reads them back from the window.
    UpdateLevelCount();
    CenterWindow();
    return result;
}

void CAutoRenumberDlg::UpdateLevelCount() {
    // Asks the button, not m_scope, which keeps its initial value until OnOK.
    const RenumberScope scope = IsChecked(IDC_RENUMBER_ALL) ? RenumberScope::AllShapes : RenumberScope::SelectedShapes;
    m_startControl.SetLevelCount(GetRenumberLevelCount(m_chart, scope));
}

bool CAutoRenumberDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_RENUMBER_ALL:
    case IDC_RENUMBER_SELECTED:
        UpdateLevelCount();
        return true;
    case IDC_RENUMBER_BY_CONNECTIONS:
    case IDC_RENUMBER_BY_POSITION:
        ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_RENUMBER_PREVIEW), nullptr, TRUE);
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

void CAutoRenumberDlg::OnOK() {
    m_scope = IsChecked(IDC_RENUMBER_ALL) ? RenumberScope::AllShapes : RenumberScope::SelectedShapes;
    m_order = IsChecked(IDC_RENUMBER_BY_POSITION) ? RenumberOrder::Position : RenumberOrder::Connections;
    m_start = m_startControl.GetCounters();
    // Drops counters beyond the levels on show, keeping at least one, and then fills up to
    // kStartLevels with 1. With two levels, 3 and 2 become 3, 2 and eight times 1.
    m_start.resize(static_cast<std::size_t>(std::max(m_startControl.GetLevelCount(), 1)));
    m_start.resize(kStartLevels, 1);
    CDlgEx::OnOK();
}

bool CAutoRenumberDlg::OnWndMsg(Message& message) {
    if (message.id == WM_DRAWITEM && message.wParam == IDC_RENUMBER_PREVIEW) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        // Focus and selection changes do not alter the picture, so they draw nothing but are still
        // answered.
        if (item.itemAction == ODA_DRAWENTIRE)
            DrawPreview(item);
        message.result = TRUE;
        return true;
    }
    return CDlgEx::OnWndMsg(message);
}

void CAutoRenumberDlg::DrawPreview(const DRAWITEMSTRUCT& item) const {
    const HDC dc = item.hDC;
    const Rect area{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    const GdiBrush background{::GetSysColor(COLOR_WINDOW)};
    ::FillRect(dc, &item.rcItem, background);
    const GdiPen pen{::GetSysColor(COLOR_WINDOWTEXT)};
    const ScopedSelect pens(dc, pen);
    // Rectangle fills with the selected brush; the null brush makes it draw outlines only.
    const ScopedSelect brushes(dc, ::GetStockObject(NULL_BRUSH));
    const ScopedBkMode mode(dc, TRANSPARENT);
    const ScopedTextColor text(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::Rectangle(dc, area.left, area.top, area.right, area.bottom);
    const int middle = (area.top + area.bottom) / 2;
    const int header = area.left + area.Width() / 8;
    ::MoveToEx(dc, area.left, middle, nullptr);
    ::LineTo(dc, area.right, middle);
    ::MoveToEx(dc, header, area.top, nullptr);
    ::LineTo(dc, header, area.bottom);
    // Two columns of boxes, one in each lane.
    const int width = (area.right - header) / 4;
    const int height = (middle - area.top) / 2;
    // For an area 160 wide and 80 high at the origin, header is 20 and width 35, so the columns
    // start at 37 and 107; height is 20 and the rows start at 10 and 50.
    const std::array<int, 2> columns{header + width / 2, header + 2 * width + width / 2};
    const std::array<int, 2> rows{area.top + height / 2, middle + height / 2};
    // By position the numbers run along the lanes, 1 2 above 3 4. By connections they go down the
    // left column and up the right one, 1 4 above 2 3.
    const bool byPosition = IsChecked(IDC_RENUMBER_BY_POSITION);
    // The number in each box, by column and row.
    const std::array<std::array<const char*, 2>, 2> labels =
        byPosition ? std::array<std::array<const char*, 2>, 2>{{{"1", "3"}, {"2", "4"}}}
                   : std::array<std::array<const char*, 2>, 2>{{{"1", "2"}, {"4", "3"}}};
    const auto box = [&](int column, int row) {
        return RECT{columns[column], rows[row], columns[column] + width, rows[row] + height};
    };
    if (!byPosition) {
        const auto centre = [&](int column, int row) {
            const RECT r = box(column, row);
            return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        };
        // Visits the boxes in the order of their labels 1 to 4; a change to one needs the same
        // change to the other.
        const std::array<POINT, 4> path{centre(0, 0), centre(0, 1), centre(1, 1), centre(1, 0)};
        ::Polyline(dc, path.data(), static_cast<int>(path.size()));
    }
    // The boxes are filled after the path is drawn, so that the line shows between them and does
    // not cross the numbers.
    const GdiBrush filled{::GetSysColor(COLOR_WINDOW)};
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            RECT r = box(column, row);
            ::FillRect(dc, &r, filled);
            ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
            ::DrawTextA(dc, labels[column][row], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
}

void RunAutoRenumber(CChart& chart) {
    CAutoRenumberDlg dialog{chart};
    if (dialog.DoModal() != IDOK)
        return;
    DoAutoRenumber(chart, dialog.GetStart(), dialog.GetOrder(), dialog.GetScope());
}

}  // namespace ledgrove
