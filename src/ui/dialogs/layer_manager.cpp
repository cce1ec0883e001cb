// The Layer Manager's rows, their drawing and editing, and the apply step that gives them to the chart.
#include "ui/dialogs/layer_manager.h"

#include <commctrl.h>
#include <algorithm>
#include <utility>

#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/layers/layer_undo.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/chart_ids.h"

namespace ledgrove {
namespace {

/// The least height of a row, in pixels: a check box glyph and a pixel above and below it.
constexpr int kRowHeight = 17;
/// Room above and below a row's name.
constexpr int kRowTextMargin = 2;
constexpr int kGlyphSize = 13;

constexpr int kHeadingImageWidth = 24;
constexpr int kMarkerSize = 16;
/// The headings that show a picture, and which.
constexpr std::pair<UINT, int> kHeadingImages[] = {{IDC_LAYER_CURRENT_HEADING, 4},
                                                   {IDC_LAYER_VISIBLE_HEADING, 0},
                                                   {IDC_LAYER_PRINTABLE_HEADING, 2},
                                                   {IDC_LAYER_LOCKED_HEADING, 1}};

constexpr int kHeadings[] = {IDC_LAYER_CURRENT_HEADING, IDC_LAYER_NAME_HEADING, IDC_LAYER_VISIBLE_HEADING,
                             IDC_LAYER_PRINTABLE_HEADING, IDC_LAYER_LOCKED_HEADING};

bool IsUsable(const LayerRow& row) {
    return row.visible && !row.locked;
}

/// A row holds the glyphs and a line of the list's font, which a larger resolution makes higher.
int RowHeight(HWND list) {
    const WindowDC dc{list};
    const ScopedSelect font{dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0))};
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    return std::max(kRowHeight, static_cast<int>(metrics.tmHeight) + 2 * kRowTextMargin);
}

}  // namespace

LayerEdits ReadLayerEdits(const CChart& chart) {
    LayerEdits edits;
    edits.currentRow = chart.GetCurrentLayerIndex();
    edits.editAllLayers = chart.GetEditAllLayers();
    for (int index = 0; index < chart.GetLayerCount(); ++index) {
        if (const CLayer* const layer = chart.GetLayer(index))
            edits.rows.push_back(
                {layer->GetName(), layer->IsVisible(), layer->IsPrintable(), layer->IsLocked(), index});
    }
    return edits;
}

std::string ProposeLayerName(const CChart& chart, const std::vector<LayerRow>& rows) {
    for (int number = static_cast<int>(rows.size()) + 1;; ++number) {
        std::string proposal = chart.MakeUniqueLayerName(number);
        if (std::ranges::none_of(rows, [&](const LayerRow& row) { return row.name == proposal; }))
            return proposal;
    }
}

bool ApplyLayerEdits(CChart& chart, LayerEdits& edits) {
    std::vector<LayerRow>& rows = edits.rows;
    if (edits.currentRow < 0 || edits.currentRow >= static_cast<int>(rows.size()) || !IsUsable(rows[edits.currentRow]))
        return false;
    CChartTransaction transaction{chart, IDS_UNDO_LAYER};
    if (!transaction.Begin())
        return false;
    CUndoManager& undo = transaction.GetUndoManager();

    // Added rows become layers at the end. A row whose addition a handler cancels has no layer and is left out.
    for (LayerRow& row : rows) {
        if (row.layerIndex >= 0)
            continue;
        if (const CLayer* const layer = chart.AddLayer({row.name, row.locked, row.visible, row.printable}))
            row.layerIndex = layer->GetLayerIndex();
    }

    // The rows' layers first, in row order, then those that no row stands for, which are to be deleted.
    const int count = chart.GetLayerCount();
    std::vector<int> order;
    std::vector<bool> listed(static_cast<std::size_t>(count), false);
    std::vector<const LayerRow*> placed;
    int currentPosition = -1;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int index = rows[row].layerIndex;
        if (index < 0 || index >= count || listed[index])
            continue;
        if (row == edits.currentRow)
            currentPosition = static_cast<int>(order.size());
        listed[index] = true;
        order.push_back(index);
        placed.push_back(&rows[row]);
    }
    const int kept = static_cast<int>(order.size());
    for (int index = 0; index < count; ++index) {
        if (!listed[index])
            order.push_back(index);
    }
    undo.Record<CLayerOrderUndo>(chart, order);
    chart.ReorderLayers(order);

    // A layer whose deletion is cancelled stays after the listed ones.
    for (int position = count - 1; position >= kept; --position)
        chart.DeleteLayer(position);

    // The new current layer comes before the flags, so that the former one may be hidden.
    if (currentPosition >= 0 && currentPosition != chart.GetCurrentLayerIndex()) {
        undo.Record<CLayerUndo>(chart, chart.GetCurrentLayerIndex(), currentPosition);
        chart.SetCurrentLayerIndex(currentPosition);
    }

    for (int position = 0; position < kept; ++position) {
        const LayerRow& row = *placed[position];
        const CLayer* layer = chart.GetLayer(position);
        if (!layer)
            continue;
        if (layer->IsLocked() != row.locked)
            chart.SetLayerLocked(position, row.locked);
        if (layer->IsVisible() != row.visible) {
            chart.SetLayerVisible(position, row.visible);
            chart.InvalidateLayer(position);
        }
        if (row.renamed && layer->GetName() != row.name) {
            const std::string former = layer->GetName();
            chart.SetLayerName(position, row.name);
            if (CLayer* const renamed = chart.GetLayer(position))
                FireDiagramOnLayerChange(chart, former, *renamed);
        }
        if ((layer = chart.GetLayer(position)) && layer->IsPrintable() != row.printable)
            chart.SetLayerPrintable(position, row.printable);
    }

    if (chart.GetEditAllLayers() != edits.editAllLayers) {
        undo.Record<CEditAllLayersUndo>(chart);
        chart.SetEditAllLayers(edits.editAllLayers);
    }
    chart.RefreshAfterLayerChange();
    transaction.End();
    return true;
}

