// The format and edit commands as they reach the text being edited, the selected objects or the defaults, through
// the view's command routing.
#include "editor_fixture.h"

#include "core/editing/commands/command_ids.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/text/editing/text_edit.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "support/sandbox.h"
#include "ui/text/text_format_commands.h"

#include <functional>

namespace ledgrove {
namespace {

using TextCommands = EditorTest;

// SendMessage returns only after the command has been handled, so a test can look at the result at
// once. The zero high word and lParam are those of a menu choice.
void Command(CGrovView& view, CommandId id) {
    view.SendMessage(WM_COMMAND, id, 0);
}

// A character holds only an index into the text's formats; the font description is looked up
// through it. The position must be that of an existing character.
bool HasEffect(const CRichText& text, int position, FontEffect effect) {
    return text.GetFormatFontDesc(text.GetChars()[position].format).style.Has(effect);
}

bool IsBoldAt(const CRichText& text, int position) {
    return HasEffect(text, position, FontEffect::Bold);
}

// Asks for a command's state along the same route the command itself takes, without carrying it
// out. The handler writes its answer into ui, which is then returned by value.
CCmdUI Update(CGrovView& view, CommandId id) {
    CCmdUI ui{id};
    view.OnCmdMsg(CommandMessage::Update(ui));
    return ui;
}

std::string ClipboardText() {
    // The odd text makes a failed open show up in the comparison, apart from the empty string that
    // means there is no plain text on the clipboard.
    if (!::OpenClipboard(nullptr))
        return "(no clipboard)";
    std::string text;
    if (const HANDLE data = ::GetClipboardData(CF_TEXT)) {
        // The characters are copied while the block is locked. The handle belongs to the
        // clipboard, so it is unlocked but not freed.
        text = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

void PutPlainTextOnClipboard(const std::string& text) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // CF_TEXT ends at a null character, so the block is one byte longer than the text and the copy
    // includes that byte.
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
}

TEST_F(TextCommands, BoldInAnEditChangesTheSelectedWordAndKeepsTheEditOpen) {
    CRichTextEditor& opened = OpenEditor(*shape);
    CRichText& text = opened.GetText();
    text.MoveCaret(11);
    // The end is exclusive: in "Check stock" the range 6 to 11 covers characters 6 to 10, the word
    // "stock".
    text.SetSelection(6, 11);
    EXPECT_EQ(Update(*view, cmd::kBold).GetCheck(), CheckState::Unchecked);
    Command(*view, cmd::kBold);
    ASSERT_TRUE(IsTextEditActive());
    EXPECT_FALSE(IsBoldAt(text, 0));
    EXPECT_TRUE(IsBoldAt(text, 6));
    EXPECT_TRUE(IsBoldAt(text, 10));
    EXPECT_EQ(Update(*view, cmd::kBold).GetCheck(), CheckState::Checked);
    // Over a selection that is partly bold, Bold makes all of it bold.
    text.SetSelection(0, 11);
    Command(*view, cmd::kBold);
    EXPECT_TRUE(IsBoldAt(text, 0));
    EXPECT_TRUE(IsBoldAt(text, 8));
    // Without a selection the next characters typed take the format.
    text.MoveCaret(11);
    Command(*view, cmd::kItalic);
    // The exclamation mark becomes character 11 and takes the pending italic, while character 10
    // before it stays as it was.
    test::TypeText(opened.GetSafeHwnd(), "!");
    EXPECT_TRUE(HasEffect(text, 11, FontEffect::Italic));
    EXPECT_FALSE(HasEffect(text, 10, FontEffect::Italic));
    // The whole edit, formats too, is one step.
    test::SendKey(opened.GetSafeHwnd(), VK_ESCAPE);
    // The messages are pumped so that the edit is closed before Undo is called. That one undo must
    // then take back both bold commands, the italic and the typed character.
    Pump();
    EXPECT_TRUE(Undo());
    EXPECT_FALSE(IsBoldAt(*shape->GetTextArea(0), 6));
    EXPECT_EQ(shape->GetTextArea(0)->GetText(), "Check stock");
}

TEST_F(TextCommands, EditTextClosedWithNothingChangedLeavesNoStepAndKeepsRedo) {
    const CUndoManager& undo = document.GetUndoManager();
    const int x = shape->GetPosition().x;
    // Moving the shape and undoing the move leaves a step to redo. A newly recorded step would
    // discard it, so its survival shows that an edit recorded nothing.
    MoveObject(*shape, 100, 0);
    ASSERT_TRUE(Undo());
    // Runs one complete edit through the Edit Text command: select the shape, open, type what the
    // caller asks, close with Escape. The assertions stop only this function on failure, not the
    // test that calls it.
    const auto editAndEscape = [&](const std::function<void(HWND)>& typing) {
        chart.GetSelection().SelectOnly(*shape);
        Command(*view, cmd::kEditText);
        Pump();
        ASSERT_NE(GetEditor(), nullptr);
        typing(EditorWindow());
        test::SendKey(EditorWindow(), VK_ESCAPE);
        Pump();
        ASSERT_FALSE(IsTextEditActive());
    };
    // The move and its undo may have marked the document, so the flag is cleared to show what the
    // edit alone does.
    document.SetModifiedFlag(false);
    editAndEscape([](HWND) {});
    EXPECT_TRUE(undo.CanRedo());
    EXPECT_FALSE(document.IsModified());
    // Here the text does change on the way, to "Check stockab", but two backspaces restore it.
    // What counts is the text at the end, not whether keys were pressed.
    editAndEscape([](HWND editor) {
        test::SendKey(editor, VK_END);
        test::TypeText(editor, "ab");
        test::SendKey(editor, VK_BACK);
        test::SendKey(editor, VK_BACK);
    });
    EXPECT_EQ(shape->GetTextArea(0)->GetText(), "Check stock");
    ASSERT_TRUE(undo.CanRedo());
    EXPECT_NE(undo.GetUndoText(), "&Undo Text Edit\tCtrl+Z");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(shape->GetPosition().x, x + 100) << "the move undone before the edits is redone";

    // The redo above used up the redo step, so the move is undone once more to give the last edit
    // something to discard.
    ASSERT_TRUE(Undo());
    editAndEscape([](HWND editor) {
        test::SendKey(editor, VK_END);
        test::TypeText(editor, "!");
    });
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_EQ(undo.GetUndoText(), "&Undo Text Edit\tCtrl+Z");
}

TEST_F(TextCommands, AlignmentsInAnEditGoToTheCaretsParagraph) {
    CRichTextEditor& opened = OpenEditor(*shape);
    CRichText& text = opened.GetText();
    test::SendKey(opened.GetSafeHwnd(), VK_END);
    // Return starts a second paragraph and the caret stays in it, so the horizontal command must
    // change paragraph 1 and leave paragraph 0 alone.
    test::SendKey(opened.GetSafeHwnd(), VK_RETURN);
    test::TypeText(opened.GetSafeHwnd(), "second");
    Command(*view, cmd::kAlignTextRight);
    EXPECT_EQ(text.GetAlignment(text.GetParagraphs()[1]), HorizontalAlignment::Right);
    EXPECT_NE(text.GetAlignment(text.GetParagraphs()[0]), HorizontalAlignment::Right);
    EXPECT_TRUE(Update(*view, cmd::kAlignTextRight).GetCheck() == CheckState::Checked);
    EXPECT_TRUE(Update(*view, cmd::kAlignTextLeft).GetCheck() == CheckState::Unchecked);
    // Vertical alignment is kept in the flags of the whole text, not in a paragraph, so it is read
    // from there.
    Command(*view, cmd::kAlignTextBottom);
    EXPECT_EQ(GetVerticalAlignment(text.GetFlags()), VerticalAlignment::Bottom);
    // The commands must leave the focus in the editor, or the user could not go on typing.
    EXPECT_EQ(::GetFocus(), opened.GetSafeHwnd());
}

TEST_F(TextCommands, WithoutAnEditTheSelectedShapesChangeInOneStepAndWithNothingSelectedTheDefault) {
    CShape& second =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, 3 * kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch}), "Ship");
    chart.GetSelection().SelectOnly(*shape);
    // Passing true adds the second shape to the selection instead of replacing the first.
    chart.GetSelection().ClickSelect(second, true);
    Command(*view, cmd::kUnderline);
    EXPECT_TRUE(HasEffect(*shape->GetTextArea(0), 0, FontEffect::Underline));
    EXPECT_TRUE(HasEffect(*second.GetTextArea(0), 0, FontEffect::Underline));
    // A single undo has to clear the underline from both shapes; a step for each shape would leave
    // one of them underlined.
    EXPECT_TRUE(Undo());
    EXPECT_FALSE(HasEffect(*shape->GetTextArea(0), 0, FontEffect::Underline));
    EXPECT_FALSE(HasEffect(*second.GetTextArea(0), 0, FontEffect::Underline));

