// The print job of the note window.
#include "ui/text/note_print_job.h"

namespace ledgrove {

CNotePrintJob::~CNotePrintJob() {
    if (m_printer)
        ::DeleteDC(m_printer);
}

int CNotePrintJob::ShowPrintDialog(DWORD flags, HWND parent) {
    PRINTDLGA& dialog = m_dialog.emplace();
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = parent;
    dialog.hDevMode = m_devMode.Detach();
    dialog.hDevNames = m_devNames.Detach();
    dialog.Flags = flags | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | PD_NOPAGENUMS;
    dialog.nCopies = 1;
    const bool chosen = ::PrintDlgA(&dialog) != FALSE;
    // The blocks are the job's whatever the answer, so that they are freed once.
    m_devMode = GlobalBlock{dialog.hDevMode};
    m_devNames = GlobalBlock{dialog.hDevNames};
    dialog.hDevMode = nullptr;
    dialog.hDevNames = nullptr;
    if (chosen && dialog.hDC) {
        if (m_printer)
            ::DeleteDC(m_printer);
        m_printer = dialog.hDC;
    }
    return chosen ? IDOK : 0;
}

}  // namespace ledgrove
