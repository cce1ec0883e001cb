// Font descriptions, the document's font table and the list of installed fonts.
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/io/record_archive.h"
#include "text_test.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

TEST(FontDesc, MatchesIgnoresCaseCharsetAndOpenValues) {
    const CFontDesc arial = MakeFont("Arial", 10, FontEffect::Underline);
    // Changes one copy per call, so the cases don't add up and each stands for its own difference
    // from the same description.
    const auto matches = [&](auto change) {
        CFontDesc other = arial;
        change(other);
        return arial.Matches(other);
    };
    EXPECT_TRUE(matches([](CFontDesc& font) { font.face = "ARIAL", font.charset = 0; }));
    // An empty face and a size of 0 are open and match whatever the other side has; rotation and
    // vertical use kAny for that.
    EXPECT_TRUE(matches([](CFontDesc& font) { font.face = "", font.size = 0; }));
    EXPECT_TRUE(matches([](CFontDesc& font) { font.rotation = font.vertical = CFontDesc::kAny; }));
    // The two kinds of underline count as the same effect in a comparison.
    EXPECT_TRUE(matches([](CFontDesc& font) { font.style = FontEffect::VerticalUnderline; }));
    // Effects have no open value: an empty set means a font without effects, and that differs from
    // an underlined one.
    EXPECT_FALSE(matches([](CFontDesc& font) { font.style = {}; }));
    EXPECT_FALSE(matches([](CFontDesc& font) { font.style |= FontEffect::Bold; }));
    EXPECT_FALSE(matches([](CFontDesc& font) { font.size = 1050; }));
    EXPECT_FALSE(matches([](CFontDesc& font) { font.rotation = 900; }));
    EXPECT_FALSE(matches([](CFontDesc& font) { font.vertical = 1; }));
}

