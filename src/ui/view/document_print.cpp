// Printing a document for a container: target devices, the page set, and the job that asks the container whether to
// go on before each page.
#include "ui/view/document_print.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include <winspool.h>

#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/data/textfields/page_fields.h"
#include "core/document/grov_doc.h"
#include "filters/print/print_job.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "resources/print_ids.h"

namespace ledgrove {
namespace {

/// The header of a target device: its size and the offsets of the three names and the settings, then the data.
constexpr std::size_t kTargetHeaderSize = 16;
// Four 4-byte fields and one 8-byte range make up a PAGESET that holds a single range. A
// container's set is measured against this size before Print overwrites it or PrintPages reads its
// range.
constexpr ULONG kPageSetSize = 24;
/// The answer to a container that stopped the job; the system's headers do not name it.
constexpr HRESULT kPrintCancelled = static_cast<HRESULT>(0x80040160L);

// Offset 0 means that the device has no such name, and an offset at or past tdSize counts as none
// too. The search for the terminator stops at the end of the device: with tdSize 100 and offset
// 90, at most 5 characters are read.
std::wstring NameAt(const DVTARGETDEVICE& device, WORD offset) {
    if (offset == 0 || offset >= device.tdSize)
        return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&device);
    const auto* text = reinterpret_cast<const wchar_t*>(bytes + offset);
    const std::size_t room = (device.tdSize - offset) / sizeof(wchar_t);
    return {text, wcsnlen(text, room)};
}

/// A copy of the settings, which may stand at any offset of the device; empty without them. The copy is aligned
/// as the settings' fields need.
std::vector<std::uint8_t> SettingsAt(const DVTARGETDEVICE& device) {
    const WORD offset = device.tdExtDevmodeOffset;
    // A whole DEVMODEW must fit behind the offset before its size fields are read. The sum is
    // computed in size_t, so a large WORD offset cannot wrap.
    if (offset == 0 || offset + sizeof(DEVMODEW) > device.tdSize)
        return {};
    const std::uint8_t* start = reinterpret_cast<const std::uint8_t*>(&device) + offset;
    WORD size = 0;
    WORD extra = 0;
    // The offset need not be aligned, so the two sizes are copied out byte by byte rather than
    // read through a DEVMODEW pointer.
    std::memcpy(&size, start + offsetof(DEVMODEW, dmSize), sizeof size);
    std::memcpy(&extra, start + offsetof(DEVMODEW, dmDriverExtra), sizeof extra);
    const std::size_t total = std::size_t{size} + extra;
    // dmSize must at least reach dmFields, and the structure with the driver's bytes behind it
    // must end within the device.
    if (size < offsetof(DEVMODEW, dmFields) || offset + total > device.tdSize)
        return {};
    // Callers read the copy as a full DEVMODEW, so it is never shorter than one. With dmSize 188
    // and no driver bytes, the remaining 32 of its 220 bytes stay zero.
    std::vector<std::uint8_t> copy(std::max(total, sizeof(DEVMODEW)));
    std::memcpy(copy.data(), start, total);
    return copy;
}

/// A target device of the task allocator from wide names and settings.
DVTARGETDEVICE* MakeTargetDevice(const std::wstring& driver, const std::wstring& deviceName, const std::wstring& port,
                                 const DEVMODEW& settings) {
    const auto bytesOf = [](const std::wstring& text) { return (text.size() + 1) * sizeof(wchar_t); };
    // The driver's bytes are counted here and later copied straight from behind the structure. So
    // `settings` must lie in a buffer that continues for dmDriverExtra bytes after dmSize, as the
    // result of WidenSettings does.
    const std::size_t settingsSize = std::size_t{settings.dmSize} + settings.dmDriverExtra;
    const std::size_t total = kTargetHeaderSize + bytesOf(driver) + bytesOf(deviceName) + bytesOf(port) + settingsSize;
    // The header stores its offsets as WORDs. Refusing a larger total here is what makes the
    // narrowing cast in `put` lossless.
    if (total > 0xFFFF)
        return nullptr;
    // The block passes to the caller, who frees it with CoTaskMemFree, as Print does when it
    // replaces a device.
    auto* device = static_cast<DVTARGETDEVICE*>(::CoTaskMemAlloc(total));
    if (!device)
        return nullptr;
    auto* bytes = reinterpret_cast<std::uint8_t*>(device);
    std::size_t at = kTargetHeaderSize;
    // Appends a block at the cursor and returns the offset where it starts. The driver name goes
    // to offset 16; if it is "winspool", it takes 18 bytes with its terminator, and the device
    // name follows at 34.
    const auto put = [&](const void* data, std::size_t size) {
        std::memcpy(bytes + at, data, size);
        const auto offset = static_cast<WORD>(at);
        at += size;
        return offset;
    };
    device->tdSize = static_cast<DWORD>(total);
    device->tdDriverNameOffset = put(driver.c_str(), bytesOf(driver));
    device->tdDeviceNameOffset = put(deviceName.c_str(), bytesOf(deviceName));
    device->tdPortNameOffset = put(port.c_str(), bytesOf(port));
    device->tdExtDevmodeOffset = put(&settings, settingsSize);
    return device;
}

/// The wide form of a printer's settings, with the driver's own bytes after them.
std::vector<std::uint8_t> WidenSettings(const DEVMODEA& settings) {
    // The zeroed buffer has room for the largest wide structure plus the driver's bytes, and
    // fields that the source lacks remain zero.
    std::vector<std::uint8_t> wide(sizeof(DEVMODEW) + settings.dmDriverExtra);
    auto& out = *reinterpret_cast<DEVMODEW*>(wide.data());
    ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(settings.dmDeviceName), CCHDEVICENAME,
                          out.dmDeviceName, CCHDEVICENAME);
    // From the version to the form name, and after the form name, the fields are the same in both forms.
    std::memcpy(&out.dmSpecVersion, &settings.dmSpecVersion,
                offsetof(DEVMODEA, dmFormName) - offsetof(DEVMODEA, dmSpecVersion));
    ::MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(settings.dmFormName), CCHFORMNAME, out.dmFormName,
                          CCHFORMNAME);
    // Counts the bytes that the source really has from dmLogPixels on: none if its dmSize ends
    // earlier, and no more than this DEVMODEA knows. A dmSize of 156 gives 156 - 102 = 54 bytes.
    const std::size_t tail = std::min<std::size_t>(settings.dmSize, sizeof(DEVMODEA)) -
                             std::min<std::size_t>(settings.dmSize, offsetof(DEVMODEA, dmLogPixels));
    std::memcpy(&out.dmLogPixels, &settings.dmLogPixels, tail);
    // The copy of the middle fields brought the ANSI dmSize along, so it must be replaced after
    // that copy. The wide names move dmLogPixels from 102 to 166, and a tail of 54 makes the new
    // size 220.
    out.dmSize = static_cast<WORD>(offsetof(DEVMODEW, dmLogPixels) + tail);
    out.dmDriverExtra = settings.dmDriverExtra;
    // Driver data begins at dmSize, not at the end of the declared structure, so each side is
    // addressed by its own dmSize. This has to come after out.dmSize is set.
    std::memcpy(wide.data() + out.dmSize, reinterpret_cast<const std::uint8_t*>(&settings) + settings.dmSize,
                settings.dmDriverExtra);
    return wide;
}

