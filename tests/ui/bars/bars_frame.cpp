// The bars tests' frame.
#include "bars_frame.h"

#include <gtest/gtest.h>

#include "support/windows.h"

namespace ledgrove::test {

std::string TestKey() {
    // Null outside a running test, so a BarsFrame can be made only within one.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string{"Software\\LedgroveTest\\"} + test->test_suite_name() + "." + test->name() + "\\CommandBars";
}

// The comma operator runs UseOwnDesktop before Open creates the window, and the CWnd base is
// already constructed when Open calls CreateEx on it.
BarsFrame::BarsFrame() : bars((UseOwnDesktop(), Open()), TestKey()) {
    // The handler holds this, so the frame must not be copied or moved.
    bars.GetManager().SetLayoutHandler([this] { bars.GetManager().LayOut(GetClientRect()); });
}

HWND BarsFrame::Open() {
    CreateEx(0, CWnd::RegisterWindowClass(0, nullptr, nullptr), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
             {0, 0, 760, 760}, nullptr, 0);
    return GetSafeHwnd();
}

std::vector<CommandId> ItemIds(const CBarWnd& bar) {
    std::vector<CommandId> ids;
    for (const auto& item : bar.GetItems())
        ids.push_back(item->GetCommandId());
    return ids;
}

}  // namespace ledgrove::test
