// A PostScript printer that writes its jobs into a file.
#include "samples/printer/file_printer.h"

#include <string_view>

#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"

#include <winspool.h>

namespace ledgrove::samples {
namespace {

/// The description after its first lines, which name the printer: the driver finds a printer's description by name.
constexpr std::string_view kPrinterDescription = R"(*LanguageLevel: "2"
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

bool IsInstalled(const std::string& name) {
    HANDLE printer = nullptr;
    if (!::OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr))
        return false;
    ::ClosePrinter(printer);
    return true;
}

}  // namespace

bool InstallFilePrinter(const std::string& name, const std::string& descriptionPath) {
    std::string printerName = name;
    std::string description = descriptionPath;
    char driver[] = "wineps.drv";
    char port[] = "FILE:";
    char processor[] = "WinPrint";
    char raw[] = "RAW";
    const std::string text = "*PPD-Adobe: \"4.3\"\n*NickName: \"" + name + "\"\n" + std::string{kPrinterDescription};
    // A job that another process prints may be reading it.
    if (::GetFileAttributesA(description.c_str()) == INVALID_FILE_ATTRIBUTES ||
        AsText(ReadWholeFile(description)) != text)
        WriteFileAtomically(description, AsBytes(text));
    DRIVER_INFO_3A driverInfo{.cVersion = 3,
                              .pName = printerName.data(),
                              .pDriverPath = driver,
                              .pDataFile = description.data(),
                              .pConfigFile = driver,
                              .pDefaultDataType = raw};
    ::AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driverInfo),
                          APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
    PRINTER_INFO_2A printerInfo{.pPrinterName = printerName.data(),
                                .pPortName = port,
                                .pDriverName = printerName.data(),
                                .pPrintProcessor = processor,
                                .pDatatype = raw};
    const UniqueHandle<HANDLE, ClosePrinter> added{::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printerInfo))};
    // The driver sets a new printer up at its first drawing context, which another process must not meet half done.
    if (const HDC dc = ::CreateDCA("WINSPOOL", name.c_str(), nullptr, nullptr))
        ::DeleteDC(dc);
    return IsInstalled(name);
}

}  // namespace ledgrove::samples
