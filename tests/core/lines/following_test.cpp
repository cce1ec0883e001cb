// How lines follow the edits of a chart, and come back with undo.
#include "core/lines/line_queries.h"
#include "line_test.h"
#include "support/core/chart_state.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

TEST_F(LineTest, MovingResizingOrDeletingAShapeReroutesAndUndoRestores) {
    CShape& from = AddShape(Point{1000, 2000});
    CShape& to = AddShape(Point{7000, 2000});
    CShape& other = AddShape(Point{4000, 6000});
    const CLine& line = AddLine(from, to);
    std::vector<Bytes> states{GetRecords(chart)};
    // Run after each edit, this checks the route and stores the records, so that states holds one
    // entry more than there are edits. A deleted shape has no chart but can still be asked, which
    // is why its bounds are tested only while it is in.
    const auto expectClear = [&] {
        EXPECT_EQ(line.GetLastPoint(), to.GetPosition().MiddleOfSide(Side::Left));
        EXPECT_FALSE(other.GetChart() && RunsThrough(line.GetPoints(), other.GetBounds()));
        states.push_back(GetRecords(chart));
    };

    // From y 6000 the shape moves to 2000, right between the two that are joined. The way round it
    // takes six points, and once it is gone a single jog with four is enough.
    MoveObject(other, 0, -4000);
    expectClear();
    EXPECT_EQ(line.GetPoints().size(), 6u);
    Place(other, other.GetBounds().Inflated(100, 900));
    expectClear();
    MoveObject(to, 500, 700);
    expectClear();
    Delete({&other});
    expectClear();
    EXPECT_EQ(line.GetPoints().size(), 4u);

    // Each undo must give the exact records before its edit. Stopping at i > 0 keeps i - 1 from
    // wrapping round, since the index is unsigned.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        Undo();
        EXPECT_EQ(GetRecords(chart), states[i - 1]) << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        Redo();
        EXPECT_EQ(GetRecords(chart), states[i]) << i;
    }
}

TEST_F(LineTest, EveryStyleKeepsItsEndsOnItsHosts) {
    using enum RoutingStyle;
    for (const RoutingStyle style : {Direct, RightAngle, Curved, CurvedEdited, OrgChart, LightningBolt}) {
        SCOPED_TRACE(static_cast<int>(style));
        // Each style gets a band of its own, 4000 high, so that the shapes of one do not stand in
        // the way of another.
        const int y = 1000 + 4000 * static_cast<int>(style);
        CShape& from = AddShape(Point{1000, y});
        CShape& to = AddShape(Point{5000, y + 1000});
        const CLine& line = Join(from, Side::Right, to, Side::Left, style);
        const CPtsArray before = line.GetPoints();
        MoveObject(from, 100, 200);
        EXPECT_EQ(line.GetFirstPoint(), (before.front() + Point{100, 200}));
        EXPECT_EQ(line.GetLastPoint(), before.back());
        if (style == CurvedEdited) {
            // The control point beside the moved end travels with it by the same offset, and the
            // two on the far side stay put.
            EXPECT_THAT(line.GetPoints(), ElementsAre(testing::_, before[1] + Point{100, 200}, before[2], before[3]));
        }
    }
}

TEST_F(LineTest, AHandPlacedSegmentSurvivesAMoveAndItsUndo) {
    CShape& from = AddShape(Point{1000, 1000});
    CLine& line = AddLine(from, AddShape(Point{6000, 4000}));
    Edit(
        [&] {
            CPtsArray points = line.GetPoints();
            // Points 1 and 2 bound the upright middle segment, so both must move or it would
            // slant. Fixing segment 1 then makes rerouting keep its x.
            points[1].x = points[2].x = 5500;
            line.SetRoutePoints(points);
            line.SetSegmentFixed(1);
        },
        CObjectSet{line});
    MoveObject(from, 0, 700);
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::RightAngleEdited);
    // The x is the one placed by hand. The y follows the host: 1000 + 700 for its top and 360 for
    // half its height give 2060.
    EXPECT_EQ(line.GetPoints()[1], (Point{5500, 2060}));
    Undo();
    Undo();
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::RightAngle);
    EXPECT_TRUE(line.GetFixedSegments().empty());
}

