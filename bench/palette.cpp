// The main frame with its Shapes bar and palette host, and the flowchart palette opened and closed again.
#include "bench/palette.h"

#include "bench/measure.h"
#include "platform/base/com/media_catalog.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_host.h"
#include "ui/shell/main_frame.h"

namespace ledgrove::bench {
namespace {

/// While it lives, the machine's keys are a volatile key of the user's, which names the catalogue beside the program.
class CatalogueBesideProgram : NonCopyable {
public:
    CatalogueBesideProgram() {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ledgrove\\Bench\\Machine", 0, nullptr, REG_OPTION_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &m_root, nullptr);
        const std::string path = GetOwnFolder() + kMediaCatalogFileName;
        ::RegSetValueA(m_root, kMediaCatalogKeys[0], REG_SZ, path.c_str(), static_cast<DWORD>(path.size()));
        ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_root);
    }
    ~CatalogueBesideProgram() {
        ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        ::RegCloseKey(m_root);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ledgrove\\Bench");
    }

private:
    HKEY m_root = nullptr;
};

void Pump() {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

}  // namespace

double MeasurePaletteOpen(int rounds) {
    const CatalogueBesideProgram catalogue;
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->Create())
        throw CException{"making the main frame failed"};
    frame->ShowWindow(SW_SHOWNORMAL);
    Pump();
    CShapePaletteHost& host = *frame->GetPaletteHost();
    const double median = MedianMilliseconds(
        rounds,
        [&] {
            CShapePalette* palette = host.OpenShapePalette("Flowchart", "Business Diagrams", nullptr, true, nullptr);
            if (!palette || palette->GetItemCount() <= 0)
                throw CException{"opening the palette failed"};
            ::RedrawWindow(palette->GetWindowHandle(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        },
        [&] {
            host.CloseAllPalettes();
            Pump();
        });
    frame->DestroyWindow();
    Pump();
    return median;
}

}  // namespace ledgrove::bench
