// The shape facet: its format, name, number, note and flags, and the edits it makes as single steps.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "automation/dispatch/shape.h"
#include "core/app/file_types.h"
#include "core/data/links/link_array.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/model/rich_text.h"
#include "object_fixture.h"
#include "platform/base/com/data_source.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// Most scripts work through S, the shape facet of Box, fetched once and kept for the whole test.
// The C++ side reads the same shape directly, and Undo and Redo show whether an edit was a single
// step.
class ShapeFacetTest : public ObjectScriptTest {
protected:
    ShapeFacetTest() {
        Name("Box", shape);
        Run(Pick("Set S = Box.Shape", "var S = Box.Shape"));
    }

    CShape& shape = AddShapeAt(0, 0, "Order");
};

TEST_P(ShapeFacetTest, FormatNameAndFlagsReadAndChange) {
    Run("S.BorderStyle = 0");
    // A border style of 0 is stored in the attributes as -2, so the script's numbers are not the
    // model's.
    EXPECT_EQ(shape.GetAttributeValue(Attribute::LineStyle), -2);
    Run("S.BorderStyle = 6");
    // 6 is not taken, and the 0 set before it stays.
    EXPECT_EQ(Evaluate("S.BorderStyle"), "0");
    Run("S.BorderWidth = 1");
    EXPECT_EQ(Evaluate("S.BorderWidth"), "1");
    Run("S.FillColor = 255");
    EXPECT_EQ(Evaluate("S.FillColor"), "255");
    Run("S.PatternColor = 4660");
    // The colour was written as the pattern's and is read as the gradient's: both names reach one
    // value.
    EXPECT_EQ(Evaluate("S.GradientColor"), "4660");
    Run("S.ShadowStyle = 17");
    Run("S.ShadowStyle = 2");
    EXPECT_EQ(Evaluate("S.ShadowStyle"), "2");
    Run("S.ShapeName = \"Receive\"", "S.ShapeName = 'Receive'");
    EXPECT_EQ(shape.GetName(), "Receive");
    EXPECT_EQ(Evaluate("S.Number"), shape.FormatNumber());
    Run("S.NumberShown = True", "S.NumberShown = true");
    EXPECT_EQ(Evaluate("S.NumberShown"), "-1");
    Run("S.NumberShown = False", "S.NumberShown = false");
    EXPECT_FALSE(shape.IsNumberShown());
    // Takes back only the last statement, so the number shows again and the changes made before it
    // remain.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(shape.IsNumberShown());
    Run("S.AllowNumber = False", "S.AllowNumber = false");
    EXPECT_EQ(Evaluate("S.AllowNumber"), "0");
    Run("S.AvoidMe = False", "S.AvoidMe = false");
    EXPECT_EQ(Evaluate("S.AvoidMe"), "0");
    Run("S.RotateTextWithShape = True", "S.RotateTextWithShape = true");
    EXPECT_EQ(Evaluate("S.RotateTextWithShape"), "-1");
    // JScript needs the empty text in front, or it would add the three booleans as numbers. The
    // shape has no link yet, so Launch answers False.
    EXPECT_EQ(Evaluate("S.IsLinked & S.IsLaunched & S.Launch()", "'' + S.IsLinked + S.IsLaunched + S.Launch()"),
              Pick("FalseFalseFalse", "falsefalsefalse"));

    // A line's shape facet changes nothing.
    CShape& other = AddShapeAt(3);
    // A line has a shape facet too, so a script can use it without an error; the colour it is
    // given is not kept and reads as 0.
    Name("Wire", AddLine(shape, other));
    Run("Wire.Shape.FillColor = 7");
    EXPECT_EQ(Evaluate("Wire.Shape.FillColor"), "0");
}

