// A chart with every kind of line: it draws within its bounds, and the same after it has been stored and read.
#include "core/model/objects/object_iterator.h"
#include "line_test.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/png_writer.h"

namespace ledgrove {
namespace {

// Builds one chart with many routing styles, hops, formats and off-page markers, and judges it by
// its pixels. The constructor fills the chart, each helper in a band or region of its own, and
// both tests then draw it through Render, which fixes the mapping from chart to bitmap. One test
// compares the whole picture with that of a reloaded copy; the other draws the objects one at a
// time to check their bounds.
constexpr Rect kArea{0, 0, 16'000, 13'000};
// A tenth of the area on both axes, so one pixel stands for 10 units and nothing is distorted.
constexpr Size kPixels{1600, 1300};

class LinePictureTest : public LineTest {
protected:
    LinePictureTest() {
        AddRoutingStyles();
        AddHops();
        AddFormats();
        AddOffPageConnectors();
        chart.GetSettings().nodeStyle = NodeStyle::Circle;
    }

    CShape& Box(int x, int y) { return AddShape(Rect::FromSize({x, y}, {800, 480})); }

    void AddRoutingStyles() {
        using enum RoutingStyle;
        int x = 300;
        for (const RoutingStyle style : {Direct, RightAngle, Curved, LightningBolt}) {
            AddLabel(Join(Box(x, 300), Side::Right, Box(x + 1500, 1500), Side::Left, style), "label",
                     style == Curved ? 16 : 2);
            x += 2400;
        }
        // Stands between the two boxes joined next, across the straight way from x = 1100 to 3700,
        // so the line has to go around it. It must be there before the line is routed.
        Box(2000, 2900);
        CLine& around = Join(Box(300, 2900), Side::Right, Box(3700, 2900), Side::Left, RightAngle);
        AddLabel(around, "yes", kTextBesideLine, 60, 40);

        CShape& boss = Box(7000, 2400);
        // The third box is 300 lower than the others, so the branches differ in length.
        for (const Point at : {Point{5600, 3600}, {7000, 3600}, {8400, 3900}})
            Join(boss, Side::Bottom, Box(at.x, at.y), Side::Top, OrgChart);

        CLine& spine = AddPath({{300, 5400}, {4000, 5400}}, CauseAndEffect);
        AddLabel(spine, "Effect", kTextAtDestination);
        CLine& branch = AddPath({{1500, 4600}, {2150, 5400}}, CauseAndEffect);
        // The path already ends on the spine, at x = 2150, but touching is not a connection; this
        // makes one.
        Edit([&] { branch.ConnectDestination({.object = &spine, .point = branch.GetLastPoint()}); });
        AddLabel(branch, "Cause", kTextAtSource);
        // Leaves the left box on its left and enters the right box on its right, so the curve has
        // to swing around both.
        Join(Box(6000, 4900), Side::Left, Box(8000, 5300), Side::Right, Curved);
    }

    void AddHops() {
        Format(AddPath({{300, 8100}, {6500, 8100}}), {{Attribute::CrossoverStyle, CrossoverStyle::Gap}});
        for (const int x : {1200, 2400, 4300})
            AddPath({{x, 6400}, {x, 8600}});
        int y = 6700;
        for (const CrossoverStyle style : {CrossoverStyle::Arc, CrossoverStyle::Square, CrossoverStyle::Triangle}) {
            // y is 6700, 7100 and 7500, so the upright legs stand at 3100, 3500 and 3900. Each
            // later line crosses the legs of those before it, and all three legs cross the line
            // with gaps at 8100.
            CLine& line = AddPath({{300, y}, {y - 3600, y}, {y - 3600, 8600}}, RoutingStyle::RightAngle);
            // Only the second line, at 7100, gets arrows on its segments, which puts them together
            // with square hops.
            Format(line, {{Attribute::CrossoverStyle, style}, {Attribute::SegmentArrows, y == 7100}});
            y += 400;
        }
        AddPath({{4000, 7800}, {4500, 6000}, {5500, 6500}, {6000, 8600}}, RoutingStyle::Curved);
    }

