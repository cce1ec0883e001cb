// The metafile player: its mapping, its options, and what it does with damaged records.
#include "filters/older/metafile/metafile_player.h"

#include "filters/older/blocks/fixed_block.h"
#include "platform/base/io/archive.h"
#include "platform/graphics/drawing/gdi.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

using Words = std::vector<std::uint16_t>;

// Builds small metafiles from lists of 16-bit words, plays them through PlayMetaFileScaled into a
// bitmap and judges the outcome by pixel colours, by the result code and by the objects left
// selected in the context. The window of 1000 by 500 units usually lands on 200 by 100 pixels, so
// five units make one pixel. Created objects take the lowest free slot, starting at 0, and later
// records refer to them by that number. The tests of placement, seams and global blocks work
// without a metafile.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

/// Each record is its function and its parameters. The window is 1000 by 500.
Bytes MetafileOf(const std::vector<Words>& records) {
    ByteWriter body;
    for (const Words& record : records) {
        // The size counts words and includes the two that hold the size itself: a brush record of
        // five words gets 7.
        body.Write<std::uint32_t>(static_cast<std::uint32_t>(record.size() + 2));
        body.WriteElements<std::uint16_t>(record);
    }
    // The closing record: a size of 3 words, then function 0.
    body.WriteElements<std::uint16_t>(Words{3, 0, 0});
    ByteWriter out;
    // The placeable header, its key with the low word first, then a handle and the box 0, 0, 1000,
    // 500. No record sets a window, so the scale has to come from this box.
    out.WriteElements<std::uint16_t>(Words{0xCDD7, 0x9AC6, 0, 0, 0, 1000, 500, 0, 0, 0, 0});
    // The standard header of nine words. The file size in words is 9 plus the body and is stored
    // low word first; the high word stays 0, which is enough for files this short. The 2 after it
    // is the number of object slots.
    out.WriteElements<std::uint16_t>(
        Words{1, 9, 0x300, static_cast<std::uint16_t>(9 + body.GetSize() / 2), 0, 2, 0, 0, 0});
    out.WriteBytes(body.GetBytes());
    return out.TakeBytes();
}

Words Join(std::initializer_list<Words> parts) {
    Words joined;
    for (const Words& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A colour is stored as two words, the low one first: RGB(0, 200, 0) gives 0xC800 and 0.
Words ColorWords(COLORREF color) {
    return {LOWORD(color), HIWORD(color)};
}

/// A packed bitmap of 24 bits a pixel, all of one colour.
Words PlainDib(int width, int height, COLORREF color) {
    // Rows are padded to a multiple of four bytes: two pixels take 6 bytes and get 2 more, while
    // eight pixels take 24 and need none.
    const int stride = (width * 3 + 3) / 4 * 4;
    ByteWriter out;
    out.WriteElements<std::int32_t>(std::vector<std::int32_t>{40, width, height});
    out.WriteElements<std::uint16_t>(Words{1, 24});
    out.WriteElements<std::int32_t>(std::vector<std::int32_t>{0, stride * height, 0, 0, 0, 0});
    for (int row = 0; row < height; ++row) {
        // The bytes of a pixel are in the order blue, green, red.
        for (int column = 0; column < width; ++column)
            out.WriteElements<std::uint8_t>(
                std::vector<std::uint8_t>{GetBValue(color), GetGValue(color), GetRValue(color)});
        out.WriteElements<std::uint8_t>(std::vector<std::uint8_t>(stride - width * 3));
    }
    ByteReader in{out.GetBytes()};
    // The header has 40 bytes and each row a multiple of four, so the division by 2 leaves no byte
    // over.
    return in.ReadArray<std::uint16_t>(out.GetSize() / 2);
}

/// A monochrome bitmap of 16-bit Windows, all of its bits 0, eight by eight.
const Words kBlankBitmap16{0, 8, 8, 2, 1 | (1 << 8)};
// Eight rows of one word, matching the 2 bytes a row in the header above. When a monochrome bitmap
// is drawn in colour, bits of 0 take the text colour, which is why tests with it set that colour
// first.
const Words kBlankBits(8);

const Words kRedBrush{META_CREATEBRUSHINDIRECT, BS_SOLID, 0x00FF, 0, 0};
const Words kSelectFirst{META_SELECTOBJECT, 0};
// Metafile records hold their parameters in reverse: bottom 250, right 500, top 0, left 0. On the
// canvas that is 100 by 50 pixels.
const Words kTopLeftQuarter{META_RECTANGLE, 250, 500, 0, 0};

class MetafilePlayer : public testing::Test {
protected:
    int Count(COLORREF color, const Rect& area = {0, 0, 200, 100}) const {
        int found = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                found += canvas.GetPixel({x, y}) == color;
        }
        return found;
    }

    void Clear() { PatBlt(canvas, 0, 0, 200, 100, WHITENESS); }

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
        // Without a window extent there is no scale, so the point passes unchanged whatever the
        // turn.
        EXPECT_EQ(placement.TransformPoint({7, 9}), (Point{7, 9}));
        placement.windowExtent = {1000, 500};
        // The middle of the window stays in the middle of the destination in each case, so it
        // checks the scale alone; the next line uses the origin to check the turn.
        EXPECT_EQ(placement.TransformPoint({500, 250}), (Point{100, 50}));
        EXPECT_EQ(placement.TransformPoint({0, 0}), corner);
    }
    // The largest rectangle of the asked shape, centred: 2 to 1 in a square of 100 is 100 by 50,
    // with 25 left above and below.
    EXPECT_EQ(FitRectToAspect({2, 1}, {0, 0, 100, 100}), (Rect{0, 25, 100, 75}));
    EXPECT_EQ(FitRectToAspect({1, 2}, {0, 0, 100, 100}), (Rect{25, 0, 75, 100}));
}

