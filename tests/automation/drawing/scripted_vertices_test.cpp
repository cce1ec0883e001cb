// Reshaping a figure vertex by vertex through the dual model, beside the same change made with the editor's
// point-edit tool: the chart that each leaves is the same, and the page renderer draws it alike.
#include <gtest/gtest.h>

#include <vector>

#include "automation/drawing/scripted_tool_test.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "core/model/objects/text_block.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/automation/om_script_objects.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/figures/point_edit_tool.h"

namespace ledgrove::test {
namespace {

constexpr int kInch = kUnitsPerInch;

/// A pentagon drawn with the polygon tool in a frame two inches square, named "A" for the scripts and selected.
class ScriptedVertices : public ScriptedToolTest {
protected:
    ScriptedVertices() {
        block = DrawPentagon();
        if (!block)
            return;
        AddOmObject(host, "A", *block);
        chart.GetSelection().SelectOnly(*block);
    }

    CGeometry Figure() const { return block->GetGeometry().value()[0]; }

    const std::vector<Point> corners = PentagonCorners();
    CTextBlock* block = nullptr;
};

TEST_P(ScriptedVertices, AVertexMovedThroughThePathLeavesWhatThePointEditToolLeaves) {
    ASSERT_NE(block, nullptr);
    const Bytes start = GetState(chart);

    // The third corner, at the bottom right of the frame, dragged in by a twelfth of an inch each way; the other
    // corners keep the frame.
    const Point target = corners[2] - Point{kInch / 12, kInch / 12};
    Command(point_edit_commands::kEditPoints);
    ASSERT_NE(dynamic_cast<CPointEditTool*>(CurrentTool()), nullptr);
    Click(corners[2]);
    Drag(corners[2], target);
    ASSERT_EQ(Figure().GetPoint(2), target);
    const Bytes dragged = GetState(chart);
    const std::vector<std::uint32_t> draggedDrawing = DrawPage(chart);
    UndoBackTo(start, 1);

    // The same through the model, in fractions of the two-inch frame: a twenty-fourth each way.
    RunStep("Set v = A.TextBlock.Graphic.Poly.Path.Item(3)\nv.MoveTo v.X - 1 / 24, v.Y - 1 / 24",
            "var v = A.TextBlock.Graphic.Poly.Path.Item(3);\nv.MoveTo(v.X - 1 / 24, v.Y - 1 / 24)");
    ExpectAsTheEditorLeftIt(dragged, draggedDrawing);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(IsSameState(GetState(chart), start)) << "the script's edit is one step";
}

TEST_P(ScriptedVertices, ACurvePointReshapedThroughItsCurveLeavesWhatThePointEditToolLeaves) {
    ASSERT_NE(block, nullptr);

    // Edit Curves makes the figure a curve with control points a third along each span, whose frame stays two inches
    // square; the second vertex's first control point is dragged a quarter inch up and to the right, and its partner
    // turns the other way to stay in line.
    Command(point_edit_commands::kEditPoints);
    ToolCommand(point_edit_commands::kEditCurves);
    ASSERT_TRUE(Figure().IsCurve());
    ASSERT_EQ(block->GetSymbol()->GetCoordinateSpace().Width(), 2 * kInch);
    const Bytes curved = GetState(chart);
    Click(corners[1]);
    const Point first = corners[1] + Figure().GetBezierControlPoint1(1);
    const Point moved{kInch / 4, -kInch / 4};
    Drag(first, first + moved);
    ASSERT_EQ(Figure().GetBezierControlPoint1(1), first - corners[1] + moved);
    const Bytes reshaped = GetState(chart);
    const std::vector<std::uint32_t> reshapedDrawing = DrawPage(chart);
    UndoBackTo(curved, 1);

    // The same through the model, in fractions of the frame: each offset that a delta reads, with an eighth added or
    // taken away, gives the unit that the drag gave.
    RunStep(
        "Set c = A.TextBlock.Graphic.Poly.Path.Item(2).Curve\n"
        "c.ControlPoint1DeltaX = c.ControlPoint1DeltaX + 0.125\n"
        "c.ControlPoint1DeltaY = c.ControlPoint1DeltaY - 0.125\n"
        "c.ControlPoint2DeltaX = c.ControlPoint2DeltaX - 0.125\n"
        "c.ControlPoint2DeltaY = c.ControlPoint2DeltaY + 0.125",
        "var c = A.TextBlock.Graphic.Poly.Path.Item(2).Curve;\n"
        "c.ControlPoint1DeltaX = c.ControlPoint1DeltaX + 0.125;\n"
        "c.ControlPoint1DeltaY = c.ControlPoint1DeltaY - 0.125;\n"
        "c.ControlPoint2DeltaX = c.ControlPoint2DeltaX - 0.125;\n"
        "c.ControlPoint2DeltaY = c.ControlPoint2DeltaY + 0.125");
    ExpectAsTheEditorLeftIt(reshaped, reshapedDrawing);
    UndoBackTo(curved, 4);

    // And through the control points' own places: the point read, moved by an eighth, is where the drag left it.
    RunStep(
        "Set c = A.TextBlock.Graphic.Poly.Path.Item(2).Curve\n"
        "c.ControlPoint1X = c.ControlPoint1X + 0.125\n"
        "c.ControlPoint1Y = c.ControlPoint1Y - 0.125\n"
        "c.ControlPoint2X = c.ControlPoint2X - 0.125\n"
        "c.ControlPoint2Y = c.ControlPoint2Y + 0.125",
        "var c = A.TextBlock.Graphic.Poly.Path.Item(2).Curve;\n"
        "c.ControlPoint1X = c.ControlPoint1X + 0.125;\n"
        "c.ControlPoint1Y = c.ControlPoint1Y - 0.125;\n"
        "c.ControlPoint2X = c.ControlPoint2X - 0.125;\n"
        "c.ControlPoint2Y = c.ControlPoint2Y + 0.125");
    ExpectAsTheEditorLeftIt(reshaped, reshapedDrawing);
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedVertices, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