LRESULT CLayerListBox::WindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    auto* const dialog = dynamic_cast<CLayerManagerDlg*>(CWnd::FromHandle(::GetParent(m_hWnd)));
    if (id == WM_LBUTTONUP && dialog) {
        const LRESULT result = CWnd::WindowProc(id, wParam, lParam);
        dialog->OnClick(static_cast<short>(LOWORD(lParam)));
        return result;
    }
    if (id == WM_LBUTTONDBLCLK && dialog) {
        const LRESULT result = CWnd::WindowProc(id, wParam, lParam);
        dialog->OnDoubleClick();
        return result;
    }
    return CWnd::WindowProc(id, wParam, lParam);
}

CLayerManagerDlg::CLayerManagerDlg(CChart* chart, CWnd* parent) : CDlgEx(kTemplateId, parent), m_chart{chart} {}

bool CLayerManagerDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    m_headingImages.Create(GetResourceModule(), IDB_LAYER_HEADINGS, kHeadingImageWidth, 1, RGB(0, 0, 255));
    m_marker.Create(GetResourceModule(), IDB_LAYER_MARKER, kMarkerSize, 1, RGB(192, 192, 192));
    for (const auto& [heading, image] : kHeadingImages) {
        auto& label = m_headings.emplace_back(std::make_unique<CImageLabelCtrl>(m_headingImages, image));
        label->SubclassDlgItem(heading, *this);
    }
    m_picture.SubclassDlgItem(IDC_LAYER_PICTURE, *this);
    m_list.SubclassDlgItem(IDC_LAYER_LIST, *this);
    RECT list{};
    ::GetWindowRect(m_list.GetSafeHwnd(), &list);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&list), 2);
    for (int column = 0; column < 5; ++column) {
        RECT heading{};
        ::GetWindowRect(GetDlgItem(kHeadings[column]), &heading);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&heading), 2);
        m_columns[column] = {heading.left - list.left, heading.right - list.left};
    }
    // The name reaches to the visible column.
    m_columns[1].right = m_columns[2].left;
    m_list.SendMessage(LB_SETITEMHEIGHT, 0, RowHeight(m_list.GetSafeHwnd()));
    if (m_chart) {
        m_edits = ReadLayerEdits(*m_chart);
        m_list.SendMessage(LB_RESETCONTENT);
        for (std::size_t row = 0; row < m_edits.rows.size(); ++row)
            m_list.SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(row));
        ::CheckDlgButton(m_hWnd, IDC_LAYER_EDIT_ALL, m_edits.editAllLayers ? BST_CHECKED : BST_UNCHECKED);
        ShowMode();
    }
    SelectRow(m_edits.currentRow);
    CenterWindow();
    return result;
}

CLayerManagerDlg::Column CLayerManagerDlg::ColumnAt(int x) const {
    for (int column = 0; column < 5; ++column) {
        if (x >= m_columns[column].left && x < m_columns[column].right)
            return static_cast<Column>(column);
    }
    return Column::None;
}

int CLayerManagerDlg::GetSelectedRow() const {
    const LRESULT row = ::SendMessageA(m_list.GetSafeHwnd(), LB_GETCURSEL, 0, 0);
    return row == LB_ERR || row >= static_cast<LRESULT>(m_edits.rows.size()) ? -1 : static_cast<int>(row);
}

