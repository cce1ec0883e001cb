// The routers, over plain rectangles and points.
#include <random>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/routing/right_angle_router.h"
#include "core/lines/routing/route_connector.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "line_test.h"
#include "support/processor_time.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Checks how right-angled lines are laid between two ends, both by the plain routers, which are
// given just the ends and a spacing, and by the search, which is also given obstacles. Most tests
// build shapes with BoxAt, turn a side into an end with EndOn and route through RouteSimply or
// RouteAmong. Some then compare exact points, while others hand the route to ExpectSoundRoute,
// which asks for right angles, the right ends and no run through a shape. In a list of shapes the
// first is the source and the second the destination. The tests on LineTest repeat the search on a
// real chart.
constexpr Size kSpacing{360, 360};
// Holds four entries because the random ends further down pick from it with random() % 4.
constexpr Side kSides[] = {Side::Top, Side::Right, Side::Bottom, Side::Left};

// The point is the middle of the side, so Side::Right of BoxAt(0, 0) gives (1000, 300). The shape
// goes along at its true size, without the obstacle margin.
RouteEnd EndOn(const Rect& shape, Side side) {
    return {GetSidePoint(AnchorOf(side), shape), side, shape, true};
}

// The one fixed size lets expected points be worked out by hand: the middles lie 500 across and
// 300 down from the corner.
Rect BoxAt(int x, int y) {
    return Rect::FromSize({x, y}, {1000, 600});
}

// The list is taken by value, so the caller keeps the true rectangles for its ends and its checks
// while the copy grows by the margin.
std::vector<Rect> AsObstacles(std::vector<Rect> shapes) {
    for (Rect& shape : shapes)
        shape = shape.Inflated(kObstacleMargin);
    return shapes;
}

// The ends are copies because RouteRightAngle may change the ends it is given; a test that wants
// to see such a change calls the router itself.
CPtsArray RouteSimply(RouteEnd source, RouteEnd destination) {
    return RouteRightAngle(source, destination, kSpacing);
}

// Needs at least two shapes, and any after the second are merely in the way. The two end shapes
// count as obstacles too, so the route may not cut back through them.
CPtsArray RouteAmong(const std::vector<Rect>& shapes, Side leave, Side enter, SearchLimits limits = {}) {
    const ObstacleList obstacles{AsObstacles(shapes)};
    return RouteAroundObstacles(EndOn(shapes[0], leave), EndOn(shapes[1], enter), {obstacles, kSpacing, limits});
}

// The shapes are tested without their margin, since a route has to cross the margin of its own end
// shapes to reach them.
void ExpectSoundRoute(Path route, const std::vector<Rect>& shapes, Side leave, Side enter) {
    SCOPED_TRACE(testing::PrintToString(CPtsArray{route.begin(), route.end()}));
    EXPECT_TRUE(IsOrthogonalPath(route));
    EXPECT_EQ(route.front(), EndOn(shapes[0], leave).point);
    EXPECT_EQ(route.back(), EndOn(shapes[1], enter).point);
    for (const Rect& shape : shapes)
        EXPECT_FALSE(RunsThrough(route, shape)) << testing::PrintToString(shape);
}

TEST(RightAngleRouter, PlacesItsLegsByTheGapsAndTheSpacing) {
    const Rect source = BoxAt(0, 0);
    const RouteEnd right = EndOn(source, Side::Right);
    // The gap between the shapes runs from x 1000 to 2000, so the upright leg stands at its
    // middle, 1500.
    EXPECT_THAT(RouteSimply(right, EndOn(BoxAt(2000, 1000), Side::Left)),
                ElementsAre(Point{1000, 300}, Point{1500, 300}, Point{1500, 1300}, Point{2000, 1300}));
    EXPECT_THAT(RouteSimply(right, EndOn(BoxAt(2000, 1000), Side::Top)),
                ElementsAre(Point{1000, 300}, Point{2500, 300}, Point{2500, 1000}));
    // The destination's left side lies behind the source's right one. The route steps out by the
    // spacing at both ends, to 1000 + 360 = 1360 and 500 - 360 = 140, and crosses over at y 800,
    // the middle of the gap from 600 to 1000.
    EXPECT_THAT(RouteSimply(right, EndOn(BoxAt(500, 1000), Side::Left)),
                ElementsAre(Point{1000, 300}, Point{1360, 300}, Point{1360, 800}, Point{140, 800}, Point{140, 1300},
                            Point{500, 1300}));
    // Both ends lie on the same side of one shape, so the route goes out by the spacing, down and
    // back.
    EXPECT_THAT(RouteSimply(right, {{1000, 500}, Side::Right, source, true}),
                ElementsAre(Point{1000, 300}, Point{1360, 300}, Point{1360, 500}, Point{1000, 500}));
    // A jog under a sixteenth of an inch moves the end instead.
    EXPECT_EQ(RouteSimply(right, EndOn(BoxAt(2000, 72), Side::Left)).back(), (Point{2000, 300}));
}

