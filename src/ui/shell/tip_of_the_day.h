// Help > Tip of the Day: one tip about the editor at a time, the next one a button away, and the next opening going on
// where the last one stopped.
#pragma once

#include "resources/shell_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CTipOfTheDayDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_TIP_OF_THE_DAY;
    /// The tips are the strings that follow one another from the first.
    static constexpr int kTipCount = IDS_TIP_LAST - IDS_TIP_FIRST + 1;

    explicit CTipOfTheDayDlg(CWnd* parent = nullptr) : CDlgEx(kTemplateId, parent) {}

    /// The tip shown now, counted from 0.
    int GetShownTip() const { return m_tip; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTip(int tip);

    int m_tip = 0;
};

}  // namespace ledgrove
