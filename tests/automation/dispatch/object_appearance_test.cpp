// A drawing object's look as scripts read and change it: each change one format step, values out of range ignored.
#include <gtest/gtest.h>

#include <limits>

#include "object_fixture.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/bundles.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// Gives a test one shape that scripts know as Box. Run and Evaluate go through the script engine,
// while Value and direct calls on the shape reach the drawing object itself, so what is stored can
// be checked apart from what a script reads. Evaluate hands back text, in which a true answer
// reads as -1 and a false one as 0.
class ObjectAppearanceTest : public ObjectScriptTest {
protected:
    // The member initializer of shape has run before this body, so the reference is bound by the
    // time it gets its script name.
    ObjectAppearanceTest() { Name("Box", shape); }
    std::int32_t Value(Attribute attribute) const { return shape.GetAttributeValue(attribute); }

    CShape& shape = AddShapeAt(0);
};

TEST_P(ObjectAppearanceTest, SmallNumbersMapOntoTheAttributesAndBack) {
    struct Case {
        const char* statement;
        Attribute attribute;
        std::int32_t stored;
        const char* readBack;
        const char* property;
    };
    // The rows run in order on the same shape, so a refused value is recognised by what the row
    // before it left. BorderStyle 3 stores 2; the 6 that follows is ignored, so 2 stays stored and
    // 3 is still read. FillPattern 34 likewise leaves the 4 stored by 5. The ThreeDDepth row takes
    // its expected value while the table is built, before any statement has run. A row moved
    // elsewhere may need other numbers.
    const Case cases[] = {
        {"Box.BorderStyle = 0", Attribute::LineStyle, -2, "0", "Box.BorderStyle"},
        {"Box.BorderStyle = 3", Attribute::LineStyle, 2, "3", "Box.BorderStyle"},
        {"Box.BorderStyle = 6", Attribute::LineStyle, 2, "3", "Box.BorderStyle"},
        {"Box.BorderWidth = 1", Attribute::LineWidth, 0, "1", "Box.BorderWidth"},
        {"Box.BorderWidth = 3", Attribute::LineWidth, 40, "3", "Box.BorderWidth"},
        {"Box.FillPattern = 33", Attribute::Pattern, 1, "2", "Box.FillPattern"},
        {"Box.FillPattern = 5", Attribute::Pattern, 4, "5", "Box.FillPattern"},
        {"Box.FillPattern = 34", Attribute::Pattern, 4, "5", "Box.FillPattern"},
        {"Box.FillPattern = 1", Attribute::FillKind, 2, "1", "Box.FillPattern"},
        {"Box.FillType = 0", Attribute::FillKind, 1, "0", "Box.FillType"},
        {"Box.FillType = 2", Attribute::FillKind, 4, "2", "Box.FillType"},
        {"Box.ShadowType = 16", Attribute::ShadowKind, 16, "16", "Box.ShadowType"},
        {"Box.ShadowType = 17", Attribute::ShadowKind, 16, "16", "Box.ShadowType"},
        {"Box.ShadowOffset = 5", Attribute::ShadowOffset, 5, "5", "Box.ShadowOffset"},
        {"Box.Stock3DStyle = -1", Attribute::ThreeDKind, -1, "-1", "Box.Stock3DStyle"},
        {"Box.ThreeDDepth = 0", Attribute::ThreeDDepth, Value(Attribute::ThreeDDepth), "", "Box.ThreeDDepth"},
        {"Box.ShadowColor = 255", Attribute::ShadowColor, 255, "255", "Box.ShadowColor"},
        {"Box.BorderColor = 65280", Attribute::LineColor, 65280, "65280", "Box.BorderColor"},
        {"Box.PatternColor = 1234", Attribute::SecondColor, 1234, "1234", "Box.GradientColor"},
        {"Box.FillColor = 99", Attribute::FillColor, 99, "99", "Box.Color"},
    };
    for (const Case& c : cases) {
        Run(c.statement);
        EXPECT_EQ(Value(c.attribute), c.stored) << c.statement;
        // An empty readBack marks a row whose property is not read, as the expected text for the
        // untouched depth is not spelled out.
        if (*c.readBack) {
            EXPECT_EQ(Evaluate(c.property), c.readBack) << c.statement;
        }
    }
    // Each change that was made is one step of its own.
    ASSERT_TRUE(Undo());
    // The last row set FillColor to 99 and the row before it set SecondColor to 1234. One undo
    // must take back the first and leave the second, which fails if both fell into one step.
    EXPECT_EQ(Value(Attribute::SecondColor), 1234);
    EXPECT_NE(Value(Attribute::FillColor), 99);
}

// The same system colour constant is stored in both attributes, yet the fill reads as 16777215
// (0xFFFFFF, white) and the line as 0 (black). The answer therefore depends on the attribute as
// well as on the stored value.
TEST_P(ObjectAppearanceTest, TheSystemsColoursReadAsPlainColours) {
    shape.SetAttributeValue(Attribute::FillColor, static_cast<std::int32_t>(kWindowTextColor), UndoMode::None);
    shape.SetAttributeValue(Attribute::LineColor, static_cast<std::int32_t>(kWindowTextColor), UndoMode::None);
    EXPECT_EQ(Evaluate("Box.FillColor"), "16777215");
    EXPECT_EQ(Evaluate("Box.Color"), "16777215");
    EXPECT_EQ(Evaluate("Box.BorderColor"), "0");
}