TEST(RightAngleRouter, AnElbowWithoutALegBecomesStraightAndTurnsItsEnd) {
    RouteEnd source{{0, 0}, Side::Right};
    RouteEnd destination{{100, 0}, Side::Top};
    // The ends share their y, so the elbow into the top would have no upright leg. The route keeps
    // four points, with both inner ones at the middle, x 50.
    EXPECT_THAT(RouteRightAngle(source, destination, kSpacing),
                ElementsAre(Point{0, 0}, Point{50, 0}, Point{50, 0}, Point{100, 0}));
    // The straight line now arrives from the left, and the router writes that side back into the
    // caller's end.
    EXPECT_EQ(destination.side, Side::Left);
}

TEST(RightAngleRouter, CurvesFollowItsLegs) {
    RouteEnd source{{0, 0}, Side::Right};
    RouteEnd destination{{100, 60}, Side::Top};
    // The elbow's corner would be (100, 0). The two control points lie halfway along its legs, at
    // (50, 0) and (100, 30).
    EXPECT_THAT(RouteCurved(source, destination, kSpacing),
                ElementsAre(Point{0, 0}, Point{50, 0}, Point{100, 30}, Point{100, 60}));
    source = EndOn(BoxAt(0, 0), Side::Right);
    destination = EndOn(BoxAt(500, 1000), Side::Left);
    // This is the six-point route of the first test. Two cubic spans that share a point take 4 + 3
    // = 7 points.
    const CPtsArray twoSpans = RouteCurved(source, destination, kSpacing);
    ASSERT_EQ(twoSpans.size(), 7u);
    // The spans meet at the middle of the cross leg, which runs from x 1360 to 140 at y 800: (1360
    // + 140) / 2 = 750.
    EXPECT_EQ(twoSpans[3], (Point{750, 800}));
}

TEST(Routers, GoAroundBothEndShapesFromEverySideInEveryDirection) {
    for (const int x : {-3000, -300, 0, 300, 3000}) {
        for (const int y : {-2000, -200, 0, 200, 2000}) {
            // Leaves out the 9 of 25 places where the boxes would overlap, as a side could then
            // lie inside the other shape. The 16 places left, with 16 pairs of sides, give 256
            // cases for each router.
            if (std::abs(x) < 1000 && std::abs(y) < 1000)
                continue;
            const std::vector<Rect> shapes{BoxAt(0, 0), BoxAt(x, y)};
            for (const Side leave : kSides) {
                for (const Side enter : kSides) {
                    SCOPED_TRACE(testing::Message{} << x << ' ' << y << ' ' << int(leave) << ' ' << int(enter));
                    ExpectSoundRoute(RouteSimply(EndOn(shapes[0], leave), EndOn(shapes[1], enter)), shapes, leave,
                                     enter);
                    ExpectSoundRoute(RouteAmong(shapes, leave, enter), shapes, leave, enter);
                }
            }
        }
    }
}

TEST(RouteSearch, TakesTheFewestLegsAndTheMiddlesOfGaps) {
    EXPECT_THAT(RouteAmong({BoxAt(0, 0), BoxAt(4000, 0)}, Side::Right, Side::Left),
                ElementsAre(Point{1000, 300}, Point{4000, 300}));
    EXPECT_THAT(RouteAmong({BoxAt(0, 0), BoxAt(4000, 2000)}, Side::Right, Side::Top),
                ElementsAre(Point{1000, 300}, Point{4500, 300}, Point{4500, 2000}));
    // The gap from 1000 to 4000 has its middle at 2500; the search turns one unit before it.
    EXPECT_THAT(RouteAmong({BoxAt(0, 0), BoxAt(4000, 2000)}, Side::Right, Side::Left),
                ElementsAre(Point{1000, 300}, Point{2499, 300}, Point{2499, 2300}, Point{4000, 2300}));

    // The third box stands squarely between the ends, so the straight line is not open. The route
    // turns in the gap before the box, passes it above or below, and turns back in the gap after
    // it.
    const std::vector<Rect> blocked{BoxAt(0, 0), BoxAt(4000, 0), BoxAt(2000, 0)};
    const CPtsArray around = RouteAmong(blocked, Side::Right, Side::Left);
    ExpectSoundRoute(around, blocked, Side::Right, Side::Left);
    ASSERT_EQ(around.size(), 6u);
    EXPECT_EQ(around[1].x, 1500);
    EXPECT_NEAR(around[4].x, 3500, 1);
}

