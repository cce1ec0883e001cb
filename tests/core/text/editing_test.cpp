// Changing the characters, paragraphs, fields and formats of a text that has no owner.
#include "core/text/editing/text_edit.h"
#include "text_test.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;
using TextEditing = TextTest;
using enum HorizontalAlignment;

// Returns the stored alignments unresolved, so a paragraph that follows the text's own alignment
// shows up as AsText and not as the Left or Right it is drawn with. The tests rely on that to tell
// an explicit setting from an inherited one.
std::vector<HorizontalAlignment> GetAlignments(const CRichText& text) {
    std::vector<HorizontalAlignment> alignments;
    for (int index = 0; index < text.GetParagraphs().GetCountWithChars(); ++index) {
        alignments.push_back(text.GetParagraphs()[index].alignment);
    }
    return alignments;
}

// The pair \r\n comes in as one paragraph end, so the text has five characters before the
// insertion and position 5 is its end.
TEST_F(TextEditing, PlainTextOptions) {
    const auto text = MakeText("a\tb\r\nc");
    text->ReplaceRange({5, 5}, std::array{CRTChar{0x82A0}}, TextUndo::Skip);
    EXPECT_EQ(text->GetCharCount(), 6);
    // A double-byte character takes one position but two bytes of plain text. The default form
    // turns the tab into a blank and keeps the paragraph end as a bare \r.
    EXPECT_EQ(text->GetText(), "a b\rc\x82\xA0");
    EXPECT_EQ(text->GetText({PlainTextOption::KeepTabs, PlainTextOption::ParagraphsAsLineBreaks}), "a\tb\r\nc\x82\xA0");
    // This length counts bytes: four one-byte characters stay once the paragraph end is dropped,
    // and the double-byte one adds 2, which gives 6. That it equals the character count above is a
    // coincidence.
    EXPECT_EQ(text->GetTextLength(PlainTextOption::DropParagraphs), 6);
}

TEST_F(TextEditing, ParagraphsKeepTheirSettingsThroughEdits) {
    const auto text = MakeText("one\rtwo\rthree");
    AlignParagraph(*text, 1, Center);
    AlignParagraph(*text, 2, Right);
    // Removes only the t of "two". No paragraph end goes, so no setting may move.
    text->DeleteRange({4, 5});
    EXPECT_THAT(GetAlignments(*text), ElementsAre(AsText, Center, Right));
    // Splitting a paragraph gives both halves its settings, and the later paragraphs shift by one
    // with theirs. The text is now "o\rne\rwo\rthree".
    text->InsertAt(1, "\r");
    EXPECT_THAT(GetAlignments(*text), ElementsAre(AsText, AsText, Center, Right));
    // Position 7 is the paragraph end after "wo". Joining two paragraphs keeps the settings of the
    // first, so Center stays and Right is lost.
    text->DeleteRange({7, 8});
    EXPECT_EQ(text->GetText(), "o\rne\rwothree");
    EXPECT_THAT(GetAlignments(*text), ElementsAre(AsText, AsText, Center));
    // A range wholly past the end deletes nothing and is reported with false.
    EXPECT_FALSE(text->DeleteRange({99, 100}));
}

TEST_F(TextEditing, EnterContinuesAndEndsAListAndBackspaceLeavesIt) {
    const auto text = MakeText("item");
    text->SetBullets(0);
    // Enter behind a filled item opens another item with a bullet. While that item is empty, Tab
    // moves it one level deeper; once it holds the x, Tab is refused and the level stays 2.
    text->HandleKey(VK_RETURN);
    EXPECT_TRUE(text->HandleKey(VK_TAB));
    text->TypeChar('x');
    EXPECT_FALSE(text->HandleKey(VK_TAB));
    EXPECT_EQ(text->GetParagraphs()[1].level, 2);
    EXPECT_EQ(text->GetLines()[1].left, 720);

    text->HandleKey(VK_RETURN);
    // In an empty item Backspace takes away the bullet and no character, which is why the text
    // still ends in a paragraph end here.
    text->HandleKey(VK_BACK);
    EXPECT_EQ(text->GetText(), "item\rx\r");
    EXPECT_FALSE(text->GetParagraphs()[2].HasBullet());

    // Enter in an empty item ends the list: the item loses its bullet and the new paragraph gets
    // none.
    text->SetBullets(2);
    text->HandleKey(VK_RETURN);
    EXPECT_FALSE(text->GetParagraphs()[2].HasBullet() || text->GetParagraphs()[3].HasBullet());

    // Position 5 is the start of the item with the x. Because that item isn't empty, Backspace
    // joins it to the paragraph before instead of removing its bullet first.
    text->MoveCaret(5);
    text->HandleKey(VK_BACK);
    EXPECT_EQ(text->GetText(), "itemx\r\r");
}

