// The print job of the note window: the print dialog that it shows, and the printer's settings that the dialog
// answers, which the job owns until it ends.
#pragma once

#include <optional>

#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"

#include <commdlg.h>

namespace ledgrove {

class CNotePrintJob final : NonCopyable {
public:
    CNotePrintJob() = default;
    /// Frees the device mode and the device names that the dialog answered, and its printer context.
    ~CNotePrintJob();

    /// Shows the system's print dialog, which lets the device mode carry the copies and their collation. Answers
    /// IDOK when the user chose to print, else 0.
    int ShowPrintDialog(DWORD flags, HWND parent);

    /// What the dialog answered; null before it was shown or when it was cancelled.
    HGLOBAL GetDevMode() const { return m_devMode.Get(); }
    HGLOBAL GetDevNames() const { return m_devNames.Get(); }
    /// With PD_RETURNDC among the flags.
    HDC GetPrinterDC() const { return m_printer; }
    const std::optional<PRINTDLGA>& GetDialog() const { return m_dialog; }

private:
    std::optional<PRINTDLGA> m_dialog;
    GlobalBlock m_devMode;
    GlobalBlock m_devNames;
    HDC m_printer = nullptr;
};

}  // namespace ledgrove
