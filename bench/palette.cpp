// The main frame with its Shapes bar and palette host, and the flowchart palette opened and closed again.
#include "bench/palette.h"

#include "bench/measure.h"
#include "platform/base/exceptions.h"
#include "ui/palettes/palette_host.h"
#include "ui/shell/main_frame.h"

namespace ledgrove::bench {
namespace {

// Handles the messages waiting in the thread's queue and returns once it is empty.
// MeasurePaletteOpen calls it after showing the frame and after closing palettes, so that leftover
// messages are dealt with outside the timed span.
void Pump() {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

}  // namespace

double MeasurePaletteOpen(int rounds) {
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->Create())
        throw CException{"making the main frame failed"};
    frame->ShowWindow(SW_SHOWNORMAL);
    Pump();
    CShapePaletteHost& host = *frame->GetPaletteHost();
    const double median = MedianMilliseconds(
        rounds,
        [&] {
            // Opening alone may leave painting to a later message; the redraw with RDW_UPDATENOW
            // paints the window and its children before the clock stops.
            CShapePalette* palette = host.OpenShapePalette("Flowchart", "Business Diagrams", nullptr, true, nullptr);
            if (!palette || palette->GetItemCount() <= 0)
                throw CException{"opening the palette failed"};
            ::RedrawWindow(palette->GetWindowHandle(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        },
        [&] {
            // This also runs before the first round, so each round starts without open palettes.
            host.CloseAllPalettes();
            Pump();
        });
    frame->DestroyWindow();
    Pump();
    return median;
}

}  // namespace ledgrove::bench