TEST_F(TextEditing, BulletsAndIndents) {
    const auto text = MakeText("a");
    // A copy, not a reference, since the paragraph in the text changes below and is compared with
    // its first state.
    const CRTParagraph plain = text->GetParagraphs()[0];
    // Indenting a paragraph without a bullet makes it a Continuation, and taking the indent back
    // must restore the whole paragraph, not only its level.
    text->ChangeIndent(0, true);
    EXPECT_EQ(text->GetParagraphs()[0].bulletKind, BulletKind::Continuation);
    text->ChangeIndent(0, false);
    EXPECT_EQ(text->GetParagraphs()[0], plain);

    // SetBullets toggles: it returns true when it has set the bullets and false when it has
    // removed them.
    EXPECT_TRUE(text->SetBullets(0));
    // Level 1 is the lowest for a bulleted paragraph, so reducing its indent changes nothing and
    // does not remove the bullet.
    text->ChangeIndent(0, false);
    EXPECT_EQ(text->GetParagraphs()[0].level, 1);
    EXPECT_TRUE(text->GetFormatFontDesc(text->GetParagraphs()[0].bulletFormat).Matches(MakeFont("Wingdings", 12)));
    EXPECT_FALSE(text->SetBullets(0));
    EXPECT_EQ(text->GetParagraphs()[0], plain);
}

TEST_F(TextEditing, FieldsMoveGrowAndGoAsAWhole) {
    // The fields read these strings again at an update, so the strings have to outlive the text;
    // declaring them first ensures that.
    std::string first = "1";
    std::string second = "22";
    const auto text = MakeText("<");
    text->InsertField(std::make_unique<VariableField>(first));
    text->InsertField(std::make_unique<VariableField>(second));
    text->TypeChar('>');
    first = "111";
    // Returns whether some field's characters changed, so a second call with the same values gives
    // false. The first field grows from {1, 2} to {1, 4} and pushes the second to {4, 6}.
    EXPECT_TRUE(text->UpdateFields());
    EXPECT_FALSE(text->UpdateFields());
    EXPECT_EQ(text->GetText(), "<11122>");

    // Position 2 lies inside the first field. The insertion goes behind the field, to position 4,
    // because a field is never split.
    text->InsertAt(2, "|");
    EXPECT_EQ(text->GetText(), "<111|22>");
    // A selection that touches the inside of a field widens to the whole field, here from {2, 3}
    // to {1, 4}. The arrow key below likewise steps over it at once, from 1 to 4.
    text->SetSelection(2, 3);
    EXPECT_EQ(text->GetSelection(), (TextRange{1, 4}));
    text->MoveCaret(1);
    text->HandleKey(VK_RIGHT);
    EXPECT_EQ(text->GetInsertionPosition(), 4);

    // With the caret behind the field, one Backspace removes all three of its characters.
    text->HandleKey(VK_BACK);
    second = "2";
    text->UpdateFields();
    EXPECT_EQ(text->GetText(), "<|2>");
    // The range covers "<|2", so the second field loses its characters and must leave the field
    // list too.
    text->DeleteChars({0, 3});
    EXPECT_TRUE(text->GetFields().IsEmpty());
}

