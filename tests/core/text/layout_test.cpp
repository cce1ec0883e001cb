// Breaking rich texts into lines, and placing those.
#include "core/text/layout/rt_layout.h"
#include "text_test.h"

namespace ledgrove {
namespace {

using Lines = std::vector<std::string>;
using TextLayout = TextTest;

TEST_F(TextLayout, BreaksLines) {
    // Widths are in cells of the fixed-pitch font. Most lie half a cell off a whole number, so the
    // rounding of character widths cannot decide where a line breaks; 0 stands for no box.
    const struct {
        const char* text;
        double cells;
        Lines lines;
    } kCases[] = {
        {"", 5, {""}},
        {"ab\r", 5, {"ab\r", ""}},
        {"one two", 4.5, {"one ", "two"}},
        {"abcdefgh", 3.5, {"abc", "def", "gh"}},
        {"ab\rc", 0.5, {"a", "b\r", "c"}},
        {"well-known", 7.5, {"well-", "known"}},
        {"ab  cdef", 6.5, {"ab  cd", "ef"}},
        {"never wrapped without a box", 0, {"never wrapped without a box"}},
    };
    for (const auto& [text, cells, lines] : kCases) {
        // A final paragraph end opens an empty line of its own. In half a cell a line still takes
        // one character, or breaking would never advance, and the paragraph end stays with the b
        // before it. A hyphen allows a break, whereas the double blank in "ab  cdef" does not, so
        // that line is filled to six cells.
        EXPECT_EQ(GetLineTexts(*MakeText(text, static_cast<int>(cells * kCell))), lines) << text;
    }
}

TEST_F(TextLayout, AWordWithinTheAllowanceStaysWithTheSpaceAfterIt) {
    const auto text = MakeText("a word more");
    const auto firstLine = [&](int allowance) {
        CRTLineTable table;
        // Breaks into a separate table, so the lines that the text holds itself stay out of the
        // comparison.
        CRTLayout{*text, table}.BreakLines(kCell * 11 / 2, allowance);
        return text->GetChars().GetText(table[0].range);
    };
    // "a word" needs 6 cells in a box of 5.5. With one cell of allowance the limit is 6.5 and the
    // word stays; the blank after it may hang over. A quarter of a cell gives 5.75, and the word
    // moves down.
    EXPECT_EQ(firstLine(kCell), "a word ");
    EXPECT_EQ(firstLine(kCell / 4), "a ");
}

TEST_F(TextLayout, ABoxOfTheNaturalWidthWrapsNothingAndANarrowerOneDoes) {
    for (const char* sample : {"Step 17", "short\rthe widest paragraph.", "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"}) {
        const auto text = MakeText("");
        Append(*text, sample, MakeFont("Arial", 7));
        // The bullet indents the last paragraph, and the natural width has to include that indent.
        text->SetBullets(text->GetParagraphs().GetCountWithChars() - 1);
        const Lines unwrapped = GetLineTexts(*text);
        text->SetLayout(kTopLeft, text->GetNaturalWidth(), 0);
        EXPECT_EQ(GetLineTexts(*text), unwrapped);
        // Two units less must already wrap, so the natural width can't simply be generous. The
        // long row of narrow letters would add up rounding errors if widths were rounded letter by
        // letter.
        text->SetLayout(kTopLeft, text->GetNaturalWidth() - 2, 0);
        EXPECT_NE(GetLineTexts(*text), unwrapped);
    }
}

TEST_F(TextLayout, TabsReachTheNextStopEvenWithoutAnIndentStep) {
    const auto text = MakeText("\tabc\tx");
    EXPECT_NEAR(text->GetXInLine(0, 1), 360, 1);
    // Stops are 360 apart. The three letters, about 144 each, end near 792, so the second tab
    // skips 720 and reaches 1080.
    EXPECT_NEAR(text->GetXInLine(0, 5), 1080, 1);
    // A step of 0 would put no distance between stops, so the default of 360 has to take its
    // place.
    text->SetIndentStep(0);
    EXPECT_NEAR(text->GetXInLine(0, 1), 360, 1);
}

TEST_F(TextLayout, AlignsLinesInTheBox) {
    const auto text = MakeText("abcd efgh\rab", 8 * kCell, {TextFlag::Center, TextFlag::Bottom});
    AlignParagraph(*text, 1, HorizontalAlignment::Right);
    // The first line is "abcd " in a box of 8 cells: (8 - 4) / 2 = 2 cells on the left.
    EXPECT_NEAR(text->GetLines()[0].left, 2 * kCell, 1) << "the trailing space does not count";
    EXPECT_NEAR(text->GetLines()[2].left, 6 * kCell, 1);
    EXPECT_EQ(text->GetLines().origin, text->GetHeight() - text->GetTextHeight());
    // While the text is being edited the trailing blank counts, as the caret may stand behind it:
    // (8 - 5) / 2 = 1.5 cells.
    text->SetBeingEdited(true);
    EXPECT_NEAR(text->GetLines()[0].left, 1.5 * kCell, 1);
}

TEST_F(TextLayout, LineHeightsFollowFontsAndSpacing) {
    const auto text = MakeText("a\rb\rc");
    const int single = text->GetLines()[0].height;
    Append(*text, "big\r", MakeFont("Courier New", 24));
    text->SetParagraphSpacing(0, SpacingUnit::Percent, 150);
    text->SetParagraphSpacing(1, SpacingUnit::Points, 18);
    const CRTLineTable& lines = text->GetLines();
    EXPECT_EQ(lines[0].height, single * 3 / 2);
    // A spacing in points is absolute: 18 points at 20 units are 360, whatever font the line has.
    EXPECT_EQ(lines[1].height, 360);
    EXPECT_NEAR(lines[2].height, 2 * single, 5);
    // The argument adds the empty line that the last paragraph end opens, and that line is as high
    // as the one before it.
    EXPECT_EQ(text->GetTextHeight(true) - text->GetTextHeight(false), lines[2].height);
}

TEST_F(TextLayout, AGrowingTextTakesTheSizeOfItsLines) {
    // The width of one cell would wrap at once, but a growing text ignores it and breaks only at
    // paragraph ends. Its box becomes as wide as "one two three", 13 cells, and the right-aligned
    // "four" starts at 13 - 4 = 9.
    const auto text = MakeText("one two three\rfour", kCell, kGrowFlags | TextFlag::Right);
    EXPECT_EQ(text->GetLines().GetCount(), 2);
    EXPECT_NEAR(text->GetBoxWidth(), 13 * kCell, 2);
    EXPECT_EQ(text->GetHeight(), text->GetTextHeight());
    EXPECT_NEAR(text->GetLines()[1].left, 9 * kCell, 2);
    EXPECT_NEAR(text->GetWidestWord(), 5 * kCell, 2);
}

TEST_F(TextLayout, AGrowingTextWiderThanAnyLengthTakesTheLongestAsItsCopyDoes) {
    const auto text = MakeText("", 0, kGrowFlags);
    // Far wider than the longest length of a text, caret and all.
    Append(*text, std::string(10'000, 'W'), MakeFont("Arial", 1000));
    text->Reformat();
    // The limit applies to the sum of line and caret, so adding the caret cannot push the width
    // past it.
    EXPECT_EQ(text->GetWidth(), kMaxTextExtent);
    EXPECT_TRUE(text->Clone()->HasSameContents(*text)) << "an undo step's copy stores as the text does";
    // A text that fits keeps its caret.
    const auto fits = MakeText("", 0, kGrowFlags);
    Append(*fits, "W", MakeFont("Arial", 1000));
    fits->Reformat();
    // Below the limit the caret's width is added to the longest line, leaving room for the caret
    // at its end.
    EXPECT_EQ(fits->GetWidth(), fits->GetMaxLineWidth() + kCaretWidth);
}

TEST(TextAlignment, TurnsWithTheText) {
    // The rectangle is 10 by 10, and only its size matters: the 7 does not show up in the results.
    // The text's own top left corner goes round the frame, so a quarter turn gives 100 - 10 = 90
    // across and a half turn also 50 - 10 = 40 down.
    const Rect frame{0, 0, 100, 50};
    const auto place = [&](TextDirection direction) {
        return AlignRectInFrame(TurnAlignmentWithText(WithDirection(kTopLeft, direction)), frame, {7, 7, 17, 17})
            .TopLeft();
    };
    EXPECT_EQ(place(TextDirection::Upright), (Point{0, 0}));
    EXPECT_EQ(place(TextDirection::QuarterTurn), (Point{90, 0}));
    EXPECT_EQ(place(TextDirection::HalfTurn), (Point{90, 40}));
    EXPECT_EQ(place(TextDirection::ThreeQuarterTurn), (Point{0, 40}));
}

}  // namespace
}  // namespace ledgrove
