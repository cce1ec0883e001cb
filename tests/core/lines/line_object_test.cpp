// The line on its own: its points, its records, and what it answers about its ends.
#include "line_test.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Exercises a single line through its public calls: how its points and style constrain each other,
// where it can be hit and gripped, and what survives cloning, storing and reversing. Whole
// attribute sets are compared through this helper, so a difference in an attribute that no test
// names also shows. The storage tests go through records in memory, and the reversal test runs as
// an undoable step on the fixture's chart.
CAttributeSet AttributesOf(const CDiagramObject& object) {
    CAttributeSet attributes;
    object.GetAttributes(attributes);
    return attributes;
}

TEST_F(LineTest, TooFewPointsChangeTheStyleOrAreFilledIn) {
    CLine& edited = AddPath({{0, 0}, {50, 0}, {50, 50}}, RoutingStyle::RightAngleEdited);
    edited.SetSegmentFixed(1);
    // Two points leave a single segment, so nothing placed by hand can remain: the style falls
    // back to the plain right angle and the marks are cleared.
    edited.SetPoints({{0, 0}, {50, 0}});
    EXPECT_EQ(edited.GetRoutingStyle(), RoutingStyle::RightAngle);
    EXPECT_TRUE(edited.GetFixedSegments().empty());

    // An org chart line needs four points. Given two, it puts their midpoint, (50, 25), in twice.
    EXPECT_THAT(AddPath({{0, 0}, {100, 50}}, RoutingStyle::OrgChart).GetPoints(),
                ElementsAre(Point{0, 0}, Point{50, 25}, Point{50, 25}, Point{100, 50}));
}

TEST_F(LineTest, IsHitWithinAnEighthOfAnInchOfItsDrawnPath) {
    const CLine& straight = AddPath({{1000, 1000}, {3000, 1000}});
    // The distance is reported squared. The limit is 180 units and is exclusive: 179 hits and 180
    // misses.
    EXPECT_EQ(straight.HitTest({2000, 1179}).distance, 179 * 179);
    EXPECT_FALSE(straight.HitTest({2000, 1180}).IsHit());

    const CLine& curve = AddPath({{0, 0}, {0, 4000}, {4000, 4000}, {4000, 0}}, RoutingStyle::Curved);
    // What counts is the curve and not its control points: at its middle y is 3/4 of 4000, or
    // 3000, while (2000, 4000) lies on the line between the two controls.
    EXPECT_TRUE(curve.HitTest({2000, 3000}).IsHit());
    EXPECT_FALSE(curve.HitTest({2000, 4000}).IsHit());
}

TEST_F(LineTest, HandlesDependOnTheStyle) {
    const CPtsArray z{{0, 0}, {100, 0}, {100, 80}, {200, 80}};
    // A right-angle line offers its ends and the middle of its inner segment, (100, 40), by which
    // that segment can be shifted.
    EXPECT_THAT(AddPath(z, RoutingStyle::RightAngle).GetSnapPoints(), ElementsAre(z[0], Point{100, 40}, z[3]));
    EXPECT_THAT(AddPath(z, RoutingStyle::LightningBolt).GetSnapPoints(), ElementsAre(z[0], z[1], z[3]));
    const CLine& curve = AddPath(z, RoutingStyle::Curved);
    EXPECT_EQ(curve.GetSnapPoints(), z);
    // Handles count from 0, so 1 and 2 are the controls of the curve, and 0 and 3 its ends.
    EXPECT_EQ(curve.GetHandleType(2), HandleType::BezierControl);
    EXPECT_EQ(curve.GetHandleType(3), HandleType::Vertex);
}

TEST_F(LineTest, OnlyALineThatCanBeRotatedTakesTheAngleOfAPosition) {
    const CPosition2D turned{1000, 1000, 400, 0, kQuarterTurn};
    // Both lines are stretched from 200 to 400 and moved to (1000, 1000). Only the direct one also
    // turns, so its end lies below the start; the other stays level, since a turn would break its
    // routing.
    for (const auto& [style, end] :
         {std::pair{RoutingStyle::Direct, Point{1000, 1400}}, {RoutingStyle::RightAngle, Point{1400, 1000}}}) {
        CLine& line = AddPath({{0, 0}, {200, 0}}, style);
        line.SetPosition(turned, PositionChange::Adjust);
        EXPECT_EQ(line.GetLastPoint(), end);
    }
}

TEST_F(LineTest, ACloneHasEverythingButTheConnections) {
    CLine& line = AddPath({{0, 0}, {900, 0}, {900, 700}, {2000, 700}}, RoutingStyle::RightAngleEdited);
    line.SetSegmentFixed(1);
    line.SetEndSide(LineEnd::Destination, Side::Left);
    line.SetAttributes({{Attribute::CornerRadius, 90},
                        {Attribute::SegmentArrows, true},
                        {Attribute::DestArrowStyle, 40},
                        {Attribute::CrossoverStyle, CrossoverStyle::Square},
                        {Attribute::FilledLine, true},
                        {Attribute::ShadowKind, 2},
                        {Attribute::ShadowOffset, 3}});
    // Holds the clone for as long as the reference taken from it below is in use.
    const CObjectRef clone = line.Clone();
    const CLine& copy = *clone->AsLine();
    EXPECT_EQ(copy.GetPoints(), line.GetPoints());
    EXPECT_EQ(copy.GetFixedSegments(), line.GetFixedSegments());
    EXPECT_EQ(copy.GetEndSide(LineEnd::Destination), Side::Left);
    EXPECT_EQ(AttributesOf(copy), AttributesOf(line));

    line.SetRoutingStyle(RoutingStyle::LightningBolt);
    // The offsets of a bolt are tried apart, because the line above had another style when it was
    // cloned.
    line.SetStyleParams({11, 22});
    EXPECT_EQ(line.Clone()->AsLine()->GetStyleParams(), (BoltOffsets{11, 22}));
}