TEST_F(TextEditing, CaretKeys) {
    // At five and a half cells the lines are "one ", "two\r", "x\r", "three " and "four", which
    // start at 0, 4, 8, 10 and 16.
    const auto text = MakeText("one two\rx\rthree four", 11 * kCell / 2);
    const auto press = [&](unsigned key, KeyModifiers modifiers = {}) {
        text->HandleKey(key, modifiers);
        return std::pair{text->GetInsertionPosition(), text->GetCaretLine()};
    };
    EXPECT_EQ(press(VK_HOME, KeyModifier::Control), std::pair(0, 0));
    EXPECT_EQ(press(VK_END), std::pair(4, 0));
    EXPECT_EQ(press(VK_RIGHT), std::pair(4, 1));
    EXPECT_EQ(press(VK_END), std::pair(7, 1));
    // Down aims at the column where the vertical movement began. Column 3 does not exist in "x",
    // so the caret stops at 9, and the next Down returns to column 3 at position 13.
    EXPECT_EQ(press(VK_DOWN), std::pair(9, 2));
    EXPECT_EQ(press(VK_DOWN), std::pair(13, 3));
    EXPECT_EQ(press(VK_LEFT, KeyModifier::Control).first, 10);
    // Starts at 10 and extends over "three " to 16; the Shift+Left that follows takes back one
    // character while the other end stays at 10.
    press(VK_RIGHT, {KeyModifier::Control, KeyModifier::Shift});
    press(VK_LEFT, KeyModifier::Shift);
    EXPECT_EQ(text->GetSelection(), (TextRange{10, 15}));
    // At 1.75 cells the nearest gap between characters is the one after two cells, so the position
    // is 4 + 2 = 6.
    text->MoveCaretToPoint({kCell * 7 / 4, text->GetLines()[1].top + 1});
    EXPECT_EQ(text->GetInsertionPosition(), 6);
}

TEST_F(TextEditing, ScrollsToTheCaretOnlyWhereItMay) {
    const auto text = MakeText("0\r1\r2\r3\r4\r5");
    const int lineHeight = text->GetMaxLineHeight();
    // Two and a half lines fit, and the caret is on the last of six. Without MayScroll the text
    // reports the caret as below but must not move.
    text->SetLayout(kTopLeft, 0, lineHeight * 5 / 2);
    EXPECT_EQ(text->GetCaretVisibility(), CaretVisibility::Below);
    EXPECT_FALSE(text->KeepCaretVisible(true));

    text->SetFlags(kTopLeft | TextFlag::MayScroll);
    EXPECT_TRUE(text->KeepCaretVisible(true));
    EXPECT_EQ(text->GetFirstVisibleLine(), 4);
    // Page Up moves the view and the caret by the same three lines, 4 to 1 and 5 to 2.
    text->HandleKey(VK_PRIOR);
    EXPECT_EQ(text->GetFirstVisibleLine(), 1);
    EXPECT_EQ(text->GetCaretLine(), 2);
}

TEST_F(TextEditing, PageDownBringsTheLastWholeLineToTheTopAndPageUpGoesBackABoxHeight) {
    const auto text = MakeText("0\r1\r2\r3\r4\r5\r6\r7");
    const int lineHeight = text->GetMaxLineHeight();
    // The box's height in tenths of a line, and the first visible line after Page Down from the top.
    for (const auto& [tenths, firstAfter] : {std::pair{25, 1}, {20, 1}, {30, 2}, {5, 1}}) {
        // At 2.5 lines the last whole line is number 1, at 3 lines it is number 2. A box of half a
        // line holds no whole line, and the key must still advance by one.
        text->SetLayout(kTopLeft | TextFlag::MayScroll, 0, lineHeight * tenths / 10);
        text->MoveCaret(0);
        // The text is shared by the passes, so both the caret and the scrolling go back to the top
        // before the key.
        text->ResetScrolling();
        text->HandleKey(VK_NEXT);
        EXPECT_EQ(text->GetFirstVisibleLine(), firstAfter) << tenths;
        EXPECT_EQ(text->GetCaretVisibility(), CaretVisibility::Visible) << tenths;
    }
    text->SetLayout(kTopLeft | TextFlag::MayScroll, 0, lineHeight * 3);
    text->MoveCaret(text->GetCharCount());
    text->KeepCaretVisible(true);
    // The page up below is measured from here: eight lines less the three that fit give 5, and
    // going back three more gives 2.
    ASSERT_EQ(text->GetFirstVisibleLine(), 5);
    text->HandleKey(VK_PRIOR);
    EXPECT_EQ(text->GetFirstVisibleLine(), 2);
}

