// The layer name and Move To Layer dialogs.
#include "ui/dialogs/layer_dialogs.h"

#include <algorithm>

#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"

namespace ledgrove {

CLayerNameDlg::CLayerNameDlg(const CChart* chart, std::span<const LayerRow> rows, CWnd* parent, std::string proposal,
                             int maxLength, bool allowCancel)
    : CDlgEx(kTemplateId, parent),
      m_chart{chart},
      m_rows{rows},
      m_name{std::move(proposal)},
      m_maxLength{maxLength},
      m_allowCancel{allowCancel} {}

bool CLayerNameDlg::IsNameTaken(const CChart* chart, std::span<const LayerRow> rows, const std::string& name) {
    if (chart && chart->FindLayerByName(name))
        return true;
    return std::ranges::any_of(rows, [&](const LayerRow& row) { return row.name == name; });
}

bool CLayerNameDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    const HWND edit = GetDlgItem(IDC_LAYER_NAME_EDIT);
    ::SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(m_maxLength), 0);
    ::SetWindowTextA(edit, m_name.c_str());
    ::EnableWindow(GetDlgItem(IDCANCEL), m_allowCancel);
    CenterWindow();
    return result;
}

void CLayerNameDlg::OnOK() {
    const HWND edit = GetDlgItem(IDC_LAYER_NAME_EDIT);
    std::string typed(static_cast<std::size_t>(::GetWindowTextLengthA(edit)) + 1, '\0');
    typed.resize(static_cast<std::size_t>(::GetWindowTextA(edit, typed.data(), static_cast<int>(typed.size()))));
    if (IsNameTaken(m_chart, m_rows, typed)) {
        ShowMessageBox(FormatResString(IDS_LAYER_NAME_TAKEN, typed), MB_OK, IDS_LAYER_NAME_TAKEN);
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
        return;
    }
    m_name = std::move(typed);
    EndDialog(IDOK);
}

bool CanMoveToLayer(const CChart& chart, int layerIndex, bool /*makeCurrent*/) {
    const CLayer* const layer = layerIndex >= 0 ? chart.GetLayer(layerIndex) : nullptr;
    if (!layer)
        return false;
    if (layer->IsLocked()) {
        ShowMessageBox(IDS_LAYER_LOCKED, MB_OK);
        return false;
    }
    // A hidden layer takes no objects, whether or not it becomes current: the move would do nothing.
    if (!layer->IsVisible()) {
        ShowMessageBox(IDS_LAYER_NOT_USABLE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

CMoveToLayerDlg::CMoveToLayerDlg(const CChart* chart, CWnd* parent) : CDlgEx(kTemplateId, parent), m_chart{chart} {}

bool CMoveToLayerDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    const HWND list = GetDlgItem(IDC_MOVE_TO_LAYER_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (m_chart) {
        for (int index = 0; index < m_chart->GetLayerCount(); ++index) {
            if (const CLayer* const layer = m_chart->GetLayer(index)) {
                const LRESULT row =
                    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(layer->GetName().c_str()));
                ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(row), index);
            }
        }
    }
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::CheckDlgButton(m_hWnd, IDC_MOVE_TO_LAYER_MAKE_CURRENT, m_makeCurrent ? BST_CHECKED : BST_UNCHECKED);
    CenterWindow();
    return result;
}

void CMoveToLayerDlg::OnOK() {
    m_makeCurrent = ::IsDlgButtonChecked(m_hWnd, IDC_MOVE_TO_LAYER_MAKE_CURRENT) == BST_CHECKED ? 1 : 0;
    const HWND list = GetDlgItem(IDC_MOVE_TO_LAYER_LIST);
    const LRESULT row = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (!m_chart || row == LB_ERR)
        return;
    const int candidate = static_cast<int>(::SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    if (!CanMoveToLayer(*m_chart, candidate, m_makeCurrent != 0))
        return;
    m_layerIndex = candidate;
    EndDialog(IDOK);
}

bool CMoveToLayerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_MOVE_TO_LAYER_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

}  // namespace ledgrove
