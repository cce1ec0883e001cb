// Turned and mirrored frames, transforms, and whole-number trigonometry.
#include "platform/graphics/geometry/position.h"

#include "platform/graphics/geometry/fixed_trig.h"
#include "platform/graphics/geometry/rect_helpers.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

TEST(Position, TurnsAboutACentreAndMapsBothWays) {
    CPosition2D frame{1000, 1000, 400, 200};
    frame.Rotate(frame.GetCenterPt(), -3 * kQuarterTurn);
    EXPECT_EQ(frame, (CPosition2D{1300, 900, 400, 200, kQuarterTurn}));
    EXPECT_EQ(frame.GetRectBounds(), (Rect{1100, 900, 1300, 1300}));
    EXPECT_EQ(frame.MapPoint(kThousandths, {250, 1000}), (Point{1100, 1000}));
    EXPECT_EQ(frame.UnMapPoint(kThousandths, {1100, 1000}), (Point{250, 1000}));
    EXPECT_TRUE(frame.HitTest({1100, 1300}));
    EXPECT_FALSE(frame.HitTest({1099, 1300}));
    EXPECT_EQ(frame.ClosestSide({1110, 1200}), Side::Left);
    EXPECT_EQ(frame.ClosestSide({1290, 5000}), Side::Bottom);
}

TEST(Position, MirroringTwiceOrNormalizingKeepsTheArea) {
    for (const std::int32_t angle : {0, 300, 900, 2250}) {
        const CPosition2D frame{1000, 1000, 401, 200, angle};
        CPosition2D mirrored = frame;
        mirrored.Scale({2000, 0}, -1, 1);
        EXPECT_EQ(mirrored.BottomRight(), (Point{4000 - frame.BottomRight().x, frame.BottomRight().y}));
        EXPECT_EQ(mirrored.GetNormalized().width, 401);

        CPosition2D restored = mirrored;
        restored.SetNormalized(mirrored.GetNormalized());
        EXPECT_EQ(restored, mirrored);
        mirrored.Scale({2000, 0}, -1, 1);
        EXPECT_EQ(mirrored, frame);
    }
}

TEST(Position, InflatesOutwardAndShrinksToNothingAtMost) {
    CPosition2D frame{500, 100, -400, 200};
    frame.Inflate(10, -150);
    EXPECT_EQ(frame, (CPosition2D{510, 200, -420, 0}));
    EXPECT_EQ(CPosition2D::CalcAngle({0, 0}, {-5, 0}), -kHalfTurn);
    EXPECT_EQ(CPosition2D::CalcAngle({0, 0}, {0, 5}), kQuarterTurn);
}

TEST(XForm, ItsInverseUndoesItUnlessItIsFlat) {
    CXForm2D xform;
    xform.Scale({10, 20}, 2, -3).Rotate({5, 5}, 0.7).Translate(100, 0);
    EXPECT_TRUE(xform.IsMirroring());
    EXPECT_TRUE(xform.Then(*xform.Inverse()).IsCloseTo({}));
    EXPECT_FALSE(xform.Scale({}, 0, 1).Inverse());
}

TEST(FixedTrig, GivesTheTruncatedValues) {
    EXPECT_EQ(TrigSin(300'000), 4999);
    EXPECT_EQ(TrigSin(-300'000), -4999);
    EXPECT_EQ(TrigCos(0), 9999);
    EXPECT_EQ(TrigSin(1'800'000), 0);
    EXPECT_EQ(TrigAngle(-1, -1), 2'250'000);
    EXPECT_EQ(TrigAngle(0, -5), 1'800'000);
    EXPECT_EQ(TrigAngle(-7, 0), 2'700'000);
    EXPECT_EQ(ScaledSin(1'000'000, 900'000), 999'900);
}

TEST(RectHelpers, ATooWideRectangleKeepsItsLeftEdgeInside) {
    EXPECT_EQ(ConstrainRect({0, 0, 100, 100}, {50, 95, 250, 105}, 5, Overhang::Keep), (Rect{5, 85, 205, 95}));
    EXPECT_EQ(ConstrainRect({0, 0, 100, 100}, {-50, 20, 150, 30}, 5, Overhang::Clip), (Rect{5, 20, 95, 30}));
}

}  // namespace
}  // namespace ledgrove
