// The font of a drawing object's text, loaded afresh on every read and stored whole on every write.
#include <gtest/gtest.h>

#include "automation/dispatch/font.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// A shape with the text "Ledger" stands in the script as Box. The tests change its font through
// the script and then check both what the script reads back and what the text model holds.
class FontScriptTest : public ObjectScriptTest {
protected:
    // The member initializer of shape runs before this body, so the shape already exists when it
    // gets its script name.
    FontScriptTest() { Name("Box", shape); }
    // Reads the format of one character, the range from first up to but not including first + 1,
    // straight from the model and not through the script.
    CFontStyle StyleOf(int first) const {
        CFontStyle style;
        // Starting from an unset style means that a value found afterwards comes from the text,
        // not from the defaults of CFontStyle.
        style.MakeUnset();
        CRTFormatter{*shape.GetTextArea(0)}.GetFontStyle(style, TextRange{first, first + 1});
        return style;
    }

    CShape& shape = AddShapeAt(0, 0, "Ledger");
};

TEST_P(FontScriptTest, EachChangeGivesTheWholeTextOneFormatInOneStep) {
    const std::string face = Evaluate("Box.Font.Name");
    EXPECT_FALSE(face.empty());
    Run("Box.Font.Bold = True", "Box.Font.Bold = true");
    EXPECT_EQ(Evaluate("Box.Font.Bold"), "-1");
    EXPECT_EQ(StyleOf(0).bold, OnOff::On);
    // Index 5 is the last of the six letters of "Ledger", so together with index 0 both ends of
    // the text are covered.
    EXPECT_EQ(StyleOf(5).bold, OnOff::On);
    Run("Box.Font.Size = 10.7");
    // The fraction is dropped, not rounded: 10.7 reads back as 10, and the model holds 1000, a
    // hundred units for each point.
    EXPECT_EQ(Evaluate("Box.Font.Size"), "10");
    EXPECT_EQ(StyleOf(3).size, 1000);
    Run("Box.Font.Size = 0");
    EXPECT_EQ(StyleOf(3).size, 1000) << "no size of no points";
    Run("Box.Font.Italic = True", "Box.Font.Italic = true");
    Run("Box.Font.Underline = True", "Box.Font.Underline = true");
    Run("Box.Font.Strikethrough = True", "Box.Font.Strikethrough = true");
    Run("Box.Font.Color = 255");
    // Joined inside the script, the flags become words in the spelling of the language, while a
    // flag evaluated by itself gives -1 or 0 as with Bold above.
    EXPECT_EQ(Evaluate("Box.Font.Italic & Box.Font.Underline & Box.Font.Strikethrough & Box.Font.Color",
                       "'' + Box.Font.Italic + Box.Font.Underline + Box.Font.Strikethrough + Box.Font.Color"),
              Pick("TrueTrueTrue255", "truetruetrue255"));
    Run("Box.Font.Name = \"Courier New\"", "Box.Font.Name = 'Courier New'");
    EXPECT_EQ(Evaluate("Box.Font"), "Courier New") << "the name is the default value";
    EXPECT_EQ(Evaluate("Box.Font.Parent.UniqueID"), std::to_string(shape.GetId()));

    // The name was the last change, so one undo brings back the old face and leaves the colour set
    // just before it at 255.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Evaluate("Box.Font.Name"), face);
    EXPECT_EQ(Evaluate("Box.Font.Color"), "255");
}

TEST_P(FontScriptTest, OrientationTakesUprightAndAQuarterTurnOnly) {
    EXPECT_EQ(Evaluate("Box.Font.Orientation"), "0");
    Run("Box.Font.Orientation = 1");
    EXPECT_EQ(Evaluate("Box.Font.Orientation"), "1");
    // A value outside 0 and 1 is ignored without a script error, so the turn set before stays.
    Run("Box.Font.Orientation = 2");
    EXPECT_EQ(Evaluate("Box.Font.Orientation"), "1");
    Run("Box.Font.Bold = True", "Box.Font.Bold = true");
    EXPECT_EQ(Evaluate("Box.Font.Orientation"), "1") << "another change keeps the turn";
    Run("Box.Font.Orientation = 0");
    EXPECT_EQ(Evaluate("Box.Font.Orientation"), "0");
}

TEST_P(FontScriptTest, AFontOfAGoneObjectAnswersTheChartsFirstFontAndChangesNothing) {
    Run(Pick("Set f = Box.Font", "var f = Box.Font"));
    // Bold is set while the shape still exists, so the 0 read after the deletion must come from
    // the fallback font and not from a remembered value.
    Run("f.Bold = True", "f.Bold = true");
    DeleteObject(shape);
    EXPECT_EQ(Evaluate("f.Bold"), "0");
    EXPECT_EQ(Evaluate("f.Color"), "0");
    Run("f.Size = 30");
    // Box stands for the same deleted shape, so both sides read the fallback font.
    EXPECT_EQ(Evaluate("f.Size"), Evaluate("Box.Font.Size"));
}

LEDGROVE_OBJECT_ENGINES(FontScriptTest);

}  // namespace
}  // namespace ledgrove