    chart.GetSelection().DeselectAll();
    // Bold switches the default over, so the test compares with the earlier value instead of
    // expecting a fixed one. The shape that is no longer selected must stay as it is.
    const OnOff before = chart.GetDefaultFontStyle(DefaultFont::Shape).bold;
    Command(*view, cmd::kBold);
    EXPECT_NE(chart.GetDefaultFontStyle(DefaultFont::Shape).bold, before);
    EXPECT_FALSE(IsBoldAt(*shape->GetTextArea(0), 0));
}

TEST_F(TextCommands, BulletsGoOnAndOffAndIndentsStep) {
    CRichTextEditor& opened = OpenEditor(*shape);
    CRichText& text = opened.GetText();
    test::SendKey(opened.GetSafeHwnd(), VK_END);
    test::SendKey(opened.GetSafeHwnd(), VK_RETURN);
    test::TypeText(opened.GetSafeHwnd(), "Ship");
    text.MoveCaret(0);
    // The selection spans both paragraphs, so the bullet commands have to reach each of them.
    text.SetSelection(0, text.GetCharCount());
    Command(*view, cmd::kBullets);
    EXPECT_TRUE(text.GetParagraphs()[0].HasBullet());
    EXPECT_TRUE(text.GetParagraphs()[1].HasBullet());
    EXPECT_EQ(Update(*view, cmd::kBullets).GetCheck(), CheckState::Checked);
    // Bulleted paragraphs stand at level 1 here, so one increase gives 2. The two decreases then
    // go from 2 to 1 and stay at 1, the lowest level while the bullet is on.
    Command(*view, cmd::kIncreaseIndent);
    EXPECT_EQ(text.GetParagraphs()[0].level, 2);
    Command(*view, cmd::kDecreaseIndent);
    Command(*view, cmd::kDecreaseIndent);
    EXPECT_EQ(text.GetParagraphs()[0].level, 1);
    // Every selected paragraph has its bullet by now, so the same command takes them off.
    Command(*view, cmd::kBullets);
    EXPECT_FALSE(text.GetParagraphs()[0].HasBullet());
    EXPECT_FALSE(text.GetParagraphs()[1].HasBullet());
}

