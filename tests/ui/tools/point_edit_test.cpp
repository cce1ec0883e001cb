// Editing a figure's outline with the point-edit tool: moving, adding and deleting points and turning the outline
// into curves, each one undo step that gives the figure back.
#include "core/model/objects/text_block.h"
#include "core/model/undo/undo_manager.h"
#include "support/core/chart_state.h"
#include "support/core/event_log.h"
#include "tool_fixture.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/figures/point_edit_tool.h"

namespace ledgrove {
namespace {

// Edits the same five-cornered outline in each test by clicks, drags and commands, and judges by
// its points, the tool's mode and point selection, and the bytes of the chart's state. The outline
// reads back in the coordinates it was drawn in, so the corners serve both as places to click and
// as expected values. The state saved before editing is what one undo has to restore. Once a test
// has moved or removed points, the corner constants fit the outline again only after an undo.
constexpr int kInch = kUnitsPerInch;

/// A pentagon drawn with the polygon tool, selected, with the point-edit tool current.
class PointEditing : public ToolTest {
protected:
    // Fatal assertions can't be used in a constructor, so a failed drawing or a wrong tool shows
    // up as a null pointer, and each test begins by checking tool.
    PointEditing() {
        block = DrawPentagon();
        // Saved before the figure is selected and the tool starts; ExpectOneStep compares with
        // this state.
        start = GetState(chart);
        if (block)
            chart.GetSelection().SelectOnly(*block);
        Command(point_edit_commands::kEditPoints);
        tool = dynamic_cast<CPointEditTool*>(CurrentTool());
    }

    // Reads the outline anew at each call, so the result is never older than the last edit. The
    // block must still exist.
    CPtsArray Points() const { return block->GetGeometry().value()[0].GetPoints(); }