TEST(RouteSearch, AnObstacleInsideAnElbowAddsNoBends) {
    // The third box lies inside the corner of the elbow but clear of both legs, at y 300 and x
    // 5500. A search that turned at obstacles merely because they are near would add points here.
    EXPECT_THAT(RouteAmong({BoxAt(0, 0), BoxAt(5000, 3000), BoxAt(3000, 1000)}, Side::Right, Side::Top),
                ElementsAre(Point{1000, 300}, Point{5500, 300}, Point{5500, 3000}));
}

TEST(RouteSearch, TakesOutAJogOfUnderTwentyUnits) {
    // The middles of the facing sides differ by 19 and then by 20, which pins the limit from both
    // sides.
    EXPECT_EQ(RouteAmong({BoxAt(0, 0), BoxAt(4000, 19)}, Side::Right, Side::Left).size(), 2u);
    EXPECT_EQ(RouteAmong({BoxAt(0, 0), BoxAt(4000, 20)}, Side::Right, Side::Left).size(), 4u);
}

/// Many small shapes in no order, around two that lie far apart.
std::vector<Rect> MakeThicket() {
    // The fixed seed gives the same thicket on every run, because the standard lays down the
    // numbers of this generator.
    std::mt19937 random{1};
    std::vector<Rect> shapes{BoxAt(8000, 9000), BoxAt(32'000, 30'000)};
    for (int i = 0; i < 900; ++i)
        shapes.push_back(Rect::FromSize({int(random() % 40'000), int(random() % 40'000)}, {300, 300}));
    return shapes;
}

TEST(RouteSearch, EndsAtItsBudgetOrItsTimeWithTheBestRouteSoFar) {
    const std::vector<Rect> shapes = MakeThicket();
    // The limits are passed by value, but their lambdas hold references, so the counts can be read
    // here after the call.
    std::uint32_t readings = 0;
    int slowCalls = 0;
    SearchLimits limits{.steps = 30, .clock = [&] { return 100 * readings++; }, .onSlow = [&] { ++slowCalls; }};
    EXPECT_TRUE(IsOrthogonalPath(RouteAmong(shapes, Side::Right, Side::Left, limits)));
    // One reading more than the 30 steps. They run up to 3000 on the clock, yet without the timed
    // flag the search still uses its whole budget.
    EXPECT_EQ(readings, 31u);
    EXPECT_EQ(slowCalls, 1);

    limits.timed = true;
    limits.clock = [&] { return 1000 * readings++; };
    const CPtsArray atOnce = RouteAmong(shapes, Side::Right, Side::Left, limits);
    // With the clock leaping 1000 at each reading, the timed search stops so early that its route
    // equals the one found with no steps at all.
    EXPECT_EQ(atOnce, RouteAmong(shapes, Side::Right, Side::Left, {.steps = 0}));
    EXPECT_EQ(atOnce.back(), EndOn(shapes[1], Side::Left).point);
}

TEST(RouteSearch, SurvivesEndsAtTheLimitsOfTheCoordinates) {
    // Differences between such coordinates do not fit an int, and overflow of a signed int is
    // undefined, so distances here need care. The side 77 is none of the four, and one of the
    // spacings is negative.
    const ObstacleList obstacles{{{INT_MIN, INT_MIN, INT_MAX, 0}}};
    const RouteEnd source{{INT_MIN, INT_MAX}, static_cast<Side>(77), Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, true};
    const RouteEnd destination{{INT_MAX, INT_MIN}, Side::Top};
    EXPECT_TRUE(IsOrthogonalPath(RouteAroundObstacles(source, destination, {obstacles, {INT_MAX, INT_MIN}})));
}