TEST_F(LineTest, ASegmentThatAFileMarksWithAnyByteButZeroIsPlacedByHandAndIsStoredAsOne) {
    CLine& line = AddPath({{0, 0}, {900, 0}, {900, 700}, {2000, 700}}, RoutingStyle::RightAngleEdited);
    line.SetSegmentFixed(1);
    // The record of the marks: its id and length, then the count of marks and a byte each.
    const Bytes marks{0x18, 0x30, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    // A copy of the chart's bytes that can be changed; the search below returns a range into it.
    Bytes records = GetRecords(chart);
    const auto found = std::ranges::search(records, marks);
    // Taking the last byte of an empty range would be undefined, so the test stops here if the
    // record was not found.
    ASSERT_FALSE(found.empty());
    // Patches the mark of segment 1 in place, from 1 to 7. The pattern in marks keeps its 1, which
    // lets the last check look for the normalized form.
    found.back() = 7;

    CChart& copy = ReadChart(records);
    const std::vector<CDiagramObject*> lines = ObjectsOf(copy, ObjectType::Line);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_THAT(lines[0]->AsLine()->GetFixedSegments(), ElementsAre(0, 1));
    const Bytes written = GetRecords(copy);
    EXPECT_FALSE(std::ranges::search(written, marks).empty());
}

TEST_F(LineTest, OlderVersionsGiveBackWhatTheyCanHold) {
    CLine& line = AddPath({{90, 90}, {900, 450}});
    line.SetAttributes({{Attribute::LineWidth, 60},
                        {Attribute::DestArrowStyle, 40},
                        {Attribute::FilledLine, true},
                        {Attribute::FilledLineWidth, 40},
                        {Attribute::ShadowKind, 2},
                        {Attribute::ShadowOffset, 4},
                        {Attribute::ThreeDKind, 1},
                        {Attribute::ThreeDDepth, 3}});
    EXPECT_EQ(AttributesOf(*Reread(line, 7)), AttributesOf(line));

    // The older version keeps the points and the pen width, turns arrow style 40 into 1 and loses
    // the filled line.
    const CObjectRef six = Reread(line, 6);
    EXPECT_EQ(six->AsLine()->GetPoints(), line.GetPoints());
    EXPECT_EQ(six->AsLine()->GetFormat().pen.width, 60);
    EXPECT_EQ(six->AsLine()->GetFormat().pen.dest.style, 1);
    EXPECT_FALSE(six->AsLine()->IsFatLine());

    // Points beyond 16 bits are dropped, and with them the line.
    line.SetPoints({{0, 0}, {180'000, 0}});
    EXPECT_FALSE(Reread(line, 7));
}

TEST_F(LineTest, DirectionsGoByTheEndsOrByTheArrowheads) {
    CShape& from = AddShape(Point{0, 0});
    CShape& to = AddShape(Point{4000, 0});
    CLine& line = AddLine(from, to);
    line.SetAttributes({{Attribute::SourceArrowStyle, kFilledArrow}, {Attribute::DestArrowStyle, kNoArrow}});
    EXPECT_EQ(line.GetDirectionTo(from, false), LineDirection::OutOf);
    // The only arrowhead is at the source and points into the first shape, which reverses the
    // answer that the ends gave.
    EXPECT_EQ(line.GetDirectionTo(from, true), LineDirection::Into);
    EXPECT_EQ(line.GetDirectionTo(to, true), LineDirection::OutOf);

    // The branch starts on the line itself and not on a shape. By ends the line neither starts nor
    // finishes there, so only the arrowheads give a direction.
    const CLine& branch = Join(line, Side::Bottom, AddShape(Point{2000, 3000}), Side::Top, RoutingStyle::RightAngle);
    EXPECT_EQ(branch.GetFirstPoint().y, line.GetFirstPoint().y);
    EXPECT_EQ(line.GetDirectionTo(branch, false), LineDirection::Neither);
    EXPECT_EQ(line.GetDirectionTo(branch, true), LineDirection::OutOf);
}

TEST_F(LineTest, ReversingKeepsTheHostsAndUndoes) {
    CShape& from = AddShape(Point{0, 0});
    CShape& to = AddShape(Point{4000, 2000});
    CLine& line = AddLine(from, to);
    const Bytes before = GetRecords(chart);
    const Point start = line.GetFirstPoint();
    // The step names the line, so that Undo can restore it; the records taken before must then
    // match byte for byte.
    Edit([&] { line.ReverseEnds(); }, CObjectSet{line});
    EXPECT_TRUE(line.StartsAt(to) && line.EndsAt(from));
    EXPECT_EQ(line.GetLastPoint(), start);
    // The side travels with its end: the source now sits where the destination was, on the left of
    // the second shape.
    EXPECT_EQ(line.GetEndSide(LineEnd::Source), Side::Left);
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
}

}  // namespace
}  // namespace ledgrove
