// The metafile player: its mapping, its options, and what it does with damaged records.
#include "filters/older/metafile/metafile_player.h"

#include "platform/graphics/drawing/gdi.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

using Words = std::vector<std::uint16_t>;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

/// Each record is its function and its parameters. The window is 1000 by 500.
Bytes MetafileOf(const std::vector<Words>& records) {
    ByteWriter body;
    for (const Words& record : records) {
        body.Write<std::uint32_t>(static_cast<std::uint32_t>(record.size() + 2));
        body.WriteElements<std::uint16_t>(record);
    }
    body.WriteElements<std::uint16_t>(Words{3, 0, 0});
    ByteWriter out;
    out.WriteElements<std::uint16_t>(Words{0xCDD7, 0x9AC6, 0, 0, 0, 1000, 500, 0, 0, 0, 0});
    out.WriteElements<std::uint16_t>(
        Words{1, 9, 0x300, static_cast<std::uint16_t>(9 + body.GetSize() / 2), 0, 2, 0, 0, 0});
    out.WriteBytes(body.GetBytes());
    return out.TakeBytes();
}

const Words kRedBrush{META_CREATEBRUSHINDIRECT, BS_SOLID, 0x00FF, 0, 0};
const Words kSelectFirst{META_SELECTOBJECT, 0};
const Words kTopLeftQuarter{META_RECTANGLE, 250, 500, 0, 0};

class MetafilePlayer : public testing::Test {
protected:
    PlayResult Play(const std::vector<Words>& records, Flags<PlayOption> options = {}, TurnCode turn = TurnCode::None) {
        Rect destination{0, 0, 200, 100};
        return PlayMetaFileScaled(canvas, MetafileOf(records), options, destination, {}, turn);
    }

    BitmapCanvas canvas{{200, 100}};
};

TEST(MetaPlacementTest, MapsTurnsAndMirrors) {
    for (const auto& [turn, corner] : {std::pair{TurnCode::None, Point{0, 0}},
                                       {TurnCode::Quarter, {200, 0}},
                                       {TurnCode::Half, {200, 100}},
                                       {TurnCode::ThreeQuarters, {0, 100}},
                                       {TurnCode::MirrorTopToBottom, {0, 100}},
                                       {TurnCode::MirrorLeftToRight, {200, 0}}}) {
        MetaPlacement placement{{0, 0, 200, 100}, turn};
        EXPECT_EQ(placement.TransformPoint({7, 9}), (Point{7, 9}));
        placement.windowExtent = {1000, 500};
        EXPECT_EQ(placement.TransformPoint({500, 250}), (Point{100, 50}));
        EXPECT_EQ(placement.TransformPoint({0, 0}), corner);
    }
    EXPECT_EQ(FitRectToAspect({2, 1}, {0, 0, 100, 100}), (Rect{0, 25, 100, 75}));
    EXPECT_EQ(FitRectToAspect({1, 2}, {0, 0, 100, 100}), (Rect{25, 0, 75, 100}));
}

TEST(MetaPlacementTest, ClosesTheSeamsBetweenBands) {
    BitmapSeams seams;
    EXPECT_EQ(seams.Close({10, 0, 20, 5}).left, 10);
    EXPECT_EQ(seams.Close({24, 0, 30, 5}).left, 21);
    EXPECT_EQ(seams.Close({24, 5, 30, 9}).left, 21);
}

TEST_F(MetafilePlayer, DrawsScaledAndLeavesTheContextAsItWas) {
    const HGDIOBJ brush = GetCurrentObject(canvas, OBJ_BRUSH);
    EXPECT_EQ(Play({kRedBrush, kSelectFirst, {META_SETBKMODE, TRANSPARENT}, kTopLeftQuarter}, {}, TurnCode::Half),
              PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({150, 75}), kRed);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
    EXPECT_EQ(GetCurrentObject(canvas, OBJ_BRUSH), brush);
    EXPECT_EQ(GetBkMode(canvas), OPAQUE);
}

TEST_F(MetafilePlayer, UsesTheCallersBrushWithoutColoursAndAfterADeletion) {
    const GdiBrush blue{RGB(0, 0, 255)};
    const ScopedSelect selected{canvas, blue};
    Play({kRedBrush, kSelectFirst, kTopLeftQuarter}, PlayOption::NoColors);
    Play({kRedBrush, kSelectFirst, {META_DELETEOBJECT, 0}, kTopLeftQuarter}, {}, TurnCode::Half);
    EXPECT_EQ(canvas.GetPixel({50, 25}), RGB(0, 0, 255));
    EXPECT_EQ(canvas.GetPixel({150, 75}), RGB(0, 0, 255));
}

TEST_F(MetafilePlayer, StretchesABitmapUnlessBitmapsAreLeftOut) {
    const Words redPixel{META_STRETCHDIB,
                         0x0020,
                         0x00CC,
                         0,
                         1,
                         1,
                         0,
                         0,
                         250,
                         500,
                         0,
                         0,  // where
                         40,
                         0,
                         1,
                         0,
                         1,
                         0,
                         1,
                         24,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,
                         0,  // the header
                         0x0000,
                         0x00FF};
    Play({redPixel}, PlayOption::NoBitmaps);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
    EXPECT_EQ(Play({redPixel}), PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kRed);
}

TEST_F(MetafilePlayer, EndsAtTheClosingComment) {
    Words comment{META_ESCAPE, MFCOMMENT, 22};
    ByteReader text{AsBytes({"Legend:: Meta comment", 22})};
    std::ranges::copy(text.ReadArray<std::uint16_t>(11), std::back_inserter(comment));
    EXPECT_EQ(Play({kRedBrush, kSelectFirst, comment, kTopLeftQuarter}), PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
}

TEST_F(MetafilePlayer, StopsAtARecordThatIsUnknownOrDamaged) {
    for (const Words& record :
         {Words{META_EXTFLOODFILL, 0, 0, 0, 0, 0}, Words{META_POLYGON, 9000, 1, 1},
          Words{META_POLYPOLYGON, 1, 500, 1, 1}, Words{META_TEXTOUT, 400, 0}, Words{META_SELECTOBJECT, 2},
          Words{META_STRETCHDIB, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40}}) {
        EXPECT_EQ(Play({kRedBrush, kSelectFirst, record, kTopLeftQuarter}), PlayResult::Stopped) << record[0];
        EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
    }

    const Bytes whole = MetafileOf({kRedBrush, kSelectFirst, kTopLeftQuarter});
    Rect destination{0, 0, 200, 100};
    for (std::size_t length = 1; length < whole.size(); ++length)
        EXPECT_EQ(PlayMetaFileScaled(canvas, ByteSpan{whole}.first(length), {}, destination), PlayResult::Stopped);
}

}  // namespace
}  // namespace ledgrove