TEST(FixedSegments, StayOnTheirLinesWhileTheRestFollowsTheEnds) {
    const std::vector<Rect> shapes{BoxAt(0, 500), BoxAt(4000, 3000)};
    const ObstacleList obstacles{AsObstacles(shapes)};
    // The ends are worked out from the shapes as they stand now, while the routes passed in were
    // drawn for ends elsewhere.
    const auto reroute = [&](const EditedRoute& route) {
        return RouteAroundFixedSegments(route, EndOn(shapes[0], Side::Right), EndOn(shapes[1], Side::Left),
                                        {obstacles, kSpacing});
    };

    // The fixed upright stays at x 1200, and the legs beside it slide from y 300 to 800 and from
    // 2300 to 3300 to meet the ends. Two flags are given for three segments, and the result has
    // one for each.
    const EditedRoute one = reroute({{{1000, 300}, {1200, 300}, {1200, 2300}, {4000, 2300}}, {false, true}});
    EXPECT_THAT(one.points, ElementsAre(Point{1000, 800}, Point{1200, 800}, Point{1200, 3300}, Point{4000, 3300}));
    EXPECT_THAT(one.fixedSegments, ElementsAre(false, true, false));

    const EditedRoute two = reroute(
        {{{1000, 300}, {1200, 300}, {1200, 5000}, {3000, 5000}, {3000, 2300}, {4000, 2300}}, {false, true, true}});
    ExpectSoundRoute(two.points, shapes, Side::Right, Side::Left);
    // The corner between two fixed segments cannot move, as both of its coordinates are held.
    EXPECT_EQ(two.points[2], (Point{1200, 5000}));
    EXPECT_THAT(two.fixedSegments, ElementsAre(false, true, true, false, false));

    // With no segment fixed, the upright is free to leave 1200 for the middle of the gap from 1000
    // to 4000.
    EXPECT_NEAR(reroute({one.points, {}}).points[1].x, 2500, 1);
}

TEST(LightningBolt, HasItsCornersOnEitherSideOfItsMiddle) {
    // The corners lie 10 past the middle and 10 before it, 20 to either side, so the bolt doubles
    // back on itself: 50 + 10 = 60, then 50 - 10 = 40.
    EXPECT_THAT(MakeLightningBolt({0, 0}, {100, 0}, {10, 20}),
                ElementsAre(Point{0, 0}, Point{60, -20}, Point{40, 20}, Point{100, 0}));
}

TEST_F(LineTest, TheLayersIndexGivesTheRoutesOfAPlainScan) {
    std::mt19937 random{7};
    std::vector<Rect> shapes;
    for (int i = 0; i < 120; ++i) {
        const Point corner{int(random() % 24'000), int(random() % 24'000)};
        const Size size{300 + int(random() % 1200), 300 + int(random() % 700)};
        // The bounds are read back from the shape, so that the plain list holds exactly what the
        // chart holds.
        shapes.push_back(AddShape(Rect::FromSize(corner, size)).GetBounds());
    }
    const LayerObstacles indexed{chart.GetLayer(0)};
    const ObstacleList scanned{AsObstacles(shapes)};
    const SearchLimits limits{.steps = 400};
    for (int i = 0; i < 150; ++i) {
        const RouteEnd source = EndOn(shapes[random() % shapes.size()], kSides[random() % 4]);
        const RouteEnd destination = EndOn(shapes[random() % shapes.size()], kSides[random() % 4]);
        const CPtsArray route = RouteAroundObstacles(source, destination, {indexed, kSpacing, limits});
        // The two kinds of obstacles must agree even where the budget cuts the search short, so a
        // difference in what they report at some step can show up as a different route.
        ASSERT_EQ(route, RouteAroundObstacles(source, destination, {scanned, kSpacing, limits})) << i;
        ASSERT_TRUE(IsOrthogonalPath(route)) << i;
    }
}

