// The diagram view: painting, what an edit repaints, command routing, and mouse and keys handed to the trackers.
#include "view_fixture.h"

#include <array>

#include "core/app/preferences.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "support/core/chart_test.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/view/in_place_editor.h"

namespace ledgrove {
namespace {

using DiagramView = ViewTest;

// The shape returned is the last entry of the list ObjectsOf builds. An empty list throws, because
// calling back() on it would be undefined, and the static_cast relies on the list having been
// filtered by ObjectType::Shape.
CShape& FirstShape(CChart& chart) {
    const auto shapes = ObjectsOf(chart, ObjectType::Shape);
    if (shapes.empty())
        throw std::logic_error("the sample has shapes");
    return static_cast<CShape&>(*shapes.back());
}

/// Records what a view hands it, and ends its gesture on the button's release.
class RecordingTracker final : public CTracker {
public:
    // The tracker keeps a reference to the log, and its destructor still writes there, so a test
    // must declare the vector before the tracker is made and keep it until the tracker is gone.
    explicit RecordingTracker(std::vector<std::string>& log)
        : CTracker(TrackerOption::NoTrackingMessages, ClickMode::Immediate), m_log(log) {}
    ~RecordingTracker() override { m_log.push_back("deleted"); }

    bool OnLButtonDown(CTrackerHost&, UINT, Point logical) override {
        m_log.push_back("begin " + std::to_string(logical.x) + "," + std::to_string(logical.y));
        return true;
    }
    // The press arrives here too, with the position it started at. Without the comparison, a press
    // and one move would log "track" twice.
    bool OnTrack(CTrackerHost&, UINT, Point logical) override {
        // The press itself is tracked at once; only the moves after it are recorded.
        if (logical != GetStartPoint())
            m_log.push_back("track");
        return true;
    }
    // Returning false is what ends the gesture. The mouse test expects the view to answer it with
    // Finish and then the deletion.
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override {
        m_log.push_back("end");
        return false;
    }
    // A command other than kTakenCommand is declined before anything is logged, so the log shows
    // just what the tracker took and other commands can go on past it.
    bool OnCmdMsg(const CommandMessage& message) override {
        if (message.GetId() != kTakenCommand)
            return false;
        // A message that carries an update object asks for the command's state; one without it
        // carries the command out.
        m_log.push_back(message.GetUpdate() ? "update" : "execute");
        return true;
    }
    void Finish() override { m_log.push_back("finish"); }