TEST_F(TextCommands, WithoutAnEditIndentsReachEachTextOfTheSelectionOnceAndPassEmptyTexts) {
    // A text block answers every area index with its one text: the step must count the areas, not wait for a null.
    CTextBlock& block = AddTextBlock(chart, {3 * kUnitsPerInch, 3 * kUnitsPerInch}, "Note");
    CTextBlock& empty = AddTextBlock(chart, {5 * kUnitsPerInch, 3 * kUnitsPerInch}, "");
    chart.GetSelection().SelectOnly(*shape);
    chart.GetSelection().ClickSelect(block, true);
    chart.GetSelection().ClickSelect(empty, true);
    // The block's level serves as the starting value for the shape too, so the checks below also
    // rely on both beginning at the same level.
    const int before = block.GetTextArea(0)->GetParagraphs()[0].level;
    Command(*view, cmd::kIncreaseIndent);
    // Exactly one more: a text visited once for each area index that answers with it would be
    // indented several times.
    EXPECT_EQ(block.GetTextArea(0)->GetParagraphs()[0].level, before + 1);
    EXPECT_EQ(shape->GetTextArea(0)->GetParagraphs()[0].level, before + 1);
    EXPECT_TRUE(empty.GetTextArea(0)->IsEmpty());
    EXPECT_TRUE(Undo());
    EXPECT_EQ(block.GetTextArea(0)->GetParagraphs()[0].level, before);
    EXPECT_EQ(shape->GetTextArea(0)->GetParagraphs()[0].level, before);
}

TEST_F(TextCommands, ABulletedTextBlockThatFollowsItsCharactersTakesTheirSizeAndUndoGivesTheOldOneBack) {
    CTextBlock& block = AddTextBlock(chart, {3 * kUnitsPerInch, 3 * kUnitsPerInch}, "Note");
    // The block is fitted to its characters first, so that the bounds taken next are a true size
    // to compare with and to come back to.
    block.SetTextSizing(TextSizing::GrowToFit);
    block.Recalc();
    const Rect plain = block.GetBounds();
    chart.GetSelection().SelectOnly(block);
    Command(*view, cmd::kBullets);
    ASSERT_TRUE(block.GetTextArea(0)->GetParagraphs()[0].HasBullet());
    const Rect bulleted = block.GetBounds();
    EXPECT_GT(bulleted.Width(), plain.Width()) << "the bullet's indent widens the block";
    // A second fitting must change nothing, which shows that the bullet command had already fitted
    // the block.
    block.Recalc();
    EXPECT_EQ(block.GetBounds(), bulleted) << "already fitted";
    EXPECT_TRUE(Undo());
    // The undo must restore the whole rectangle, position as well as size, along with the
    // paragraph.
    EXPECT_EQ(block.GetBounds(), plain);
}

