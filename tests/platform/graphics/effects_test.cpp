// Tests that every arrowhead, shadow and 3-D kind looks like no other and keeps within its bounds.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/painter.h"
#include "platform/graphics/effects/arrow.h"
#include "platform/graphics/effects/fat_line_effect.h"
#include "platform/graphics/effects/shadow_effect.h"
#include "platform/graphics/effects/three_d_effect.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// One canvas pixel stands for ten drawing units: the canvas shows 3000 units each way, and info
// draws at 100 / 10 = 10 percent.
constexpr int kUnitsPerPixel = 10;
constexpr int kSide = 300;
constexpr CPosition2D kFrame{1000, 1000, 1000, 600, 150};

class Effects : public testing::Test {
protected:
    /// Expects a picture that is not blank, not seen before in this test, and within `bounds`.
    void ExpectNewPicture(const Rect& bounds, const std::function<void(CDrawInfo&)>& draw) {
        const BitmapCanvas canvas{{kSide, kSide}};
        CDrawInfo info{canvas, std::nullopt, 100 / kUnitsPerPixel};
        draw(info);
        const auto pixels = canvas.GetPixels();
        Rect ink;
        // The running index gives column and row: pixel 301 is column 1, row 1, and counts as the
        // unit at (10, 10). A pixel is ink as soon as one colour channel is below full, so pale
        // shades count too.
        for (int i = 0; i < kSide * kSide; ++i) {
            if ((pixels[i] & kWhite) != kWhite)
                ink = ink.Union(Rect::FromSize({i % kSide * kUnitsPerPixel, i / kSide * kUnitsPerPixel}, {1, 1}));
        }
        EXPECT_FALSE(ink.IsEmpty());
        EXPECT_TRUE(bounds.Inflated(2 * kUnitsPerPixel).Contains(ink));
        // The set refuses a picture it already holds, so a kind that draws just like an earlier
        // one fails here. GoogleTest makes a new fixture for each test, so arrowheads are not
        // compared with shadows.
        EXPECT_TRUE(m_seen.emplace(pixels.begin(), pixels.end()).second);
    }

private:
    std::set<std::vector<std::uint32_t>> m_seen;
};

TEST_F(Effects, Arrowheads) {
    // The last two points coincide, so the destination head has to take its direction from (200,
    // 900). At the source the line runs straight up, which centres the filled head on x 200.
    const Point way[] = {{200, 1500}, {200, 900}, {1500, 1500}, {1500, 1500}};
    for (std::int32_t style = 1; style <= kLastArrowStyle; ++style) {
        SCOPED_TRACE(style);
        const CArrow arrow{{.width = 20, .dest = {style}}, ArrowEnd::Dest, way};
        ExpectNewPicture(arrow.GetBoundingBox(), [&](CDrawInfo& info) { arrow.Draw(Painter{info}); });
    }

    const CArrow upright{{.source = {kFilledArrow}}, ArrowEnd::Source, way};
    EXPECT_EQ(upright.GetBoundingBox().Center().x, 200);
    EXPECT_NEAR(upright.GetBoundingBox().top, 1500 - upright.GetSetback(), 1);
    // Two equal points give no direction, so there is no head; a style past the last one gives
    // none either.
    EXPECT_FALSE(CArrow({.dest = {kFilledArrow}}, ArrowEnd::Dest, std::span{way}.last(2)).Exists());
    EXPECT_FALSE(CArrow({.dest = {kLastArrowStyle + 1}}, ArrowEnd::Dest, way).Exists());
}

TEST_F(Effects, Shadows) {
    for (std::int32_t kind = 1; kind <= kLastShadowKind; ++kind) {
        SCOPED_TRACE(kind);
        const CShadowEffect shadow{kind, 4};
        ExpectNewPicture(shadow.GetShadowBounds(kFrame), [&](CDrawInfo& info) {
            shadow.DrawShadow(*CreateRectangle({0, 0, 100, 100}), info, {kFrame});
        });
    }
    EXPECT_EQ(CShadowEffect{kLastShadowKind + 1}.GetShadowBounds(kFrame), kFrame.GetRectBounds());
}

TEST_F(Effects, Solids) {
    for (std::int32_t kind = 0; kind <= kLast3DKind; ++kind) {
        SCOPED_TRACE(kind);
        const C3DEffect solid{kind, 4};
        ExpectNewPicture(solid.Get3DBounds(kFrame), [&](CDrawInfo& info) {
            solid.Draw3D(*CreateEllipse({0, 0, 100, 100}), info, {kFrame}, RGB(90, 150, 220));
        });
    }
}

TEST_F(Effects, ABandEndsInABroadPoint) {
    const Point way[] = {{0, 0}, {1000, 0}, {1000, 1000}};
    const Ref<CSymbol> path = CreatePolygon(way, false);
    path->SetAttributes({{Attribute::DestArrowStyle, kFilledArrow}});
    // The band reaches 45 to either side of the path, so its corner falls at 1000 - 45 = 955 on
    // one side and at 1045 on the other. The head starts at y 874, spreads to 99 on either side
    // and ends on the path's last point.
    const CPtsArray expected{{0, 45},     {955, 45},   {955, 874},  {901, 874}, {1000, 1000},
                             {1099, 874}, {1045, 874}, {1045, -45}, {0, -45}};
    const CPolyGeometry band = CFatLineEffect::Apply(*path)->GetNativeGeometry();
    ASSERT_TRUE(band.IsClosed());
    EXPECT_EQ(band[0].GetPoints(), expected);
}

}  // namespace
}  // namespace ledgrove
