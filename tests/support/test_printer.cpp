// The tests' printer: a PostScript printer that writes into a file.
#include "support/test_printer.h"

#include <algorithm>

#include "samples/printer/file_printer.h"
#include "support/sandbox.h"

#include <winspool.h>

namespace ledgrove::test {

// The "Printers" lock is held until the return, so two test processes never install at once. It is
// apart from the "Printing" lock that PrinterLock takes. The answer is a literal, so the pointer
// stays valid.
const char* InstallTestPrinter() {
    static constexpr const char* kName = "Ledgrove test printer";
    const test::MachineLock lock{"Printers"};
    samples::InstallFilePrinter(kName, "C:\\windows\\ledgrove-test.ppd");
    return kName;
}

PrinterChoice ChooseTestPrinter(const std::string& outputPath) {
    const std::string name = InstallTestPrinter();
    PrinterChoice choice;
    HANDLE printer = nullptr;
    if (::OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr)) {
        // Without a buffer the call answers the bytes needed, which may exceed DEVMODEA by the
        // driver's private data, or a negative number on failure; the maximum below keeps room for
        // a DEVMODEA either way.
        const LONG size = ::DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), nullptr, nullptr, 0);
        choice.settings.resize(static_cast<std::size_t>(std::max<LONG>(size, sizeof(DEVMODEA))));
        ::DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()),
                              reinterpret_cast<DEVMODEA*>(choice.settings.data()), nullptr, DM_OUT_BUFFER);
        ::ClosePrinter(printer);
    } else {
        // Zeroed, so GetSettings still has a whole structure to read.
        choice.settings.resize(sizeof(DEVMODEA));
    }
    choice.names.resize(sizeof(DEVNAMES));
    // Answers where the text starts, counted from the start of the block, as DEVNAMES wants it.
    const auto add = [&](const std::string& text) {
        const auto offset = static_cast<WORD>(choice.names.size());
        choice.names.insert(choice.names.end(), text.begin(), text.end());
        choice.names.push_back('\0');
        return offset;
    };
    // The texts follow the 8 bytes of DEVNAMES: the driver at 8, the device at 17, the output at
    // 39. The header is filled in last because appending can move the buffer.
    const WORD driverAt = add("winspool");
    const WORD deviceAt = add(name);
    const WORD outputAt = add(outputPath);
    *reinterpret_cast<DEVNAMES*>(choice.names.data()) = {driverAt, deviceAt, outputAt, 0};
    return choice;
}

}  // namespace ledgrove::test