TEST(FontDesc, LogFontOfAVerticalFontOfAMissingFace) {
    CFontDesc desc = MakeFont("A face whose name is much too long for a logical font", 10, FontEffect::Underline);
    desc.vertical = CFontDesc::kVertical;
    const LOGFONTA font = desc.GetLogFont(72);
    // Ten points at 20 units each give 200. The minus sign asks GDI for the height of the
    // characters rather than of the cell.
    EXPECT_EQ(font.lfHeight, -200);
    // Escapement is in tenths of a degree, counterclockwise, so -900 turns the line a quarter
    // clockwise. The underline is left out of the logical font although the description asks for
    // it.
    EXPECT_EQ(font.lfEscapement, -900);
    EXPECT_FALSE(font.lfUnderline);
    EXPECT_EQ(font.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    // lfFaceName has room for 32 bytes with the closing zero, so a longer name has to be cut to
    // 31.
    EXPECT_EQ(std::strlen(font.lfFaceName), 31u);
}

TEST(FontTable, CompactClosesTheGapsAndKeepsNumberZero) {
    CFontTable fonts;
    fonts.SetEntry(3, MakeFont("Three", 8));
    fonts.SetEntry(7, MakeFont("Seven", 8));
    // Found despite the different case. An unknown font goes behind the highest number in use, so
    // the gaps at 1, 2 and 4 to 6 are not filled.
    EXPECT_EQ(fonts.FindOrAdd(MakeFont("seven", 8)), 7);
    EXPECT_EQ(fonts.FindOrAdd(MakeFont("Eight", 8)), 8);

    // Renumbers the table to the fonts listed, so numbers held elsewhere are valid only after
    // going through the returned map. Here 7 becomes 1, and the dropped 3 falls back to 0.
    const CFontIndexMap map = fonts.Compact({0, 7});
    EXPECT_EQ(map.Map(7), 1);
    EXPECT_EQ(map.Map(3), 0);
    EXPECT_EQ(fonts.GetFontDesc(1)->face, "Seven");
    EXPECT_EQ(fonts.FindOrAdd(MakeFont("Next", 8)), 2);
    // A number outside the table gives entry 0 itself, so a lookup always has an entry to return.
    EXPECT_EQ(&fonts.GetEntry(99), &fonts.GetEntry(0));
}

TEST(FontTable, RecordsKeepNumbersAndSurviveImpossibleValues) {
    CFontTable fonts;
    // The highest possible number leaves no room behind it, so the next new font must take a free
    // lower one instead of overflowing. It gets 1 at the end of the test.
    fonts.SetEntry(INT32_MAX, {.face = "Huge", .size = INT32_MAX, .rotation = INT32_MIN});
    CMemFile file;
    CArchiveEx out{file, ArchiveMode::Store};
    fonts.Write(out);
    constexpr std::size_t kPointsPerInchOffset = 16;
    // Overwrites the resolution within the finished record with 0, which could not serve as a
    // divisor; reading replaces it with 72.
    file.SeekTo(kPointsPerInchOffset);
    out.Write<std::int32_t>(0);

    file.SeekToBegin();
    CArchiveEx in{file, ArchiveMode::Load};
    CFontTable read;
    read.Read(in);
    EXPECT_EQ(*read.GetFontDesc(INT32_MAX), *fonts.GetFontDesc(INT32_MAX));
    EXPECT_EQ(read.GetPointsPerInch(), 72);
    // The font with the impossible size must still give a usable width, since line breaking
    // depends on it.
    EXPECT_GT(read.GetEntry(INT32_MAX).GetCharWidth('x'), 0);
    EXPECT_EQ(read.FindOrAdd(MakeFont("New", 8)), 1);
}

TEST(FontTable, MetricsAreThoseOfTheDesignInLogicalUnits) {
    CFontTable fonts;
    const CFontEntry& arial = fonts.GetEntry(fonts.FindOrAdd(MakeFont("Arial", 10)));
    EXPECT_NEAR(arial.GetTextMetrics().tmHeight, 233, 2);
    EXPECT_EQ(arial.GetTextMetrics().tmExternalLeading, 0);
    // The W of Arial is 0.944 of the em wide, and the em is 10/72 inch. Character widths are in
    // fine units, while the heights above are in logical ones.
    EXPECT_NEAR(arial.GetCharWidth('W'), kFineUnitsPerInch * 0.944 * 10 / 72, 10);
    EXPECT_NEAR(fonts.GetEntry(kDefaultFontNumber).GetCharWidth('W'), arial.GetCharWidth('W'), 500);
}

TEST(ScreenFontList, ListsTheBestFontOfEachFaceInOrder) {
    CScreenFontList list;
    // Of two entries for a face, TrueType wins over raster for Zeta, where the character sets
    // agree. For beta the raster font wins, so the character set weighs more than the type. Gothic
    // is listed under its Japanese set.
    list.SetFonts({{"Zeta", RASTER_FONTTYPE, ANSI_CHARSET},
                   {"Gothic", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                   {"beta", TRUETYPE_FONTTYPE, GREEK_CHARSET},
                   {"Zeta", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                   {"Gothic", TRUETYPE_FONTTYPE, SHIFTJIS_CHARSET},
                   {"beta", RASTER_FONTTYPE, OEM_CHARSET}});
    // Names are ordered without regard to case, so beta precedes Zeta. The Japanese face comes
    // last although its name would sort between them.
    EXPECT_THAT(list.GetFonts(),
                ElementsAre(testing::FieldsAre("beta", RASTER_FONTTYPE, OEM_CHARSET, testing::_, 0, ""),
                            testing::FieldsAre("Zeta", TRUETYPE_FONTTYPE, ANSI_CHARSET, testing::_, 0, ""),
                            testing::Field(&CScreenFontInfo::charset, SHIFTJIS_CHARSET)));
    // The lookup by name does respect case, unlike the order of the list.
    EXPECT_EQ(list.FindFont("zeta"), nullptr);
    EXPECT_EQ(list.GetCharset("Unknown"), DEFAULT_CHARSET);
    // A list that already has fonts is not built again; false reports that, and the three entries
    // stay.
    EXPECT_FALSE(list.Build(nullptr));
    EXPECT_EQ(list.GetFonts().size(), 3u);
}

TEST(ScreenFontList, Sizes) {
    CScreenFontList list{{.withDisplayFonts = true, .trueTypeOnly = true}};
    ASSERT_TRUE(list.Build(nullptr));
    ASSERT_TRUE(list.BuildSizeList(list.GetFonts().front().face));
    EXPECT_EQ(list.GetSizes().size(), 25u);
    // Sizes are in hundredths of a point, so this looks up 14 points and gets its index in the
    // list.
    EXPECT_EQ(list.FindSize(1400), 9);
    EXPECT_FALSE(list.BuildSizeList("No such face"));
    // A raster font that scales by whole numbers offers 1, 2 and 4 times its size; three times,
    // 39, is left out.
    EXPECT_THAT(GetRasterFontPoints(13, TC_SA_DOUBLE | TC_SA_INTEGER), ElementsAre(13, 26, 52));
    // The flag pads one-digit sizes to two places, and a size of 0 gives an empty text, not a
    // zero.
    EXPECT_EQ(CScreenFontList::FormatSize(800, true), " 8");
    EXPECT_EQ(CScreenFontList::FormatSize(0, true), "");
    EXPECT_EQ(CScreenFontList::SizeFromString("12 pt"), 1200);
}

}  // namespace
}  // namespace ledgrove
