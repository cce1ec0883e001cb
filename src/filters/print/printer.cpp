// Opening a printer by its name.
#include "filters/print/printer.h"

#include "core/model/page/page_layout.h"

#include <winspool.h>

namespace ledgrove {

std::optional<Printer> Printer::Open(const std::string& name) {
    std::string writableName = name;
    HANDLE opened = nullptr;
    if (name.empty() || !::OpenPrinterA(writableName.data(), &opened, nullptr))
        return std::nullopt;
    const UniqueHandle<HANDLE, ClosePrinter> spooler{opened};

    const LONG size = ::DocumentPropertiesA(nullptr, opened, writableName.data(), nullptr, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    GlobalBlock devMode = GlobalBlock::Allocate(size);
    const LockedGlobal locked{devMode.Get()};
    auto* mode = reinterpret_cast<DEVMODEA*>(locked.GetBytes().data());
    if (::DocumentPropertiesA(nullptr, opened, writableName.data(), mode, nullptr, DM_OUT_BUFFER) != IDOK)
        return std::nullopt;

    const HDC dc = ::CreateDCA("WINSPOOL", name.c_str(), nullptr, mode);
    return dc ? std::optional{Printer{dc, std::move(devMode)}} : std::nullopt;
}

void Printer::Apply(const CPageLayout& layout) const {
    layout.ApplyToPrinter(m_devMode.Get(), GetDC());
}

}  // namespace ledgrove
