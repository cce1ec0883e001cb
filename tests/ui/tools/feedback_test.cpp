// Inverted feedback: every marker drawn twice leaves the screen as it was; the connection points and the snap frame
// show once, move to another target, and come back after a scroll; the handles of a selection are drawn where they
// can be seen.
#include <array>
#include <cstdint>
#include <vector>

#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "platform/graphics/drawing/gdi.h"
#include "tool_fixture.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/figures/point_edit_tool.h"
#include "ui/tools/trackers/connect_feedback.h"
#include "ui/tools/trackers/xor_draw.h"

namespace ledgrove {
namespace {

/// A canvas with something drawn on it, so that inverting shows on more than white.
BitmapCanvas Patterned() {
    BitmapCanvas canvas{{64, 64}};
    const GdiBrush brush(RGB(10, 120, 200));
    RECT half{0, 0, 32, 64};
    ::FillRect(canvas, &half, brush);
    return canvas;
}

std::vector<std::uint32_t> Pixels(const BitmapCanvas& canvas) {
    const auto pixels = canvas.GetPixels();
    return {pixels.begin(), pixels.end()};
}

TEST(XorMarkers, EachMarkerDrawnTwiceLeavesThePictureAsItWasAndOnceChangesIt) {
    const std::vector<std::function<void(HDC, Point)>> markers{
        [](HDC dc, Point at) { DrawHandleMark(dc, HandleMark::FramedBox, at); },
        [](HDC dc, Point at) { DrawHandleMark(dc, HandleMark::GreyFrame, at); },
        [](HDC dc, Point at) { DrawHandleMark(dc, HandleMark::CyanBox, at); },
        [](HDC dc, Point at) { DrawPointMark(dc, PointMark::OpenCorners, at); },
        [](HDC dc, Point at) { DrawPointMark(dc, PointMark::WhiteBox, at); },
        [](HDC dc, Point at) { DrawPointMark(dc, PointMark::Diamond, at); },
        [](HDC dc, Point at) { DrawXorPointMark(dc, at, true); },
        [](HDC dc, Point at) { DrawXorPointMark(dc, at, false); },
        [](HDC dc, Point at) { DrawCentreMark(dc, at); },
    };
    for (std::size_t index = 0; index < markers.size(); ++index) {
        BitmapCanvas canvas = Patterned();
        const std::vector<std::uint32_t> before = Pixels(canvas);
        {
            const CXorDrawDC dc(canvas);
            markers[index](dc, {32, 32});
        }
        EXPECT_NE(Pixels(canvas), before) << index;
        {
            const CXorDrawDC dc(canvas);
            markers[index](dc, {32, 32});
        }
        EXPECT_EQ(Pixels(canvas), before) << index;
    }
}

TEST(XorMarkers, AHandleSquareRunsFromEightBeforeToNinePastItsPoint) {
    EXPECT_EQ(HandleSquare({100, 50}), (Rect{92, 42, 109, 59}));
}

std::vector<std::uint32_t> ClientPixels(HWND window, const Rect& area);

class Feedback : public ToolTest {
protected:
    Feedback() {
        view->UpdateWindow();
        test::PumpMessages();
    }
    COLORREF PixelAt(Point client) const {
        const WindowDC dc(ViewWindow());
        return ::GetPixel(dc, client.x, client.y);
    }
    /// The client pixels around a logical rectangle, with room for its handle squares.
    Rect HandleArea(const Rect& logical) {
        return Rect::FromCorners(Client(logical.TopLeft()), Client(logical.BottomRight()))
            .Normalized()
            .Inflated(2 * kHandleHalfSize + 2);
    }
    /// The client pixels of a selected shape's handle squares, a pixel wider for the rounding of their places.
    std::vector<Rect> HandleSquares(const CShape& shape) const {
        const int half = kHandleHalfSize * UnitsPerPixel();
        CPosition2D grown = shape.GetNormalizedPosition();
        grown.Inflate(half, half);
        std::vector<Rect> squares;
        for (const Point handle : grown.GetHandles())
            squares.push_back(HandleSquare(Client(handle)).Inflated(1));
        return squares;
    }
    /// Whether the window shows in the area what a fresh paint of it shows.
    bool MatchesRepaint(const Rect& area) {
        test::PumpMessages();
        const std::vector<std::uint32_t> shown = ClientPixels(ViewWindow(), area);
        view->InvalidateRect(area, true);
        view->UpdateWindow();
        return shown == ClientPixels(ViewWindow(), area);
    }

