// The drawing view's grid, page and unit commands.
#include "view_fixture.h"

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

using DrawingView = ViewTest;

/// A bitmap of the view's client size, filled white, that the view's painting operations draw into.
class Canvas {
public:
    // The bitmap is made from the screen's context, not from the new memory context. A fresh
    // memory context holds a monochrome bitmap, and a bitmap compatible with that would lose the
    // colours that the tests compare.
    explicit Canvas(Size size) {
        const HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
        ::ReleaseDC(nullptr, screen);
        // The bitmap selected before is kept, because the destructor has to put it back.
        m_previous = ::SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, size.cx, size.cy};
        ::FillRect(m_dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    // The order matters: a bitmap cannot be deleted while it is selected into a context, so the
    // previous one is selected first, and the context goes last.
    ~Canvas() {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    HDC GetDC() const { return m_dc; }
    // The point must lie on the canvas. Outside it GetPixel returns CLR_INVALID, which is not
    // white, so IsMarked would report a mark there.
    COLORREF At(Point point) const { return ::GetPixel(m_dc, point.x, point.y); }
    bool IsMarked(Point point) const { return At(point) != RGB(255, 255, 255); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

TEST_F(DrawingView, TheGridThinsByDoublingAndLeavesOutEveryFourthDotInInches) {
    document.GetOptions().alignToRulers = 0;  // an eighth of an inch
    view->SetZoom(0.25, false);
    view->SetOrigin({0, 0});
    // Turns whole inches on the page into the client pixel where a grid dot would stand.
    const auto at = [&](int xInches, int yInches) {
        return view->LogicalToClient(Point{xInches * kUnitsPerInch, yInches * kUnitsPerInch});
    };
    {
        Canvas canvas{kClientSize};
        view->DrawGrid(canvas.GetDC(), view->GetVisibleRect());
        // At 25 % an eighth of an inch is 3 pixels: the dots stand an inch apart, and the odd inches cross only
        // at the even ones.
        for (int x = 0; x <= 4; ++x)
            EXPECT_TRUE(canvas.IsMarked(at(x, 2))) << x;
        // An odd row still has its dots at the even columns, so (2, 1) is marked.
        EXPECT_TRUE(canvas.IsMarked(at(2, 1)));
        // Dots whose column and row are both odd are left out. Of (0, 0), (1, 0), (0, 1) and (1,
        // 1) only the last is dropped, which is one in four.
        EXPECT_FALSE(canvas.IsMarked(at(1, 1)));
        EXPECT_FALSE(canvas.IsMarked(at(3, 3)));
        // With the view's origin at zero, converting half an inch gives a plain pixel distance,
        // which is added to the dot at (1, 2).
        EXPECT_FALSE(canvas.IsMarked(at(1, 2) + Point{view->LogicalToClient(Point{kUnitsPerInch / 2, 0}).x, 0}))
            << "no dot at half an inch";
    }
    // The unit is set through a static function and is shared beyond this view, so the test puts
    // inches back at its end.
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Centimeters);
    {
        // A second canvas, so that no dot drawn in inches is counted here.
        Canvas canvas{kClientSize};
        view->DrawGrid(canvas.GetDC(), view->GetVisibleRect());
        int dots = 0;
        // Walks the pixel row on which logical y = 0 falls and counts its marked pixels.
        for (int x = 0; x < kClientSize.cx; ++x)
            dots += canvas.IsMarked({x, view->LogicalToClient(Point{0, 0}).y}) ? 1 : 0;
        EXPECT_GT(dots, 10) << "every grid position has its dot along the top";
    }
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches);
}

TEST_F(DrawingView, TheChosenUnitIsStoredForTheNextRun) {
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Centimeters);
    // The default passed here is 0, and in the last check of this test it is 1. Each is the
    // opposite of the expected value, so a value that was not stored fails the test.
    EXPECT_EQ(GetGrovApp().GetProfileInt("Settings", "Metric", 0), 1);
    // The value in memory is overwritten first, so only Load, reading the stored setting, can
    // bring centimetres back.
    GetPreferences().metric = false;
    GetPreferences().Load();
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Centimeters) << "as the next run finds it";
    CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches);
    EXPECT_EQ(GetGrovApp().GetProfileInt("Settings", "Metric", 1), 0);
}

