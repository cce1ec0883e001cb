// The tests' printer: Wine's PostScript driver with a small printer description, on the port that writes a file.
#include "support/test_printer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/base/io/atomic_file.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"
#include "support/sandbox.h"

#include <winspool.h>

namespace ledgrove::test {
namespace {

constexpr std::string_view kPrinterDescription = R"(*PPD-Adobe: "4.3"
*NickName: "Ledgrove test printer"
*LanguageLevel: "2"
*ColorDevice: True
*DefaultResolution: 300dpi
*LandscapeOrientation: Plus90
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "18 36 594 756"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
)";

}  // namespace

const char* InstallTestPrinter() {
    static constexpr const char* kName = "Ledgrove test printer";
    char name[] = "Ledgrove test printer";
    char driver[] = "wineps.drv";
    char description[] = "C:\\windows\\ledgrove-test.ppd";
    char port[] = "FILE:";
    char processor[] = "WinPrint";
    char raw[] = "RAW";
    const test::MachineLock lock{"Printers"};
    WriteFileAtomically(description, AsBytes(kPrinterDescription));
    DRIVER_INFO_3A driverInfo{.cVersion = 3,
                              .pName = name,
                              .pDriverPath = driver,
                              .pDataFile = description,
                              .pConfigFile = driver,
                              .pDefaultDataType = raw};
    ::AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driverInfo),
                          APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
    PRINTER_INFO_2A printerInfo{
        .pPrinterName = name, .pPortName = port, .pDriverName = name, .pPrintProcessor = processor, .pDatatype = raw};
    const UniqueHandle<HANDLE, ClosePrinter> added{::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printerInfo))};
    return kName;
}

PrinterChoice ChooseTestPrinter(const std::string& outputPath) {
    const std::string name = InstallTestPrinter();
    PrinterChoice choice;
    HANDLE printer = nullptr;
    if (::OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr)) {
        const LONG size = ::DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), nullptr, nullptr, 0);
        choice.settings.resize(static_cast<std::size_t>(std::max<LONG>(size, sizeof(DEVMODEA))));
        ::DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()),
                              reinterpret_cast<DEVMODEA*>(choice.settings.data()), nullptr, DM_OUT_BUFFER);
        ::ClosePrinter(printer);
    } else {
        choice.settings.resize(sizeof(DEVMODEA));
    }
    choice.names.resize(sizeof(DEVNAMES));
    const auto add = [&](const std::string& text) {
        const auto offset = static_cast<WORD>(choice.names.size());
        choice.names.insert(choice.names.end(), text.begin(), text.end());
        choice.names.push_back('\0');
        return offset;
    };
    const WORD driverAt = add("winspool");
    const WORD deviceAt = add(name);
    const WORD outputAt = add(outputPath);
    *reinterpret_cast<DEVNAMES*>(choice.names.data()) = {driverAt, deviceAt, outputAt, 0};
    return choice;
}

}  // namespace ledgrove::test