TEST_P(ShapeFacetTest, TheLinkIndicatorIsOneStepThatUndoesAndRedoes) {
    // The script sets the opposite of whatever the shape starts with, so there is a real change to
    // undo whichever value is the default.
    const bool before = shape.GetUseLinkIndicator();
    Run(Pick(before ? "S.UseLinkIndicator = False" : "S.UseLinkIndicator = True",
             before ? "S.UseLinkIndicator = false" : "S.UseLinkIndicator = true"));
    EXPECT_NE(shape.GetUseLinkIndicator(), before);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetUseLinkIndicator(), before);
    ASSERT_TRUE(Redo());
    EXPECT_NE(shape.GetUseLinkIndicator(), before);
}

TEST_P(ShapeFacetTest, LinkGivesTheShapeOneLinkToANewDocumentAsOneStep) {
    // Without the editor's windows the new document is not opened, and no document is current.
    EXPECT_EQ(Evaluate(Pick("S.Link() Is Nothing", "S.Link() == null")), "-1");
    EXPECT_EQ(Evaluate("S.IsLinked"), "-1");
    const std::string target = Evaluate("S.LinkedChartName");
    // Asking for a unique name again gives the one the link received, letter case aside.
    EXPECT_TRUE(EqualsNoCase(target, MakeUniqueFileName())) << "a new document's: " << target;
    // The second call adds no link and no step, so the Undo below takes back the first call.
    Run("S.Link");
    ASSERT_EQ(shape.GetLinks()->GetCount(), 1) << "a shape with a document link is given no other";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Evaluate("S.IsLinked"), "0");
    ASSERT_TRUE(Redo());
    // Redo restores the link with its old target and does not make up a new name.
    EXPECT_EQ(Evaluate("S.LinkedChartName"), target);

    // S is still held by the script. Without its shape, Link answers Nothing and ReplaceShape
    // answers False.
    DeleteObject(shape);
    EXPECT_EQ(Evaluate(Pick("S.Link() Is Nothing", "S.Link() == null")), "-1");
    EXPECT_EQ(Evaluate(Pick("S.ReplaceShape(\"\")", "S.ReplaceShape('')")), "0");
}

TEST_P(ShapeFacetTest, ReplaceShapeWithoutThePalettesOfTheEditorAnswersFalseAndChangesNothing) {
    const CShapeClass* before = shape.GetShapeClass();
    // Comparing the last step's number also catches a step that was recorded but changed nothing.
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    EXPECT_EQ(Evaluate(Pick("S.ReplaceShape()", "S.ReplaceShape()")), "0");
    EXPECT_EQ(Evaluate(Pick("S.ReplaceShape(\"Decision\")", "S.ReplaceShape('Decision')")), "0");
    EXPECT_EQ(shape.GetShapeClass(), before);
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);
}

// Setting the text makes the note. NoteText shows the carriage return as a blank, while NoteTextLF
// gives it back as stored.
TEST_P(ShapeFacetTest, TheNoteReadsAsOneLineOrWithItsBreaks) {
    EXPECT_EQ(Evaluate("S.NoteText"), "");
    Run("S.NoteText = \"ab\" & vbCr & \"cd\"", "S.NoteText = 'ab\\rcd'");
    ASSERT_NE(shape.GetNote(), nullptr);
    EXPECT_EQ(Evaluate("S.NoteText"), "ab cd");
    EXPECT_EQ(Evaluate("S.NoteTextLF"), "ab\rcd");
    Run("S.NoteFont.Bold = True", "S.NoteFont.Bold = true");
    EXPECT_EQ(Evaluate("S.NoteFont.Bold"), "-1");
    EXPECT_EQ(Evaluate("Box.Font.Bold"), "0") << "the note's font is not the shape's";
}