TEST_F(TextEditing, AStyleReadsWhatIsCommonAndChangesOnlyWhatIsSet) {
    const auto text = MakeMixedText();
    CFontStyle style;
    // Values that differ between runs or paragraphs come back unset, and a shared one, such as the
    // vertical alignment, comes back filled.
    CRTFormatter{*text}.GetFontStyle(style);
    EXPECT_EQ(std::tuple(style.faceName, style.size, style.bold, style.horizontalAlign, style.bulletChar),
              std::tuple("", kUnsetValue, OnOff::Unset, StyleAlign::Unset, kUnsetValue));
    EXPECT_EQ(style.verticalAlign, StyleAlign::Start);

    const auto before = text->Clone();
    // Unset values must be left alone when applied, so writing back what was just read is without
    // effect even on mixed text.
    CRTFormatter{*text}.ApplyFontStyle(style);
    EXPECT_EQ(DescribeRuns(*text), DescribeRuns(*before));
    EXPECT_EQ(text->GetParagraphs(), before->GetParagraphs());

    style.MakeUnset();
    style.bold = OnOff::On;
    style.horizontalAlign = StyleAlign::End;
    // The range starts behind "Plain ", so the first run keeps effect 0 while the others gain
    // bold. It ends after "ce", inside the second paragraph, so only two paragraphs take the new
    // alignment.
    CRTFormatter{*text}.ApplyFontStyle(style, {6, 24});
    const std::vector<std::string> runs = DescribeRuns(*text);
    EXPECT_THAT(std::span(runs).first(4), ElementsAre("Courier New 12 0 0:Plain ", "Courier New 12 1 0:{a\\b}\t",
                                                      "Times New Roman 14 1 c8:bold caf\xE9\r", "Arial 9 7 0:ce"));
    // End becomes the alignment of the text itself, and the changed paragraphs follow it through
    // AsText. Paragraph 2, outside the range, holds an explicit Left and so does not turn Right
    // with it.
    EXPECT_THAT(GetAlignments(*text), ElementsAre(AsText, AsText, Left, AsText));
    EXPECT_EQ(GetHorizontalAlignment(text->GetFlags()), Right);
}

TEST_F(TextEditing, AnEditStyleWithoutASelectionIsForWhatIsTypedNext) {
    const auto text = MakeText("a\rb");
    AlignParagraph(*text, 1, Right);
    text->SetBeingEdited(true);
    CFontStyle style;
    CRTFormatter{*text}.GetEditStyle(style);
    style.italic = OnOff::On;
    // With nothing selected, the italic waits for the next typed character and leaves "a\rb" as it
    // was.
    CRTFormatter{*text}.ApplyEditStyle(style);
    text->TypeChar('c');
    EXPECT_THAT(DescribeRuns(*text), ElementsAre("Courier New 12 0 0:a\rb", "Courier New 12 2 0:c"));
    // The style also carries the alignment read at the caret, which is Right. It may go to the
    // caret's paragraph only, so the first paragraph still resolves to Left.
    EXPECT_EQ(text->GetAlignment(text->GetParagraphs()[0]), Left);
}

TEST_F(TextEditing, NewPlainTextTakesFormatsByPosition) {
    const auto text = MakeText("ab");
    Append(*text, "c", MakeFont("Arial", 8));
    // Characters 1 and 2 take the formats of a and b, 3 takes that of c, and those beyond the
    // former end go on with the last format.
    ReplacePlainText(*text, "12345");
    EXPECT_THAT(DescribeRuns(*text), ElementsAre("Courier New 12 0 0:12", "Arial 8 0 0:345"));
    // In contrast to ReplacePlainText, SetText gives the new text one format, and nothing of the
    // Arial run is left.
    text->SetText("new");
    EXPECT_THAT(DescribeRuns(*text), ElementsAre("Courier New 12 0 0:new"));
}

}  // namespace
}  // namespace ledgrove