TEST_F(LineTest, UndoKeepsARouteThatEndsBesideItsHostsPoint) {
    // Where a short jog was taken out, a route ends on its end's line of approach, but beside the host's point.
    CShape& from = AddShape(Point{1000, 1000});
    CShape& to = AddShape(Point{1010, 3000});
    CLine& line = Join(from, Side::Bottom, to, Side::Top, RoutingStyle::RightAngle);
    // The middles of the two sides lie at x 1720 and 1730. The jog of 10 is taken out of the
    // route, which ends at 1720 while the connection keeps 1730, and EndsAtHosts has to accept the
    // difference.
    EXPECT_THAT(line.GetPoints(), ElementsAre(Point{1720, 1720}, Point{1720, 3000}));
    EXPECT_EQ(line.GetDestinationConnection().point, (Point{1730, 3000}));
    EXPECT_TRUE(line.EndsAtHosts());

    // So may a stored route, which routing again would change.
    {
        // Written without undo, so that these points are the starting state and not a step that
        // Undo could take back.
        const CNoUndoTransaction stored{document};
        line.SetPoints({{1720, 1720}, {1720, 2200}, {1725, 2200}, {1725, 3000}});
    }
    const Bytes before = GetRecords(chart);
    MoveObject(from, 0, -100);
    // Rerouting has straightened the line, so Undo can get the jog of 5 back only from stored
    // points, not by routing again.
    ASSERT_EQ(line.GetPoints().size(), 2u);
    Undo();
    EXPECT_TRUE(IsSameState(GetRecords(chart), before));

    // A host that a handler keeps from going back takes its line with it all the same.
    MoveObject(to, 0, 500);
    EventLog events;
    events.Veto({ObjectEvent::OnMove, &to});
    Undo();
    // The veto holds the shape at y 3500, so the line must end there and not at the 3000 of its
    // old route.
    EXPECT_EQ(line.GetLastPoint().y, 3500);
    EXPECT_TRUE(line.EndsAtHosts());
}

TEST_F(LineTest, ACallersRouteIsTakenOnlyWhereItSuitsTheStyle) {
    const CPtsArray five{{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}};
    for (const RoutingStyle style : {RoutingStyle::Curved, RoutingStyle::CauseAndEffect, RoutingStyle::Free}) {
        CLine& line = AddPath({{1, 1}, {2, 2}}, style);
        line.SetRoutePoints(five);
        // Five points suit none of these three styles, so the call leaves the two points as they
        // were.
        EXPECT_EQ(line.GetPoints().size(), 2u);
    }

    CShape& host = AddShape(Rect{1000, 1000, 2000, 2000});
    CLine& line = Join(host, Side::Right, AddShape(Point{6000, 4000}), Side::Left, RoutingStyle::RightAngle);
    const CAttachPoint farEnd = line.GetEndConnection(LineEnd::Destination)->GetHostPoint();
    // The start lies on the bottom edge of the host, so its side changes from right to bottom. The
    // last point touches no part of the far shape, so that end keeps its host point, and the
    // slanted path is made orthogonal.
    line.SetRoutePoints({{1250, 2000}, {4000, 3000}}, {.checkEnds = true, .setSides = true});
    EXPECT_TRUE(IsOrthogonalPath(line.GetPoints()));
    EXPECT_EQ(line.GetSourceConnection().point, (Point{1250, 2000}));
    EXPECT_EQ(line.GetEndSide(LineEnd::Source), Side::Bottom);
    EXPECT_EQ(line.GetEndConnection(LineEnd::Destination)->GetHostPoint(), farEnd);
}