    CShape& first = AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    CShape& second =
        AddShape(chart, Rect::FromSize({3 * kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
};

/// The view's pixels in a client rectangle, read through a bitmap of their own.
std::vector<std::uint32_t> ClientPixels(HWND window, const Rect& area) {
    BITMAPINFO format{};
    format.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                        .biWidth = area.Width(),
                        .biHeight = -area.Height(),
                        .biPlanes = 1,
                        .biBitCount = 32,
                        .biCompression = BI_RGB};
    void* bits = nullptr;
    const WindowDC screen(window);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, area.Width(), area.Height(), screen, area.left, area.top, SRCCOPY);
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(area.Width()) * area.Height());
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    return pixels;
}

TEST_F(Feedback, ASelectionFramePaintedInPartMatchesTheWholeAndGoesAwayWithoutATrace) {
    const Rect frame = Rect::FromCorners(Client(first.GetBounds().TopLeft()), Client(first.GetBounds().BottomRight()))
                           .Normalized()
                           .Inflated(2 * kHandleHalfSize + 2);
    const auto repaint = [this](const Rect& area) {
        view->InvalidateRect(area, true);
        view->UpdateWindow();
        test::PumpMessages();
    };
    repaint(frame);
    const std::vector<std::uint32_t> unselected = ClientPixels(ViewWindow(), frame);

    view->Update(nullptr, ViewUpdate::HideHandles);
    chart.GetSelection().Add(first);
    view->Update(nullptr, ViewUpdate::ShowHandles);
    const std::vector<std::uint32_t> shown = ClientPixels(ViewWindow(), frame);
    EXPECT_NE(shown, unselected);
    // A paint of the lower right part alone draws the frame into a buffer whose origin is not the window's.
    repaint(Rect::FromCorners(frame.Center(), frame.BottomRight()));
    EXPECT_EQ(ClientPixels(ViewWindow(), frame), shown);

    view->Update(nullptr, ViewUpdate::HideHandles);
    chart.GetSelection().DeselectAll();
    view->Update(nullptr, ViewUpdate::ShowHandles);
    EXPECT_EQ(ClientPixels(ViewWindow(), frame), unselected);
}

// A label sits a sixteenth of an inch beside its shape, within the frame's band at every zoom up to about 250 %: the
// band's halftone passes it by, and only the handle squares lie on it.
TEST_F(Feedback, TheLabelsOfASelectedShapeStayLegibleInItsFrame) {
    first.SetNumberValue({7});
    first.SetNumberShown(true, RecordUndo::No);
    CShapeLabel& number = *first.GetNumberTextItems().GetCurrentItem();
    for (const LabelPreset preset : {LabelPreset::BelowLeft, LabelPreset::AboveRight, LabelPreset::RightTop}) {
        number.SetPosition(LabelPosition::FromPreset(preset), true);
        const Rect label = view->LogicalToClient(number.GetBounds()).Normalized();
        const Rect area = HandleArea(first.GetBounds()).Hull(label);
        view->InvalidateRect(area, true);
        view->UpdateWindow();
        const std::vector<std::uint32_t> unselected = ClientPixels(ViewWindow(), area);

        view->Update(nullptr, ViewUpdate::HideHandles);
        chart.GetSelection().Add(first);
        view->Update(nullptr, ViewUpdate::ShowHandles);
        const std::vector<std::uint32_t> selected = ClientPixels(ViewWindow(), area);
        const std::vector<Rect> squares = HandleSquares(first);
        int changedInLabel = 0;
        int changedElsewhere = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const auto at = static_cast<std::size_t>((y - area.top) * area.Width() + (x - area.left));
                if (selected[at] == unselected[at])
                    continue;
                const Point pixel{x, y};
                const bool inSquare =
                    std::ranges::any_of(squares, [&](const Rect& square) { return square.Contains(pixel); });
                ++(label.Contains(pixel) && !inSquare ? changedInLabel : changedElsewhere);
            }
        }
        EXPECT_EQ(changedInLabel, 0) << "preset " << static_cast<int>(preset);
        EXPECT_GT(changedElsewhere, 0) << "the frame is drawn";
        // And it goes as it came.
        view->Update(nullptr, ViewUpdate::HideHandles);
        chart.GetSelection().DeselectAll();
        view->Update(nullptr, ViewUpdate::ShowHandles);
        EXPECT_EQ(ClientPixels(ViewWindow(), area), unselected);
    }
}

