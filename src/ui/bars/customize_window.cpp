// The customisation's window: Close, Escape and its caption's close button all end the customisation.
#include "ui/bars/customize_window.h"

#include <memory>

#include "resources/bars_ids.h"
#include "ui/bars/command_bars.h"

namespace ledgrove {

CCustomizeBarsDlg::CCustomizeBarsDlg(CFrameCommandBars& bars, CWnd* frame)
    : CDialog(IDD_CUSTOMIZE_BARS, frame), m_bars(bars) {}

void CCustomizeBarsDlg::OnOK() {
    OnCancel();
}

void CCustomizeBarsDlg::OnCancel() {
    // Ending the customisation destroys this window.
    m_bars.SetCustomizing(false);
}

HWND ShowCustomizeWindow(CFrameCommandBars& bars, HWND frame) {
    auto window = std::make_unique<CCustomizeBarsDlg>(bars, CWnd::FromHandle(frame));
    if (!window->Create(CWnd::FromHandle(frame)))
        return nullptr;
    const HWND shown = window->GetSafeHwnd();
    CWnd::HandOverToWindow(std::move(window));
    ::ShowWindow(shown, SW_SHOW);
    return shown;
}

}  // namespace ledgrove
