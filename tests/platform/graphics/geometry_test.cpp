// Tests of point lists, figures, the path recorder and the set operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ranges>
#include <vector>

#include "platform/graphics/geometry/boolean_geometry.h"
#include "platform/graphics/geometry/outline.h"
#include "platform/graphics/geometry/poly_points.h"

namespace ledgrove {
namespace {

using std::numbers::pi;
using testing::ElementsAre;

CPolyGeometry Figure(const CPtsArray& points, bool closed = true) {
    return CPolyGeometry{CGeometry{points, closed}};
}

CPolyGeometry Box(const Rect& rect) {
    CDevice device;
    device.Rectangle(rect);
    return device.GetPath().ToPolyGeometry();
}

CPolyGeometry Circle(const Rect& box) {
    CDevice device;
    device.Ellipse(box);
    return device.GetPath().ToPolyGeometry();
}

/// For the results of set operations, whose holes run against their outer rings.
double AreaOf(const CPolyGeometry& geometry) {
    double area = 0;
    // Holes carry the opposite sign, so the sum takes them off: a ring of 900 with a hole of 100
    // gives 800. The sign of the total depends on the outer ring's direction, hence the absolute
    // value.
    for (const FlatFigure& figure : Outline{geometry}.Flatten())
        area += GetSignedArea(figure);
    return std::abs(area);
}

TEST(PointList, DropsRepeatedOrCollinearPointsButNoTurningPoint) {
    // The repeat of (0, 0) goes first, then (50'000, 50'000), which lies on the way to (140'000,
    // 140'000). The point at y 9 is on a straight line too but stays, since the path turns back
    // there. The diagonal involves products such as 50'000 * 90'000, more than 32 bits hold.
    CPtsArray points{{0, 0}, {0, 0}, {50'000, 50'000}, {140'000, 140'000}, {140'000, 9}, {140'000, 70}};
    DropRepeatedPoints(points);
    EXPECT_EQ(points.size(), 5u);
    DropCollinearPoints(points);
    EXPECT_EQ(points, (CPtsArray{{0, 0}, {140'000, 140'000}, {140'000, 9}, {140'000, 70}}));
    EXPECT_EQ(GetEntireLength(points), 197'990 + 139'991 + 61);
}

TEST(PointList, ASplitSpanKeepsItsShape) {
    const std::array<Point, 4> span{{{0, 0}, {0, 3200}, {3200, 3200}, {3200, 0}}};
    const CPtsArray whole = BezierToPolyline(span);
    const CPtsArray halves = BezierToPolyline(SplitBezier(span, 0.5));
    // 32 segments have 33 points; two halves of 32 share their joint, giving 65. Point i of the
    // whole therefore belongs with point 2i of the halves, give or take the rounding.
    ASSERT_EQ(whole.size(), 33u);
    ASSERT_EQ(halves.size(), 65u);
    for (std::size_t i = 0; i < whole.size(); ++i)
        EXPECT_LE(Length(ToPointF(whole[i] - halves[2 * i])), 1.5) << i;
}

TEST(PointList, ArcsRunCounterclockwiseBetweenRays) {
    const Rect box{0, 0, 2000, 1000};
    const CPtsArray quarter = ArcToBezier(box, {9000, 500}, {1000, 400});
    // From the centre (1000, 500) the rays point right and up. The control points lie 0.5523 of
    // the radius along: 500 - 276 = 224 and 1000 + 552 = 1552. Going from the second ray to the
    // first takes three quarters, 3 * 3 + 1 = 10 points, and equal rays give the whole ellipse.
    EXPECT_EQ(quarter, (CPtsArray{{2000, 500}, {2000, 224}, {1552, 0}, {1000, 0}}));
    EXPECT_EQ(ArcToBezier(box, {1000, 400}, {9000, 500}).size(), 10u);
    EXPECT_EQ(CGeometry::FromBezier(ArcToBezier(box, {}, {})).GetBoundingBox(), box);
}

TEST(Geometry, ControlPointsFollowTheirVertexAndBadIndexesChangeNothing) {
    const CPtsArray bezier{{0, 0}, {10, -20}, {90, -20}, {100, 0}, {110, 20}, {-10, 20}, {0, 0}};
    CGeometry figure = CGeometry::FromBezier(bezier, true);
    EXPECT_EQ(figure.GetPointCount(), 2u);
    EXPECT_EQ(figure.GetRawBezierPoints(), bezier);

    const CGeometry before = figure;
    // The closed figure has only vertices 0 and 1, because the last point of the list repeats the
    // first; index 2 is thus the first one out of range.
    figure.SetPoint(2, {1, 1});
    figure.SmoothPoint(2);
    figure.DeletePoint(2);
    figure.SetBezierControlPoint1(2, {1, 1});
    EXPECT_EQ(figure, before);

    // The vertex moves 100 to the right and takes the control point before it along, from (90,
    // -20) to (190, -20).
    figure.SetPoint(1, {200, 0});
    EXPECT_EQ(figure.GetRawBezierPoints()[2], (Point{190, -20}));
}

TEST(Geometry, RoundsEachCornerAsFarAsItsSegmentsAllow) {
    CGeometry figure{CPtsArray{{0, 0}, {1000, 0}, {1000, 1000}, {1100, 1000}}};
    // The first corner has room for the full 200 on both sides. The second is followed by a
    // segment only 100 long, of which it takes half, so it is cut back by 50 both ways, to (1000,
    // 950) and (1050, 1000).
    figure.Round(200);
    EXPECT_EQ(figure.GetPoints(), (CPtsArray{{0, 0}, {800, 0}, {1000, 200}, {1000, 950}, {1050, 1000}, {1100, 1000}}));
    EXPECT_NEAR(figure.FindYIntersection(941, Extreme::Least).value(), 59, 1);
    EXPECT_FALSE(figure.FindXIntersection(1001, Extreme::Least));
}

TEST(PathRecorder, KeepsFiguresApartAndBulgesArcsToTheChosenSide) {
    CDevice device;
    device.MoveTo({0, 0});
    // Clockwise from x 100 to 300, the half circle passes above the line, so the box reaches up to
    // y -100. The later MoveTo to (9, 9) draws nothing and must not count as a figure.
    device.ArcTo(Point{100, 0}, {300, 0}, {200, 0}, ArcDirection::Clockwise);
    device.LineTo({400, 0});
    device.MoveTo({9, 9});
    device.Rectangle({0, 500, 100, 600});
    const CPolyGeometry geometry = device.GetPath().ToPolyGeometry();
    ASSERT_EQ(geometry.size(), 2u);
    EXPECT_EQ(geometry[0].GetBoundingBox(), (Rect{0, -100, 400, 0}));
    EXPECT_EQ(CPolyPoints::FromPolyGeometry(geometry).ToPolyGeometry(), geometry);
    // These are GDI's path types: 6 moves, 2 draws a line, and 3 draws the last line and closes
    // the figure.
    EXPECT_THAT(CPolyPoints::FromPolyGeometry(CPolyGeometry{geometry[1]}).types, ElementsAre(6, 2, 2, 3));
}

TEST(PolyGeometry, BoxOfStraightFiguresIsThatOfTheirFlattenedOutline) {
    CPolyGeometry twoFigures = Figure({{5, 7}, {-30, 40}, {12, 90}});
    twoFigures.Add(CGeometry{CPtsArray{{200, -3}, {250, 60}}, false});
    CPolyGeometry curved = Figure({{0, 0}, {100, 0}, {100, 100}});
    curved.Add(CGeometry::FromBezier(ArcToBezier({300, 300, 500, 500}, {}, {})));
    const std::vector<CPolyGeometry> cases{
        twoFigures,
        Figure({{4, 4}}),
        Figure({{0, 0}, {0, 0}, {8, 0}}),
        Figure({{-kCoordinateLimit - 5, 0}, {kCoordinateLimit, kCoordinateLimit}}, false),  // beyond the limit
        curved,
        CPolyGeometry{},
    };
    // An empty geometry flattens to nothing and has no bounds, so value_or supplies the empty box
    // for it.
    for (const CPolyGeometry& geometry : cases)
        EXPECT_EQ(geometry.GetBoundingBox(), GetFigureBounds(Outline{geometry}.Flatten()).value_or(Rect{}));
}

TEST(BooleanGeometry, JoinsAndIntersectsCurvedConcaveAndSelfCrossingOutlines) {
    const CPolyGeometry bowTie = Figure({{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}});
    // The outline crosses itself at (500, 500), leaving a triangle on the left and one on the
    // right. The upper half of each is 500 * 500 / 2 = 125'000.
    EXPECT_EQ(AreaOf(BooleanGeometry::Intersect(bowTie, Box({0, 0, 1000, 500}))), 250'000);
    EXPECT_NEAR(AreaOf(BooleanGeometry::Intersect(Circle({0, 0, 2000, 2000}), Box({1000, -5, 3000, 3000}))),
                pi * 500'000, 3000);
    EXPECT_TRUE(BooleanGeometry::Intersect(Box({0, 0, 10, 10}), Box({20, 0, 30, 10})).empty());

    CPolyGeometry frame = Box({0, 0, 30, 30});
    frame.Add(Box({10, 10, 20, 20}));  // wound the same way, and still a hole
    EXPECT_EQ(AreaOf(BooleanGeometry::Union({&frame, 1})), 800);

    // The cup covers 900 - 200 = 700. The lid closes the top 10 rows of its notch, adding 100 and
    // leaving a 10 by 10 hole: 800, or 900 with the hole filled.
    const std::array cupAndLid{Figure({{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}}),
                               Box({0, 0, 30, 10})};
    EXPECT_EQ(AreaOf(BooleanGeometry::Union(cupAndLid)), 800);
    const CPolyGeometry outline = BooleanGeometry::Union(cupAndLid, BooleanGeometry::Holes::Fill);
    EXPECT_EQ(AreaOf(outline), 900);
    EXPECT_EQ(outline[0].GetPointCount(), 4u);
}

TEST(BooleanGeometry, SlicesOnlyWhereTheCutterGoesRightThrough) {
    const CPolyGeometry box = Box({0, 0, 1000, 600});
    std::vector<Rect> boxes;
    for (const CPolyGeometry& piece : BooleanGeometry::Slice(box, Figure({{300, -10}, {300, 700}}, false)))
        boxes.push_back(piece.GetBoundingBox());
    EXPECT_THAT(boxes, testing::UnorderedElementsAre(Rect{0, 0, 300, 600}, Rect{300, 0, 1000, 600}));
    EXPECT_THAT(BooleanGeometry::Slice(box, Figure({{300, -10}, {300, 400}}, false)), ElementsAre(box));

    // The cutter crosses y 0 halfway between x 30 and 50, so the two pieces meet at 40, and both
    // stay open.
    EXPECT_THAT(BooleanGeometry::Slice(Figure({{0, 0}, {100, 0}}, false), Figure({{30, -9}, {50, 9}}, false)),
                ElementsAre(Figure({{0, 0}, {40, 0}}, false), Figure({{40, 0}, {100, 0}}, false)));
}

TEST(Outline, AFigureThatComesFromFarOutIsClippedWhereItsLineCrossesTheEdge) {
    // Measured from the point at 1e300, the crossing would be lost in that point's rounding.
    const PointF far{-1e300, -3e300};
    const PointF near{100, 100};
    for (const bool outFirst : {true, false}) {
        FlatFigure figure{outFirst ? std::vector{far, near} : std::vector{near, far}};
        // The side with x below 0 is cut off. The line changes y by 3 for 1 in x, so from (100,
        // 100) it reaches x 0 at y 100 - 300 = -200.
        ClipFigure(figure, {-1, 0}, 0);
        ASSERT_EQ(figure.points.size(), 2u);
        const PointF crossing = figure.points[outFirst ? 0 : 1];
        EXPECT_NEAR(crossing.x, 0, 1e-9) << outFirst;
        EXPECT_NEAR(crossing.y, -200, 1e-9) << outFirst;
    }
}

TEST(Outline, TheTrimmedEndAndTheLastRunAreTheSameReadEitherWay) {
    const std::vector<std::vector<PointF>> polylines{
        {{0, 0}, {100, 0}}, {{0, 0}, {50, 0}, {50, 0}, {50, 80}}, {{0, 0}, {10, 1}, {20, 3}, {30, 6}}, {{5, 5}}};
    for (const std::vector<PointF>& polyline : polylines) {
        // 500 is longer than any of the lines. On the second one, 81 uses up the last segment's
        // 80, passes the repeated point and ends 1 into the first segment, at (49, 0).
        for (const double length : {0.0, 7.5, 50.0, 81.0, 500.0}) {
            std::vector<PointF> trimmed = polyline;
            TrimEnd(trimmed, length);
            EXPECT_EQ(GetTrimmedEnd(polyline, length), trimmed.back()) << polyline.size() << ", " << length;

            std::vector<PointF> reversed{polyline.rbegin(), polyline.rend()};
            EXPECT_EQ(GetLastRunLength(std::views::reverse(polyline), length),
                      GetLastRunLength(std::span<const PointF>{reversed}, length));
            TrimEnd(reversed, length);
            EXPECT_EQ(GetTrimmedEnd(std::views::reverse(polyline), length), reversed.back());
        }
    }
}

}  // namespace
}  // namespace ledgrove
