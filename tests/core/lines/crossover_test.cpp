// Finding crossings, and the hops and junction dots that show where lines meet.
#include <random>

#include "core/lines/crossovers/hop_path.h"
#include "core/lines/drawing/junction_dots.h"
#include "line_test.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

TEST_F(LineTest, LinesThatOnlyMeetDoNotCross) {
    struct Case {
        const char* what;
        CPtsArray other;
        RoutingStyle style;
        std::size_t crossings;
    };
    // The bar lies at y 400 from x 0 to 1000. In the "near" cases the other line does pass it, but
    // by only 9 units at an end (391 or 409) or 3 at a corner (403), which counts as meeting, not
    // crossing.
    const Case cases[] = {
        {"plain", {{500, 0}, {500, 900}}, RoutingStyle::Direct, 1},
        {"parallel", {{200, 400}, {800, 400}}, RoutingStyle::Direct, 0},
        {"near its start", {{500, 391}, {500, 500}}, RoutingStyle::Direct, 0},
        {"near its end", {{500, 300}, {500, 409}}, RoutingStyle::Direct, 0},
        {"near a corner", {{500, 300}, {500, 403}, {700, 403}}, RoutingStyle::RightAngle, 0},
        {"twice", {{300, 0}, {300, 900}, {600, 900}, {600, 0}}, RoutingStyle::RightAngle, 2},
    };
    const CLine& bar = AddPath({{0, 400}, {1000, 400}}, RoutingStyle::RightAngle);
    for (const Case& test : cases) {
        CLine& other = AddPath(test.other, test.style);
        EXPECT_EQ(bar.GetCrossings().size(), test.crossings) << test.what;
        // Taking each line out again keeps the counts apart and shows that the bar drops crossings
        // with a deleted line.
        Delete({&other});
        EXPECT_TRUE(bar.GetCrossings().empty());
    }
}

TEST_F(LineTest, ACrossingAtABendCountsOnceAndATouchNever) {
    const CLine& diagonal = AddPath({{0, 0}, {1000, 1000}});
    // The bend at (500, 500) lies on the diagonal and the path goes on to the other side. Both of
    // its segments touch that point, yet it is one crossing. The later path touches at (200, 200)
    // and turns back to the side it came from, so the count stays at 1.
    AddPath({{900, 100}, {500, 500}, {300, 900}});
    EXPECT_EQ(diagonal.GetCrossings().size(), 1u);
    AddPath({{400, 100}, {200, 200}, {700, 400}});
    EXPECT_EQ(diagonal.GetCrossings().size(), 1u);
}

TEST_F(LineTest, CrossingsAfterManyEditsAreThoseOfAFullPass) {
    std::mt19937 random{3};
    const auto anywhere = [&] { return Point{int(random() % 6000), int(random() % 6000)}; };
    std::vector<CLine*> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back(&AddPath({anywhere(), anywhere(), anywhere(), anywhere()},
                                 i % 5 ? RoutingStyle::Free : RoutingStyle::Curved));
    for (int i = 0; i < 40; ++i) {
        CLine& line = *lines[random() % lines.size()];
        // Order matters as well as position, since the upper line is the one that hops. The undo
        // further down hits both kinds of edit: i = 1 and 8 take back a move, i = 15 a change of
        // order.
        if (i % 3 == 0)
            Edit([&] { chart.GetLayer(0)->BringToFront(line); }, CObjectSet{line});
        else
            MoveObject(line, int(random() % 900), int(random() % 900));
        if (i % 7 == 1)
            Undo();
    }

    // The lists built up edit by edit must be copied before the lines are marked, as the full pass
    // replaces them. Comparing the two catches an edit that failed to refresh a neighbour.
    std::vector<std::vector<CCrossover>> kept;
    for (const CLine* line : lines)
        kept.emplace_back(line->GetCrossings().begin(), line->GetCrossings().end());
    for (CLine* line : lines)
        line->RequestCrossings();
    RecomputeCrossovers(chart);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::ranges::equal(lines[i]->GetCrossings(), kept[i])) << i;
        EXPECT_TRUE(std::ranges::is_sorted(kept[i], {}, &CCrossover::place));
        // Without this, two empty lists would pass as equal.
        EXPECT_FALSE(kept[i].empty());
    }
}

TEST_F(LineTest, UndoBringsCrossingsBack) {
    const CLine& bar = AddPath({{0, 400}, {1000, 400}});
    CLine& post = AddPath({{500, 0}, {500, 900}});
    MoveObject(post, 2000, 0);
    Undo();
    EXPECT_EQ(bar.GetCrossings().size(), 1u);
    Delete({&post});
    Undo();
    EXPECT_EQ(bar.GetCrossings().size(), 1u);
}

