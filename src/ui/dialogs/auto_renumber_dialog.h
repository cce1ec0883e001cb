// The Auto Renumber dialog: which shapes, in which order, from which number; a small picture shows the order.
#pragma once

#include "core/model/numbering/renumber.h"
#include "resources/drawing_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/tools/next_number_ctrl.h"

namespace ledgrove {

class CChart;

class CAutoRenumberDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_AUTO_RENUMBER;
    /// The start number has this many levels; those the user does not give begin at 1.
    static constexpr int kStartLevels = 10;

    explicit CAutoRenumberDlg(CChart& chart, CWnd* parent = nullptr);

    RenumberScope GetScope() const { return m_scope; }
    RenumberOrder GetOrder() const { return m_order; }
    const NumberCounters& GetStart() const { return m_start; }
    CNextNumberCtrl& GetStartControl() { return m_startControl; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void UpdateLevelCount();
    void DrawPreview(const DRAWITEMSTRUCT& item) const;
    bool IsChecked(UINT id) const { return ::IsDlgButtonChecked(m_hWnd, static_cast<int>(id)) == BST_CHECKED; }

    CChart& m_chart;
    CNextNumberCtrl m_startControl;
    RenumberScope m_scope = RenumberScope::AllShapes;
    RenumberOrder m_order = RenumberOrder::Connections;
    NumberCounters m_start{1};
};

/// Asks in the dialog, then renumbers as one undo step; nothing on Cancel.
void RunAutoRenumber(CChart& chart);

}  // namespace ledgrove
