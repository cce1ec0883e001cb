// The tip dialog, and the place in the tips that the settings keep.
#include "ui/shell/tip_of_the_day.h"

#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"

namespace ledgrove {
namespace {

constexpr const char* kSection = "Tips";
constexpr const char* kNextTip = "Next";

int Wrapped(int tip) {
    return ((tip % CTipOfTheDayDlg::kTipCount) + CTipOfTheDayDlg::kTipCount) % CTipOfTheDayDlg::kTipCount;
}

}  // namespace

bool CTipOfTheDayDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    const CWinApp* application = CWinApp::Get();
    ShowTip(application ? application->GetProfileInt(kSection, kNextTip, 0) : 0);
    return true;
}

bool CTipOfTheDayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_TIP_NEXT && HIWORD(wParam) == BN_CLICKED) {
        ShowTip(m_tip + 1);
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

void CTipOfTheDayDlg::ShowTip(int tip) {
    m_tip = Wrapped(tip);
    ::SetDlgItemTextA(m_hWnd, IDC_TIP_TEXT, LoadResString(static_cast<UINT>(IDS_TIP_FIRST + m_tip)).c_str());
    // The next opening shows the tip after the last one seen.
    if (const CWinApp* application = CWinApp::Get())
        application->WriteProfileInt(kSection, kNextTip, Wrapped(m_tip + 1));
}

}  // namespace ledgrove
