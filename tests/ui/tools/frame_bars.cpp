// The bars of a test's frame.
#include "frame_bars.h"

#include "ui/bars/command_bars.h"

namespace ledgrove::test {

std::shared_ptr<void> MakeFrameCommandBars(HWND frame, const std::string& key) {
    return std::make_shared<CFrameCommandBars>(frame, key);
}

std::size_t CountFrameBars(HWND frame) {
    const CFrameCommandBars* bars = CFrameCommandBars::FindForFrame(frame);
    return bars ? bars->GetBars().size() : 0;
}

}  // namespace ledgrove::test