// The values are stored directly because the script property ignores numbers out of range. Script
// numbers 1 to 5 cannot be told from these by a plain shift: stored 2 reads as 3, so adding one
// would turn -1 into 0 and 6 into 7, and would overflow on the largest int32.
TEST_P(ObjectAppearanceTest, ALineStyleOutsideTheKnownOnesReadsAsTheSolidLineThatIsDrawn) {
    for (const std::int32_t stored :
         {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), -1, 6}) {
        shape.SetAttributeValue(Attribute::LineStyle, stored, UndoMode::None);
        EXPECT_EQ(Evaluate("Box.BorderStyle"), "1") << stored;
    }
    // The null style reads as 6, although assigning 6 to BorderStyle is ignored, so this number
    // can be read but not written back.
    shape.SetAttributeValue(Attribute::LineStyle, static_cast<std::int32_t>(LineStyle::Null), UndoMode::None);
    EXPECT_EQ(Evaluate("Box.BorderStyle"), "6");
}

TEST_P(ObjectAppearanceTest, GradientsAreAppliedWholeOrNotAtAll) {
    Run("Box.FillType = 3");
    EXPECT_EQ(Value(Attribute::FillKind), 5);
    Run("Box.GradientType = 2");
    EXPECT_EQ(Evaluate("Box.GradientType"), "2");
    EXPECT_EQ(Evaluate("Box.ApplyFillGradient(3, 50, 40, 90)"), "-1");
    // The whole gradient is unpacked from one attribute value. The script's type 3 is held as kind
    // 2, one less, and its 90 degrees as 900, in tenths of a degree.
    const GRADIENTDATA gradient = GRADIENTDATA::FromAttr(Value(Attribute::Gradient));
    EXPECT_EQ(static_cast<int>(gradient.kind), 2);
    EXPECT_EQ(gradient.xPercent, 50);
    EXPECT_EQ(gradient.yPercent, 40);
    EXPECT_EQ(gradient.angle, 900);
    // Each call breaks one limit: an angle above 360, a type below 1, a horizontal percentage
    // above 100. Comparing the whole gradient afterwards shows that the valid arguments of a
    // refused call were not applied either.
    for (const char* refused : {"Box.ApplyFillGradient(3, 50, 50, 361)", "Box.ApplyFillGradient(0, 50, 50, 90)",
                                "Box.ApplyFillGradient(1, 101, 50, 90)"})
        EXPECT_EQ(Evaluate(refused), "0") << refused;
    EXPECT_EQ(GRADIENTDATA::FromAttr(Value(Attribute::Gradient)), gradient);
}

// Colour means something different for each kind. On a line it writes three attributes in one undo
// step, so a single undo must reach the arrowhead too; on a text block it is the colour of the
// font.
TEST_P(ObjectAppearanceTest, ALineTakesItsColourWithItsArrowheadsAndOtherKindsTheirOwn) {
    CShape& other = AddShapeAt(3);
    CLine& line = AddLine(shape, other);
    Name("Wire", line);
    Run("Wire.Color = 255");
    for (Attribute attribute : {Attribute::LineColor, Attribute::SourceArrowColor, Attribute::DestArrowColor})
        EXPECT_EQ(line.GetAttributeValue(attribute), 255);
    EXPECT_EQ(Evaluate("Wire.Color"), "255");
    ASSERT_TRUE(Undo());
    EXPECT_NE(line.GetAttributeValue(Attribute::DestArrowColor), 255) << "one step for all three";

    CTextBlock& text = AddTextBlock(chart, {100, 4000}, "Note");
    Name("Label", text);
    Run("Label.Color = 255");
    EXPECT_EQ(Evaluate("Label.Color"), "255");
    EXPECT_EQ(Evaluate("Label.Font.Color"), "255");
    EXPECT_EQ(Evaluate("Label.AllowStyling"), "-1");
}

TEST_P(ObjectAppearanceTest, DefaultsBringBackTheDocumentsFormatInOneStep) {
    // Taken before any change, this is the colour that ApplyDefaults has to bring back.
    const std::int32_t fill = Value(Attribute::FillColor);
    Run("Box.FillColor = 1234");
    Run("Box.ShadowType = 3");
    Run("Box.ApplyDefaults()", "Box.ApplyDefaults()");
    EXPECT_EQ(Value(Attribute::FillColor), fill);
    // The fill and the shadow were set in two steps but reset in one, so this single undo must
    // return both 1234 and 3.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Value(Attribute::FillColor), 1234);
    EXPECT_EQ(Value(Attribute::ShadowKind), 3);
}

TEST_P(ObjectAppearanceTest, AGoneObjectAnswersTheDefaults) {
    // The script name Box still leads to the wrapper after the object is gone. From here on the
    // test asks through that name and no longer touches the shape reference.
    DeleteObject(shape);
    for (const char* property : {"Box.BorderColor", "Box.BorderStyle", "Box.FillColor", "Box.FillType",
                                 "Box.GradientType", "Box.ThreeDDepth", "Box.PatternColor"})
        EXPECT_EQ(Evaluate(property), "-1") << property;
    // Color does not share the -1 of the properties above; with no object behind it, it answers 0.
    EXPECT_EQ(Evaluate("Box.Color"), "0");
    EXPECT_EQ(Evaluate("Box.AllowStyling"), "-1");
    EXPECT_EQ(Evaluate("Box.ApplyFillGradient(1, 0, 0, 0)"), "0");
    Run("Box.FillColor = 5");
}

// A TEST_P body runs only when its suite is instantiated, so a new suite needs this line as well.
LEDGROVE_OBJECT_ENGINES(ObjectAppearanceTest);

}  // namespace
}  // namespace ledgrove
