// The bars of a test's frame.
#include "frame_bars.h"

#include "ui/bars/command_bars.h"

namespace ledgrove::test {

// Makes the bar record that a frame's tools join and points the frame at it; the holder's deleter
// clears that pointer before destroying the record, so the frame must outlive the holder.
std::shared_ptr<void> MakeFrameCommandBars(WithTools<CFrameWnd>& frame, const std::string& key) {
    auto* bars = new CFrameCommandBars(frame.GetSafeHwnd(), key);
    frame.bars = bars;
    return std::shared_ptr<CFrameCommandBars>(bars, [&frame](CFrameCommandBars* made) {
        frame.bars = nullptr;
        delete made;
    });
}

std::size_t CountFrameBars(HWND frame) {
    const CFrameCommandBars* bars = CommandBarsOf(frame);
    return bars ? bars->GetBars().size() : 0;
}

}  // namespace ledgrove::test
