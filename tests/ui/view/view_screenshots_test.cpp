// Pictures of the views for a person to look at: several zooms with grid, guides, paper, margins and page breaks,
// and the full-screen presentation.
#include "view_fixture.h"

#include "core/app/preferences.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/guides/guidelines.h"
#include "support/core/chart_test.h"
#include "ui/view/full_screen.h"

namespace ledgrove {
namespace {

using ViewPictures = ViewTest;

// Each test puts the fixture's view into one state, takes a screenshot of the frame or of the
// full-screen window, and expects a non-empty path back. The pictures themselves are not compared
// with anything, so a wrong drawing still passes and has to be seen by a person. Display settings
// are made before the first shot, and the loops then change only what differs between shots.
TEST_F(ViewPictures, AtSeveralZoomsWithGridGuidesPaperAndPageBreaks) {
    ScopedValue<bool> grid{GetPreferences().showGridDots, true};
    document.GetOptions().alignToRulers = 0;
    CChart& chart = *view->GetChart();
    chart.GetOffPageConnectors().SetShowPageBreaks(true);
    chart.GetGuidelines().Add(GuidelineKind::Vertical, 3 * kUnitsPerInch);
    chart.GetGuidelines().Add(GuidelineKind::Horizontal, 2 * kUnitsPerInch);
    const std::pair<int, bool> shots[] = {{25, true}, {50, true}, {100, false}, {200, false}};
    // Paper goes with the small zooms. There the view keeps the origin it has after the mode and
    // zoom are set, while the others start at {0, 0}. 25 gives zoom 0.25 and the name
    // "view-25-paper", 200 gives 2.0 and "view-200".
    for (const auto& [percent, page] : shots) {
        view->SetPageMode(page);
        view->SetZoom(percent / 100.0, false);
        view->SetOrigin(page ? view->GetOrigin() : Point{0, 0});
        view->Invalidate();
        const std::string path =
            test::TakeScreenshot(frame.GetSafeHwnd(), "view-" + std::to_string(percent) + (page ? "-paper" : ""));
        EXPECT_FALSE(path.empty());
    }
}

TEST_F(ViewPictures, TheGridOfAPageWithoutLanes) {
    ScopedValue<bool> grid{GetPreferences().showGridDots, true};
    document.GetOptions().alignToRulers = 0;
    CChart& page = document.AddChart("Grid");
    AddShape(page, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}), "Step");
    // The view has to be switched to the added chart, or the shots would show the chart it had
    // before.
    view->SetChart(&page);
    for (const int percent : {50, 150}) {
        view->SetZoom(percent / 100.0, false);
        view->SetOrigin({0, 0});
        view->Invalidate();
        EXPECT_FALSE(test::TakeScreenshot(frame.GetSafeHwnd(), "grid-" + std::to_string(percent)).empty());
    }
}

TEST_F(ViewPictures, TheFullScreenPresentation) {
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kFullScreen));
    // An assertion that stops the test, because the next line dereferences this pointer.
    ASSERT_NE(CFullScreen::Get(), nullptr);
    EXPECT_FALSE(test::TakeScreenshot(CFullScreen::Get()->GetSafeHwnd(), "full-screen").empty());
    CancelFullScreen();
}

}  // namespace
}  // namespace ledgrove