void CLayerManagerDlg::SelectRow(int row) {
    m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row));
    UpdateButtons();
}

void CLayerManagerDlg::RedrawRow(int row) {
    RECT item{};
    if (row >= 0 &&
        m_list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) != LB_ERR)
        ::InvalidateRect(m_list.GetSafeHwnd(), &item, FALSE);
}

void CLayerManagerDlg::MakeCurrent(int row) {
    if (row < 0 || row == m_edits.currentRow)
        return;
    RedrawRow(std::exchange(m_edits.currentRow, row));
    RedrawRow(row);
    m_modified = true;
}

void CLayerManagerDlg::UpdateButtons() {
    const int rows = static_cast<int>(m_edits.rows.size());
    const int selected = GetSelectedRow();
    ::EnableWindow(GetDlgItem(IDC_LAYER_DELETE), rows > 1 && selected >= 0);
    ::EnableWindow(GetDlgItem(IDC_LAYER_RENAME), selected >= 0);
    ::EnableWindow(GetDlgItem(IDC_LAYER_MOVE_UP), selected > 0);
    ::EnableWindow(GetDlgItem(IDC_LAYER_MOVE_DOWN), selected >= 0 && selected < rows - 1);
}

void CLayerManagerDlg::ShowMode() {
    const bool all = ::IsDlgButtonChecked(m_hWnd, IDC_LAYER_EDIT_ALL) == BST_CHECKED;
    ::ShowWindow(GetDlgItem(IDC_LAYER_MODE_ALL), all ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetDlgItem(IDC_LAYER_MODE_CURRENT), all ? SW_HIDE : SW_SHOW);
}

void CLayerManagerDlg::OnClick(int x) {
    const int row = GetSelectedRow();
    UpdateButtons();
    if (row < 0)
        return;
    LayerRow& edited = m_edits.rows[row];
    switch (ColumnAt(x)) {
    case Column::Current:
        MakeCurrent(row);
        return;
    case Column::Visible:
        edited.visible = !edited.visible;
        break;
    case Column::Printable:
        edited.printable = !edited.printable;
        break;
    case Column::Locked:
        edited.locked = !edited.locked;
        break;
    default:
        return;
    }
    RedrawRow(row);
    m_modified = true;
}

void CLayerManagerDlg::OnDoubleClick() {
    MakeCurrent(GetSelectedRow());
}

void CLayerManagerDlg::DrawRow(const DRAWITEMSTRUCT& item) {
    const int row = static_cast<int>(item.itemID);
    if (row < 0 || row >= static_cast<int>(m_edits.rows.size()) || ::IsRectEmpty(&item.rcItem))
        return;
    const LayerRow& drawn = m_edits.rows[row];
    const HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const RECT& rect = item.rcItem;

    // The current column: a marker on the current row.
    RECT current{m_columns[0].left, rect.top, m_columns[0].right, rect.bottom};
    ::FillRect(dc, &current, ::GetSysColorBrush(COLOR_WINDOW));
    if (row == m_edits.currentRow && m_marker.GetSafeHandle()) {
        const int x = (m_columns[0].left + m_columns[0].right) / 2 - kMarkerSize / 2;
        m_marker.Draw(dc, 0, {x, rect.top + std::max(0, static_cast<int>(rect.bottom - rect.top) - kMarkerSize) / 2});
    }

    // The name, in the row's colours.
    RECT name{m_columns[1].left, rect.top, m_columns[1].right, rect.bottom};
    const GdiBrush fill{back};
    ::FillRect(dc, &name, fill.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, text);
    RECT label = name;
    label.left += 2;
    ::DrawTextA(dc, drawn.name.c_str(), static_cast<int>(drawn.name.size()), &label,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((item.itemState & ODS_FOCUS) != 0)
        ::DrawFocusRect(dc, &name);

    // The flags, as check boxes in the window's colours.
    const bool flags[] = {drawn.visible, drawn.printable, drawn.locked};
    for (int flag = 0; flag < 3; ++flag) {
        const Span& column = m_columns[2 + flag];
        RECT cell{column.left, rect.top, column.right, rect.bottom};
        ::FillRect(dc, &cell, ::GetSysColorBrush(COLOR_WINDOW));
        const int x = (column.left + column.right) / 2 - kGlyphSize / 2;
        const int top = rect.top + std::max(2, static_cast<int>(rect.bottom - rect.top) - kGlyphSize) / 2;
        RECT box{x, top, x + kGlyphSize, top + kGlyphSize};
        ::DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (flags[flag] ? DFCS_CHECKED : 0));
    }
    if (selected)
        UpdateButtons();
}