TEST(MetaPlacementTest, ClosesTheSeamsBetweenBands) {
    BitmapSeams seams;
    EXPECT_EQ(seams.Close({10, 0, 20, 5}).left, 10);
    // The band before ended at 20 and this one starts at 24, so its left edge is pulled back to 21
    // to close the gap.
    EXPECT_EQ(seams.Close({24, 0, 30, 5}).left, 21);
    // A band further down with the same left edge gets the same answer, so the rows stay in line.
    EXPECT_EQ(seams.Close({24, 5, 30, 9}).left, 21);
}

TEST_F(MetafilePlayer, DrawsScaledAndLeavesTheContextAsItWas) {
    const HGDIOBJ brush = GetCurrentObject(canvas, OBJ_BRUSH);
    // The half turn moves the rectangle from the top left quarter to the bottom right one: the
    // pixel at (50, 25) stays paper and (150, 75) turns red.
    EXPECT_EQ(Play({kRedBrush, kSelectFirst, {META_SETBKMODE, TRANSPARENT}, kTopLeftQuarter}, {}, TurnCode::Half),
              PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({150, 75}), kRed);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
    EXPECT_EQ(GetCurrentObject(canvas, OBJ_BRUSH), brush);
    // The record had set TRANSPARENT, so OPAQUE shows that the mode was restored.
    EXPECT_EQ(GetBkMode(canvas), OPAQUE);
}

TEST_F(MetafilePlayer, UsesTheCallersBrushWithoutColoursAndAfterADeletion) {
    const GdiBrush blue{RGB(0, 0, 255)};
    const ScopedSelect selected{canvas, blue};
    // Without colours the red brush of the metafile is not used, and the rectangle is filled with
    // the brush that the caller had selected.
    Play({kRedBrush, kSelectFirst, kTopLeftQuarter}, PlayOption::NoColors);
    // Deletes the brush while it is selected, after which the caller's brush must be in force
    // again. The half turn puts this rectangle into a quarter that the first play left blank, so
    // both results can be read from one canvas.
    Play({kRedBrush, kSelectFirst, {META_DELETEOBJECT, 0}, kTopLeftQuarter}, {}, TurnCode::Half);
    EXPECT_EQ(canvas.GetPixel({50, 25}), RGB(0, 0, 255));
    EXPECT_EQ(canvas.GetPixel({150, 75}), RGB(0, 0, 255));
}

TEST_F(MetafilePlayer, StretchesABitmapUnlessBitmapsAreLeftOut) {
    // Numbers of 32 bits are stored low word first: 0x0020, 0x00CC is SRCCOPY, and 40, 0 the size
    // of the header. The last two words are the bytes 0, 0, 255, 0: blue, green and red of the
    // single pixel, and one byte that fills the row up to four.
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
    // Played first, while the canvas is still blank; in the other order the red of the full play
    // would hide a bitmap that was not left out.
    Play({redPixel}, PlayOption::NoBitmaps);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
    EXPECT_EQ(Play({redPixel}), PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kRed);
}

