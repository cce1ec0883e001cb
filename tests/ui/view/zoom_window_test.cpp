// The zoom window: its place, its toggle, and the drags and clicks that zoom or move the view it follows.
#include "view_fixture.h"

#include "core/app/grov_app.h"
#include "ui/view/zoom_window.h"

namespace ledgrove {
namespace {

// The tests drive the zoom window with real window messages and read the result from the view it
// follows. The fixture makes the view active first, since the functions that show or toggle the
// window are given no view. The window is found through a global lookup, so it is shared state, as
// is the profile entry that holds its place. Points in the window's client area are turned into
// chart positions with ClientToLogical and compared with what the view shows.
class ZoomWindow : public ViewTest {
protected:
    ZoomWindow() {
        // The profile is the application's, which the zoom window reads its place from.
        GetGrovApp();
        view->OnActivateView(true, view, nullptr);
    }
    // A test may leave the window open or have destroyed it already, so it is looked up again here
    // and a null result is skipped.
    ~ZoomWindow() override {
        if (CZoomWnd* window = FindZoomWindow())
            window->DestroyWindow();
    }

    static void SavePlace(Point place) {
        CWinApp::Get()->WriteProfilePair(CZoomWnd::kProfileSection, CZoomWnd::kProfileKey, place);
    }
};

TEST_F(ZoomWindow, ComesBesideTheFrameOrAtItsSavedPlaceAndAlwaysOnTheScreen) {
    const Size screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    struct Case {
        Point saved;
        Point expected;
    };
    const Rect owner = frame.GetWindowRect();
    // A saved {0, 0} counts as no place and puts the window beside the frame. Other places are
    // limited on each axis separately: {INT32_MIN, 20} becomes {0, 20}. The right and bottom
    // limits leave room for the whole window, so a top of screen.cy - 10 moves up although it is
    // on the screen. With INT32_MAX, adding the window's size to the place would overflow.
    const Case cases[] = {
        {{0, 0}, {owner.right - 200, owner.top + 40}},
        {{30, 50}, {30, 50}},
        {{screen.cx + 500, screen.cy - 10}, {screen.cx - CZoomWnd::kSize.cx, screen.cy - CZoomWnd::kSize.cy}},
        {{INT32_MAX, INT32_MAX}, {screen.cx - CZoomWnd::kSize.cx, screen.cy - CZoomWnd::kSize.cy}},
        {{INT32_MIN, 20}, {0, 20}},
    };
    for (const Case& c : cases) {
        SavePlace(c.saved);
        CZoomWnd* window = ShowZoomWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsWindowVisible()) << "made hidden";
        EXPECT_EQ(window->GetWindowRect(), Rect::FromSize(c.expected, CZoomWnd::kSize)) << c.saved.x;
        EXPECT_EQ(window->GetView(), view) << "it follows the active view";
        // Each case needs a new window to read its saved place. What the profile holds afterwards
        // is the corrected place, not the one saved above.
        window->DestroyWindow();
        EXPECT_EQ(CWinApp::Get()->GetProfilePair(CZoomWnd::kProfileSection, CZoomWnd::kProfileKey), c.expected)
            << "its place is kept";
    }
}

TEST_F(ZoomWindow, TheToggleShowsAndHidesAndClosingOnlyHides) {
    EXPECT_FALSE(IsZoomWindowVisible());
    ToggleZoomWindow();
    EXPECT_TRUE(IsZoomWindowVisible());
    CZoomWnd* window = FindZoomWindow();
    EXPECT_NE(::GetActiveWindow(), window->GetSafeHwnd()) << "shown without activation";
    // The default handling of WM_CLOSE destroys a window. Here the same object must survive, which
    // also keeps this pointer good for the messages below.
    window->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsZoomWindowVisible());
    EXPECT_EQ(FindZoomWindow(), window) << "closing only hides";
    ToggleZoomWindow();
    EXPECT_TRUE(IsZoomWindowVisible());
    ToggleZoomWindow();
    EXPECT_FALSE(IsZoomWindowVisible());

    MINMAXINFO limits{};
    window->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The smallest size the user can drag the window to is a square.
    EXPECT_EQ(limits.ptMinTrackSize.y, limits.ptMinTrackSize.x);
}