    static constexpr CommandId kTakenCommand = cmd::kEditText;

private:
    std::vector<std::string>& m_log;
};

// The three screenshots are pictures for a person to look at. The single automatic check is the
// pixel compared at the end.
TEST_F(DiagramView, PaintsTheChartAsThePageDoesAtEveryZoom) {
    view->SetOrigin({0, 0});
    Validate(*view);
    test::TakeScreenshot(frame.GetSafeHwnd(), "order_process_100");
    // Each change of zoom or mode is followed by Validate before the window is captured, so that
    // the picture shows the new state and not the previous painting.
    view->SetZoom(2.0, false);
    Validate(*view);
    test::TakeScreenshot(frame.GetSafeHwnd(), "order_process_200");
    view->SetZoom(0.5, false);
    view->SetPageMode(true);
    // The preferences are shared and do not belong to the view, so the flag is put back after the
    // screenshot. Otherwise later painting in the same process would show the grid dots too.
    GetPreferences().showGridDots = true;
    Validate(*view);
    test::TakeScreenshot(frame.GetSafeHwnd(), "order_process_page_50");
    GetPreferences().showGridDots = false;

    // The shape's own colour reaches the window where the view maps the shape.
    view->SetPageMode(false);
    // Page mode and the zoom of 0.5 are left over from the last screenshot. Both are undone so
    // that the shape's centre is looked up at full size from a known origin.
    view->SetZoom(1.0, false);
    view->SetOrigin({0, 0});
    Validate(*view);
    const CShape& shape = FirstShape(view->GetChart() ? *view->GetChart() : document.GetChart(0));
    // GetPixel on a window's device context counts from the client area's corner, so the shape's
    // logical centre has to be mapped by the same view that painted it.
    const Point centre = view->LogicalToClient(shape.GetBounds().Center());
    const HDC dc = ::GetDC(view->GetSafeHwnd());
    const COLORREF shown = ::GetPixel(dc, centre.x, centre.y);
    ::ReleaseDC(view->GetSafeHwnd(), dc);
    EXPECT_NE(shown, ::GetSysColor(COLOR_WINDOW)) << "the sample's shapes are filled";
}

// A view that never had its initial update is asked to draw into a small bitmap. One marked pixel
// tells whether it touched anything.
TEST_F(DiagramView, NothingIsPaintedBeforeTheFirstInitialUpdate) {
    CGrovView fresh;
    const HDC screen = ::GetDC(nullptr);
    const HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap is made to match the screen and not the memory context, which starts out with a
    // monochrome bitmap and would give one that cannot hold the marker colour.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
    ::ReleaseDC(nullptr, screen);
    // The context's first bitmap is remembered so it can be selected back at the end: a bitmap
    // cannot be deleted while a device context still holds it.
    const HGDIOBJ previous = ::SelectObject(dc, bitmap);
    ::SetPixelV(dc, 3, 3, RGB(1, 2, 3));
    fresh.OnDraw(dc, {0, 0, 8, 8});
    EXPECT_EQ(::GetPixel(dc, 3, 3), RGB(1, 2, 3));
    ::SelectObject(dc, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

TEST_F(DiagramView, AnEditRepaintsOnlyWhereItChangedInEveryViewOfTheChart) {
    CGrovView& second = OpenSecondView();
    CShape& shape = FirstShape(*view->GetChart());
    // The bounds are copied before the move, since both the place the shape leaves and the place
    // it goes to must be repainted.
    const Rect before = shape.GetBounds();
    // Starting one inch above and to the left of the shape keeps its old and new positions inside
    // both windows, so that clipping at an edge does not decide the result.
    const Point origin = before.TopLeft() - Point{kUnitsPerInch, kUnitsPerInch};
    view->SetOrigin(origin);
    second.SetOrigin(origin);
    Validate(*view);
    Validate(second);
    // Unless nothing is waiting here, the rectangles read after the move could come from scrolling
    // and not from the edit.
    ASSERT_TRUE(GetUpdateRect(*view).IsEmpty());

    MoveObject(shape, kUnitsPerInch / 4, 0);
    for (CGrovView* shown : {view, &second}) {
        const Rect invalid = GetUpdateRect(*shown);
        EXPECT_FALSE(invalid.IsEmpty());
        EXPECT_TRUE(invalid.Contains(shown->LogicalToClient(before.Center())));
        EXPECT_TRUE(invalid.Contains(shown->LogicalToClient(shape.GetBounds().Center())));
        // The first factor is widened to 64 bits, so the area is multiplied without overflow. The
        // limit is half the client area, which a repaint of the whole window would exceed.
        EXPECT_LT(std::int64_t{invalid.Width()} * invalid.Height(), std::int64_t{kClientSize.cx} * kClientSize.cy / 2)
            << "not the whole window";
    }
    EXPECT_GT(port.commandUIRefreshes, 0) << "the end of the edit refreshes the command user interface";
}

// Each small move must invalidate the handle marks at the old place, to erase them, and at the new
// place, to draw them. The outermost corner pixels are probed because a margin that is too small
// misses those first.
TEST_F(DiagramView, MovingASelectedShapeRepaintsAllOfItsHandleMarksAtEveryZoom) {
    CShape& shape = FirstShape(*view->GetChart());
    view->GetChart()->GetSelection().Add(shape);
    // The selection band and the squares on it reach this far beyond the outline, right and bottom included.
    constexpr int kMarkReach = 2 * kHandleHalfSize + 1;
    for (const double zoom : {1.0, 0.5, 0.25, 0.1, 0.75, 2.0, 4.0}) {
        view->SetZoom(zoom, false);
        // Half an inch of the screen above and left of the shape, a third of a pixel off the grid, so that rounding
        // cannot hide a margin that is too tight.
        const int room = static_cast<int>(kUnitsPerInch / 2 / zoom) + 5;
        view->SetOrigin(shape.GetBounds().TopLeft() - Point{room, room});
        Validate(*view);
        // The steps add up, as the shape is not put back. The first two go right and down, and the
        // last goes left and up at once, so each side of the outline leads in some step.
        for (const Point step : {Point{kUnitsPerInch / 16, 0}, Point{0, kUnitsPerInch / 16}, Point{-7, -7}}) {
            const Rect before = view->LogicalToClient(shape.GetBounds()).Normalized();
            MoveObject(shape, step.x, step.y);
            const Rect after = view->LogicalToClient(shape.GetBounds()).Normalized();
            // GetUpdateRgn copies into a region that must already exist, hence the empty one. The
            // region is used and not its bounding rectangle, which could cover a corner that is
            // not really invalid.
            const GdiRegion invalid{::CreateRectRgn(0, 0, 0, 0)};
            ASSERT_NE(::GetUpdateRgn(view->GetSafeHwnd(), invalid, FALSE), ERROR);
            for (const Rect& outline : {before, after}) {
                const Rect marks = outline.Inflated(kMarkReach);
                for (const Point corner : {marks.TopLeft(), Point{marks.right, marks.top}, marks.BottomRight(),
                                           Point{marks.left, marks.bottom}}) {
                    // Where the window ends (its scroll range can hold the shape against an edge), nothing is left.
                    if (!view->GetClientRect().Contains(corner))
                        continue;
                    EXPECT_TRUE(::PtInRegion(invalid, corner.x, corner.y))
                        << "zoom " << zoom << ": a mark's last pixel at " << corner.x << "," << corner.y
                        << " stays on the screen";
                }
            }
            // The region is cleared between steps; otherwise what one move invalidated could hide
            // what the next one missed.
            Validate(*view);
        }
    }
}

TEST_F(DiagramView, HintsRepaintWidenedOrExactRectangles) {
    view->SetOrigin({0, 0});
    Validate(*view);
    // Left and right are equal, so this rectangle has no width, as a vertical line has none.
    // Unwidened it would invalidate no pixel.
    Rect line{kUnitsPerInch, kUnitsPerInch, kUnitsPerInch, 2 * kUnitsPerInch};
    view->Update(nullptr, ViewUpdate::RepaintExact, line);
    const Rect exact = GetUpdateRect(*view);
    const Point top = view->LogicalToClient(line.TopLeft());
    EXPECT_EQ(exact.Width(), 2) << "a rectangle of no width is widened by a pixel on each side";
    // With the line at pixel x, the exact repaint runs from x - 1 to x + 1, which makes the width
    // of 2.
    EXPECT_EQ(exact.left, top.x - 1);
    Validate(*view);

    view->Update(nullptr, ViewUpdate::Repaint, line);
    const Rect widened = GetUpdateRect(*view);
    // The logical part of the margin is turned into pixels as the difference of two mapped points,
    // so the view's origin cancels out. The fixed pixel part is added afterwards and does not
    // change with the zoom.
    const int margin = view->LogicalToClient(Point{CGrovView::kRepaintMarginUnits, 0}).x -
                       view->LogicalToClient(Point{0, 0}).x + CGrovView::kRepaintMarginPixels;
    EXPECT_EQ(widened.left, top.x - margin);
    Validate(*view);

    // A repaint without a rectangle stands for the whole client area.
    view->Update(nullptr, ViewUpdate::Repaint);
    EXPECT_EQ(GetUpdateRect(*view), view->GetClientRect());
}

TEST_F(DiagramView, ARepaintAtOnceOfARectangleOutsideTheWindowAsksTheSystemNothing) {
    view->SetOrigin({0, 0});
    const Rect client = view->GetClientRect();
    const int perInch = view->LogicalToClient(Point{kUnitsPerInch, 0}).x - view->LogicalToClient(Point{0, 0}).x;
    // The scale alone is applied, which gives true positions because the origin is {0, 0}. At 96
    // pixels to the inch, 192 pixels become 2 * kUnitsPerInch; the product is formed in 64 bits
    // and the quotient loses its fraction.
    const auto toLogical = [&](int pixels) { return static_cast<int>(std::int64_t{pixels} * kUnitsPerInch / perInch); };
    CChart& chart = *view->GetChart();
    // A part of the window waits to be painted: a repaint at once would paint it, one that does nothing leaves it.
    const Rect pending{0, 0, 10, 10};
    const auto markPending = [&] {
        Validate(*view);
        const RECT raw = ToWin32(pending);
        ::InvalidateRect(view->GetSafeHwnd(), &raw, FALSE);
    };

    // Each of the two rectangles lies outside in one direction and starts an inch inside in the
    // other, so the right and the bottom edge are tested separately.
    const Rect farRight{toLogical(client.right + 200), kUnitsPerInch, toLogical(client.right + 300), 2 * kUnitsPerInch};
    const Rect farBelow{kUnitsPerInch, toLogical(client.bottom + 200), 2 * kUnitsPerInch,
                        toLogical(client.bottom + 300)};
    for (const Rect& outside : {farRight, farBelow}) {
        markPending();
        port.Repaint(chart, outside);
        // The pending rectangle must come back unchanged: larger would mean something was
        // invalidated, empty that the window was painted. It also still stands for the second
        // call, so it need not be marked again.
        EXPECT_EQ(GetUpdateRect(*view), pending) << "neither invalidated nor painted";
        const std::array rects{outside};
        port.RepaintRects(chart, rects);
        EXPECT_EQ(GetUpdateRect(*view), pending);
    }

    // Just past the right edge, but within the margin that a repaint adds for handles: the window's edge is painted.
    Rect nearRight{toLogical(client.right + 4), kUnitsPerInch, toLogical(client.right + 40), 2 * kUnitsPerInch};
    Validate(*view);
    // This call goes to the view and just invalidates, so the widened rectangle can still be read.
    // The system clips it to the client area, hence an edge at exactly client.right.
    view->Update(nullptr, ViewUpdate::Repaint, nearRight);
    const Rect widened = GetUpdateRect(*view);
    EXPECT_EQ(widened.right, client.right) << "the edge within the margin is invalidated";
    const std::array rects{nearRight};
    Validate(*view);
    // Unlike Repaint, RepaintRects leaves the area waiting, so its effect is read from the update
    // rectangle and not from its absence.
    port.RepaintRects(chart, rects);
    EXPECT_EQ(GetUpdateRect(*view).right, client.right);

    const Rect inside{kUnitsPerInch, kUnitsPerInch, 2 * kUnitsPerInch, 2 * kUnitsPerInch};
    for (const Rect& shown : {inside, nearRight}) {
        markPending();
        port.Repaint(chart, shown);
        // Painting at once handles the window's whole update region, so the pending corner
        // disappears although it lies apart from the rectangle asked for.
        EXPECT_TRUE(GetUpdateRect(*view).IsEmpty()) << "painted at once, with what waited";
    }
}

TEST_F(DiagramView, CommandsGoToTheTrackersFirstAndEditingCommandsAreOffInAProtectedDocument) {
    std::vector<std::string> log;
    auto* tracker = MakeGesture<RecordingTracker>(log);
    EXPECT_TRUE(view->QueryCommand(RecordingTracker::kTakenCommand).IsEnabled());
    EXPECT_TRUE(view->ExecuteCommand(RecordingTracker::kTakenCommand));
    // QueryCommand accounts for the first "update". ExecuteCommand asks for the state once more
    // before it executes, which gives the second.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "execute"}));

    document.SetProtectionPassword("");
    constexpr CommandId kPaste = cmd::kPaste;
    // The tracker is still in place but declines kPaste, so this answer comes from beyond it,
    // where the document's protection counts.
    EXPECT_FALSE(view->QueryCommand(kPaste).IsEnabled());
    EXPECT_FALSE(view->ExecuteCommand(kPaste));
    document.SetProtectionPassword(std::nullopt);
    // No mouse release ends this gesture, so the test deletes the tracker itself, while the log it
    // writes to still exists.
    delete tracker;
}

TEST_F(DiagramView, MouseEventsReachTheCurrentTrackerInLogicalUnitsAndItsEndFinishesIt) {
    std::vector<std::string> log;
    MakeGesture<RecordingTracker>(log);
    view->SetOrigin({kUnitsPerInch, 0});
    const int dpi = CDrawInfo::ScreenLogPixelsX();
    // The press is one inch from the window's corner both ways. With the origin moved one inch to
    // the right, that is logical (2, 1) inches, as the log expects.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(dpi, dpi));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(dpi + 5, dpi));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(dpi + 5, dpi));
    // The sequence after "end" belongs to the view: it finishes the tracker whose release returned
    // false and then deletes it, so the test must not delete it here.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "begin " + std::to_string(2 * kUnitsPerInch) + "," + std::to_string(kUnitsPerInch), "track",
                       "end", "finish", "deleted"}));
    EXPECT_EQ(trackers->GetTop(), nullptr);
}

TEST_F(DiagramView, CtrlWheelZoomsByQuartersInAndFifthsOut) {
    struct Case {
        double from;
        int delta;
        double to;
    };
    // Steps are measured from the starting zoom: two notches in from 1.0 give 1.5, not 1.25
    // squared, 1.5625. 3.5 would become 4.375 and stops at 4.0; 0.12 would become 0.096 and stops
    // at 0.1. A delta of 119 is short of a notch, so 0.333 is just rounded to 0.33.
    for (const Case& step : {Case{1.0, 120, 1.25}, Case{1.0, 240, 1.5}, Case{1.0, -120, 0.8}, Case{4.0, 120, 4.0},
                             Case{3.5, 120, 4.0}, Case{0.12, -120, 0.1}, Case{0.333, 119, 0.33}}) {
        view->SetZoom(step.from, false);
        view->ZoomByWheel(step.delta, {});
        EXPECT_DOUBLE_EQ(view->GetZoom(), step.to) << step.from << " by " << step.delta;
    }
}

TEST_F(DiagramView, TabMovesTheSelectionThroughTheCurrentLayerAndWraps) {
    CChart& chart = *view->GetChart();
    CLayer& layer = *chart.GetLayer(chart.GetCurrentLayerIndex());
    std::vector<CDiagramObject*> order;
    for (CDiagramObject& object : layer)
        order.push_back(&object);
    // With a single object the front and the back are the same, and wrapping could not be told
    // from standing still.
    ASSERT_GE(order.size(), 2u);
    // Starting at the last object makes the very first Tab wrap to the front; Shift+Tab then wraps
    // back the other way.
    chart.GetSelection().SelectOnly(*order.back());
    view->SendMessage(WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(chart.GetSelection().GetFirstObject(), order.front());
    test::FakeInput input;
    // WM_CHAR does not say whether Shift is down, so the key state has to be simulated for the
    // view to find.
    input.Press(VK_SHIFT);
    view->SendMessage(WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(chart.GetSelection().GetFirstObject(), order.back());
}

TEST_F(DiagramView, DeleteRemovesTheSelectionUnlessTheChartIsProtected) {
    CChart& chart = *view->GetChart();
    CShape& shape = FirstShape(chart);
    const int count = chart.GetObjectCount();
    chart.GetSelection().SelectOnly(shape);
    // The same key is sent twice with the same selection, and the protection is the one thing that
    // differs between the two.
    document.SetProtectionPassword("");
    view->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(chart.GetObjectCount(), count);
    document.SetProtectionPassword(std::nullopt);
    view->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    // The count is required to fall but not by exactly one, so the test does not fix what else
    // goes with the shape.
    EXPECT_LT(chart.GetObjectCount(), count);
}

TEST_F(DiagramView, ATextEditEndsWithWhatWasTypedWhenItsViewLosesTheActivation) {
    const ScopedInPlaceTextEditor editor;
    CGrovView& second = OpenSecondView();
    CChart& chart = *view->GetChart();
    CShape& shape = FirstShape(chart);
    view->OnActivateView(true, view, nullptr);
    chart.GetSelection().SelectOnly(shape);
    // With all the text selected, the typed letter replaces it, so the shape's text at the end is
    // exactly "Z".
    ASSERT_TRUE(BeginTextEdit(chart, {.selectAll = true}));
    GetActiveTextEditor()->TypeChar('Z');
    // Another window of the document comes to the front: the keys are its own now, not the first window's editor's.
    view->OnActivateView(false, &second, view);
    // The old view is told first and the new one second, the order in which MFC passes activation
    // from one view to another.
    second.OnActivateView(true, &second, view);
    EXPECT_FALSE(IsTextEditActive());
    EXPECT_EQ(shape.GetTextArea(0)->GetText(), "Z");
    EXPECT_TRUE(document.GetUndoManager().CanUndo());
}

}  // namespace
}  // namespace ledgrove