TEST_F(LineTest, ShapesFarLargerThanTheirSpacingAreRoutedAroundInTimeThatFollowsTheSearch) {
    // Each shape lies over dozens of others, so that every question of the search about obstacles finds most of the
    // layer, and the search's branches meet at the same corners and ask the same questions again.
    constexpr int kColumns = 8;
    constexpr int kCount = 40;
    std::vector<CShape*> shapes;
    for (int i = 0; i < kCount; ++i)
        shapes.push_back(&AddShape(Rect::FromSize({i % kColumns * 1944, i / kColumns * 1440}, {18'000, 26'000})));
    // Joins neighbours within a row, 7 lines in each of 5 rows. A shape's right side lies far
    // beyond its neighbour's left side, at 18000 against 1944 in the first row, so the lines have
    // to turn back.
    for (int i = 0; i + 1 < kCount; ++i) {
        if (i % kColumns + 1 < kColumns)
            Join(*shapes[i], Side::Right, *shapes[i + 1], Side::Left, RoutingStyle::RightAngle);
    }
    // With everything selected, one command turns all the shapes, and the lines are routed anew
    // together.
    chart.GetSelection().AddSet(chart.GetAllObjects().GetObjects());

    // Processor time of this thread, not time on the clock, so that other work on the machine
    // counts for little.
    const double start = test::ThreadProcessorSeconds();
    chart.GetSelection().GetCmdTarget().RotateOrFlip(ShapeTransform::Rotate270);
    // About 0.4 s of the checked build's processor time; asking the layer each question anew took 2.7 s.
    EXPECT_LT(test::ThreadProcessorSeconds() - start, 1.2);
    for (CDiagramObject& object : chart.GetAllObjects().GetObjects()) {
        if (const CLine* line = object.AsLine()) {
            EXPECT_TRUE(IsOrthogonalPath(line->GetPoints()));
        }
    }
}

TEST_F(LineTest, ARouteInASwimlaneChartKeepsOffTheLanesDividersAndTheirHeaders) {
    Edit([&] {
        for (const char* name : {"Sales", "Stock", "Ship"})
            chart.GetDepartments().AppendDepartment(name);
    });
    const CDepartments& lanes = chart.GetDepartments();
    std::vector<int> dividers;
    for (const CDepartment* lane : lanes.GetLanes())
        dividers.push_back(lanes.Across(lane->GetLaneRect().TopLeft()));
    // The lanes give their starting edges, and the far edge of the last one has to be added: four
    // dividers for three lanes.
    dividers.push_back(lanes.Across(lanes.GetLanes().back()->GetLaneRect().BottomRight()));
    const int header = lanes.Along(lanes.GetLanes().front()->GetLaneRect().TopLeft());
    // Each shape sits in the middle of its lane, and the second lies before the first: the route goes around both,
    // through the gap whose middle is the divider, and past the second on the header's side.
    const auto middleOf = [&](int index, int along) {
        const Rect lane = lanes.GetLanes()[index]->GetLaneRect();
        return Rect::FromSize(
            lanes.MakePoint(along, (lanes.Across(lane.TopLeft()) + lanes.Across(lane.BottomRight())) / 2) -
                Point{500, 300},
            {1000, 600});
    };
    CShape& first = AddShape(middleOf(0, header + 3 * kUnitsPerInch));
    CShape& second = AddShape(middleOf(1, header + kUnitsPerInch));
    for (const auto& [leave, enter] : {std::pair{Side::Right, Side::Left}, std::pair{Side::Left, Side::Right},
                                       std::pair{Side::Bottom, Side::Left}}) {
        CLine& line = Join(first, leave, second, enter, RoutingStyle::RightAngle);
        const CPtsArray& route = line.GetPoints();
        SCOPED_TRACE(testing::PrintToString(route));
        // Stops here if the route is slanted, because the loop below takes a leg that does not run
        // along the lanes to run square across them.
        ASSERT_TRUE(IsOrthogonalPath(route));
        EXPECT_FALSE(RunsThrough(route, first.GetBounds()));
        EXPECT_FALSE(RunsThrough(route, second.GetBounds()));
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            const Point a = route[i];
            const Point b = route[i + 1];
            // A leg along the lanes must keep its distance from the dividers. A leg across them
            // has to cross dividers, so it is held to the header's edge instead.
            if (lanes.Across(a) == lanes.Across(b)) {
                for (const int divider : dividers)
                    EXPECT_GE(std::abs(lanes.Across(a) - divider), kObstacleMargin) << "a leg on a divider, " << i;
            } else {
                EXPECT_GE(std::abs(lanes.Along(a) - header), kObstacleMargin) << "a leg on the header's edge, " << i;
            }
        }
        // Takes the line away, so that the next pair of sides starts with just the two shapes
        // again.
        Edit([&] { chart.RemoveObject(line); });
    }
}

}  // namespace
}  // namespace ledgrove
