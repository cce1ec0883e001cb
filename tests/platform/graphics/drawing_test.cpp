// The mapping and the tools of a drawing pass, the palette, and bitmaps from outside.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/gdi_helpers.h"
#include "platform/graphics/drawing/palette.h"
#include "platform/graphics/drawing/patterns.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/images/png_writer.h"

namespace ledgrove {
namespace {

// As a COLORREF this is 0x0080FF, with red in the lowest byte. The metafile test below relies on
// that.
constexpr COLORREF kOrange = RGB(255, 128, 0);

TEST(DrawInfo, MapsEachAxisOnItsOwn) {
    // 50 is a percentage: 10 and 20 become 5 and 10.
    CDrawInfo info{nullptr, std::nullopt, 50};
    EXPECT_EQ(info.LPtoDP(Point{10, 20}), (Point{5, 10}));
    info.SetLogicalRect({100, 100, 1100, 2100});
    info.SetOutputRect({10, 10, 110, 110});
    // The width 1000 goes to 100 and the height 2000 to 100, so x is (600 - 100) / 10 + 10 = 60
    // and y is (1100 - 100) / 20 + 10 = 60.
    EXPECT_EQ(info.LPtoDP(Point{600, 1100}), (Point{60, 60}));
    EXPECT_EQ(info.DPtoLP(Point{60, 60}), (Point{600, 1100}));
    // The height 1 / 20 would round to nothing, but a size that is not zero keeps at least one
    // pixel.
    EXPECT_EQ(info.Scale(Size{200, 1}), (Size{20, 1}));
    EXPECT_EQ(CDrawInfo{MetafileDC{}}.GetOutputKind(), OutputKind::Metafile);
}

/// The parameter of each record of an old-style metafile that calls `function`, in order.
std::vector<std::uint16_t> FirstParameters(const GdiMetafile& recording, std::uint16_t function) {
    // The first call, without a buffer, only tells the size in bytes.
    std::vector<std::uint16_t> words(GetMetaFileBitsEx(recording, 0, nullptr) / sizeof(std::uint16_t));
    GetMetaFileBitsEx(recording, static_cast<UINT>(words.size() * sizeof(std::uint16_t)), words.data());
    constexpr std::size_t kHeaderWords = sizeof(METAHEADER) / sizeof(std::uint16_t);
    std::vector<std::uint16_t> found;
    // A record is its size in two words, its function, then the parameters. The bound keeps
    // words[at + 3] inside the data and ends the loop at the closing record, which has three words
    // only.
    for (std::size_t at = kHeaderWords; at + 3 < words.size();) {
        const std::size_t size = words[at] | static_cast<std::size_t>(words[at + 1]) << 16;
        if (words[at + 2] == function)
            found.push_back(words[at + 3]);
        // A record has at least three words, so a smaller size cannot keep the loop in place.
        at += std::max<std::size_t>(size, 3);
    }
    return found;
}

TEST(OldMetafiles, AScopedSettingPutsBackWhatTheContextHadWhichItDoesNotTell) {
    constexpr COLORREF kGreen = RGB(0, 255, 0);
    // A metafile context cannot be asked for its current settings, so the scoped objects have to
    // know by other means what to put back.
    MetafileDC recorder;
    {
        const ScopedBkMode transparent{recorder, TRANSPARENT};
        const ScopedTextAlign baseline{recorder, TA_BASELINE};
        const ScopedTextColor orange{recorder, kOrange};
        // The scoped objects end in reverse order: this one puts back TRANSPARENT, then the first
        // one puts back the default OPAQUE.
        const ScopedBkMode opaque{recorder, OPAQUE};
    }
    {
        const ScopedSaveDC saved{recorder};
        const ScopedBkMode transparent{recorder, TRANSPARENT};
    }
    const GdiBrush hatch{CreateHatchBrush(HS_CROSS, kOrange)};
    {
        // Drawn with the context's defaults: an opaque background between the hatch's lines.
        const ScopedBkColor green{recorder, kGreen};
        const ScopedSelect brush{recorder, hatch};
        const ScopedSelect pen{recorder, GetStockObject(NULL_PEN)};
        // Without a pen the rectangle ends one pixel earlier, so 41 fills the canvas of 40 by 40.
        Rectangle(recorder, 0, 0, 41, 41);
    }
    const GdiMetafile recording = recorder.Close();
    ASSERT_NE(recording.Get(), nullptr);

    EXPECT_THAT(FirstParameters(recording, META_SETBKMODE),
                testing::ElementsAre(TRANSPARENT, OPAQUE, TRANSPARENT, OPAQUE, TRANSPARENT, OPAQUE));
    EXPECT_THAT(FirstParameters(recording, META_SETTEXTALIGN), testing::ElementsAre(TA_BASELINE, TA_LEFT | TA_TOP));
    // A record's first parameter is the low word of the colour: 0x80FF for the orange, then 0 for
    // the default black.
    EXPECT_THAT(FirstParameters(recording, META_SETTEXTCOLOR), testing::ElementsAre(0x80FF, 0));
    const BitmapCanvas played{{40, 40}};
    EXPECT_TRUE(PlayMetaFile(played, recording));
    // More than a quarter of the 1600 pixels must be green. Had the mode been left TRANSPARENT,
    // the gaps in the hatch would not be filled.
    EXPECT_GT(std::ranges::count(played.GetPixels(), 0x00FF00u), 400);
    EXPECT_EQ(RecordedSettings::Find(recorder), nullptr);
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
            // The leftmost dot is the highest bit: dot 10 is row 1, column 2, and sets 0x80 >> 2 =
            // 0x20.
            if (canvas.GetPixel({dot % 8, dot / 8}) == kOrange)
                rows[static_cast<std::size_t>(dot / 8)] |= static_cast<std::uint8_t>(0x80 >> (dot % 8));
        }
        EXPECT_EQ(rows, GetPatternRows(pattern)) << pattern;
        painted.insert(rows);
    }
    // The set drops duplicates, so its size is right only if no two patterns look the same.
    EXPECT_EQ(std::ssize(painted), kPatternCount);
}

