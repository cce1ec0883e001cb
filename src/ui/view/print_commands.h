// Printing from a diagram view: the print dialog, the abort window that shows how far the job is, and the job.
#pragma once

#include <string>

#include "platform/framework/dialog.h"
#include "resources/view_ids.h"

namespace ledgrove {

class CGrovView;

/// A modeless window with a status line and Cancel; Cancel stops the job after the current page.
class CPrintAbortDialog final : public CDialog {
public:
    static constexpr UINT kTemplateId = IDD_PRINT_ABORT;
    static constexpr int kStatusText = IDC_PRINT_STATUS;

    CPrintAbortDialog();

    void SetStatus(const std::string& text);
    bool IsAborted() const { return m_aborted; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    bool m_aborted = false;
};

/// Shows the print dialog, then prints the view's chart, or with `directly` prints it on the default printer with
/// its defaults. Answers whether pages were printed.
bool PrintFromView(CGrovView& view, bool directly);

}  // namespace ledgrove