TEST_F(MetafilePlayer, WritesTextsScaledUnlessTextsAreLeftOut) {
    // Arial, 250 units high: 50 pixels in the destination.
    Words font{META_CREATEFONTINDIRECT, static_cast<std::uint16_t>(-250), 0, 0, 0, FW_BOLD, 0, 0, 0, 0};
    // Two characters share a word, the first in the low byte.
    const Words face{'A' | ('r' << 8), 'i' | ('a' << 8), 'l'};
    font.insert(font.end(), face.begin(), face.end());
    // The face name has a fixed field of 32 bytes. Three of its 16 words are filled, so 13 zero
    // words follow.
    font.resize(font.size() + 16 - face.size());
    // In META_TEXTOUT the string comes before y and x. META_EXTTEXTOUT starts with y and x, then
    // has the count, the options, the box, the string and the spacing. The box from (500, 250) to
    // (1000, 500) becomes the bottom right quarter of the canvas.
    const std::vector<Words> records{font,
                                     kSelectFirst,
                                     Join({{META_SETTEXTCOLOR}, ColorWords(kGreen)}),
                                     {META_SETBKMODE, TRANSPARENT},
                                     {META_TEXTOUT, 2, 'W' | ('W' << 8), 0, 0},
                                     Join({{META_SETBKCOLOR}, ColorWords(kRed)}),
                                     {META_EXTTEXTOUT, 250, 500, 1, ETO_OPAQUE, 500, 250, 1000, 500, 'W', 300}};
    const HGDIOBJ callersFont = GetCurrentObject(canvas, OBJ_FONT);
    const COLORREF callersColor = GetTextColor(canvas);
    EXPECT_EQ(Play(records), PlayResult::Played);
    EXPECT_GT(Count(kGreen, {0, 0, 100, 50}), 200);
    // Letters that kept their 250 units as pixels would reach into these rows.
    EXPECT_EQ(Count(kGreen, {0, 60, 90, 100}), 0);
    EXPECT_EQ(canvas.GetPixel({195, 95}), kRed);  // the box of the second text, mapped
    EXPECT_EQ(canvas.GetPixel({95, 45}), kPaper);
    EXPECT_EQ(GetCurrentObject(canvas, OBJ_FONT), callersFont);
    EXPECT_EQ(GetTextColor(canvas), callersColor);

    Clear();
    EXPECT_EQ(Play(records, PlayOption::NoText), PlayResult::Played);
    // The opaque box belongs to its text, so leaving out texts must remove the red as well as the
    // green.
    EXPECT_EQ(Count(kGreen) + Count(kRed), 0);
}

TEST(MetafilePlayerFonts, NoFontIsTallerThanTheTallestThatSymbolsUse) {
    // The window of 1000 by 500 is stretched six times in height: a font 1,000 units high would be 6,000 pixels, which
    // the system renders glyph by glyph at that size. At 2,048 pixels a W lies in the rows above 2,000.
    Words font{META_CREATEFONTINDIRECT, static_cast<std::uint16_t>(-1000), 0, 0, 0, FW_BOLD, 0, 0, 0, 0};
    const Words face{'A' | ('r' << 8), 'i' | ('a' << 8), 'l'};
    font.insert(font.end(), face.begin(), face.end());
    font.resize(font.size() + 16 - face.size());
    const Bytes metafile = MetafileOf({font,
                                       kSelectFirst,
                                       Join({{META_SETTEXTCOLOR}, ColorWords(kGreen)}),
                                       {META_SETBKMODE, TRANSPARENT},
                                       {META_TEXTOUT, 1, 'W', 0, 0}});
    const BitmapCanvas canvas{{400, 3000}, kPaper};
    // The width shrinks to 0.4 of the window's while the height grows to 6 times, so the two
    // directions scale separately.
    Rect destination{0, 0, 400, 3000};
    ASSERT_EQ(PlayMetaFileScaled(canvas, metafile, {}, destination, {}, TurnCode::None), PlayResult::Played);
    const auto greenInRows = [&](int top, int bottom) {
        int found = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < destination.right; ++x)
                found += canvas.GetPixel({x, y}) == kGreen;
        }
        return found;
    };
    // Guards the next check, which a canvas without any letter would pass too.
    EXPECT_GT(greenInRows(0, 2000), 0);
    EXPECT_EQ(greenInRows(2000, 3000), 0);
}

