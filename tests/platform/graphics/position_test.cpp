// Turned and mirrored frames, transforms, and whole-number trigonometry.
#include "platform/graphics/geometry/position.h"

#include "platform/graphics/geometry/fixed_trig.h"
#include "platform/graphics/geometry/rect_helpers.h"
#include "platform/graphics/symbols/form_fit.h"
#include "support/stored_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ledgrove {
namespace {

TEST(Position, TurnsAboutACentreAndMapsBothWays) {
    CPosition2D frame{1000, 1000, 400, 200};
    // Minus three quarter turns are stored as plus one. The anchor corner lies 200 left of and 100
    // above the centre (1200, 1100); the turn takes it to 100 right and 200 above, which is (1300,
    // 900). Width and height stay as they were.
    frame.Rotate(frame.GetCenterPt(), -3 * kQuarterTurn);
    EXPECT_EQ(frame, (CPosition2D{1300, 900, 400, 200, kQuarterTurn}));
    EXPECT_EQ(frame.GetRectBounds(), (Rect{1100, 900, 1300, 1300}));
    EXPECT_EQ(frame.MapPoint(kThousandths, {250, 1000}), (Point{1100, 1000}));
    EXPECT_EQ(frame.UnMapPoint(kThousandths, {1100, 1000}), (Point{250, 1000}));
    EXPECT_TRUE(frame.HitTest({1100, 1300}));
    EXPECT_FALSE(frame.HitTest({1099, 1300}));
    // Sides are named as the page shows them: this point is 10 from the left edge of the turned
    // bounds, although that edge is the frame's own bottom.
    EXPECT_EQ(frame.ClosestSide({1110, 1200}), Side::Left);
    EXPECT_EQ(frame.ClosestSide({1290, 5000}), Side::Bottom);
}

TEST(Position, MirroringTwiceOrNormalizingKeepsTheArea) {
    for (const std::int32_t angle : {0, 300, 900, 2250}) {
        const CPosition2D frame{1000, 1000, 401, 200, angle};
        CPosition2D mirrored = frame;
        // Each x becomes 4000 - x. An odd width has no whole half, and the slanted angles need
        // rounding, so a slip of one unit would show in the exact comparisons below.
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
    // The frame runs left from x 500, so 10 more on each side moves its anchor to 510. Taking 150
    // off both ends of a height of 200 stops at zero, in the middle at y 200.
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

TEST(XForm, AStoredValueThatNoPageCanHoldFailsTheRead) {
    constexpr double kBeyond = std::nextafter(double{kCoordinateLimit}, std::numeric_limits<double>::infinity());
    constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    const CXForm2D sound{{0.4, 0}, {0, 0.288}, {1512, 640}};
    const CFormFit fit;
    for (std::size_t index = 0; index < 6; ++index) {
        for (const double value : {kNoNumber, kEndless, -kEndless, -1.4e306, kBeyond, -kBeyond}) {
            Bytes bytes = test::StoreBytes<CArchive>([&](CArchive& ar) { sound.Write(ar); });
            // Both records begin with six doubles. The bytes are stored afresh for each value, so
            // exactly one of the six is bad at a time.
            std::memcpy(bytes.data() + index * sizeof value, &value, sizeof value);
            EXPECT_THROW(test::LoadBytes<CArchive>(bytes, &CXForm2D::Read), CArchiveException) << index << value;
            bytes = test::StoreBytes<CArchive>([&](CArchive& ar) { fit.Write(ar); });
            std::memcpy(bytes.data() + index * sizeof value, &value, sizeof value);
            EXPECT_THROW(test::LoadBytes<CArchive>(bytes, &CFormFit::Read), CArchiveException) << index << value;
        }
    }
    // The limit itself must still be accepted, with either sign; kBeyond is the very next double
    // after it.
    const CXForm2D extreme{{kCoordinateLimit, -0.0}, {4.9e-324, -kCoordinateLimit}, {-kCoordinateLimit, 0}};
    EXPECT_EQ(test::LoadBytes<CArchive>(test::StoreBytes<CArchive>([&](CArchive& ar) { extreme.Write(ar); }),
                                        &CXForm2D::Read),
              extreme);
}

TEST(FixedTrig, GivesTheTruncatedValues) {
    // A sine of one is 9999 here, so a half is 4999.5, which is cut towards zero for either sign.
    EXPECT_EQ(TrigSin(300'000), 4999);
    EXPECT_EQ(TrigSin(-300'000), -4999);
    EXPECT_EQ(TrigCos(0), 9999);
    EXPECT_EQ(TrigSin(1'800'000), 0);
    // The first argument is the sine's side, the second the cosine's, and the result counts up
    // from zero instead of turning negative.
    EXPECT_EQ(TrigAngle(-1, -1), 2'250'000);
    EXPECT_EQ(TrigAngle(0, -5), 1'800'000);
    EXPECT_EQ(TrigAngle(-7, 0), 2'700'000);
    EXPECT_EQ(ScaledSin(1'000'000, 900'000), 999'900);
}

TEST(RectHelpers, ATooWideRectangleKeepsItsLeftEdgeInside) {
    // The margin leaves 5 to 95. A width of 200 cannot fit, so the left edge goes to 5 and the
    // right one hangs over at 205; the height of 10 fits and moves up to end at 95.
    EXPECT_EQ(ConstrainRect({0, 0, 100, 100}, {50, 95, 250, 105}, 5, Overhang::Keep), (Rect{5, 85, 205, 95}));
    EXPECT_EQ(ConstrainRect({0, 0, 100, 100}, {-50, 20, 150, 30}, 5, Overhang::Clip), (Rect{5, 20, 95, 30}));
}

}  // namespace
}  // namespace ledgrove