/// The ANSI form of a target device's settings, in a block that a printer keeps; empty without settings.
GlobalBlock NarrowSettings(const DVTARGETDEVICE& device) {
    const std::vector<std::uint8_t> copy = SettingsAt(device);
    if (copy.empty())
        return {};
    const auto* settings = reinterpret_cast<const DEVMODEW*>(copy.data());
    // Sized for the largest ANSI structure plus the driver's bytes, since the final dmSize is
    // known only after the tail has been measured.
    GlobalBlock block = GlobalBlock::Allocate(sizeof(DEVMODEA) + settings->dmDriverExtra);
    const LockedGlobal locked{block.Get()};
    auto& out = *reinterpret_cast<DEVMODEA*>(locked.GetBytes().data());
    ::WideCharToMultiByte(CP_ACP, 0, settings->dmDeviceName, CCHDEVICENAME, reinterpret_cast<char*>(out.dmDeviceName),
                          CCHDEVICENAME, nullptr, nullptr);
    std::memcpy(&out.dmSpecVersion, &settings->dmSpecVersion,
                offsetof(DEVMODEW, dmFormName) - offsetof(DEVMODEW, dmSpecVersion));
    ::WideCharToMultiByte(CP_ACP, 0, settings->dmFormName, CCHFORMNAME, reinterpret_cast<char*>(out.dmFormName),
                          CCHFORMNAME, nullptr, nullptr);
    // The reverse of the tail in WidenSettings: a wide dmSize of 220 gives 220 - 166 = 54 bytes,
    // and the ANSI dmSize becomes 102 + 54 = 156.
    const std::size_t tail = std::min<std::size_t>(settings->dmSize, sizeof(DEVMODEW)) -
                             std::min<std::size_t>(settings->dmSize, offsetof(DEVMODEW, dmLogPixels));
    std::memcpy(&out.dmLogPixels, &settings->dmLogPixels, tail);
    out.dmSize = static_cast<WORD>(offsetof(DEVMODEA, dmLogPixels) + tail);
    out.dmDriverExtra = settings->dmDriverExtra;
    std::memcpy(locked.GetBytes().data() + out.dmSize,
                reinterpret_cast<const std::uint8_t*>(settings) + settings->dmSize, settings->dmDriverExtra);
    return block;
}

}  // namespace

