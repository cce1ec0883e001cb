// The command bars of a test's frame, kept apart from the model's headers, some of whose names the bars' share.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/base/system/win32.h"
#include "platform/framework/frame.h"
#include "support/ui/tool_frame.h"

namespace ledgrove::test {

/// The frame's bar record, which its tools' bars join, for as long as the holder lives; its saved state under `key`
/// below HKEY_CURRENT_USER.
std::shared_ptr<void> MakeFrameCommandBars(WithTools<CFrameWnd>& frame, const std::string& key);
/// How many bars the frame's record holds.
std::size_t CountFrameBars(HWND frame);

}  // namespace ledgrove::test
