// Sizing shapes, text blocks and lane headers from their texts.
#include "core/text/areas/fit_to_text.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

// Holds no paragraph end, so within the nominal width it gains height only by wrapping.
constexpr std::string_view kLongText = "Check the order against the stock list and tell the customer when it will ship";

class FitToTextTest : public ChartTest {
protected:
    Size FrameSize() const { return shape.GetBounds().GetSize(); }

    // Declared before shape, because members are initialized in the order of declaration and the
    // shape's frame is built from this size.
    const Size nominal{1440, 500};
    CShape& shape = AddShape(chart, Rect::FromSize({1440, 1440}, nominal));
};

TEST_F(FitToTextTest, AShapeGrowsWithItsTextAndReturnsToItsNominalSize) {
    // Upright text grows the frame downwards: the width stays nominal and only the height follows
    // the text.
    shape.SetText(0, kLongText, false);
    EXPECT_EQ(FrameSize(), (Size{nominal.cx, NeededTextHeight(shape, 0)}));
    EXPECT_GT(FrameSize().cy, nominal.cy);
    // The shape keeps its nominal size apart from its current frame, so a text that fits again
    // brings the frame back exactly.
    shape.SetText(0, "Short", false);
    EXPECT_EQ(FrameSize(), nominal);

    // Once the text is turned, its lines stack across the frame, so it is the width that grows and
    // the height that stays.
    shape.RotateTextDirection(0, false);
    shape.SetText(0, kLongText, false);
    EXPECT_EQ(FrameSize(), (Size{NeededTextWidth(shape, 0), nominal.cy}));

    // With the automatic fit off, a new text leaves the frame alone. Even an empty one does not
    // bring back the nominal width.
    shape.SetAutoFitAllowed(false);
    shape.SetText(0, "", false);
    EXPECT_GT(FrameSize().cx, nominal.cx);
}

TEST_F(FitToTextTest, UndoingAnEditOfTheTextBringsTheFrameBack) {
    shape.SetText(0, kLongText, true);
    const Size grown = FrameSize();
    // One Undo takes back the growth, so the fit must be part of the same step as the change of
    // the text.
    Undo();
    EXPECT_EQ(FrameSize(), nominal);
    Redo();
    EXPECT_EQ(FrameSize(), grown);
}

TEST_F(FitToTextTest, InsetsNeitherShrinkAShapeNorCutItsText) {
    // A shape can share its text areas with its class. It gets its own here before the insets
    // change, so the class keeps its areas.
    shape.SetOwnTextAreas(true);
    shape.GetTextAreas()->SetInsetsFromRect({200, 200, 800, 800});
    shape.SetText(0, kLongText, false);
    EXPECT_EQ(FrameSize().cx, nominal.cx);
    // The area may fall short of the text by up to 2 units of rounding. FitShapeToTextAreas
    // returns whether it changed the frame, so false means that the first fit had already settled.
    EXPECT_GE(shape.GetTextArea(0)->GetHeight() + 2, shape.GetTextArea(0)->GetTextHeight());
    EXPECT_FALSE(FitShapeToTextAreas(shape));
}

// Relative insets that take the whole frame or more leave no room for the text at any size: each fit would add them
// on what it measured, and the frame would grow at every fit until the last coordinate.
TEST_F(FitToTextTest, InsetsThatTakeTheWholeFrameLeaveItAsItIs) {
    // The sum of opposite insets decides, not a single one: 400 + 600 and -200 + 1200 both come to
    // 1000, as do 700 + 300 from top to bottom.
    const TextInsets cases[] = {
        {0, 0, kWholeFrame, 0}, {400, 0, 600, 0}, {0, 0, 100 * kWholeFrame, 0}, {0, 700, 0, 300}, {-200, 0, 1200, 0}};
    CTextBlock& block = AddTextBlock(chart, {5000, 5000}, kLongText);
    block.SetTextSizing(TextSizing::Fixed);
    for (const TextInsets& insets : cases) {
        SCOPED_TRACE(testing::Message() << insets.left << " " << insets.top << " " << insets.right << " "
                                        << insets.bottom);
        for (CDiagramObject* object : {static_cast<CDiagramObject*>(&shape), static_cast<CDiagramObject*>(&block)}) {
            // AsShape gives null for the text block, so only the shape has to be given areas of
            // its own.
            if (CShape* own = object->AsShape())
                own->SetOwnTextAreas(true);
            object->GetTextAreas()->SetInsets(insets);
            // Taken after the insets are set but before the text is, so a frame that grows in
            // SetText is caught as well as one that grows in a fit.
            const CPosition2D before = object->GetNormalizedPosition();
            object->SetText(0, kLongText, true);
            // Auto runs a second time at the end, because growth that repeats with each fit could
            // start only after the other modes.
            for (const FitMode mode : {FitMode::Auto, FitMode::Height, FitMode::WidthAndHeight, FitMode::Auto}) {
                FitObjectToText(*object, mode, true);
                EXPECT_EQ(object->GetNormalizedPosition(), before) << static_cast<int>(mode);
            }
            if (CShape* own = object->AsShape()) {
                EXPECT_FALSE(FitShapeToTextAreas(*own));
            }
            EXPECT_EQ(object->GetNormalizedPosition(), before);
        }
    }
    // Short of the whole frame, the fit holds the text and settles.
    CShape& other = AddShape(chart, Rect::FromSize({1440, 4000}, nominal));
    other.SetOwnTextAreas(true);
    // With half of the width taken, the text wraps in what remains and needs more height. The
    // upper bound of 100 nominal heights catches a fit that runs away, and the last call shows
    // that a further fit finds nothing to do.
    other.GetTextAreas()->SetInsets({0, 0, kWholeFrame / 2, 0});
    other.SetText(0, kLongText, true);
    const Size fitted = other.GetBounds().GetSize();
    EXPECT_EQ(fitted.cx, nominal.cx);
    EXPECT_GT(fitted.cy, nominal.cy);
    EXPECT_LT(fitted.cy, 100 * nominal.cy);
    EXPECT_FALSE(FitShapeToTextAreas(other));
}

