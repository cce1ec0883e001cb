// Pictures of a diagram window with rulers, four panes and layer tabs, for a person to look at.
#include <gtest/gtest.h>

#include "core/model/chart/chart.h"
#include "splitter_fixture.h"

namespace ledgrove {
namespace {

using SplitterPictures = SplitterTest;

TEST_F(SplitterPictures, RulersFourPanesAndLayerTabs) {
    CChart& chart = *Pane(0, 0)->GetChart();
    chart.AddLayer();
    chart.AddLayer();
    chart.SetLayerLocked(1, true);
    chart.SetCurrentLayerIndex(0);
    test::TakeScreenshot(frame.GetSafeHwnd(), "splitter_single");
    ASSERT_TRUE(splitter->SplitRow(260));
    ASSERT_TRUE(splitter->SplitColumn(380));
    Pane(1, 1)->SetZoomState({kUnitsPerInch, kUnitsPerInch, 1.5});
    Idle();
    Pane(0, 0)->SetRulerCursorMark({kUnitsPerInch * 3, kUnitsPerInch * 2});
    ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    test::PumpMessages();
    Pane(0, 0)->SetRulerCursorMark({kUnitsPerInch * 3, kUnitsPerInch * 2 + 200});
    const std::string path = test::TakeScreenshot(frame.GetSafeHwnd(), "splitter_four_panes");
    EXPECT_FALSE(path.empty());
}

}  // namespace
}  // namespace ledgrove