TEST_F(LineTest, OrgChartLinesShareOneMiddleSegment) {
    CShape& boss = AddShape(Point{4000, 1000});
    CLine& first = Join(boss, Side::Bottom, AddShape(Point{1000, 4000}), Side::Top, RoutingStyle::OrgChart);
    const CLine& second = Join(boss, Side::Bottom, AddShape(Point{7000, 6000}), Side::Top, RoutingStyle::OrgChart);
    // The children lie at different heights, 4000 and 6000, yet both lines turn at the same point
    // below the parent.
    EXPECT_EQ(second.GetPoints()[1], first.GetPoints()[1]);

    CPtsArray lowered = first.GetPoints();
    // Both ends of the middle segment are lowered to keep it level. Only the first line is edited;
    // the second has to follow.
    lowered[1].y = lowered[2].y = 3500;
    Edit([&] { first.SetRoutePoints(lowered); }, CObjectSet{first});
    EXPECT_EQ(second.GetPoints()[2].y, 3500);

    // The middle segment does not stay behind a parent that moves past it.
    MoveObject(boss, 0, 2000);
    EXPECT_GT(first.GetPoints()[1].y, boss.GetBounds().bottom);
    EXPECT_EQ(second.GetPoints()[1], first.GetPoints()[1]);
}

TEST_F(LineTest, BranchesAreShiftedWithTheirSpine) {
    const auto addBranch = [&](CLine& host, Point from, Point to) -> CLine& {
        CLine& branch = AddPath({from, to}, RoutingStyle::CauseAndEffect);
        Edit([&] { branch.ConnectDestination({.object = &host, .point = to}); });
        return branch;
    };
    CLine& spine = AddPath({{1000, 3000}, {9000, 3000}}, RoutingStyle::CauseAndEffect);
    CLine& branch = addBranch(spine, {4000, 1000}, {5000, 3000});
    const CLine& twig = addBranch(branch, {3000, 2000}, {4500, 2000});
    // The twig hangs on the branch, not on the spine, so the shift must pass through two levels
    // and reach each line just once: both of its points move by exactly (200, 500).
    MoveObject(spine, 200, 500);
    EXPECT_THAT(twig.GetPoints(), ElementsAre(Point{3200, 2500}, Point{4700, 2500}));

    CObjectSet found;
    // Both calls add to the same set, the first with what hangs on the spine and the second with
    // what hangs on the branch.
    CollectBranchLines(spine, found);
    CollectSubBranchLines(branch, found);
    EXPECT_THAT(ListOf(found), ElementsAre(&branch, &twig));
}

TEST_F(LineTest, DeletingAShapeInAChainJoinsItsLinesAndKeepsTheirLabels) {
    CShape& middle = AddShape(Point{4000, 1000});
    CShape& last = AddShape(Point{7000, 1000});
    const CLine& in = AddLine(AddShape(Point{1000, 1000}), middle);
    // The label sits on the second line, the one that goes when the two are joined, so it has to
    // change over to the line that stays.
    const CTextBlock& label = AddLabel(AddLine(middle, last), "then", kTextOnFirstSegment);
    const Bytes before = GetRecords(chart);

    Delete({&middle});
    EXPECT_TRUE(in.EndsAt(last));
    EXPECT_EQ(in.GetAttachedText(0), &label);
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
}

TEST_F(LineTest, ALabelOnASegmentThatAMoveRemovesComesBackWithEveryUndo) {
    CShape& from = AddShape(Point{1000, 1000});
    CShape& to = AddShape(Point{6000, 4000});
    CLine& line = AddLine(from, to);
    ASSERT_EQ(line.GetPoints().size(), 4u);
    AddLabel(line, "later", 3);
    const Bytes before = GetRecords(chart);
    // This brings both shapes to y 1000. The route becomes one straight segment, and the third,
    // which carried the label, is gone.
    MoveObject(to, 0, -3000);
    ASSERT_EQ(line.GetPoints().size(), 2u);
    const Bytes after = GetRecords(chart);

    // The second round starts from states that undo and redo have produced themselves, so a label
    // position lost on the way would show there.
    for (int round = 0; round < 2; ++round) {
        Undo();
        EXPECT_TRUE(IsSameState(GetRecords(chart), before)) << round;
        Redo();
        EXPECT_TRUE(IsSameState(GetRecords(chart), after)) << round;
    }
}

}  // namespace
}  // namespace ledgrove
