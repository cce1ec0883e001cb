// ledgrove-printer [NAME DESCRIPTION]: installs a PostScript printer that prints into a file, for a machine that has
// no printer, and makes it the default printer where there is none. With a name and a path for its description it
// installs that printer instead, and leaves the default alone.
#include <cstdio>
#include <string>

#include "samples/printer/file_printer.h"

#include <winspool.h>

int main(int argc, char** argv) {
    const bool named = argc == 3;
    const std::string name = named ? argv[1] : "PostScript printer to a file";
    const std::string description = named ? argv[2] : "C:\\windows\\ledgrove-file-printer.ppd";
    if (!ledgrove::samples::InstallFilePrinter(name, description)) {
        std::fprintf(stderr, "ledgrove-printer: the printer could not be installed\n");
        return 1;
    }
    DWORD size = 0;
    if (!named && !::GetDefaultPrinterA(nullptr, &size) && ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        ::SetDefaultPrinterA(name.c_str());
    return 0;
}