TEST_F(MetafilePlayer, MakesSelectsAndDeletesPalettesAndLeavesTheCallersOne) {
    const HGDIOBJ callersPalette = GetCurrentObject(canvas, OBJ_PAL);
    const Words entry = ColorWords(kRed);
    // The palette takes slot 0, so the brush created after it has slot 1.
    const std::vector<Words> records{Join({{META_CREATEPALETTE, 0x300, 1}, entry}),
                                     {META_SELECTPALETTE, 0},
                                     {META_REALIZEPALETTE},
                                     Join({{META_SETPALENTRIES, 0, 1}, entry}),
                                     Join({{META_ANIMATEPALETTE, 0, 1}, entry}),
                                     {META_RESIZEPALETTE, 2},
                                     kRedBrush,
                                     {META_SELECTOBJECT, 1},
                                     kTopLeftQuarter};
    for (const Flags<PlayOption> options : {Flags<PlayOption>{}, Flags<PlayOption>{PlayOption::NoColors}}) {
        EXPECT_EQ(Play(records, options), PlayResult::Played);
        EXPECT_EQ(GetCurrentObject(canvas, OBJ_PAL), callersPalette);
    }
    std::vector<Words> deleting = records;
    // Goes in right after the palette is realized, while it is still selected. The three records
    // that change palette entries then find it gone and must not end the play.
    deleting.insert(deleting.begin() + 3, {META_DELETEOBJECT, 0});
    deleting[8] = kSelectFirst;  // The brush takes the freed slot.
    EXPECT_EQ(Play(deleting), PlayResult::Played);
    EXPECT_EQ(GetCurrentObject(canvas, OBJ_PAL), callersPalette);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kRed);
}

TEST_F(MetafilePlayer, FillsWithPatternBrushesOfBothKinds) {
    const Words fromDib = Join({{META_DIBCREATEPATTERNBRUSH, BS_DIBPATTERNPT, DIB_RGB_COLORS}, PlainDib(8, 8, kRed)});
    // Between the header and the bits of this record lie two words for a pointer and 18 reserved
    // bytes, which are nine words.
    const Words fromBitmap = Join({{META_CREATEPATTERNBRUSH}, kBlankBitmap16, Words(2 + 9), kBlankBits});
    const GdiBrush blue{RGB(0, 0, 255)};
    const ScopedSelect selected{canvas, blue};
    EXPECT_EQ(Play({fromDib, kSelectFirst, kTopLeftQuarter}), PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kRed);

    // The monochrome pattern has no colour of its own. Its zero bits take the text colour, so
    // green must be set before the fill.
    EXPECT_EQ(Play({Join({{META_SETTEXTCOLOR}, ColorWords(kGreen)}), fromBitmap, kSelectFirst, kTopLeftQuarter}),
              PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kGreen);

    // Without colours even a pattern brush is passed over, and the caller's blue fills the
    // rectangle.
    EXPECT_EQ(Play({fromDib, kSelectFirst, kTopLeftQuarter}, PlayOption::NoColors), PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({50, 25}), RGB(0, 0, 255));
}

TEST_F(MetafilePlayer, CopiesDeviceBitmapsAndPackedOnes) {
    const Words textColor = Join({{META_SETTEXTCOLOR}, ColorWords(kGreen)});
    // Onto the top left quarter: 500 by 250 units from (0, 0).
    const std::vector<std::pair<Words, COLORREF>> cases{
        {Join({{META_STRETCHBLT, 0x0020, 0x00CC, 8, 8, 0, 0, 250, 500, 0, 0}, kBlankBitmap16, kBlankBits}), kGreen},
        {Join({{META_DIBSTRETCHBLT, 0x0020, 0x00CC, 2, 2, 0, 0, 250, 500, 0, 0}, PlainDib(2, 2, kRed)}), kRed},
        {{META_PATBLT, 0x0021, 0x00F0, 250, 500, 0, 0}, kRed},
    };
    // One set-up serves all cases: the device bitmap needs the text colour, the META_PATBLT the
    // red brush, and the packed bitmap brings its own colour.
    for (const auto& [record, color] : cases) {
        Clear();
        EXPECT_EQ(Play({kRedBrush, kSelectFirst, textColor, record}), PlayResult::Played) << record[0];
        EXPECT_EQ(canvas.GetPixel({50, 25}), color) << record[0];
        EXPECT_EQ(canvas.GetPixel({150, 75}), kPaper) << record[0];

        Clear();
        // Leaving out bitmaps also drops the META_PATBLT, although that record holds no pixels and
        // just paints with the brush.
        EXPECT_EQ(Play({kRedBrush, kSelectFirst, textColor, record}, PlayOption::NoBitmaps), PlayResult::Played);
        EXPECT_EQ(Count(color), 0) << record[0];
    }

    // Without colours the bitmap is a frame.
    Clear();
    EXPECT_EQ(Play({cases[1].first}, PlayOption::NoColors), PlayResult::Played);
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_EQ(canvas.GetPixel({0, 10}), RGB(0, 0, 0));

    // A bitmap set to the device keeps its size, and lands at the mapped place.
    Clear();
    // The place (500, 250) is mapped to (100, 50), but the size stays 2 by 2 pixels. So four
    // pixels are red, and (101, 51) is the last of them.
    const Words toDevice = Join({{META_SETDIBTODEV, DIB_RGB_COLORS, 2, 0, 0, 0, 2, 2, 250, 500}, PlainDib(2, 2, kRed)});
    EXPECT_EQ(Play({toDevice}), PlayResult::Played);
    EXPECT_EQ(Count(kRed), 4);
    EXPECT_EQ(canvas.GetPixel({101, 51}), kRed);
}

