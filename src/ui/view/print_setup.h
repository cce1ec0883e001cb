// File > Print Setup: the system's setup dialog over the program's printer. What it chooses becomes the printer and
// the settings of the print jobs that follow and the paper of the page layouts made from then on.
#pragma once

#include <windows.h>

#include <commdlg.h>

namespace ledgrove {

/// Gives a print dialog the program's printer and its settings to start on, in blocks that the dialog then owns;
/// leaves it on the system's default printer while the program has none of its own.
void StartOnProgramPrinter(PRINTDLGA& dialog);

/// Shows the dialog; on OK its printer and settings become the program's. Answers whether the person chose OK.
bool RunPrintSetup(HWND owner);

}  // namespace ledgrove
