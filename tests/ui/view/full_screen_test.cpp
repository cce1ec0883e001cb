// The full-screen presentation: its fit, the keys that turn pages across documents or end it, and the mouse.
#include "view_fixture.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "platform/graphics/drawing/draw_info.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/gdi_objects.h"
#include "ui/view/full_screen.h"

namespace ledgrove {
namespace {

// Tests of the single presentation, which is reached through CFullScreen::Get.
class FullScreen : public ViewTest {
protected:
    // Runs before the fixture's own documents and view are destroyed, so a presentation that a
    // test left open never outlives them.
    ~FullScreen() override { CancelFullScreen(); }

    CFullScreen& Start(CChart& chart) {
        ShowFullScreen(chart);
        CFullScreen* presentation = CFullScreen::Get();
        // A gtest ASSERT returns without a value and cannot be used in a function that returns a
        // reference, so a failed start throws.
        if (!presentation)
            throw std::logic_error("the presentation starts");
        return *presentation;
    }
};

TEST_F(FullScreen, APageIsFittedWithAQuarterInchMarginButNeverShownLargerThanActualSize) {
    CFullScreen& shown = Start(*view->GetChart());
    const Size screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_EQ(shown.GetWindowRect(), (Rect{0, 0, screen.cx, screen.cy}));
    EXPECT_EQ(shown.GetWindowText(), "");
    // The sample's process map is wider than the screen at actual size, so its width decides.
    const int dpi = CDrawInfo::ScreenLogPixelsX();
    // A quarter inch is taken off at each side. At 96 dots an inch and a width of 1920 that is 24
    // pixels twice, which leaves 1872.
    EXPECT_EQ(shown.GetDeviceLength(), screen.cx - 2 * (dpi / 4));

    CGrovDoc small;
    CChart& page = small.AddChart("Small");
    // Fitting alone would blow this square up to fill the screen, so it shows whether the scale is
    // limited.
    AddShape(page, Rect{kUnitsPerInch, kUnitsPerInch, 2 * kUnitsPerInch, 2 * kUnitsPerInch});
    shown.SetChart(page);
    // At actual size one inch of chart units covers as many pixels as the screen has to the inch.
    // With 1872 pixels at 96 dots, the logical length is 19.5 inches.
    EXPECT_EQ(shown.GetLogicalLength(), ::MulDiv(shown.GetDeviceLength(), kUnitsPerInch, CDrawInfo::ScreenLogPixelsY()))
        << "an inch square is shown at actual size";
    EXPECT_EQ(shown.LogicalToClient(Rect{kUnitsPerInch, kUnitsPerInch, 2 * kUnitsPerInch, 2 * kUnitsPerInch}).Center(),
              (Point{screen.cx / 2, screen.cy / 2}))
        << "centred";

    CGrovDoc empty;
    // Taken while the small page is shown, since an empty page has nothing to be fitted by.
    const int before = shown.GetLogicalLength();
    shown.SetChart(empty.AddChart("Empty"));
    EXPECT_EQ(shown.GetLogicalLength(), before) << "an empty page keeps the scale";
}

TEST_F(FullScreen, PageKeysTurnThePagesOfAllOpenDocumentsAsARing) {
    // Opened after the fixture's document, and so the next one in the ring.
    CGrovDoc other;
    other.AddChart("Other");
    // Starts on the last page, so a single key press has to cross into the other document.
    CFullScreen& shown = Start(document.GetChart(document.GetChartCount() - 1));
    test::SendKey(shown.GetSafeHwnd(), VK_NEXT);
    EXPECT_EQ(shown.GetChart(), &other.GetChart(0)) << "after the last page, the next document";
    test::SendKey(shown.GetSafeHwnd(), VK_NEXT);
    EXPECT_EQ(shown.GetChart(), &document.GetChart(0)) << "after the last document, the first";
    test::SendKey(shown.GetSafeHwnd(), VK_PRIOR);
    EXPECT_EQ(shown.GetChart(), &other.GetChart(0));
    // The letter turns back like Page Up, here from the first page of one document to the last
    // page of the one before.
    test::SendKey(shown.GetSafeHwnd(), 'P');
    EXPECT_EQ(shown.GetChart(), &document.GetChart(document.GetChartCount() - 1));
    // Keys that must leave the presentation running, among them C without Ctrl and Shift by
    // itself.
    for (const UINT erase : {UINT{VK_SPACE}, UINT{'E'}, UINT{'C'}, UINT{VK_SHIFT}}) {
        test::SendKey(shown.GetSafeHwnd(), erase);
        ASSERT_EQ(CFullScreen::Get(), &shown) << erase;
    }
}

TEST_F(FullScreen, AnyOtherKeyAndCtrlCEndThePresentationAndTellTheOwner) {
    // The first round ends the presentation with Escape, the second with Ctrl+C.
    for (const bool control : {false, true}) {
        CFullScreen& shown = Start(*view->GetChart());
        // Read before the key is sent, because the presentation is gone afterwards and only its
        // window handle can still be tested.
        const HWND window = shown.GetSafeHwnd();
        test::FakeInput input;
        if (control)
            input.Press(VK_CONTROL);
        test::SendKey(window, control ? 'C' : VK_ESCAPE);
        EXPECT_EQ(CFullScreen::Get(), nullptr);
        EXPECT_FALSE(::IsWindow(window));
        MSG posted{};
        // The notice to the owner waits in the message queue. PM_REMOVE takes it out, so the
        // second round cannot find the first one's message.
        EXPECT_TRUE(::PeekMessageA(&posted, frame.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(posted.wParam, CFullScreen::kCloseCommand);
    }
}

TEST_F(FullScreen, APresentationEndsWithTheChartThatItShows) {
    // Held by pointer so that the test can destroy the document while its chart is on the screen.
    auto other = std::make_unique<CGrovDoc>();
    CFullScreen& shown = Start(other->AddChart("Other"));
    const HWND window = shown.GetSafeHwnd();
    document.AddChart("Kept");
    document.RemoveChart(document.GetChartCount() - 1);
    EXPECT_EQ(CFullScreen::Get(), &shown) << "another chart went";
    // From here on the presentation is gone, so the test looks only at Get and the saved handle
    // and no longer uses `shown`.
    other.reset();
    EXPECT_EQ(CFullScreen::Get(), nullptr);
    EXPECT_FALSE(::IsWindow(window));
}

TEST_F(FullScreen, AClickSelectsTheObjectAndStrokesChangeTheirPenWithTheOtherButton) {
    CChart& chart = *view->GetChart();
    CFullScreen& shown = Start(chart);
    const HWND window = shown.GetSafeHwnd();
    CDiagramObject& target = *ObjectsOf(chart, ObjectType::Shape).front();
    // The centre is taken after the conversion to client pixels, which is the unit of the mouse
    // messages.
    const Point at = shown.LogicalToClient(target.GetBounds()).Center();

    test::SendMouse(window, WM_LBUTTONDOWN, at);
    EXPECT_TRUE(target.IsSelected());
    EXPECT_EQ(chart.GetSelection().GetCount(), 1);
    // The pen follows the buttons held: 1 for the left, 2 for the right, 3 for both and 0 for
    // none.
    EXPECT_EQ(shown.GetStrokePen(), 1) << "red";
    EXPECT_EQ(::GetCapture(), window);
    test::SendMouse(window, WM_RBUTTONDOWN, at, MK_LBUTTON);
    EXPECT_EQ(shown.GetStrokePen(), 3) << "yellow with both buttons";
    // Letting go of one button does not end the stroke. It goes on with the pen of the button
    // still held, and the capture is released only with the last one.
    test::SendMouse(window, WM_LBUTTONUP, at, MK_RBUTTON);
    EXPECT_EQ(shown.GetStrokePen(), 2) << "green goes on";
    test::SendMouse(window, WM_RBUTTONUP, at);
    EXPECT_EQ(shown.GetStrokePen(), 0) << "the stroke ends";
    EXPECT_NE(::GetCapture(), window);

    // Lies within the quarter-inch margin, where no object is drawn.
    test::SendMouse(window, WM_LBUTTONDOWN, {2, 2});
    EXPECT_EQ(chart.GetSelection().GetCount(), 0) << "a click beside every object clears the selection";
    test::SendMouse(window, WM_LBUTTONUP, {2, 2});
}

TEST_F(FullScreen, AClickOrDoubleClickBesideEveryObjectTellsTheChartThePointInItsOwnUnits) {
    CChart& chart = *view->GetChart();
    CFullScreen& shown = Start(chart);
    const HWND window = shown.GetSafeHwnd();
    EventLog events;
    std::vector<Point> told;
    for (const ChartEvent id : {ChartEvent::OnClick, ChartEvent::OnDoubleClick}) {
        events.On({id}, [&](const EventArguments& in, EventReply&) {
            // Only events that carry a point are recorded, so a click told without one would leave
            // the list too short.
            if (const auto* at = std::get_if<PointArgument>(&in))
                told.push_back(at->point);
        });
    }
    const Point beside{2, 2};
    const Point logical = shown.ClientToLogical(beside);
    // The two points must differ, or the test could not tell chart units from client pixels.
    ASSERT_NE(logical, beside);
    test::SendMouse(window, WM_LBUTTONDOWN, beside);
    test::SendMouse(window, WM_LBUTTONUP, beside);
    // Windows sends a double click as down, up, double click, up. The list must hold exactly two
    // points, so the last release adds no further click.
    test::SendMouse(window, WM_LBUTTONDBLCLK, beside);
    test::SendMouse(window, WM_LBUTTONUP, beside);
    EXPECT_EQ(told, (std::vector<Point>{logical, logical}));
}

TEST_F(FullScreen, GoingToFullScreenAndBackAgainHoldsNoFurtherGdiObjects) {
    CChart& chart = *view->GetChart();
    const auto round = [&] {
        // Paints at once, so that the objects used for painting are really made in each round.
        Start(chart).UpdateWindow();
        CancelFullScreen();
    };
    // The first round makes what is kept for the process: the presentation's cursor, a paint buffer the size of the
    // screen.
    round();
    const std::vector<std::uintptr_t> before = test::ListGdiObjects();
    round();
    round();
    // Two more rounds are run, so an object left behind by each round would show as a growth of
    // two.
    EXPECT_EQ(test::ListGdiObjects().size(), before.size())
        << "held after the third round, not after the first:" << test::DescribeGdiObjectsAdded(before);
}

TEST_F(FullScreen, AnEditRepaintsItsAreaAndOtherHintsTheWholeScreen) {
    CFullScreen& shown = Start(*view->GetChart());
    // Empties the update region first; what is found after the hint was then caused by the hint.
    shown.UpdateWindow();
    const Rect logical{kUnitsPerInch, kUnitsPerInch, 2 * kUnitsPerInch, 2 * kUnitsPerInch};
    UpdateFullScreen(ViewUpdate::Repaint, logical);
    RECT invalid{};
    ASSERT_TRUE(::GetUpdateRect(shown.GetSafeHwnd(), &invalid, FALSE));
    EXPECT_TRUE(FromWin32(invalid).Contains(shown.LogicalToClient(logical).Center()));
    // An upper bound on the width tells a repaint of the edited area from one of the whole screen.
    EXPECT_LT(invalid.right - invalid.left, ::GetSystemMetrics(SM_CXSCREEN) / 2);
    // Clears the area just invalidated, so that the next check starts from an empty region.
    shown.UpdateWindow();
    UpdateFullScreen(ViewUpdate::HideHandles);
    EXPECT_FALSE(::GetUpdateRect(shown.GetSafeHwnd(), &invalid, FALSE)) << "selection hints do nothing";
}

TEST_F(FullScreen, ALegendShownAtTwoScalesKeepsItsSizeAndTheScreenSettles) {
    CChart& chart = *view->GetChart();
    const auto legends = ObjectsOf(chart, ObjectType::Legend);
    ASSERT_FALSE(legends.empty());
    const CDiagramObject& legend = *legends.front();
    view->SetZoom(0.64, false);
    view->Invalidate();
    // Painting the view lets the legend take its size before that size is recorded for comparison.
    Validate(*view);
    const Rect before = legend.GetBounds();

    CFullScreen& shown = Start(chart);
    // Each paint of one display at a scale of its own once resized the legend and made the other paint again.
    bool settled = false;
    // Paints both windows in turn until neither has anything waiting. The limit of 50 rounds makes
    // two displays that keep invalidating each other fail the test instead of hanging it.
    for (int round = 0; round < 50 && !settled; ++round) {
        for (HWND window : {shown.GetSafeHwnd(), view->GetSafeHwnd()})
            ::UpdateWindow(window);
        RECT waiting{};
        // Both windows are looked at only after both have painted, because painting the second may
        // have invalidated the first.
        settled = !::GetUpdateRect(shown.GetSafeHwnd(), &waiting, FALSE) &&
                  !::GetUpdateRect(view->GetSafeHwnd(), &waiting, FALSE);
    }
    EXPECT_TRUE(settled) << "the view and the presentation repaint each other without end";
    // Settling alone is not enough: the two displays could also agree on a changed size.
    EXPECT_EQ(legend.GetBounds(), before);
}

}  // namespace
}  // namespace ledgrove