// Lines from the shape to b and c must go, the one from b to d must stay, and a text hanging on a
// deleted line goes with it.
TEST_P(ShapeFacetTest, DeleteLinesTakesWhatHangsOnTheShapeInOneStepAndLeavesShapes) {
    CShape& b = AddShapeAt(3);
    CShape& c = AddShapeAt(3, 3);
    CShape& d = AddShapeAt(6);
    CLine& ab = AddLine(shape, b);
    CLine& ac = AddLine(shape, c);
    CLine& bd = AddLine(b, d);
    CTextBlock& label = AddTextBlock(chart, {100, 8000}, "Yes");
    // The label belongs to the line and not to the shape, so it is deleted only because its line
    // is.
    ASSERT_TRUE(ab.AttachText(label, -3));
    Run("S.DeleteLines()", "S.DeleteLines()");
    EXPECT_EQ(ab.GetChart(), nullptr);
    EXPECT_EQ(ac.GetChart(), nullptr);
    EXPECT_EQ(label.GetChart(), nullptr);
    EXPECT_NE(bd.GetChart(), nullptr) << "a line between two other shapes stays";
    // The four shapes are the fixture's own and b, c and d.
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 4u);
    // A single Undo brings back both lines and the label.
    ASSERT_TRUE(Undo());
    EXPECT_NE(ab.GetChart(), nullptr);
    EXPECT_NE(ac.GetChart(), nullptr);
    EXPECT_NE(label.GetChart(), nullptr);

    // Fitting to the text is a step too.
    shape.GetTextArea(0)->SetText("A much longer text than the shape can hold on one line");
    const CPosition2D before = shape.GetNormalizedPosition();
    Run("S.FitShapeToText()", "S.FitShapeToText()");
    // Whether the shape has to change depends on how the text is measured. Undo is called only
    // after a real change, since otherwise it would take back some other step.
    if (shape.GetNormalizedPosition() != before) {
        ASSERT_TRUE(Undo());
        EXPECT_EQ(shape.GetNormalizedPosition(), before);
    }
}

TEST_P(ShapeFacetTest, ARichNoteTakesTheRichTextOfADataObjectIntoANoteThatIsThere) {
    const auto rich = MakeRef<DataSource>();
    const std::string rtf = "{\\rtf1{\\b Checked} by hand}";
    rich->CacheData(GetRTFClipboardFormat(), Bytes(rtf.begin(), rtf.end()));
    const auto plain = MakeRef<DataSource>();
    // Plain text with its closing zero: a proper data object, but one without the format that the
    // note needs.
    plain->CacheData(CF_TEXT, Bytes{'a', 0});
    // A data object is no object of the model: the member is called as a program calls it.
    const ComPtr<IDispatch> object = CAutoObject::GetObjectDispatch(&shape);
    const auto facet = MakeRef<CAutoShape>(CDispatchTarget::FromDispatch<CAutoObject>(object.Get()));
    // Rich text goes only into a note that exists. Without one the call answers False and makes
    // none.
    EXPECT_FALSE(facet->ApplyRichNote(rich.Get())) << "the shape has no note";
    EXPECT_EQ(shape.GetNote(), nullptr);

    Run("S.NoteText = \"Old\"", "S.NoteText = 'Old'");
    // Setting the note's text changed the document. Clearing the flag here lets the last check
    // show that the rich text marks it again.
    document.SetModifiedFlag(false);
    EXPECT_FALSE(facet->ApplyRichNote(plain.Get())) << "no rich text";
    // The shape's own dispatch object stands in for an object that offers no data at all.
    EXPECT_FALSE(facet->ApplyRichNote(object.Get())) << "no data object";
    EXPECT_EQ(Evaluate("S.NoteText"), "Old");
    EXPECT_TRUE(facet->ApplyRichNote(rich.Get()));
    // The bold mark is read as formatting, so only the words reach the text.
    EXPECT_EQ(Evaluate("S.NoteText"), "Checked by hand");
    EXPECT_TRUE(document.IsModified()) << "the note is saved with the document";
}

LEDGROVE_OBJECT_ENGINES(ShapeFacetTest);

}  // namespace
}  // namespace ledgrove