void CLayerManagerDlg::OnNewLayer() {
    if (!m_chart)
        return;
    const std::string proposal = ProposeLayerName(*m_chart, m_edits.rows);
    CLayerNameDlg name{m_chart, m_edits.rows, this, proposal, CLayerNameDlg::kMaxLength, !m_edits.rows.empty()};
    if (name.DoModal() != IDOK)
        return;
    m_edits.rows.push_back({name.GetName().substr(0, CLayerNameDlg::kMaxLength), true, true, false, -1, true});
    const LRESULT added = m_list.SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(m_edits.rows.size() - 1));
    if (added == LB_ERR || added == LB_ERRSPACE) {
        m_edits.rows.pop_back();
        UpdateButtons();
        ShowMessageBox(IDS_LAYER_NOT_ADDED, MB_OK);
        return;
    }
    const int row = static_cast<int>(added);
    const int former = std::exchange(m_edits.currentRow, row);
    SelectRow(row);
    RedrawRow(former);
    RedrawRow(row);
    m_modified = true;
}

void CLayerManagerDlg::OnDeleteLayer() {
    const int row = GetSelectedRow();
    if (row < 0 || m_edits.rows.size() < 2)
        return;
    const int index = m_edits.rows[row].layerIndex;
    const CLayer* const layer = m_chart && index >= 0 ? m_chart->GetLayer(index) : nullptr;
    if (layer && layer->GetHead()) {
        if (ShowMessageBox(LoadResString(IDS_DELETE_LAYER_OBJECTS), MB_OKCANCEL | MB_ICONQUESTION,
                           IDS_DELETE_LAYER_OBJECTS, LoadResString(IDS_DELETE_LAYER_CAPTION)) != IDOK)
            return;
    }
    m_modified = true;
    m_edits.rows.erase(m_edits.rows.begin() + row);
    m_list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(row));
    const int count = static_cast<int>(m_edits.rows.size());
    int select = row;
    if (row >= count && m_edits.currentRow >= count) {
        m_edits.currentRow = count - 1;
        select = count - 1;
    } else if (m_edits.currentRow > row) {
        --m_edits.currentRow;
    }
    SelectRow(select < count ? select : -1);
    m_list.Invalidate();
}

void CLayerManagerDlg::OnRename() {
    const int row = GetSelectedRow();
    if (row < 0)
        return;
    LayerRow& renamed = m_edits.rows[row];
    CLayerNameDlg name{m_chart, m_edits.rows, this, renamed.name, CLayerNameDlg::kMaxLength, true};
    if (name.DoModal() != IDOK)
        return;
    renamed.name = name.GetName().substr(0, CLayerNameDlg::kMaxLength);
    renamed.renamed = true;
    RedrawRow(row);
    m_modified = true;
}

void CLayerManagerDlg::OnMove(int step) {
    const int row = GetSelectedRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= static_cast<int>(m_edits.rows.size()))
        return;
    std::swap(m_edits.rows[row], m_edits.rows[other]);
    if (m_edits.currentRow == row)
        m_edits.currentRow = other;
    else if (m_edits.currentRow == other)
        m_edits.currentRow = row;
    RedrawRow(row);
    RedrawRow(other);
    SelectRow(other);
    m_modified = true;
}

void CLayerManagerDlg::OnOK() {
    m_edits.editAllLayers = ::IsDlgButtonChecked(m_hWnd, IDC_LAYER_EDIT_ALL) == BST_CHECKED;
    if (!m_modified || !m_chart) {
        EndDialog(IDOK);
        return;
    }
    if (!ApplyLayerEdits(*m_chart, m_edits)) {
        ShowMessageBox(IDS_LAYER_NOT_USABLE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}

bool CLayerManagerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_LAYER_EDIT_ALL:
            ShowMode();
            m_modified = true;
            return true;
        case IDC_LAYER_NEW:
            OnNewLayer();
            return true;
        case IDC_LAYER_DELETE:
            OnDeleteLayer();
            return true;
        case IDC_LAYER_RENAME:
            OnRename();
            return true;
        case IDC_LAYER_MOVE_UP:
            OnMove(-1);
            return true;
        case IDC_LAYER_MOVE_DOWN:
            OnMove(1);
            return true;
        default:
            break;
        }
    }
    if (LOWORD(wParam) == IDC_LAYER_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
        UpdateButtons();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CLayerManagerDlg::OnWndMsg(Message& message) {
    if (message.id == WM_DRAWITEM && message.wParam == IDC_LAYER_LIST) {
        DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        message.result = TRUE;
        return true;
    }
    return CDlgEx::OnWndMsg(message);
}

}  // namespace ledgrove