TEST_F(DrawingView, AGridOverTheWholePlaneDrawsOnlyWhatTheWindowShows) {
    document.GetOptions().alignToRulers = 0;
    view->SetOrigin({0, 0});
    Canvas canvas{kClientSize};
    // The width of this rectangle, INT32_MAX - INT32_MIN, does not fit in 32 bits, and stepping
    // through all of it would take far too long. Drawing has to be cut down to the window before
    // sizes are computed or dots are walked.
    view->DrawGrid(canvas.GetDC(), {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    EXPECT_TRUE(canvas.IsMarked(view->LogicalToClient(Point{kUnitsPerInch, kUnitsPerInch})));
}

TEST_F(DrawingView, APageSmallerThanTheWindowHasOffPageColourOnEverySideAndAShadow) {
    // Small enough that the whole page and some space around it fit into the client area.
    view->SetZoom(0.2, false);
    view->SetPageMode(true);
    Canvas canvas{kClientSize};
    view->DrawBackground(canvas.GetDC(), *view->GetChart());
    const Rect paper = view->LogicalToClient(view->GetPageExtent());
    const COLORREF offPage = ::GetSysColor(COLOR_BTNSHADOW);
    // The samples stand 5 pixels outside the left and top edges but 20 outside the right and
    // bottom ones, because the shadow lies there and has a colour of its own.
    EXPECT_EQ(canvas.At({paper.left - 5, paper.top + 5}), offPage);
    EXPECT_EQ(canvas.At({paper.right + 20, paper.top + 5}), offPage);
    EXPECT_EQ(canvas.At({paper.left + 5, paper.top - 5}), offPage);
    EXPECT_EQ(canvas.At({paper.left + 5, paper.bottom + 20}), offPage);
    EXPECT_EQ(canvas.At(paper.Center()), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(canvas.At({paper.left, paper.Center().y}), ::GetSysColor(COLOR_BTNTEXT)) << "the outline";
    // The shadow is sampled just past the right edge at mid-height, away from the corners.
    EXPECT_EQ(canvas.At({paper.right + 1, paper.Center().y}), ::GetSysColor(COLOR_3DDKSHADOW)) << "the shadow";

    view->SetPageMode(false);
    // Without page mode there is no paper edge, so even a point near the corner has the window
    // colour.
    Canvas flat{kClientSize};
    view->DrawBackground(flat.GetDC(), *view->GetChart());
    EXPECT_EQ(flat.At({3, 3}), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(DrawingView, UnitCommandsAreRadioChoicesAndChoosingTheUnitInForceDoesNothing) {
    // Relies on inches being in force when a test starts, which is why tests that change the unit
    // set inches again.
    EXPECT_EQ(view->QueryCommand(view_commands::kInches).GetCheck(), CheckState::Checked);
    EXPECT_TRUE(view->QueryCommand(view_commands::kInches).IsRadio());
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kCentimeters));
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Centimeters);
    EXPECT_EQ(view->QueryCommand(view_commands::kCentimeters).GetCheck(), CheckState::Checked);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kInches));
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Inches);

    // Both ruler commands switch the same state. The first turns it over and the second turns it
    // back, so the test leaves the setting as it found it.
    const bool shown = AreRulersShown();
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kRulers));
    EXPECT_NE(AreRulersShown(), shown);
    EXPECT_TRUE(view->ExecuteCommand(view_commands::kRulersFromRuler));
    EXPECT_EQ(AreRulersShown(), shown);
}

TEST_F(DrawingView, PageCommandsScrollByAWindow) {
    view->SetOrigin({0, 0});
    // Read before any command runs, because the visible rectangle moves with the origin.
    const Rect visible = view->GetVisibleRect();
    view->ExecuteCommand(view_commands::kPageDown);
    view->ExecuteCommand(view_commands::kPageRight);
    // The distance is exactly one visible width and height, with no overlap kept between two
    // windows.
    EXPECT_EQ(view->GetOrigin(), (Point{visible.Width(), visible.Height()}));
    view->ExecuteCommand(view_commands::kPageUp);
    view->ExecuteCommand(view_commands::kPageLeft);
    EXPECT_EQ(view->GetOrigin(), (Point{0, 0}));
}

}  // namespace
}  // namespace ledgrove
