// The program's printer handed to the print dialogs and taken back from Print Setup.
#include "ui/view/print_setup.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/app/grov_app.h"
#include "platform/base/system/handles.h"

namespace ledgrove {
namespace {

/// The names block of a printer known by its name alone: the dialog finds its driver and port.
GlobalBlock MakeDevNames(const std::string& printer) {
    const std::size_t header = sizeof(DEVNAMES);
    // The driver's and the port's names are empty texts after the printer's.
    GlobalBlock block = GlobalBlock::Allocate(header + printer.size() + 3);
    if (!block)
        return block;
    const LockedGlobal locked{block.Get()};
    std::uint8_t* bytes = locked.GetBytes().data();
    std::memset(bytes, 0, locked.GetBytes().size());
    auto* names = reinterpret_cast<DEVNAMES*>(bytes);
    names->wDeviceOffset = static_cast<WORD>(header);
    names->wDriverOffset = static_cast<WORD>(header + printer.size() + 1);
    names->wOutputOffset = static_cast<WORD>(header + printer.size() + 2);
    std::memcpy(bytes + header, printer.data(), printer.size());
    return block;
}

std::vector<std::uint8_t> CopyBlock(HGLOBAL block) {
    if (!block)
        return {};
    const LockedGlobal locked{block};
    return {locked.GetBytes().begin(), locked.GetBytes().end()};
}

/// Puts the setup in the middle of the screen, where the print dialog and the program's other dialogs stand, rather
/// than at the main window's corner over its bars.
UINT_PTR CALLBACK CentreSetupDialog(HWND window, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return 0;
    RECT own{};
    RECT screen{};
    ::GetWindowRect(window, &own);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    const int x = (screen.left + screen.right - (own.right - own.left)) / 2;
    const int y = (screen.top + screen.bottom - (own.bottom - own.top)) / 2;
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

}  // namespace

void StartOnProgramPrinter(PRINTDLGA& dialog) {
    const std::string& printer = GetSelectedProgramPrinter();
    if (printer.empty())
        return;
    const DEVMODEA* const settings = GetProgramPrinterSettings();
    dialog.hDevNames = MakeDevNames(printer).Detach();
    if (settings) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(settings);
        dialog.hDevMode = GlobalBlock::FromBytes({bytes, GetProgramPrinterSettingsSize()}).Detach();
    }
}

bool RunPrintSetup(HWND owner) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The system's setup hook, and this Wine's, which hands the setup dialog to the print hook.
    dialog.Flags = PD_PRINTSETUP | PD_ENABLESETUPHOOK | PD_ENABLEPRINTHOOK;
    dialog.lpfnSetupHook = &CentreSetupDialog;
    dialog.lpfnPrintHook = &CentreSetupDialog;
    StartOnProgramPrinter(dialog);
    const bool chosen = ::PrintDlgA(&dialog) != FALSE;
    // The dialog may have replaced the blocks that it was given.
    const GlobalBlock names{dialog.hDevNames};
    const GlobalBlock mode{dialog.hDevMode};
    if (!chosen || !names)
        return false;
    const std::vector<std::uint8_t> namesBytes = CopyBlock(names.Get());
    const auto* header = reinterpret_cast<const DEVNAMES*>(namesBytes.data());
    if (namesBytes.size() <= sizeof(DEVNAMES) || header->wDeviceOffset >= namesBytes.size())
        return false;
    const char* device = reinterpret_cast<const char*>(namesBytes.data()) + header->wDeviceOffset;
    std::string printer{device, strnlen(device, namesBytes.size() - header->wDeviceOffset)};
    SelectProgramPrinter(std::move(printer), CopyBlock(mode.Get()));
    return true;
}

}  // namespace ledgrove
