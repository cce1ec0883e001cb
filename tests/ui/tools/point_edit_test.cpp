// Editing a figure's outline with the point-edit tool: moving, adding and deleting points and turning the outline
// into curves, each one undo step that gives the figure back.
#include "core/model/objects/text_block.h"
#include "core/model/undo/undo_manager.h"
#include "support/core/chart_state.h"
#include "tool_fixture.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/figures/point_edit_tool.h"

namespace ledgrove {
namespace {

constexpr int kInch = kUnitsPerInch;

/// A pentagon drawn with the polygon tool, selected, with the point-edit tool current.
class PointEditing : public ToolTest {
protected:
    PointEditing() {
        block = DrawPentagon();
        start = GetState(chart);
        if (block)
            chart.GetSelection().SelectOnly(*block);
        Command(point_edit_commands::kEditPoints);
        tool = dynamic_cast<CPointEditTool*>(CurrentTool());
    }

    CPtsArray Points() const { return block->GetGeometry().value()[0].GetPoints(); }

    const std::vector<Point> corners = PentagonCorners();
    CTextBlock* block = nullptr;
    CPointEditTool* tool = nullptr;
    Bytes start;
};

TEST_F(PointEditing, ADraggedVertexGoesToThePointerAndAClickChangesNothing) {
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(Points(), corners);
    Click(corners[2]);
    EXPECT_EQ(Points(), corners);
    EXPECT_FALSE(document.GetUndoManager().CanUndo()) << "a click records nothing";
    EXPECT_TRUE(tool->IsPointSelected(2));

    const Point target{4 * kInch, 4 * kInch};
    Drag(corners[2], target);
    std::vector<Point> expected = corners;
    expected[2] = target;
    EXPECT_EQ(Points(), expected);
    EXPECT_EQ(block->GetBounds(), (Rect{kInch, kInch, 4 * kInch, 4 * kInch})) << "the frame follows the outline";
    ExpectOneStep(start);
}

TEST_F(PointEditing, ShiftAddsPointsThatMoveTogetherAndDeletingAllOfThemDeletesTheFigure) {
    ASSERT_NE(tool, nullptr);
    Click(corners[0]);
    Click(corners[1], MK_SHIFT);
    EXPECT_EQ(tool->GetSelectedCount(), 2);
    const Point offset{0, kInch / 2};
    Drag(corners[1], corners[1] + offset);
    EXPECT_EQ(Points()[0], corners[0] + offset);
    EXPECT_EQ(Points()[1], corners[1] + offset);
    EXPECT_EQ(Points()[2], corners[2]);
    ASSERT_TRUE(Undo());

    // Three of five go in one step; a path keeps at least two points.
    Click(corners[0]);
    Click(corners[1], MK_SHIFT);
    Click(corners[3], MK_SHIFT);
    document.GetUndoManager().RemoveAll();
    ToolCommand(point_edit_commands::kDeletePoints);
    EXPECT_EQ(Points(), (std::vector<Point>{corners[2], corners[4]}));
    ExpectOneStep(start);

    for (const Point corner : {corners[2], corners[4]})
        Click(corner, MK_SHIFT);
    ToolCommand(point_edit_commands::kDeletePoints);
    test::PumpMessages();
    EXPECT_TRUE(ObjectsOf(chart, ObjectType::TextBlock).empty()) << "every point selected deletes the figure";
}

TEST_F(PointEditing, ABandReplacesThePointSelectionAndTheFigureStaysEdited) {
    ASSERT_NE(tool, nullptr);
    Click(corners[3]);
    // Dragged from the bottom right to the top left, around the first two corners only, from empty paper.
    Drag({7 * kInch / 2, 5 * kInch / 2}, {3 * kInch / 2, kInch / 2});
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{block})) << "the figure is still the one edited";
    EXPECT_EQ(CurrentTool(), tool);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(tool->IsPointSelected(index), index < 2) << index;
    EXPECT_FALSE(document.GetUndoManager().CanUndo()) << "selecting points records nothing";

    const Point offset{kInch / 2, 0};
    Drag(corners[0], corners[0] + offset);
    EXPECT_EQ(Points()[0], corners[0] + offset);
    EXPECT_EQ(Points()[1], corners[1] + offset) << "the points that the band took move together";
    EXPECT_EQ(Points()[3], corners[3]);
}

TEST_F(PointEditing, AddPointsPutsAPointOnTheNearestSegmentAndEditCurvesMirrorsAControlPoint) {
    ASSERT_NE(tool, nullptr);
    ToolCommand(point_edit_commands::kAddPoints);
    EXPECT_EQ(tool->GetMode(), PointEditMode::AddPoints);
    const Point between{2 * kInch, 3 * kInch};  // on the segment from corner 2 to corner 3
    Click(between);
    ASSERT_EQ(Points().size(), corners.size() + 1);
    EXPECT_EQ(Points()[3], between);
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditPoints);
    ExpectOneStep(start);
    ASSERT_TRUE(Undo());

    ToolCommand(point_edit_commands::kEditCurves);
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditCurves);
    ASSERT_TRUE(block->GetGeometry().value()[0].IsCurve());
    Click(corners[1]);
    Click(corners[2], MK_SHIFT);
    const CGeometry before = block->GetGeometry().value()[0];
    const Point first = corners[1] + before.GetBezierControlPoint1(1);
    const Point second = before.GetBezierControlPoint2(1);
    const Point target = first + Point{kInch / 4, -kInch / 4};
    Drag(first, target);
    const CGeometry after = block->GetGeometry().value()[0];
    EXPECT_EQ(corners[1] + after.GetBezierControlPoint1(1), target);
    const Point turned = second - Point{kInch / 4, -kInch / 4};
    EXPECT_EQ(after.GetBezierControlPoint2(1), turned) << "the partner turns with it";
    EXPECT_EQ(after.GetPoint(1), corners[1]);
    EXPECT_EQ(after.GetPoint(2), corners[2]) << "the other selected vertex stays";
}

}  // namespace
}  // namespace ledgrove