TEST_F(TextCommands, LineSpacingStepsEveryParagraphAndNeedsTextInEverySelectedObject) {
    chart.GetSelection().SelectOnly(*shape);
    const int before = shape->GetTextArea(0)->GetParagraphs()[0].spacing.value;
    ASSERT_TRUE(Update(*view, cmd::kIncreaseLineSpacing).IsEnabled());
    Command(*view, cmd::kIncreaseLineSpacing);
    // One step adds 25 to the spacing value, and the undo takes back exactly that.
    EXPECT_EQ(shape->GetTextArea(0)->GetParagraphs()[0].spacing.value, before + 25);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(shape->GetTextArea(0)->GetParagraphs()[0].spacing.value, before);
    CShape& other = AddShape(chart, Rect::FromSize({0, 0}, {kUnitsPerInch, kUnitsPerInch}));
    // The line is added without text. Selecting it beside the shape is enough to disable the
    // command, although the shape alone allowed it.
    CLine& line = AddLine(*shape, other);
    chart.GetSelection().SelectOnly(*shape);
    chart.GetSelection().ClickSelect(line, true);
    EXPECT_FALSE(Update(*view, cmd::kIncreaseLineSpacing).IsEnabled());
}

TEST_F(TextCommands, ATextColourChosenWithOnlyDepartmentsSelectedIsTheOneApplied) {
    // The chosen colour, not the shapes' default, reaches the edited text.
    CRichTextEditor& opened = OpenEditor(*shape);
    CRichText& text = opened.GetText();
    text.SelectAll();
    // The target is called directly with a colour, so no colour dialog has to be shown and
    // answered.
    CTextFormatCmdTarget{chart}.OnTextColorChosen(RGB(200, 0, 0));
    EXPECT_EQ(text.GetFormats().GetAt(text.GetChars()[0].format).color, RGB(200, 0, 0));
    // The default for shapes takes the colour as well, even though a text is being edited.
    EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Shape).color, RGB(200, 0, 0));
}

TEST_F(TextCommands, CutCopyAndPasteMoveTextWithinAndBetweenShapesAndToPlainText) {
    // The clipboard is shared by all programs on the desktop, and each step here relies on what
    // the last one left in it, so the lock is held to the end of the test.
    const test::ClipboardLock lock;
    CShape& second =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, 3 * kUnitsPerInch}, {2 * kUnitsPerInch, kUnitsPerInch}), "Ship");
    CRichTextEditor& opened = OpenEditor(*shape);
    opened.GetText().MoveCaret(11);
    opened.GetText().SetSelection(6, 11);
    EXPECT_TRUE(Update(*view, cmd::kCut).IsEnabled());
    Command(*view, cmd::kCopy);
    EXPECT_EQ(ClipboardText(), "stock");
    Command(*view, cmd::kCut);
    EXPECT_EQ(opened.GetText().GetText(), "Check ");
    // Cutting leaves no selection, so there is nothing more to cut, while the clipboard now holds
    // text to paste.
    EXPECT_FALSE(Update(*view, cmd::kCut).IsEnabled());
    EXPECT_TRUE(Update(*view, cmd::kPaste).IsEnabled());

    CRichTextEditor& other = OpenEditor(second);
    // Pending messages are handled and the window is marked as painted, so an update region found
    // after the paste can come only from the paste.
    test::PumpMessages();
    ::ValidateRect(other.GetSafeHwnd(), nullptr);
    Command(*view, cmd::kPaste);
    EXPECT_EQ(other.GetText().GetText(), "stock");
    EXPECT_TRUE(::GetUpdateRect(other.GetSafeHwnd(), nullptr, FALSE)) << "the editor shows what was pasted";
    EXPECT_EQ(shape->GetTextArea(0)->GetText(), "Check ");

    // Text of a plain editor loses its tabs and line feeds; its carriage returns end paragraphs.
    PutPlainTextOnClipboard("a\tb\r\nc");
    other.GetText().MoveCaret(other.GetText().GetCharCount());
    Command(*view, cmd::kPaste);
    // The tab and the line feed are gone and the carriage return stays: "a\tb\r\nc" arrives as
    // "ab\rc" behind "stock". KeepTabs is asked for so that a tab left in the text would show up
    // here.
    EXPECT_EQ(other.GetText().GetText(PlainTextOption::KeepTabs), "stockab\rc");
    // The caret ends behind the pasted text, ready for more typing.
    EXPECT_EQ(other.GetText().GetInsertionPosition(), other.GetText().GetCharCount());
}

TEST_F(TextCommands, OnlyTheCommandsThatWorkInAnEditLeaveItOpen) {
    OpenEditor(*shape);
    // Undo is carried out inside the edit and leaves it open. Bringing to the front works on
    // objects, so the edit is closed by it.
    Command(*view, cmd::kUndo);
    EXPECT_TRUE(IsTextEditActive());
    Command(*view, cmd::kBringToFront);
    EXPECT_FALSE(IsTextEditActive());
}

}  // namespace
}  // namespace ledgrove
