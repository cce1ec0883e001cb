// The bars tests' frame: a top-level window that keeps the bars' record as the editor's frames do, with the bars'
// saved state of each test apart from every other test's.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/window.h"
#include "ui/bars/command_bars.h"

namespace ledgrove::test {

/// The built-in bars that the tests show.
constexpr UINT kStandardBar = 1066;
constexpr UINT kDrawBar = 61233;
constexpr UINT kFormattingBar = 1073;
constexpr UINT kStylesBar = 61234;

/// The key below HKEY_CURRENT_USER of the bars' saved state in this test.
std::string TestKey();

/// Shown at the top left of a desktop of the test's own.
class BarsFrame final : public CWnd, public CCommandBarsFrame {
public:
    BarsFrame();

    HWND GetHwnd() const { return GetSafeHwnd(); }
    CFrameCommandBars* GetCommandBars() const override { return const_cast<CFrameCommandBars*>(&bars); }

private:
    HWND Open();

public:
    CFrameCommandBars bars;
};

/// The commands of the bar's items in order, 0 for a separator.
std::vector<CommandId> ItemIds(const CBarWnd& bar);

}  // namespace ledgrove::test