    const std::vector<Point> corners = PentagonCorners();
    CTextBlock* block = nullptr;
    CPointEditTool* tool = nullptr;
    Bytes start;
};

TEST_F(PointEditing, ADraggedVertexGoesToThePointerAndAClickChangesNothing) {
    ASSERT_NE(tool, nullptr);
    // The other tests rely on this too: index i in corners is index i in the outline until a point
    // is added or deleted.
    ASSERT_EQ(Points(), corners);
    Click(corners[2]);
    EXPECT_EQ(Points(), corners);
    // This also needs the fixture to hand over an empty undo history, although it has just drawn
    // the figure.
    EXPECT_FALSE(document.GetUndoManager().CanUndo()) << "a click records nothing";
    EXPECT_TRUE(tool->IsPointSelected(2));

    const Point target{4 * kInch, 4 * kInch};
    Drag(corners[2], target);
    // A copy with one corner changed, so the comparison also proves that the other four stayed.
    std::vector<Point> expected = corners;
    expected[2] = target;
    EXPECT_EQ(Points(), expected);
    // The right and bottom edges go from 3 to 4 inches with the dragged corner; the left and top
    // edges stay at 1.
    EXPECT_EQ(block->GetBounds(), (Rect{kInch, kInch, 4 * kInch, 4 * kInch})) << "the frame follows the outline";
    ExpectOneStep(start);
}

TEST_F(PointEditing, ShiftAddsPointsThatMoveTogetherAndDeletingAllOfThemDeletesTheFigure) {
    ASSERT_NE(tool, nullptr);
    Click(corners[0]);
    Click(corners[1], MK_SHIFT);
    EXPECT_EQ(tool->GetSelectedCount(), 2);
    const Point offset{0, kInch / 2};
    // Pressing a point that is already selected keeps the selection, so corner 0 moves by the same
    // half inch.
    Drag(corners[1], corners[1] + offset);
    EXPECT_EQ(Points()[0], corners[0] + offset);
    EXPECT_EQ(Points()[1], corners[1] + offset);
    EXPECT_EQ(Points()[2], corners[2]);
    // Puts both points back, so that the clicks below hit them at their old corners.
    ASSERT_TRUE(Undo());

    // Three of five go in one step; a path keeps at least two points.
    Click(corners[0]);
    Click(corners[1], MK_SHIFT);
    Click(corners[3], MK_SHIFT);
    // Starts the history afresh, so the deletion is the only step in it.
    document.GetUndoManager().RemoveAll();
    ToolCommand(point_edit_commands::kDeletePoints);
    EXPECT_EQ(Points(), (std::vector<Point>{corners[2], corners[4]}));
    ExpectOneStep(start);

    // With both remaining points selected the whole outline goes, and the figure with it. Deleting
    // just one of two is refused, as a later test shows.
    for (const Point corner : {corners[2], corners[4]})
        Click(corner, MK_SHIFT);
    ToolCommand(point_edit_commands::kDeletePoints);
    test::PumpMessages();
    // Asked of the chart, because block must not be used once its figure is deleted.
    EXPECT_TRUE(ObjectsOf(chart, ObjectType::TextBlock).empty()) << "every point selected deletes the figure";
}

TEST_F(PointEditing, ABandReplacesThePointSelectionAndTheFigureStaysEdited) {
    ASSERT_NE(tool, nullptr);
    // Selected first, so the loop below can tell a band that replaces the selection from one that
    // adds to it.
    Click(corners[3]);
    // Dragged from the bottom right to the top left, around the first two corners only, from empty paper.
    Drag({7 * kInch / 2, 5 * kInch / 2}, {3 * kInch / 2, kInch / 2});
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{block})) << "the figure is still the one edited";
    EXPECT_EQ(CurrentTool(), tool);
    // The band spans 1.5 to 3.5 inches across and 0.5 to 2.5 down, which takes in corners 0 and 1
    // only.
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
    // The new point gets index 3, between the old corners 2 and 3, and the old corner 3 moves on
    // to index 4.
    EXPECT_EQ(Points()[3], between);
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditPoints);
    ExpectOneStep(start);
    // ExpectOneStep leaves the change in force, so the added point is taken back here; the curve
    // part counts on five corners.
    ASSERT_TRUE(Undo());

    ToolCommand(point_edit_commands::kEditCurves);
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditCurves);
    // Choosing the mode is enough to turn the outline into curves, before any press.
    ASSERT_TRUE(block->GetGeometry().value()[0].IsCurve());
    Click(corners[1]);
    Click(corners[2], MK_SHIFT);
    const CGeometry before = block->GetGeometry().value()[0];
    // The first control point is kept as an offset from its vertex, so the corner is added to get
    // the place to press.
    const Point first = corners[1] + before.GetBezierControlPoint1(1);
    const Point second = before.GetBezierControlPoint2(1);
    const Point target = first + Point{kInch / 4, -kInch / 4};
    Drag(first, target);
    const CGeometry after = block->GetGeometry().value()[0];
    EXPECT_EQ(corners[1] + after.GetBezierControlPoint1(1), target);
    // The pointer goes a quarter inch right and up, so the partner has to go a quarter inch left
    // and down.
    const Point turned = second - Point{kInch / 4, -kInch / 4};
    EXPECT_EQ(after.GetBezierControlPoint2(1), turned) << "the partner turns with it";
    EXPECT_EQ(after.GetPoint(1), corners[1]);
    EXPECT_EQ(after.GetPoint(2), corners[2]) << "the other selected vertex stays";
}

TEST_F(PointEditing, DeletePointsWithNothingSelectedArmsTheModeForOnePress) {
    ASSERT_NE(tool, nullptr);
    ToolCommand(point_edit_commands::kDeletePoints);
    EXPECT_EQ(tool->GetMode(), PointEditMode::DeletePoints);
    // A press beside the points only leaves the mode.
    Click({5 * kInch, 5 * kInch});
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditPoints);
    EXPECT_EQ(Points(), corners);
    EXPECT_EQ(CurrentTool(), tool);

    // The top point goes: the frame keeps its left edge and follows the new top, with the outline's size.
    ToolCommand(point_edit_commands::kDeletePoints);
    Click(corners[0]);
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditPoints);
    // The old corners 1 to 4 now have the indices 0 to 3.
    EXPECT_EQ(Points(), (std::vector<Point>{corners[1], corners[2], corners[3], corners[4]}));
    EXPECT_EQ(block->GetBounds(), (Rect{kInch, 2 * kInch, 3 * kInch, 3 * kInch}));
    // One step back to the start also shows that the earlier press beside the points recorded
    // nothing.
    ExpectOneStep(start);
}