TEST_F(ZoomWindow, ADragZoomsTheViewToTheRectangleAndAClickCentresIt) {
    ToggleZoomWindow();
    CZoomWnd& window = *FindZoomWindow();
    const HWND handle = window.GetSafeHwnd();
    view->SetZoom(1.0, false);

    // The drag is 40 across and 20 down, so its middle is {40, 30}.
    test::Drag(handle, {20, 20}, {60, 40});
    const Rect visible = view->GetVisibleRect();
    const Point corner = window.ClientToLogical({20, 20});
    EXPECT_GT(view->GetZoom(), 1.0) << "the dragged area is smaller than the window";
    EXPECT_TRUE(visible.Contains(window.ClientToLogical({40, 30}))) << "the middle of the drag is shown";
    // The band takes the view's proportions rather than the drag's, so the left edge is only
    // expected within half the visible width of the starting corner.
    EXPECT_NEAR(visible.left, corner.x, visible.Width() / 2);

    const double zoom = view->GetZoom();
    // Press and release at one point make no band: the view is centred there and its zoom stays
    // exactly as it was.
    test::SendMouse(handle, WM_LBUTTONDOWN, {70, 70});
    test::SendMouse(handle, WM_LBUTTONUP, {70, 70});
    EXPECT_EQ(view->GetZoom(), zoom) << "a click does not zoom";
    const Point centre = view->GetVisibleCenter();
    const Point wanted = window.ClientToLogical({70, 70});
    EXPECT_NEAR(centre.x, wanted.x, 2);
    EXPECT_NEAR(centre.y, wanted.y, 2);

    // The second press of a quick pair can arrive as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN,
    // and it has to centre the view as well.
    test::SendMouse(handle, WM_LBUTTONDBLCLK, {30, 80});
    EXPECT_NEAR(view->GetVisibleCenter().y, window.ClientToLogical({30, 80}).y, 2);
    EXPECT_FALSE(test::TakeScreenshot(handle, "zoom-window").empty());
}

TEST_F(ZoomWindow, TheBandKeepsTheViewsProportionsWhicheverWayIsLongerAndSlidesWithBothButtons) {
    ToggleZoomWindow();
    const HWND handle = FindZoomWindow()->GetSafeHwnd();
    // Every gesture starts from zoom 1.0, so the zooms returned can be compared with each other.
    const auto zoomAfter = [&](const auto& gesture) {
        view->SetZoom(1.0, false);
        gesture();
        return view->GetZoom();
    };
    const Rect visible = view->GetVisibleRect();
    const double aspect = static_cast<double>(visible.Height()) / visible.Width();
    // A drag mostly downward sizes the band by its height: it zooms as a drag across of the same band does.
    const int height = 60;
    const double tall = zoomAfter([&] { test::Drag(handle, {20, 20}, {24, 20 + height}); });
    // With an aspect of 0.75, 60 down matches 60 / 0.75 = 80 across, and both drags give a band of
    // 80 by 60. The 5% allowed below covers rounding to whole pixels.
    const double wide = zoomAfter([&] { test::Drag(handle, {20, 20}, {20 + static_cast<int>(height / aspect), 30}); });
    EXPECT_GT(tall, 1.0);
    EXPECT_NEAR(tall, wide, wide * 0.05);

    // With the right button held as well, the band of 40 across moves with the pointer instead of growing.
    const double slid = zoomAfter([&] {
        // The first move makes the band 40 across. The second would make it 80 across if the right
        // button were not held.
        test::SendMouse(handle, WM_LBUTTONDOWN, {20, 20}, MK_LBUTTON);
        test::SendMouse(handle, WM_MOUSEMOVE, {60, 30}, MK_LBUTTON);
        test::SendMouse(handle, WM_MOUSEMOVE, {100, 90}, MK_LBUTTON | MK_RBUTTON);
        test::SendMouse(handle, WM_LBUTTONUP, {100, 90}, MK_RBUTTON);
    });
    // The slid band ends at the pointer, {100, 90}, and spans 60 to 100 across, so its middle is
    // at 80. With an aspect of 0.75 it is 30 high and its middle is 75 down. This is checked
    // before the next gesture resets the view.
    const int bandHeight = static_cast<int>(40 * aspect);
    EXPECT_TRUE(view->GetVisibleRect().Contains(FindZoomWindow()->ClientToLogical({80, 90 - bandHeight / 2})));
    // A plain drag of the same 40 across, elsewhere in the window, must give the same zoom, which
    // shows that sliding kept the band's size.
    const double grown = zoomAfter([&] { test::Drag(handle, {20, 20}, {60, 30}); });
    EXPECT_NEAR(slid, grown, grown * 0.05);
}

TEST_F(ZoomWindow, WithoutAViewItIgnoresClicks) {
    ToggleZoomWindow();
    CZoomWnd& window = *FindZoomWindow();
    // Only the window lets go of the view. The view itself lives on, so its whole zoom state can
    // be compared before and after the drag.
    window.ForgetView(*view);
    const ZoomState before = view->GetZoomState();
    test::Drag(window.GetSafeHwnd(), {20, 20}, {60, 40});
    EXPECT_EQ(view->GetZoomState(), before);
}

}  // namespace
}  // namespace ledgrove
