// The small window that stands open while the frame's bars are being customised: it tells what a drag does meanwhile,
// and closing it ends the customisation.
#pragma once

#include "platform/framework/dialog.h"

namespace ledgrove {

class CFrameCommandBars;

class CCustomizeBarsDlg : public CDialog {
public:
    CCustomizeBarsDlg(CFrameCommandBars& bars, CWnd* frame);

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    CFrameCommandBars& m_bars;
};

/// Makes the window, shown and owned by the frame, which destroys it with itself; null when it cannot be made.
HWND ShowCustomizeWindow(CFrameCommandBars& bars, HWND frame);

}  // namespace ledgrove