TEST_F(MetafilePlayer, EndsAtTheClosingComment) {
    // The count is in bytes: 21 characters and the closing zero make 22, or 11 words.
    Words comment{META_ESCAPE, MFCOMMENT, 22};
    ByteReader text{AsBytes({"Legend:: Meta comment", 22})};
    std::ranges::copy(text.ReadArray<std::uint16_t>(11), std::back_inserter(comment));
    // Ending at this comment is a normal end, so the result is Played although the rectangle after
    // it is not drawn.
    EXPECT_EQ(Play({kRedBrush, kSelectFirst, comment, kTopLeftQuarter}), PlayResult::Played);
    EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
}

TEST_F(MetafilePlayer, StopsAtARecordThatIsUnknownOrDamaged) {
    // The first record is one that the player does not handle. The others promise more than they
    // hold, such as 9000 points in two words or a bitmap header cut off after its size, or select
    // slot 2 where just 0 and 1 exist.
    for (const Words& record :
         {Words{META_EXTFLOODFILL, 0, 0, 0, 0, 0}, Words{META_POLYGON, 9000, 1, 1},
          Words{META_POLYPOLYGON, 1, 500, 1, 1}, Words{META_TEXTOUT, 400, 0}, Words{META_SELECTOBJECT, 2},
          Words{META_STRETCHDIB, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40}}) {
        EXPECT_EQ(Play({kRedBrush, kSelectFirst, record, kTopLeftQuarter}), PlayResult::Stopped) << record[0];
        // The rectangle after the bad record must be missing: the play ends there and does not
        // skip to the next record.
        EXPECT_EQ(canvas.GetPixel({50, 25}), kPaper);
    }

    const Bytes whole = MetafileOf({kRedBrush, kSelectFirst, kTopLeftQuarter});
    Rect destination{0, 0, 200, 100};
    // Each cut loses at least a part of the closing record, so even one that comes after the
    // complete rectangle counts as stopped.
    for (std::size_t length = 1; length < whole.size(); ++length)
        EXPECT_EQ(PlayMetaFileScaled(canvas, ByteSpan{whole}.first(length), {}, destination), PlayResult::Stopped);
}

TEST(GlobalBlocks, TakeWhatTheirLengthCanHoldAndNoMore) {
    CMemFile file;
    CArchive out{file, ArchiveMode::Store};
    const Bytes bits(300, 7);
    // An empty block succeeds without writing a byte, as the length of 0 below confirms.
    EXPECT_TRUE(older::WriteGlobalBlock(out, {}));
    // 0x10000 is one more than a 16-bit length can hold. The refusal has to come before anything
    // is written, or the file would be left with part of a block.
    EXPECT_FALSE(older::WriteGlobalBlock(out, Bytes(0x10000)));
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_TRUE(older::WriteGlobalBlock(out, bits));
    EXPECT_TRUE(older::WriteGlobalBlock(out, Bytes(0xFFFF, 1)));

    file.SeekToBegin();
    CArchive in{file, ArchiveMode::Load};
    EXPECT_EQ(older::ReadGlobalBlock(in), bits);
    EXPECT_EQ(older::ReadGlobalBlock(in)->size(), 0xFFFFu);
    // Both blocks have been read by now, so a third read meets the end of the file and throws
    // instead of returning an empty block.
    EXPECT_THROW((void)older::ReadGlobalBlock(in), CArchiveException);
}

}  // namespace
}  // namespace ledgrove
