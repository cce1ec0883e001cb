// The mapping and the tools of a drawing pass, the palette, and bitmaps from outside.
#include <gmock/gmock.h>

#include <set>

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi_helpers.h"
#include "platform/graphics/drawing/palette.h"
#include "platform/graphics/drawing/patterns.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/images/png_writer.h"

namespace ledgrove {
namespace {

constexpr COLORREF kOrange = RGB(255, 128, 0);

TEST(DrawInfo, MapsEachAxisOnItsOwn) {
    CDrawInfo info{nullptr, std::nullopt, 50};
    EXPECT_EQ(info.LPtoDP(Point{10, 20}), (Point{5, 10}));
    info.SetLogicalRect({100, 100, 1100, 2100});
    info.SetOutputRect({10, 10, 110, 110});
    EXPECT_EQ(info.LPtoDP(Point{600, 1100}), (Point{60, 60}));
    EXPECT_EQ(info.DPtoLP(Point{60, 60}), (Point{600, 1100}));
    EXPECT_EQ(info.Scale(Size{200, 1}), (Size{20, 1}));
    EXPECT_EQ(CDrawInfo{MetafileDC{}}.GetOutputKind(), OutputKind::Metafile);
}

TEST(DrawInfo, EveryPatternPaintsItsOwnDots) {
    const BitmapCanvas canvas{{8, 8}};
    CDrawInfo info{canvas};
    std::set<PatternRows> painted;
    for (int pattern = 0; pattern < kPatternCount; ++pattern) {
        const RECT all{0, 0, 8, 8};
        FillRect(canvas, &all, info.GetPatternBrush(pattern, kOrange, kBlack));
        PatternRows rows{};
        for (int dot = 0; dot < 64; ++dot) {
            if (canvas.GetPixel({dot % 8, dot / 8}) == kOrange)
                rows[static_cast<std::size_t>(dot / 8)] |= static_cast<std::uint8_t>(0x80 >> (dot % 8));
        }
        EXPECT_EQ(rows, GetPatternRows(pattern)) << pattern;
        painted.insert(rows);
    }
    EXPECT_EQ(std::ssize(painted), kPatternCount);
}

TEST(SweepingPalette, KeepsItsOwnColorsAndDithersOthersToTheirMean) {
    const auto& colors = CSweepingPalette::GetColors();
    for (int index = 0; const RGBQUAD color : colors) {
        EXPECT_EQ(CSweepingPalette::DitherPixel(RGB(color.rgbRed, color.rgbGreen, color.rgbBlue), index, index / 4),
                  index);
        ++index;
    }
    int green = 0;
    for (int pixel = 0; pixel < 16; ++pixel)
        green += colors[CSweepingPalette::DitherPixel(kOrange, pixel % 4, pixel / 4)].rgbGreen;
    EXPECT_NEAR(green / 16, GetGValue(kOrange), 2);
}

TEST(Dib, ReadsACoreHeaderDrawsAndRefusesWhatIsCutShort) {
    const Bytes packed{12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 1, 0, /* colours */ 0, 0, 0, 0, 128, 255, /* row */ 0x40,
                       0,  0, 0};
    const std::optional<Dib> dib = Dib::FromPacked(packed);
    ASSERT_TRUE(dib);
    EXPECT_EQ(Dib::FromFile(dib->ToFile()), dib);
    const BitmapCanvas canvas{{8, 4}};
    dib->Draw(canvas, {0, 0, 8, 4});
    EXPECT_EQ(canvas.GetPixel({1, 1}), kBlack);
    EXPECT_EQ(canvas.GetPixel({6, 1}), kOrange);
    EXPECT_THAT(AsText(EncodePng(canvas)), testing::StartsWith("\x89PNG"));
    for (std::size_t length = 0; length < packed.size(); ++length)
        EXPECT_FALSE(Dib::FromPacked(std::span(packed).first(length))) << length;
}

}  // namespace
}  // namespace ledgrove
