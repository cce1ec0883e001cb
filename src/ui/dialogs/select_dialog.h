// The Select dialog: the kinds of object, the shape name and the department that Edit Select picks the objects of the
// current page by. It holds the criteria, which a caller without a window may also set and apply.
#pragma once

#include <string>
#include <vector>

#include "platform/base/system/win32.h"

#include "core/editing/selection/select_matching.h"
#include "resources/select_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CChart;

class CSelectDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_SELECT;

    /// A null parent is the main window.
    explicit CSelectDlg(CChart& chart, CWnd* parent = nullptr);

    /// What OK applies; a caller without a window sets it and calls SelectMatching.
    SelectCriteria& GetCriteria() { return m_criteria; }
    /// Selects the chart's objects that meet the criteria.
    void SelectMatching();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CheckKinds(bool check);
    /// The panels of the extensions of the Select dialog go below the shape filters, and the dialog grows by them.
    void AddExtensionPanels();

    CChart& m_chart;
    SelectCriteria m_criteria;
    /// The extensions that test shapes, gathered when the dialog is shown; borrowed from the extension manager.
    std::vector<IUnknown*> m_extensions;
};

}  // namespace ledgrove
