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

constexpr std::string_view kLongText = "Check the order against the stock list and tell the customer when it will ship";

class FitToTextTest : public ChartTest {
protected:
    Size FrameSize() const { return shape.GetBounds().GetSize(); }

    const Size nominal{1440, 500};
    CShape& shape = AddShape(chart, Rect::FromSize({1440, 1440}, nominal));
};

TEST_F(FitToTextTest, AShapeGrowsWithItsTextAndReturnsToItsNominalSize) {
    shape.SetText(0, kLongText, false);
    EXPECT_EQ(FrameSize(), (Size{nominal.cx, NeededTextHeight(shape, 0)}));
    EXPECT_GT(FrameSize().cy, nominal.cy);
    shape.SetText(0, "Short", false);
    EXPECT_EQ(FrameSize(), nominal);

    shape.RotateTextDirection(0, false);
    shape.SetText(0, kLongText, false);
    EXPECT_EQ(FrameSize(), (Size{NeededTextWidth(shape, 0), nominal.cy}));

    shape.SetAutoFitAllowed(false);
    shape.SetText(0, "", false);
    EXPECT_GT(FrameSize().cx, nominal.cx);
}

TEST_F(FitToTextTest, UndoingAnEditOfTheTextBringsTheFrameBack) {
    shape.SetText(0, kLongText, true);
    const Size grown = FrameSize();
    Undo();
    EXPECT_EQ(FrameSize(), nominal);
    Redo();
    EXPECT_EQ(FrameSize(), grown);
}

TEST_F(FitToTextTest, InsetsNeitherShrinkAShapeNorCutItsText) {
    shape.SetOwnTextAreas(true);
    shape.GetTextAreas()->SetInsetsFromRect({200, 200, 800, 800});
    shape.SetText(0, kLongText, false);
    EXPECT_EQ(FrameSize().cx, nominal.cx);
    EXPECT_GE(shape.GetTextArea(0)->GetHeight() + 2, shape.GetTextArea(0)->GetTextHeight());
    EXPECT_FALSE(FitShapeToTextAreas(shape));
}

TEST_F(FitToTextTest, TheHeightFitStacksTheAreasAndLeavesTheClassAlone) {
    CTextAreas& shared = shape.GetShapeClass()->GetTextAreas();
    shared.AddArea(TextAreaSide::Bottom, 100);
    shape.SetAutoFitAllowed(false);
    shape.InitDefaultText(1);
    shape.SetText(0, "One", false);
    shape.SetText(1, "Two\rlines", false);
    FitObjectToText(shape, FitMode::Height, true);
    EXPECT_EQ(FrameSize().cy, NeededTextHeight(shape, 0) + NeededTextHeight(shape, 1));
    EXPECT_EQ(shape.GetTextAreas()->GetAt(1)->GetSize(), NeededTextHeight(shape, 1));
    EXPECT_EQ(shared.GetAt(1)->GetSize(), 100);
    Undo();
    EXPECT_EQ(FrameSize(), nominal);
    EXPECT_EQ(shape.GetTextAreas(), &shared);
}

TEST_F(FitToTextTest, TheWidthFitUnwrapsAndTheAutomaticFitKeepsTheProportions) {
    shape.SetAutoFitAllowed(false);
    shape.SetText(0, kLongText, false);
    FitObjectToText(shape, FitMode::WidthAndHeight, true);
    EXPECT_EQ(shape.GetTextArea(0)->GetMaxLineWidth(), shape.GetTextArea(0)->GetNaturalWidth());
    Undo();
    FitObjectToText(shape, FitMode::Auto, true);
    EXPECT_GT(FrameSize().cx, nominal.cx);
    EXPECT_NEAR(1.0 * FrameSize().cx / FrameSize().cy, 1.0 * nominal.cx / nominal.cy, 0.2);

    shape.SetPosition({}, PositionChange::Placement);
    FitObjectToText(shape, FitMode::Auto, true);
    EXPECT_FALSE(shape.GetBounds().IsEmpty());
}

TEST_F(FitToTextTest, ATextBlockHugsItsText) {
    CTextBlock& block = AddTextBlock(chart, {5000, 5000}, "Two\rlines");
    FitObjectToText(block, FitMode::Auto, false);
    EXPECT_NEAR(block.GetBounds().Height(), block.GetTextArea(0)->GetTextHeight(), 2);
}

TEST_F(FitToTextTest, ALaneHeaderGrowsForItsNameAndNeverShrinks) {
    CDepartment& lane = chart.GetDepartments().AppendDepartment("Sales");
    lane.InitDefaultText(0);
    const Rect before = lane.GetBounds();
    EXPECT_FALSE(FitDepartmentHeader(lane));
    lane.GetTextArea(0)->SetText(std::string(20, '\r') + "x");
    EXPECT_TRUE(FitDepartmentHeader(lane));
    EXPECT_TRUE(lane.GetBounds().Contains(before));
    lane.GetTextArea(0)->SetText("x");
    EXPECT_FALSE(FitDepartmentHeader(lane));
}

}  // namespace
}  // namespace ledgrove
