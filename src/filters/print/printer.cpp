// Opening a printer by its name.
#include "filters/print/printer.h"

#include "core/app/grov_app.h"
#include "core/model/page/page_layout.h"

#include <winspool.h>

#include <cstdint>
#include <vector>

namespace ledgrove {

// Opens a printer by asking its driver for settings and creating a device context from them. The
// spooler handle serves only these queries and closes on return, while the settings move into the
// Printer beside the context, where Apply passes both to a layout.
std::optional<Printer> Printer::Open(const std::string& name) {
    std::string writableName = name;
    HANDLE opened = nullptr;
    if (name.empty() || !::OpenPrinterA(writableName.data(), &opened, nullptr))
        return std::nullopt;
    const UniqueHandle<HANDLE, ClosePrinter> spooler{opened};

    // With no mode flags the call only returns the bytes needed, which can exceed DEVMODEA because
    // drivers append data of their own.
    const LONG size = ::DocumentPropertiesA(nullptr, opened, writableName.data(), nullptr, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    GlobalBlock devMode = GlobalBlock::Allocate(size);
    const LockedGlobal locked{devMode.Get()};
    auto* mode = reinterpret_cast<DEVMODEA*>(locked.GetBytes().data());
    // The program's printer has the settings that Print Setup chose for it, merged by its driver.
    const DEVMODEA* const chosen = name == FindDefaultPrinter() ? GetProgramPrinterSettings() : nullptr;
    // A copy, since the call takes its input through a pointer to non-const.
    std::vector<std::uint8_t> input;
    if (chosen)
        input.assign(reinterpret_cast<const std::uint8_t*>(chosen),
                     reinterpret_cast<const std::uint8_t*>(chosen) + GetProgramPrinterSettingsSize());
    // Without chosen settings the driver fills in its defaults.
    const DWORD modeFlags = chosen ? DM_IN_BUFFER | DM_OUT_BUFFER : DM_OUT_BUFFER;
    if (::DocumentPropertiesA(nullptr, opened, writableName.data(), mode,
                              chosen ? reinterpret_cast<DEVMODEA*>(input.data()) : nullptr, modeFlags) != IDOK)
        return std::nullopt;

    const HDC dc = ::CreateDCA("WINSPOOL", name.c_str(), nullptr, mode);
    return dc ? std::optional{Printer{dc, std::move(devMode)}} : std::nullopt;
}

void Printer::Apply(const CPageLayout& layout) const {
    layout.ApplyToPrinter(m_devMode.Get(), GetDC());
}

}  // namespace ledgrove
