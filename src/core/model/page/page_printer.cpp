// Passing a page layout's paper and orientation to printers, and taking them from there.
#include "core/model/page/page_layout.h"

#include "core/app/grov_app.h"
#include "core/model/page/paper_sizes.h"
#include "platform/base/io/bytes.h"
#include "platform/base/scope.h"
#include "platform/graphics/drawing/draw_info.h"

#include <winspool.h>

#include <algorithm>
#include <array>
#include <limits>

namespace ledgrove {

namespace {

// Translates paper and orientation between the page setup and the DEVMODE structures of Windows,
// in both directions. A DEVMODE gives the paper upright with the orientation beside it, in tenths
// of a millimetre, while the setup holds it as printed, in logical units, so both directions turn
// and convert it. ApplyDevMode takes values in through SetSetup and SwapOrientation; FillDevMode
// writes them out for the two methods that work on a memory handle.
constexpr int kTenthsOfMillimetrePerInch = 254;
constexpr int kPaperTolerance = 100;
constexpr DWORD kPaperDimensions = DM_PAPERLENGTH | DM_PAPERWIDTH;
constexpr DWORD kPrinterInfoLevel = 2;

std::optional<Size> GetPaperSize(const DEVMODEA& mode) {
    if (const PaperSizeEntry* const entry = CPaperSizeList::Get().FindByCode(mode.dmPaperSize)) {
        return entry->size;
    }
    // A mode that was filled with an unlisted paper has its dimensions and no code.
    const bool isCustom = mode.dmPaperSize == DMPAPER_USER || (mode.dmFields & DM_PAPERSIZE) == 0;
    // A paper of 2100 by 2970 tenths of a millimetre becomes about 8.27 by 11.69 inches in logical
    // units.
    if (isCustom && mode.dmPaperWidth > 0 && mode.dmPaperLength > 0) {
        return CDrawInfo::OtherUnitstoLP(kTenthsOfMillimetrePerInch, Size{mode.dmPaperWidth, mode.dmPaperLength});
    }
    return std::nullopt;
}

// A short ends at 32767 tenths, about 129 inches, but a setup may hold a longer paper, so the
// length is capped before the cast.
short ToDeviceLength(int length) {
    const int tenths = CDrawInfo::LPtoOtherUnits(kTenthsOfMillimetrePerInch, length);
    return static_cast<short>(std::min<int>(tenths, std::numeric_limits<short>::max()));
}

// Does nothing when the handle cannot be locked. The mode is valid only during the call of `use`.
void WithDevMode(HGLOBAL handle, const auto& use) {
    if (auto* const mode = static_cast<DEVMODEA*>(GlobalLock(handle))) {
        const ScopeExit unlock{[&] { GlobalUnlock(handle); }};
        use(*mode);
    }
}

}  // namespace

void CPageLayout::LoadPrinterDefaults() {
    // The paper and orientation that Print Setup chose for the program's printer.
    if (const DEVMODEA* const chosen = GetProgramPrinterSettings()) {
        ApplyDevMode(*chosen);
        return;
    }
    std::string name = FindDefaultPrinter();
    HANDLE printer = nullptr;
    if (name.empty() || !OpenPrinterA(name.data(), &printer, nullptr)) {
        return;
    }
    const ScopeExit close{[&] { ClosePrinter(printer); }};
    DWORD size = 0;
    // Called without a buffer, this only asks for the size needed.
    GetPrinterA(printer, kPrinterInfoLevel, nullptr, 0, &size);
    Bytes buffer(std::max<std::size_t>(size, sizeof(PRINTER_INFO_2A)));
    if (GetPrinterA(printer, kPrinterInfoLevel, buffer.data(), size, &size)) {
        // The mode lies inside the buffer, so it must be applied while the buffer lives. A printer
        // may have none.
        if (const DEVMODEA* const mode = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data())->pDevMode) {
            ApplyDevMode(*mode);
        }
    }
}

bool CPageLayout::ApplyDevMode(const DEVMODEA& mode) {
    const std::optional<Size> paper =
        (mode.dmFields & (DM_PAPERSIZE | kPaperDimensions)) ? GetPaperSize(mode) : std::nullopt;
    if (paper) {
        PageSetup setup = m_setup;
        // The paper is first set in the present orientation; a turn follows below and takes the
        // margins along. For a portrait layout and a landscape Letter mode, 8.5 by 11 inches is
        // set and then becomes 11 by 8.5.
        setup.paper = IsLandscape() ? Size{paper->cy, paper->cx} : *paper;
        SetSetup(setup);
    }
    const short opposite = IsLandscape() ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    const bool turns = (mode.dmFields & DM_ORIENTATION) && mode.dmOrientation == opposite;
    if (turns) {
        SwapOrientation();
    }
    return paper || turns;
}

void CPageLayout::FillDevMode(DEVMODEA& mode) const {
    const std::optional<int> code = FindPaperCode();
    const Size paper = code ? Size{} : GetPortraitPaperSize();
    // Clears both ways of naming a paper before one is set, so the mode never claims a code and
    // dimensions at once. Its other fields are kept.
    mode.dmFields &= ~(DM_PAPERSIZE | kPaperDimensions);
    mode.dmFields |= DM_ORIENTATION | (code ? DM_PAPERSIZE : kPaperDimensions);
    mode.dmOrientation = IsLandscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Without a code, 0 replaces the old one, which GetPaperSize would otherwise look up before
    // the dimensions.
    mode.dmPaperSize = static_cast<short>(code.value_or(0));
    mode.dmPaperWidth = ToDeviceLength(paper.cx);
    mode.dmPaperLength = ToDeviceLength(paper.cy);
}

void CPageLayout::ApplyToDevModeHandle(HGLOBAL handle) const {
    WithDevMode(handle, [&](DEVMODEA& mode) { FillDevMode(mode); });
}

void CPageLayout::ApplyToPrinter(HGLOBAL handle, HDC printer) const {
    WithDevMode(handle, [&](DEVMODEA& mode) {
        FillDevMode(mode);
        // Runs inside the callback because ResetDC reads the mode, which must still be locked.
        ResetDCA(printer, &mode);
    });
}

std::optional<int> CPageLayout::FindPaperCode() const {
    const PaperSizeEntry* const entry = CPaperSizeList::Get().FindBySize(GetPortraitPaperSize(), kPaperTolerance);
    return entry ? std::optional{entry->code} : std::nullopt;
}

}  // namespace ledgrove