// On a shape too flat for its side handles to stand clear of the corners, their squares would cross the corners
// and the crossing, inverted twice, would show as a gap: the side handles are not drawn, but still answer between the
// corners.
TEST_F(Feedback, AFlatShapeShowsWholeCornersAndNoSideHandleThatCrossesThem) {
    CShape& flat =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, 3 * kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 10}));
    const Rect area = HandleArea(flat.GetBounds());
    view->InvalidateRect(area, true);
    view->UpdateWindow();
    const std::vector<std::uint32_t> unselected = ClientPixels(ViewWindow(), area);
    view->Update(nullptr, ViewUpdate::HideHandles);
    chart.GetSelection().Add(flat);
    view->Update(nullptr, ViewUpdate::ShowHandles);
    const std::vector<std::uint32_t> selected = ClientPixels(ViewWindow(), area);
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_flat_shape_handles");
    const std::vector<Rect> squares = HandleSquares(flat);
    int unchangedInCorners = 0;
    for (const std::size_t corner : {0U, 2U, 5U, 7U}) {
        const Rect square = squares[corner].Inflated(-2);  // inside the square, whatever the rounding of its place
        for (int y = square.top; y < square.bottom; ++y) {
            for (int x = square.left; x < square.right; ++x) {
                const auto at = static_cast<std::size_t>((y - area.top) * area.Width() + (x - area.left));
                unchangedInCorners += selected[at] == unselected[at] ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(unchangedInCorners, 0) << "a corner square is cut where a side handle's square crosses it";
    const int half = kHandleHalfSize * UnitsPerPixel();
    const Point leftSide{flat.GetBounds().left - half, flat.GetBounds().Center().y};
    const auto hit = CurrentTool()->HitTestHandles(*view, leftSide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->code, 3) << "the frame can still be widened at its side";
    EXPECT_TRUE(MatchesRepaint(area));
}

// The handles are inverted on the screen as the selection changes; after each click the window must show what a
// fresh paint of it shows, or a later change inverts them the wrong way and the selection on the screen lies.
TEST_F(Feedback, ClicksAndShiftClicksLeaveTheHandlesAsAFreshPaintShowsThem) {
    const Rect area = HandleArea(Rect::FromCorners(first.GetBounds().TopLeft(), second.GetBounds().BottomRight()));
    const auto matchesRepaint = [&] { return MatchesRepaint(area); };
    const struct {
        const CShape& shape;
        UINT flags;
        std::size_t selected;
    } clicks[] = {{first, 0, 1}, {second, MK_SHIFT, 2}, {first, MK_SHIFT, 1}, {first, MK_SHIFT, 2}, {second, 0, 1}};
    for (const auto& click : clicks) {
        Click(click.shape.GetBounds().Center(), click.flags);
        EXPECT_EQ(Selected().size(), click.selected);
        EXPECT_TRUE(matchesRepaint()) << "after a click on " << (&click.shape == &first ? "the first" : "the second")
                                      << (click.flags ? " with Shift" : "");
    }
}

// A tool is made, and so on the tracker stack, before it takes over: the handles of the tool before it must still go.
TEST_F(Feedback, AToolThatTakesOverReplacesTheHandlesOfTheOneBefore) {
    constexpr int kInch = kUnitsPerInch;
    const Point corners[]{{4 * kInch, kInch}, {5 * kInch, kInch}, {5 * kInch, 2 * kInch}};
    CTextBlock* const drawn = DrawPolygon(corners);
    ASSERT_NE(drawn, nullptr);
    const CDiagramObject& figure = *drawn;
    const Rect area = HandleArea(figure.GetBounds());
    const auto matchesRepaint = [&] { return MatchesRepaint(area); };
    ASSERT_EQ(Selected(), (std::vector<CDiagramObject*>{drawn}));
    ASSERT_TRUE(matchesRepaint());
    ::SendMessageA(frame.GetSafeHwnd(), WM_COMMAND, point_edit_commands::kEditPoints, 0);
    ASSERT_NE(dynamic_cast<CPointEditTool*>(CurrentTool()), nullptr);
    EXPECT_TRUE(matchesRepaint()) << "the points, not the selection frame";
    // A band from the paper around the two upper corners leaves their marks filled and the third open.
    Drag({11 * kInch / 2, kInch / 2}, {7 * kInch / 2, 3 * kInch / 2});
    EXPECT_TRUE(matchesRepaint()) << "the points that the band took";
    // As curves the selected points show their control points; one dragged out of the figure's frame leaves no mark
    // behind, and its new place shows one.
    view->SendMessage(WM_COMMAND, point_edit_commands::kEditCurves, 0);
    const Rect window = Rect::FromSize({}, kClientSize);
    EXPECT_TRUE(MatchesRepaint(window)) << "the control points";
    const CGeometry outline = figure.GetGeometry().value()[0];
    const Point control = outline.GetPoint(1) + outline.GetBezierControlPoint1(1);
    Drag(control, control + Point{kInch / 4, -kInch / 2});
    EXPECT_NE(figure.GetGeometry().value()[0].GetBezierControlPoint1(1), outline.GetBezierControlPoint1(1));
    EXPECT_TRUE(MatchesRepaint(window)) << "after a control point's drag";
    tools->SetTool(nullptr);
    EXPECT_TRUE(matchesRepaint()) << "the selection frame again";
}

TEST_F(Feedback, TheConnectionPointsOfATargetShowOnceAndGiveWayToAnotherTarget) {
    CConnectFeedback feedback{*view};
    EXPECT_EQ(feedback.Hide(), 0) << "nothing shown";
    feedback.ShowTargetPoints(&first);
    ASSERT_FALSE(feedback.GetTargetPoints().empty());
    const Point blot = feedback.GetTargetPoints().front();
    const COLORREF shown = PixelAt(blot);
    EXPECT_NE(shown, RGB(255, 255, 255));
    feedback.ShowTargetPoints(&first);
    EXPECT_EQ(PixelAt(blot), shown) << "the same target is drawn once";
    feedback.ShowTargetPoints(&second);
    EXPECT_EQ(PixelAt(blot), PixelAt(blot + Point{0, 40})) << "the first target's points are gone";
    EXPECT_EQ(feedback.GetTarget(), &second);

    // After a scroll the points are collected again where the target now shows.
    const std::vector<Point> before = feedback.GetTargetPoints();
    EXPECT_EQ(feedback.Hide(), 1);
    view->SetOrigin({kUnitsPerInch / 2, 0});
    view->UpdateWindow();
    feedback.Invalidate(true);
    ASSERT_EQ(feedback.GetTargetPoints().size(), before.size());
    EXPECT_EQ(feedback.GetTargetPoints().front().x, before.front().x - kUnitsPerInch / 2 / UnitsPerPixel());
    feedback.HideTargetPoints();
    EXPECT_FALSE(feedback.AreTargetPointsShown());
}

TEST_F(Feedback, TheRingBlinksAtThePointAndTheSnapFrameSurroundsItsTarget) {
    CConnectFeedback connect{*view};
    connect.ShowPoint(first.GetBounds().Center());
    EXPECT_TRUE(connect.IsBlinking());
    EXPECT_EQ(connect.GetRingPoint(), Client(first.GetBounds().Center()));
    connect.StopBlinking();
    EXPECT_FALSE(connect.IsBlinking());

    CSnapTargetFeedback frame{*view};
    const Point corner = Client(second.GetBounds().TopLeft()) - Point{2, 2};
    const COLORREF paper = PixelAt(corner);
    frame.SetTarget(&second);
    EXPECT_NE(PixelAt(corner), paper);
    frame.SetTarget(&first);
    EXPECT_EQ(PixelAt(corner), paper) << "the frame moved to the other target";
    frame.SetTarget(nullptr);
    EXPECT_FALSE(frame.IsDrawn());
}

/// The tool of the view, which notes whose handles it is asked to draw.
class HandleLog final : public CTool {
public:
    explicit HandleLog(CToolManager& tools) : CTool(tools, ToolKind::Selector) {}
    void DrawObjectHandles(CDiagramObject& object, CDrawInfo&, bool) override { drawn.push_back(&object); }
    void Finish() override {}
    std::vector<CDiagramObject*> drawn;
};

TEST_F(Feedback, OnlyTheHandlesThatReachTheWindowOrItsClippingAreDrawn) {
    // Beyond the right edge by less than the frame band, which reaches into the window, and far beyond.
    const Point edge = view->ClientToLogical(Point{kClientSize.cx + kHandleHalfSize, kUnitsPerInch / 100});
    CShape& atEdge = AddShape(chart, Rect::FromSize(edge, {kUnitsPerInch, kUnitsPerInch}));
    CShape& far =
        AddShape(chart, Rect::FromSize({40 * kUnitsPerInch, 30 * kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}));
    CLine& line = AddLine(first, far);
    for (CDiagramObject* object : std::initializer_list<CDiagramObject*>{&first, &second, &atEdge, &far, &line})
        chart.GetSelection().Add(*object);
    HandleLog log{*tools};

    log.RedrawHandles(*view, true);
    EXPECT_EQ(log.drawn, (std::vector<CDiagramObject*>{&first, &second, &atEdge, &line}));

    // A paint of the right quarter leaves out the shapes on the left.
    log.drawn.clear();
    const WindowDC dc(ViewWindow());
    ::IntersectClipRect(dc, kClientSize.cx * 3 / 4, 0, kClientSize.cx, kClientSize.cy);
    CDrawInfo info{dc};
    view->PrepareDrawInfo(info);
    log.DrawAllHandles(chart, info, true);
    EXPECT_EQ(log.drawn, (std::vector<CDiagramObject*>{&atEdge, &line}));
}

}  // namespace
}  // namespace ledgrove