TEST(SweepingPalette, KeepsItsOwnColorsAndDithersOthersToTheirMean) {
    const auto& colors = CSweepingPalette::GetColors();
    for (int index = 0; const RGBQUAD color : colors) {
        // The position changes with the index, so a colour of the palette has to give its own
        // index wherever it is drawn.
        EXPECT_EQ(CSweepingPalette::DitherPixel(RGB(color.rgbRed, color.rgbGreen, color.rgbBlue), index, index / 4),
                  index);
        ++index;
    }
    int green = 0;
    // The 16 pixels are one 4 by 4 tile. Their mean green has to come within 2 of 128.
    for (int pixel = 0; pixel < 16; ++pixel)
        green += colors[CSweepingPalette::DitherPixel(kOrange, pixel % 4, pixel / 4)].rgbGreen;
    EXPECT_NEAR(green / 16, GetGValue(kOrange), 2);
}

TEST(Dib, ReadsACoreHeaderDrawsAndRefusesWhatIsCutShort) {
    // The 12-byte header tells 2 by 1 pixels with 1 bit each. The colours are stored as blue,
    // green, red: black, then orange. 0x40 is binary 01000000, so the left pixel is black and the
    // right one orange, and the row is padded to four bytes.
    const Bytes packed{12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 1, 0, /* colours */ 0, 0, 0, 0, 128, 255, /* row */ 0x40,
                       0,  0, 0};
    const std::optional<Dib> dib = Dib::FromPacked(packed);
    ASSERT_TRUE(dib);
    EXPECT_EQ(Dib::FromFile(dib->ToFile()), dib);
    const BitmapCanvas canvas{{8, 4}};
    // Each pixel is stretched to a block of 4 by 4, so x = 1 falls in the left one and x = 6 in
    // the right one.
    dib->Draw(canvas, {0, 0, 8, 4});
    EXPECT_EQ(canvas.GetPixel({1, 1}), kBlack);
    EXPECT_EQ(canvas.GetPixel({6, 1}), kOrange);
    EXPECT_THAT(AsText(EncodePng(canvas)), testing::StartsWith("\x89PNG"));
    // The data has 22 bytes, and each shorter length from 0 to 21 must be refused, even where only
    // the row's padding is cut.
    for (std::size_t length = 0; length < packed.size(); ++length)
        EXPECT_FALSE(Dib::FromPacked(std::span(packed).first(length))) << length;
}

}  // namespace
}  // namespace ledgrove