TEST_F(FitToTextTest, TheHeightFitStacksTheAreasAndLeavesTheClassAlone) {
    // The area is added to the class, and the shape sees it because it still uses the class's
    // areas.
    CTextAreas& shared = shape.GetShapeClass()->GetTextAreas();
    shared.AddArea(TextAreaSide::Bottom, 100);
    // Keeps SetText from changing the frame, so the sizes checked below come from the explicit fit
    // alone.
    shape.SetAutoFitAllowed(false);
    shape.InitDefaultText(1);
    shape.SetText(0, "One", false);
    shape.SetText(1, "Two\rlines", false);
    // The new size of the bottom area may not go into the shared areas, where it would reach other
    // shapes of the class. The shape therefore ends up with its own areas, sized for its text,
    // while the class keeps 100.
    FitObjectToText(shape, FitMode::Height, true);
    EXPECT_EQ(FrameSize().cy, NeededTextHeight(shape, 0) + NeededTextHeight(shape, 1));
    EXPECT_EQ(shape.GetTextAreas()->GetAt(1)->GetSize(), NeededTextHeight(shape, 1));
    EXPECT_EQ(shared.GetAt(1)->GetSize(), 100);
    Undo();
    EXPECT_EQ(FrameSize(), nominal);
    // Compares addresses: Undo must put the shape back on the class's areas, not on an equal copy.
    EXPECT_EQ(shape.GetTextAreas(), &shared);
}

TEST_F(FitToTextTest, TheWidthFitUnwrapsAndTheAutomaticFitKeepsTheProportions) {
    shape.SetAutoFitAllowed(false);
    shape.SetText(0, kLongText, false);
    FitObjectToText(shape, FitMode::WidthAndHeight, true);
    // The longest line being as wide as the unwrapped text shows that this mode has widened the
    // frame until no line wraps.
    EXPECT_EQ(shape.GetTextArea(0)->GetMaxLineWidth(), shape.GetTextArea(0)->GetNaturalWidth());
    Undo();
    FitObjectToText(shape, FitMode::Auto, true);
    EXPECT_GT(FrameSize().cx, nominal.cx);
    // The nominal proportion is 1440 / 500 = 2.88. The fit can only come near it, since the height
    // moves in steps of whole lines.
    EXPECT_NEAR(1.0 * FrameSize().cx / FrameSize().cy, 1.0 * nominal.cx / nominal.cy, 0.2);

    // An empty frame has no proportions to keep, and the fit must still end with a frame that has
    // an area.
    shape.SetPosition({}, PositionChange::Placement);
    FitObjectToText(shape, FitMode::Auto, true);
    EXPECT_FALSE(shape.GetBounds().IsEmpty());
}

TEST_F(FitToTextTest, ATextBlockHugsItsText) {
    CTextBlock& block = AddTextBlock(chart, {5000, 5000}, "Two\rlines");
    FitObjectToText(block, FitMode::Auto, false);
    // The block takes its height from the text, in contrast to a shape with its nominal size; the
    // 2 units allow for rounding.
    EXPECT_NEAR(block.GetBounds().Height(), block.GetTextArea(0)->GetTextHeight(), 2);
}

TEST_F(FitToTextTest, ALaneHeaderGrowsForItsNameAndNeverShrinks) {
    CDepartment& lane = chart.GetDepartments().AppendDepartment("Sales");
    lane.InitDefaultText(0);
    const Rect before = lane.GetBounds();
    // The short name already fits, and false reports that the lane was left as it is.
    EXPECT_FALSE(FitDepartmentHeader(lane));
    // Twenty paragraph ends and the x make 21 lines. The text is set on the area directly, so the
    // call below is what makes the header grow.
    lane.GetTextArea(0)->SetText(std::string(20, '\r') + "x");
    EXPECT_TRUE(FitDepartmentHeader(lane));
    // The lane may only be extended: its former bounds must lie within the new ones.
    EXPECT_TRUE(lane.GetBounds().Contains(before));
    lane.GetTextArea(0)->SetText("x");
    EXPECT_FALSE(FitDepartmentHeader(lane));
}

}  // namespace
}  // namespace ledgrove