TEST_F(LineTest, TheUpperLineHopsAndTheLowerLeavesAGap) {
    CLine& lower = AddPath({{500, 0}, {500, 900}});
    // Added later, so it lies on top. It runs from right to left, and the hop must still rise
    // towards smaller y rather than to a fixed side of the direction of travel.
    CLine& upper = AddPath({{1000, 400}, {0, 400}});
    upper.SetCrossoverSize(0);
    lower.SetCrossoverSize(1);

    upper.SetCrossoverStyle(CrossoverStyle::Square);
    // With size 0 the hop reaches 90 to each side of the crossing at x 500 and 90 up: 590, 410 and
    // 310.
    EXPECT_THAT(BuildHopPath(upper).points, ElementsAre(Point{1000, 400}, Point{590, 400}, Point{590, 310},
                                                        Point{410, 310}, Point{410, 400}, Point{0, 400}));
    upper.SetCrossoverStyle(CrossoverStyle::Triangle);
    EXPECT_EQ(BuildHopPath(upper).points[2], (Point{500, 310}));
    upper.SetCrossoverStyle(CrossoverStyle::Arc);
    EXPECT_EQ(GetBoundingBox(BuildHopPath(upper).points), (Rect{0, 310, 1000, 400}));
    EXPECT_LE(upper.GetDrawBounds().top, 310);

    lower.SetCrossoverStyle(CrossoverStyle::Arc);
    // A hop style has no effect on the line underneath; only Gap changes it. Size 1 then cuts 135
    // to each side of y 400, from 265 to 535, and the second move in the types lifts the pen
    // across the hole.
    EXPECT_EQ(BuildHopPath(lower).points, lower.GetPoints());
    lower.SetCrossoverStyle(CrossoverStyle::Gap);
    EXPECT_THAT(BuildHopPath(lower).points,
                ElementsAre(Point{500, 0}, Point{500, 265}, Point{500, 535}, Point{500, 900}));
    EXPECT_THAT(BuildHopPath(lower).types, ElementsAre(kPathMove, kPathLine, kPathMove, kPathLine));
}

TEST_F(LineTest, AHopNextToACornerCutsItAndOneOnTopOfAnotherIsLeftOut) {
    // The posts are not added in the order in which the line meets them, so hops have to follow
    // the place along the line.
    AddPath({{946, 0}, {946, 900}});
    AddPath({{300, 0}, {300, 900}});
    AddPath({{340, 0}, {340, 900}});
    CLine& line = AddPath({{0, 400}, {1000, 400}, {1000, 2000}});
    line.SetAttributes({{Attribute::CrossoverStyle, CrossoverStyle::Triangle}, {Attribute::CrossoverSize, 0}});
    // The hop at 300 spans 210 to 390, so the one at 340, which would start at 250, is left out.
    // The hop at 946 starts at 856 but has only 54 units before the corner. It lands on the next
    // segment at 90 from the crossing: the root of 90² - 54² is 72, hence y 472.
    EXPECT_THAT(BuildHopPath(line).points,
                ElementsAre(Point{0, 400}, Point{210, 400}, Point{300, 310}, Point{390, 400}, Point{856, 400},
                            testing::_, Point{1000, 472}, Point{1000, 2000}));
}

TEST(CrossoverSample, RisesAboveItsLine) {
    for (const CrossoverStyle style : {CrossoverStyle::Arc, CrossoverStyle::Square, CrossoverStyle::Triangle}) {
        const BitmapCanvas canvas{{40, 40}};
        DrawCrossoverSample(canvas, {20, 20}, 10, {0, 20}, {40, 20}, style);
        // Each of the three styles peaks at the middle, 10 above the centre, and the mirrored
        // pixel below must stay blank.
        EXPECT_EQ(canvas.GetPixel({20, 10}), kBlack);
        EXPECT_EQ(canvas.GetPixel({20, 30}), kWhite);
    }
}

TEST_F(LineTest, JunctionsLieWhereLinesPartAndWhereOneEndsOnAnother) {
    CShape& source = AddShape(Point{0, 0});
    CLine& straight = AddLine(source, AddShape(Point{6000, 0}));
    const CLine& turning = AddLine(source, AddShape(Point{3000, 3000}), Side::Right, Side::Top);
    // Both lines leave the source by the same side and share their way up to the first bend of the
    // turning one, which is where they part.
    EXPECT_THAT(FindJunctions(straight), ElementsAre(turning.GetPoints()[1]));
    const CLine& joining = Join(AddShape(Point{5000, 3000}), Side::Top, straight, Side::Bottom, RoutingStyle::Direct);
    EXPECT_THAT(FindJunctions(joining), ElementsAre(joining.GetLastPoint()));
}

}  // namespace
}  // namespace ledgrove
