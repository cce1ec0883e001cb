// The print dialog, the abort window and the job of a view's chart.
#include "ui/view/print_commands.h"

#include <commdlg.h>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "filters/print/print_job.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

CPrintAbortDialog::CPrintAbortDialog() : CDialog(kTemplateId) {}

bool CPrintAbortDialog::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    // Centred on the screen.
    const Rect window = GetWindowRect();
    const Size screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SetWindowPos(m_hWnd, nullptr, (screen.cx - window.Width()) / 2, (screen.cy - window.Height()) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    return result;
}

void CPrintAbortDialog::SetStatus(const std::string& text) {
    if (m_hWnd)
        ::SetDlgItemTextA(m_hWnd, kStatusText, text.c_str());
}

void CPrintAbortDialog::OnCancel() {
    m_aborted = true;
}

namespace {

/// Keeps the window alive between pages, and tells the job to stop once the user cancelled.
bool PumpAndAsk(CPrintAbortDialog& progress, const std::string& status) {
    progress.SetStatus(status);
    MSG message{};
    while (!progress.IsAborted() && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!progress.GetSafeHwnd() || !::IsDialogMessageA(progress.GetSafeHwnd(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    return !progress.IsAborted();
}

}  // namespace

bool PrintFromView(CGrovView& view, bool directly) {
    CChart* chart = view.GetChart();
    CGrovDoc* document = view.GetGrovDocument();
    if (!chart || !document)
        return false;
    PrintRequest request{.chart = chart};
    CPrintAbortDialog progress;
    progress.Create(nullptr);
    progress.ShowWindow(SW_SHOW);
    request.onProgress = [&](const std::string& status) { return PumpAndAsk(progress, status); };
    const auto finish = [&](PrintResult result) {
        progress.DestroyWindow();
        return result == PrintResult::Printed;
    };
    if (directly)
        return finish(CPrintJob::PrintDirectly(*document, request));

    progress.ShowWindow(SW_HIDE);
    const int pages = std::max(1, chart->GetPageLayout().GetPageCount());
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Port<ViewPort>::Get().GetMainWindow();
    if (!dialog.hwndOwner)
        dialog.hwndOwner = ::GetAncestor(view.GetSafeHwnd(), GA_ROOT);
    dialog.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
    dialog.nFromPage = 1;
    dialog.nToPage = static_cast<WORD>(std::min(pages, 0xFFFF));
    dialog.nMinPage = 1;
    dialog.nMaxPage = dialog.nToPage;
    dialog.nCopies = 1;
    if (!::PrintDlgA(&dialog)) {
        if (dialog.hDevNames)
            ::GlobalFree(dialog.hDevNames);
        if (dialog.hDevMode)
            ::GlobalFree(dialog.hDevMode);
        return finish(PrintResult::Cancelled);
    }
    if (dialog.hDevNames)
        ::GlobalFree(dialog.hDevNames);
    if (dialog.Flags & PD_PAGENUMS)
        request.pages = {dialog.nFromPage, dialog.nToPage};
    request.copies = std::max<int>(1, dialog.nCopies);
    const Printer printer{dialog.hDC, GlobalBlock{dialog.hDevMode}};
    progress.ShowWindow(SW_SHOW);
    return finish(CPrintJob::Print(*document, dialog.hDC ? &printer : nullptr, request));
}

}  // namespace ledgrove
