// The Zoom dialog: six preset percentages and a free one from 5 % to 1600 %.
#pragma once

#include "platform/framework/common_controls.h"
#include "platform/framework/dialog.h"
#include "resources/view_ids.h"

namespace ledgrove {

class CZoomDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = IDD_ZOOM;
    static constexpr int kMinPercent = 5;
    static constexpr int kMaxPercent = 1600;

    /// Control ids of the template.
    static constexpr int kPercentEdit = IDC_ZOOM_PERCENT;
    static constexpr int kPercentSpin = IDC_ZOOM_SPIN;
    /// The first radio button of the presets, 400 %.
    static constexpr int kFirstPreset = IDC_ZOOM_400;

    /// A null parent is the main window.
    explicit CZoomDlg(CWnd* parent = nullptr);

    void SetPercent(int percent) { m_percent = percent; }
    int GetPercent() const { return m_percent; }
    /// -1 when the percentage is none of the presets.
    int GetPreset() const { return m_preset; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FindPreset();
    /// The preset follows the percentage; then the controls show the data.
    void SyncPreset();
    /// The preset follows the percentage, and only the radio buttons show it.
    void ShowPreset();

    CSpinButtonCtrl m_spin;
    int m_percent = 100;
    int m_preset = -1;
};

}  // namespace ledgrove
