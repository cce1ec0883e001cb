// The Zoom dialog's presets, its spin control and its check of the percentage.
#include "ui/view/zoom_dialog.h"

#include <commctrl.h>
#include <array>

#include "core/app/messages.h"
#include "resources/view_ids.h"

namespace ledgrove {
namespace {

/// The radio buttons in the order of the group, with their percentages.
struct Preset {
    int control;
    int percent;
};
constexpr std::array<Preset, 6> kPresets{{{IDC_ZOOM_400, 400},
                                          {IDC_ZOOM_200, 200},
                                          {IDC_ZOOM_100, 100},
                                          {IDC_ZOOM_75, 75},
                                          {IDC_ZOOM_50, 50},
                                          {IDC_ZOOM_25, 25}}};

constexpr UINT kButtonDoubleClicked = BN_DOUBLECLICKED;
constexpr UINT kEditChanged = EN_CHANGE;

}  // namespace

CZoomDlg::CZoomDlg(CWnd* parent) : CDialog(kTemplateId, parent) {}

bool CZoomDlg::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    m_spin.SetRange32(kMinPercent, kMaxPercent);
    SyncPreset();
    return result;
}

void CZoomDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kPercentEdit, m_percent);
    DDX_Control(dx, kPercentSpin, m_spin);
    DDX_Radio(dx, kFirstPreset, m_preset);
}

void CZoomDlg::FindPreset() {
    m_preset = -1;
    for (std::size_t index = 0; index < kPresets.size(); ++index) {
        if (kPresets[index].percent == m_percent)
            m_preset = static_cast<int>(index);
    }
}

void CZoomDlg::SyncPreset() {
    FindPreset();
    UpdateData(false);
}

void CZoomDlg::ShowPreset() {
    FindPreset();
    for (std::size_t index = 0; index < kPresets.size(); ++index)
        ::CheckDlgButton(m_hWnd, kPresets[index].control,
                         static_cast<int>(index) == m_preset ? BST_CHECKED : BST_UNCHECKED);
}

void CZoomDlg::OnOK() {
    if (!UpdateData(true))
        return;
    if (m_percent >= kMinPercent && m_percent <= kMaxPercent) {
        EndDialog(IDOK);
        return;
    }
    ShowMessageById(IDS_BAD_ZOOM_PERCENT, MessageIcon::Warning);
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(kPercentEdit)), TRUE);
}

bool CZoomDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const Preset& preset : kPresets) {
        if (preset.control != id)
            continue;
        if (code == BN_CLICKED) {
            m_percent = preset.percent;
            SyncPreset();
            return true;
        }
        if (code == kButtonDoubleClicked) {
            m_percent = preset.percent;
            SyncPreset();
            OnOK();
            return true;
        }
    }
    if (id == kPercentEdit && code == kEditChanged) {
        // Not while the dialog is being made. The typed text is read quietly, and only the radio buttons follow it:
        // writing the text back would move the caret while the person types.
        BOOL read = FALSE;
        const UINT typed = ::GetDlgItemInt(m_hWnd, kPercentEdit, &read, FALSE);
        if (m_spin.GetSafeHwnd() && !IsExchangingData() && read) {
            m_percent = static_cast<int>(typed);
            ShowPreset();
        }
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}

}  // namespace ledgrove