TEST_F(PointEditing, APressOnAnotherTextBlockEditsItUnlessItsEditPointsEventIsCancelled) {
    ASSERT_NE(tool, nullptr);
    CTextBlock& other = AddTextBlock(chart, {5 * kInch, 5 * kInch}, "Other");
    // The layout is brought up to date before the bounds are read for the click.
    chart.UpdateLayout();
    const Point inside = other.GetBounds().Center();
    {
        EventLog events;
        // The veto applies to this one object and lasts as long as the log, so the same click
        // succeeds after the block.
        events.Veto({ObjectEvent::OnEditPoints, &other});
        Click(inside);
        EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{block})) << "cancelled";
        EXPECT_EQ(tool->GetTextBlock(), block);
    }
    // A point is selected first, so the count of 0 below shows that the selection was dropped with
    // the change of figure.
    Click(corners[1]);
    ASSERT_TRUE(tool->IsPointSelected(1));
    Click(inside);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&other}));
    EXPECT_EQ(tool->GetTextBlock(), &other);
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditPoints);
    EXPECT_EQ(tool->GetSelectedCount(), 0) << "the other outline starts with no point selected";
    EXPECT_EQ(CurrentTool(), tool);
}

TEST_F(PointEditing, DeletingFromATwoPointOutlineIsRefusedAndEndsTheTool) {
    ASSERT_NE(tool, nullptr);
    // Deletes three of the five corners as preparation, which leaves the outline at two points.
    Click(corners[0]);
    Click(corners[1], MK_SHIFT);
    Click(corners[3], MK_SHIFT);
    ToolCommand(point_edit_commands::kDeletePoints);
    const std::vector<Point> two{corners[2], corners[4]};
    ASSERT_EQ(Points(), two);
    const Bytes twoPoints = GetState(chart);
    // Armed, the press on a point is refused.
    ToolCommand(point_edit_commands::kDeletePoints);
    ASSERT_EQ(tool->GetMode(), PointEditMode::DeletePoints);
    Click(corners[2]);
    test::PumpMessages();
    // Only the addresses are compared; the old tool must not be used any more once it has ended.
    EXPECT_NE(CurrentTool(), tool);
    EXPECT_EQ(GetState(chart), twoPoints);

    // One of the two selected and deleted: refused too.
    chart.GetSelection().SelectOnly(*block);
    Command(point_edit_commands::kEditPoints);
    // The command made a new tool, so the fixture's pointer has to be fetched again.
    tool = dynamic_cast<CPointEditTool*>(CurrentTool());
    ASSERT_NE(tool, nullptr);
    // Deleting this one would leave a single point, fewer than a path keeps.
    Click(corners[4]);
    ToolCommand(point_edit_commands::kDeletePoints);
    test::PumpMessages();
    EXPECT_NE(CurrentTool(), tool);
    EXPECT_EQ(Points(), two);
}

TEST_F(PointEditing, EditRectangleIsCheckedInItsModeAndAPressOnlyLeavesItOnAPoint) {
    ASSERT_NE(tool, nullptr);
    namespace point = point_edit_commands;
    // Sends the tool an update request for the command and returns whether it is enabled and
    // whether it is checked, in that order.
    const auto state = [&](CommandId id) {
        CCmdUI ui{id};
        EXPECT_TRUE(tool->OnCmdMsg(CommandMessage::Update(ui))) << id;
        return std::make_pair(ui.IsEnabled(), ui.GetCheck() == CheckState::Checked);
    };
    EXPECT_EQ(state(point::kEditPoints), std::make_pair(true, true));
    EXPECT_EQ(state(point::kDeletePoints), std::make_pair(true, false));
    EXPECT_EQ(state(point::kEditRectangle), std::make_pair(true, false)) << "a free text has its centre to snap to";

    CTextBlock& boxed = AddTextBlock(chart, {5 * kInch, 5 * kInch}, "Boxed");
    chart.UpdateLayout();
    Click(boxed.GetBounds().Center());
    // The states below are about the boxed text only if the press really moved the tool to it.
    ASSERT_EQ(tool->GetTextBlock(), &boxed);
    EXPECT_EQ(state(point::kEditRectangle), std::make_pair(true, false));
    ToolCommand(point::kEditRectangle);
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditRectangle);
    EXPECT_EQ(state(point::kEditRectangle), std::make_pair(true, true));
    EXPECT_EQ(state(point::kEditPoints), std::make_pair(true, false));
    const Bytes before = GetState(chart);
    Click({kInch / 2, 6 * kInch});
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditRectangle) << "a press beside the points does nothing";
    // Taken from the text's own outline, so the press surely lands on a point. In the point mode
    // this drag would move it by half an inch.
    const Point corner = boxed.GetGeometry().value()[0].GetPoint(0);
    Drag(corner, corner + Point{kInch / 2, kInch / 2});
    EXPECT_EQ(tool->GetMode(), PointEditMode::EditPoints);
    EXPECT_EQ(GetState(chart), before) << "the press on a point only leaves the mode";
}

}  // namespace
}  // namespace ledgrove