UniqueHandle<HDC, DeleteDC> CreateDCFromTargetDevice(const DVTARGETDEVICE* device) {
    if (!device)
        return UniqueHandle<HDC, DeleteDC>{::CreateDCA("DISPLAY", nullptr, nullptr, nullptr)};
    const std::wstring driver = NameAt(*device, device->tdDriverNameOffset);
    const std::wstring name = NameAt(*device, device->tdDeviceNameOffset);
    const std::wstring port = NameAt(*device, device->tdPortNameOffset);
    // The copy has to live until CreateDCW returns, because the call gets a pointer into it. Empty
    // names and settings are passed as null, not as empty strings or blank structures.
    const std::vector<std::uint8_t> settings = SettingsAt(*device);
    return UniqueHandle<HDC, DeleteDC>{
        ::CreateDCW(driver.empty() ? nullptr : driver.c_str(), name.empty() ? nullptr : name.c_str(),
                    port.empty() ? nullptr : port.c_str(),
                    settings.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(settings.data()))};
}

// The offsets in DEVNAMES count characters from its start, which for these ANSI names are bytes.
// An offset of 0 gives an empty name, and the caller owns the device returned.
DVTARGETDEVICE* BuildTargetDevice(const DEVNAMES& names, const DEVMODEA& settings) {
    const auto* base = reinterpret_cast<const char*>(&names);
    const auto nameAt = [&](WORD offset) { return offset ? ToWide(base + offset) : std::wstring{}; };
    const std::vector<std::uint8_t> wide = WidenSettings(settings);
    return MakeTargetDevice(nameAt(names.wDriverOffset), nameAt(names.wDeviceOffset), nameAt(names.wOutputOffset),
                            *reinterpret_cast<const DEVMODEW*>(wide.data()));
}

