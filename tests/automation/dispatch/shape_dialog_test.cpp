// The shape dialog that scripts may ask a shape for, which is never shown.
#include <gtest/gtest.h>

#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// Box is a shape and Wire a line from it to another shape, so a test can ask both kinds of object
// for the dialog.
class ShapeDialogTest : public ObjectScriptTest {
protected:
    ShapeDialogTest() {
        Name("Box", box);
        Name("Wire", AddLine(box, AddShapeAt(2)));
    }

    // The shape exists before the constructor's body names it and draws the line from it.
    CShape& box = AddShapeAt(0);
};

TEST_P(ShapeDialogTest, EverythingReadsEmptyAndEveryCallReturnsAtOnce) {
    Run(Pick("Set dialog = Box.CreateShapeDialog()", "var dialog = Box.CreateShapeDialog()"));
    Run(Pick("dialog.Caption = \"Choose\"", "dialog.Caption = 'Choose'"));
    Run(Pick("dialog.Text = \"Which way?\"", "dialog.Text = 'Which way?'"));
    // The two texts set above were accepted without an error and then dropped. The layout and the
    // stop button further down behave the same way.
    EXPECT_EQ(Evaluate("dialog.Caption & dialog.Text", "dialog.Caption + dialog.Text"), "");
    Run("dialog.Layout = 2");
    Run(Pick("dialog.ShowStopButton = True", "dialog.ShowStopButton = true"));
    EXPECT_EQ(Evaluate("dialog.Layout"), "0");
    EXPECT_EQ(Evaluate("dialog.ShowStopButton"), "0");
    Run(Pick("dialog.SetDataSource Box", "dialog.SetDataSource(Box)"));
    Run(Pick("dialog.LabelButton 1, \"Go\"", "dialog.LabelButton(1, 'Go')"));
    // Show must return by itself, since nobody is there to close a dialog during a test.
    Run(Pick("dialog.Show", "dialog.Show()"));
    EXPECT_EQ(Evaluate("dialog.Return + dialog.Selection + dialog.OK + dialog.Cancel + dialog.Stop"), "0");
    EXPECT_EQ(Evaluate(Pick("dialog.DataField(\"Cost\", 1)", "dialog.DataField('Cost', 1)")), "0");
    // Unlike the caption, the return value has no silent setter, so writing it is an error.
    EXPECT_TRUE(Fails("dialog.Return = 1"));
    EXPECT_EQ(Evaluate(Pick("Wire.CreateShapeDialog() Is Nothing", "Wire.CreateShapeDialog() == null")), "-1")
        << "only a shape has one";
}

LEDGROVE_OBJECT_ENGINES(ShapeDialogTest);

}  // namespace
}  // namespace ledgrove
