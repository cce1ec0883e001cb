// ledgrove-printer: installs a PostScript printer that prints into a file, for a machine that has no printer, and
// makes it the default printer where there is none.
#include <cstdio>

#include "samples/printer/file_printer.h"

#include <winspool.h>

int main() {
    constexpr const char* kName = "PostScript printer to a file";
    if (!ledgrove::samples::InstallFilePrinter(kName, "C:\\windows\\ledgrove-file-printer.ppd")) {
        std::fprintf(stderr, "ledgrove-printer: the printer could not be installed\n");
        return 1;
    }
    DWORD size = 0;
    if (!::GetDefaultPrinterA(nullptr, &size) && ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        ::SetDefaultPrinterA(kName);
    return 0;
}