DVTARGETDEVICE* GetDefaultPrinterTargetDevice() {
    const std::string printerName = FindDefaultPrinter();
    if (printerName.empty())
        return nullptr;
    HANDLE printer = nullptr;
    if (!::OpenPrinterA(const_cast<char*>(printerName.c_str()), &printer, nullptr))
        return nullptr;
    // From here on the printer is closed on each way out, including the early returns below.
    const UniqueHandle<HANDLE, ClosePrinter> open{printer};
    DWORD needed = 0;
    ::GetPrinterA(printer, 2, nullptr, 0, &needed);
    // The first GetPrinterA call has no buffer and serves to learn the size. The buffer is at
    // least one PRINTER_INFO_2A, so the cast below stays within it.
    std::vector<std::uint8_t> info(std::max<DWORD>(needed, sizeof(PRINTER_INFO_2A)));
    if (!::GetPrinterA(printer, 2, info.data(), static_cast<DWORD>(info.size()), &needed))
        return nullptr;
    // The strings of this structure, pPortName among them, point into `info`, which must therefore
    // outlive the last use of `details`.
    const auto& details = *reinterpret_cast<const PRINTER_INFO_2A*>(info.data());
    // With mode 0 the call returns the bytes needed for the settings, the driver's own included.
    // An error comes back negative and is caught by the comparison below.
    const LONG size =
        ::DocumentPropertiesA(nullptr, printer, const_cast<char*>(printerName.c_str()), nullptr, nullptr, 0);
    if (size < static_cast<LONG>(sizeof(DEVMODEA)))
        return nullptr;
    std::vector<std::uint8_t> settings(static_cast<std::size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEA*>(settings.data());
    if (::DocumentPropertiesA(nullptr, printer, const_cast<char*>(printerName.c_str()), mode, nullptr, DM_OUT_BUFFER) !=
        IDOK)
        return nullptr;
    const std::vector<std::uint8_t> wide = WidenSettings(*mode);
    return MakeTargetDevice(L"winspool", ToWide(printerName), ToWide(details.pPortName ? details.pPortName : ""),
                            *reinterpret_cast<const DEVMODEW*>(wide.data()));
}

CDocObjectPrintServer::CDocObjectPrintServer(CGrovDoc& document) : m_document(document) {}

STDMETHODIMP CDocObjectPrintServer::SetInitialPageNum(LONG firstPage) {
    m_firstPage = firstPage;
    return S_OK;
}

// Either pointer may be null and is then skipped. The count adds up the pages of the document's
// charts, so charts of 3 and 2 pages give 5, and it is stored once the sum is complete.
STDMETHODIMP CDocObjectPrintServer::GetPageInfo(LONG* firstPage, LONG* pageCount) {
    return GuardComMethod([&] {
        if (firstPage)
            *firstPage = m_firstPage;
        if (pageCount) {
            LONG pages = 0;
            for (CChart& chart : m_document.GetCharts())
                pages += CPrintJob::CountPages({.chart = &chart});
            *pageCount = pages;
        }
        return S_OK;
    });
}

STDMETHODIMP CDocObjectPrintServer::Print(DWORD flags, DVTARGETDEVICE** device, PAGESET** pages, STGMEDIUM*,
                                          IContinueCallback* callback, LONG firstPage, LONG* pagesPrinted,
                                          LONG* lastPage) {
    return GuardComMethod([&]() -> HRESULT {
        if (!pagesPrinted || !device || !pages)
            return E_POINTER;
        // A device is required even when the flags let the default printer take its place.
        if (!*device)
            return E_INVALIDARG;
        m_firstPage = firstPage;
        *pagesPrinted = 0;
        if (flags & PRINTFLAG_PROMPTUSER) {
            // No dialog is shown: the pages are all of them, on the printer that the container named or the default.
            if (flags & PRINTFLAG_USERMAYCHANGEPRINTER) {
                ::CoTaskMemFree(*device);
                *device = GetDefaultPrinterTargetDevice();
            }
            // Without a set one is allocated for the container. A set that came in is overwritten
            // below, so it must have the expected size and room for a range.
            if (!*pages) {
                *pages = static_cast<PAGESET*>(::CoTaskMemAlloc(sizeof(PAGESET)));
            } else if ((*pages)->cPageRange < 1 || (*pages)->cbStruct != kPageSetSize) {
                return E_INVALIDARG;
            }
            // Reached with null when there is no default printer to take over or the page set
            // could not be allocated.
            if (!*device || !*pages)
                return E_UNEXPECTED;
            **pages = {.cbStruct = kPageSetSize,
                       .fOddPages = TRUE,
                       .fEvenPages = TRUE,
                       .cPageRange = 1,
                       .rgPages = {{1, PAGESET_TOLASTPAGE}}};
        }
        // The container gets the settled device and page set back, with zero pages printed.
        if (flags & PRINTFLAG_DONTACTUALLYPRINT)
            return S_OK;
        return PrintPages(flags, **device, *pages, callback, pagesPrinted, lastPage);
    });
}

HRESULT CDocObjectPrintServer::PrintPages(DWORD flags, const DVTARGETDEVICE& device, const PAGESET* pages,
                                          IContinueCallback* callback, LONG* pagesPrinted, LONG* lastPage) {
    UniqueHandle<HDC, DeleteDC> dc = CreateDCFromTargetDevice(&device);
    if (!dc) {
        if (flags & PRINTFLAG_MAYBOTHERUSER)
            ShowMessageById(IDS_PRINT_FAILED);
        return E_UNEXPECTED;
    }
    PrintRequest request{.quiet = (flags & PRINTFLAG_MAYBOTHERUSER) == 0};
    // Without a usable set the request keeps its default pages. Otherwise the first range counts:
    // from 0 to PAGESET_TOLASTPAGE becomes 1 to INT_MAX.
    if (pages && pages->cbStruct == kPageSetSize && pages->cPageRange >= 1) {
        const PAGERANGE& range = pages->rgPages[0];
        request.pages = {std::max<int>(1, range.nFromPage),
                         range.nToPage == PAGESET_TOLASTPAGE ? INT_MAX : static_cast<int>(range.nToPage)};
    }
    if (flags & PRINTFLAG_PRINTTOFILE)
        request.outputFile = ToAnsi(NameAt(device, device.tdPortNameOffset));
    // Before each page the container may stop the job; the window messages that wait are handled meanwhile.
    LONG printed = 0;
    // The callbacks below hold this and `printed` by reference, so they are valid only until
    // PrintPages returns.
    bool stopped = false;
    request.onSheet = [&] { ++printed; };
    // After two finished sheets the container is asked with 2 and 3. An answer other than S_OK
    // stops the job, and the message loop is then skipped.
    request.onProgress = [&](const std::string& status) {
        if (callback &&
            callback->FContinuePrinting(printed, printed + 1, const_cast<wchar_t*>(ToWide(status).c_str())) != S_OK)
            stopped = true;
        MSG message{};
        while (!stopped && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        return !stopped;
    };
    // The printer takes each page's paper and orientation from the settings that came with the device.
    const Printer printer{dc.release(), NarrowSettings(device)};
    const PrintResult result = CPrintJob::Print(m_document, &printer, request);
    *pagesPrinted = printed;
    // The last page number comes from the page counters, which mean something here only if a sheet
    // was printed; otherwise it is 0.
    if (lastPage)
        *lastPage = *pagesPrinted > 0 ? GetPageCounters().page : 0;
    if (result == PrintResult::Failed)
        return E_UNEXPECTED;
    return result == PrintResult::Cancelled ? kPrintCancelled : S_OK;
}

}  // namespace ledgrove