    void AddFormats() {
        const CAttributeSet formats[] = {
            {{Attribute::CornerRadius, 200}, {Attribute::LineWidth, 40}, {Attribute::SourceArrowStyle, 7}},
            {{Attribute::SegmentArrows, true}, {Attribute::LineStyle, LineStyle::Dash}},
            {{Attribute::FilledLine, true}, {Attribute::FillColor, RGB(255, 200, 0)}, {Attribute::ShadowKind, 1}},
            {{Attribute::FilledLine, true}, {Attribute::CornerRadius, 1}, {Attribute::ThreeDKind, 1}},
        };
        int x = 300;
        for (const CAttributeSet& format : formats) {
            Format(
                AddPath({{x, 9300}, {x + 900, 9300}, {x + 900, 10'300}, {x + 1900, 10'300}}, RoutingStyle::RightAngle),
                format);
            // Each path is 1900 wide, so 400 stay free between neighbours.
            x += 2300;
        }
    }

    void AddOffPageConnectors() {
        COffPageConnectors& connectors = chart.GetOffPageConnectors();
        connectors.SetEnabled(true);
        connectors.SetShowPageLabels(true);
        connectors.SetMarkerShape(OffPageMarkerShape::Tag);
        // Two lines leave this box, so one source has more than one line with markers to place.
        CShape& source = Box(1000, 11'200);
        AddLine(source, Box(13'000, 11'200));
        AddLine(source, Box(13'000, 9000), Side::Right, Side::Top);
        AddLine(Box(6000, 11'000), Box(13'000, 5000), Side::Bottom, Side::Bottom);
    }

    static void Render(const BitmapCanvas& canvas, const std::function<void(CDrawInfo&)>& draw) {
        CDrawInfo info{canvas};
        info.SetLogicalRect(kArea);
        info.SetOutputRect(Rect::FromSize({}, kPixels));
        draw(info);
    }
};

TEST_F(LinePictureTest, LooksTheSameAfterLoading) {
    const BitmapCanvas original{kPixels};
    const BitmapCanvas loaded{kPixels};
    Render(original, [&](CDrawInfo& info) { chart.Draw(info); });
    // Data that is lost in storing shows up here as a differing pixel, if it affects the drawing
    // at all.
    Render(loaded, [&](CDrawInfo& info) { Reload().Draw(info); });
    EXPECT_TRUE(std::ranges::equal(original.GetPixels(), loaded.GetPixels()));
}

TEST_F(LinePictureTest, EveryLineAndLabelDrawsSomethingAndNothingOutsideItsBounds) {
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        // Shapes are left out: the test is about lines and their texts.
        if (object.IsKindOf(ObjectType::Shape))
            continue;
        const BitmapCanvas canvas{kPixels};
        const auto isBlank = [&] {
            // Blank means that all 1600 * 1300 pixels are white, which relies on a new canvas
            // starting out white.
            return std::ranges::count(canvas.GetPixels(), 0xFFFFFFu) == kPixels.cx * kPixels.cy;
        };
        Render(canvas, [&](CDrawInfo& info) {
            object.Draw(info);
            // GDI may hold drawing calls back in a batch, and the pixels are read directly from
            // memory, so they must be flushed first.
            GdiFlush();
            // Has to come before the erasing: an object that drew nothing would pass the second
            // check without proving anything.
            EXPECT_FALSE(isBlank()) << object.GetId();
            // The bounds become pixels and grow by one on each side, which allows for rounding at
            // a scale of 10 units to the pixel.
            const RECT bounds = ToWin32(info.LPtoDP(object.GetDrawBounds()).Inflated(1));
            // Wipes out everything within the bounds, so a pixel that is still coloured was drawn
            // outside them.
            FillRect(canvas, &bounds, info.GetBrush(kWhite));
            GdiFlush();
            EXPECT_TRUE(isBlank()) << object.GetId();
        });
    }
}

}  // namespace
}  // namespace ledgrove
