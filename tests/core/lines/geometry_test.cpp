// Measuring along paths, attach points, and the tables of older sizes.
#include "core/lines/geometry/orientation.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/legacy_sizes.h"
#include "line_test.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Checks the pure geometry of lines on fixed numbers: places along a path, offsets from it,
// crossings with rectangles, choice of sides, and the packed forms that files use. Most tests
// share this path, whose legs of 300 and 100 make 400 in all. y grows downward, so a point above a
// line has the smaller y. Conversions are mostly tried in both directions, with input past the
// ends to pin the clamping.
const CPtsArray kElbow{{0, 0}, {300, 0}, {300, 100}};

TEST(Paths, PositionsConvertBetweenSegmentsAndTheWholePath) {
    // Positions go by length. Halfway down the second leg is 300 + 50 = 350 of 400, and 175 is
    // that share of a scale of 200. Segments count from 1, so segment 0 falls back to the middle.
    EXPECT_EQ(PositionFromSegment(kElbow, {2, 100}), 175);
    EXPECT_EQ(PositionFromSegment(kElbow, {0, 10}), kMiddlePosition);
    EXPECT_EQ(SegmentFromPosition(kElbow, 175), (SegmentPlace{2, 100}));
    EXPECT_EQ(SegmentFromPosition(kElbow, -5), (SegmentPlace{1, 0}));
    EXPECT_EQ(SegmentFromPosition(kElbow, 999), (SegmentPlace{2, kEndPosition}));

    const CPtsArray longLine{{0, 0}, {10'000, 0}};
    EXPECT_EQ(PositionOnSegment(longLine, 1, {0, 0}).position, 0);
    // One unit of 10'000 would round to 0, but only the exact ends may give the end positions, so
    // a point just inside is held one step away from them.
    EXPECT_EQ(PositionOnSegment(longLine, 1, {1, 0}).position, 1);
    EXPECT_EQ(PositionOnSegment(longLine, 1, {9999, 0}).position, kEndPosition - 1);
}

TEST(Paths, PositiveOffsetsLieAboveOrRightWhicheverWayThePathIsWalked) {
    EXPECT_EQ(PointAtOffset(kElbow, {100, 20, LineEnd::Source}), (Point{100, -20}));
    // 300 back from the destination is 100 from the source, so this is the point of the line
    // above. The sign of the offset does not turn with the direction of the walk.
    EXPECT_EQ(PointAtOffset(kElbow, {300, 20, LineEnd::Destination}), (Point{100, -20}));
    EXPECT_EQ(PointAtOffset(kElbow, {350, 20, LineEnd::Source}), (Point{320, 50}));
    EXPECT_EQ(PointAtOffset(kElbow, {50, -20, LineEnd::Destination}), (Point{280, 50}));
    // Distances beyond either end run on along the outer segment: 500 is 100 past the end, hence y
    // = 200.
    EXPECT_EQ(PointAtOffset(kElbow, {500, 0, LineEnd::Source}), (Point{300, 200}));
    EXPECT_EQ(PointAtOffset(kElbow, {-40, 0, LineEnd::Source}), (Point{-40, 0}));
}

TEST(Paths, TheOffsetOfARectangleLeadsBackToItsCorner) {
    // The expected corner lies on the edge that faces the line, and is the first one met when
    // walking from the chosen end. A rectangle before the start gives a negative distance.
    const std::tuple<Rect, LineEnd, Point> cases[] = {
        {{50, -60, 150, -20}, LineEnd::Source, {50, -20}},     {{50, 10, 150, 30}, LineEnd::Destination, {150, 10}},
        {{330, 40, 400, 60}, LineEnd::Source, {330, 40}},      {{-90, -60, -30, -20}, LineEnd::Source, {-90, -20}},
        {{250, 70, 290, 90}, LineEnd::Destination, {290, 90}},
    };
    for (const auto& [rect, from, corner] : cases)
        EXPECT_EQ(PointAtOffset(kElbow, OffsetOfRect(kElbow, rect, from)), corner);
}

TEST(Paths, TheNearestPointOfAVeryLongSegmentDoesNotOverflow) {
    // The dot product here is 1.4e10, which 32 bits cannot hold.
    EXPECT_EQ(NearestPointOnSegment({{0, 0}, {140'000, 140'000}}, {100'000, 0}), (Point{50'000, 50'000}));
    EXPECT_EQ(FindNearestPoint(kElbow, {INT_MAX, INT_MIN})->point, (Point{300, 0}));
    // The corner (300, 0) is nearest on both segments, and the earlier segment wins the tie.
    EXPECT_EQ(FindNearestPoint(kElbow, {310, -10})->segment, 1);
    EXPECT_FALSE(FindNearestPoint(CPtsArray{{1, 1}}, {}));
}

TEST(Paths, SegmentsEnterAndLeaveRectangles) {
    const RectCrossings across = SegmentCrossesRect({{200, 60}, {-50, 60}}, {0, 0, 100, 100});
    EXPECT_EQ(across.entry->side, Side::Right);
    EXPECT_EQ(across.exit->point, (Point{0, 60}));
    const RectCrossings out = SegmentCrossesRect({{50, 50}, {70, -50}}, {0, 0, 100, 100});
    EXPECT_FALSE(out.entry);
    EXPECT_EQ(out.exit->side, Side::Top);
}

TEST(Paths, AreMadeOrthogonalAndCutDownToTheirCorners) {
    EXPECT_THAT(MakeOrthogonal(CPtsArray{{0, 0}, {10, 5}, {20, 30}}),
                ElementsAre(Point{0, 0}, Point{0, 5}, Point{10, 5}, Point{20, 5}, Point{20, 30}));
    // Holds a repeated point, points in mid-run and a spur to (9, 7) and back; none of them
    // survives.
    CPtsArray path{{0, 0}, {5, 0}, {5, 0}, {9, 0}, {9, 7}, {9, 0}, {12, 0}, {12, 3}};
    KeepOnlyCorners(path);
    EXPECT_THAT(path, ElementsAre(Point{0, 0}, Point{12, 0}, Point{12, 3}));
}

TEST(Sides, FollowTheLongerAxis) {
    using enum Side;
    // The first side follows the longer axis, with x winning a tie unless both are 0. The second
    // faces back along the other axis, or is the opposite side when that axis is 0.
    const std::pair<Point, ConnectionSides> cases[] = {
        {{5, 5}, {Right, Top}},   {{4, 5}, {Bottom, Left}}, {{5, -4}, {Right, Bottom}},
        {{4, -5}, {Top, Left}},   {{-5, 4}, {Left, Top}},   {{-4, -5}, {Top, Right}},
        {{-5, 0}, {Left, Right}}, {{0, 0}, {Bottom, Top}},  {{0, -1}, {Top, Bottom}},
    };
    for (const auto& [offset, sides] : cases)
        EXPECT_EQ(ChooseSidesFromOffset(offset), sides) << offset.x << ' ' << offset.y;
}

TEST(Orientation, TurnsComeBeforeMirrorings) {
    EXPECT_EQ(TransformPointByCode({12, 10}, {10, 10}, 1), (Point{10, 12}));
    // The turn takes (12, 10) to (10, 12) and the flip then to (10, 8). Flipping first would leave
    // the point where it was and end at (10, 12).
    EXPECT_EQ(TransformPointByCode({12, 10}, {10, 10}, 1 | kOrientationFlipVertical), (Point{10, 8}));
    EXPECT_EQ(TransformRectByCode({0, 0, 40, 20}, 3), (Rect{10, -10, 30, 30}));
}

TEST(AttachPoints, ArePackedAsFilesHoldThem) {
    const CAttachPoint onSide = CAttachPoint::OnSide(Side::Left, -2);
    // The offset sits above the low byte and keeps its sign: -2 * 256 is 0xFFFFFE00.
    EXPECT_THAT(onSide.GetWords(), ElementsAre(static_cast<int>(0xFFFFFE04), 0xFF, 0));
    EXPECT_EQ(onSide.GetSide(), Side::Left);
    EXPECT_EQ(onSide.GetSideOffset(), -2);

    const CAttachPoint nearLine = CAttachPoint::NearLine({-1, 500}, {7, 8});
    // x takes the low 16 bits and y the high ones. The sign of -1 must not spill into y, which
    // stays 0x01F4 = 500.
    EXPECT_THAT(nearLine.GetWords(), ElementsAre(0x01F4FFFF, 7, 8));
    EXPECT_EQ(nearLine.GetFramePoint(), (Point{-1, 500}));
}

TEST(LegacySizes, ConvertBothWays) {
    for (const auto& [width, index] : {std::pair{-1, -1}, {-7, 1}, {4, 1}, {5, 2}, {12, 3}, {13, 4}, {99, 5}})
        EXPECT_EQ(StemWidthToIndex(width), index);
    EXPECT_EQ(StemWidthFromIndex(7), 0);
    for (const int width : {0, 20, 40, 60, 80})
        EXPECT_EQ(PenWidthFromOld(PenWidthToOld(width)), width);
    // Widths above the old range come back as its largest, 80.
    EXPECT_EQ(PenWidthFromOld(PenWidthToOld(200)), 80);
    for (const int size : {-2, -1, 0, 4})
        EXPECT_EQ(ArrowSizeFromIndex(ArrowSizeToIndex(size)), size);
    EXPECT_EQ(ResolveArrowSize(kArrowSizeFollowsPen, 20), 1);
    EXPECT_EQ(ResolveArrowSize(kArrowSizeFollowsPen, 100), 0);
}

}  // namespace
}  // namespace ledgrove
