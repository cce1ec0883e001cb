// Dragging a line of a snap sheet's grid: along its own axis only, one step, and nothing for a handle that is none;
// resizing a shape that a sheet carries.
#include "core/editing/tracking/move_objects.h"
#include "core/model/embedded/grid_control.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/undo/transactions.h"
#include "tool_fixture.h"
#include "ui/tools/trackers/resize_tracker.h"
#include "ui/tools/trackers/sheet_handle_tracker.h"

namespace ledgrove {
namespace {

// Drags the inner lines of a table grid through a sheet handle tracker, and resizes a shape that
// the sheet carries. The fixture puts a sheet of two rows and three columns on the chart and
// clears the undo list, so that a test's gesture is the first step on it. A tracker is made for a
// handle by its index, the following drag feeds it, and the handles are then read again from the
// control, since the earlier list is a copy.
class SheetHandles : public ToolTest {
protected:
    SheetHandles() {
        sheet->CreateControl(kTableGridClass);
        // Three columns share 2700 units and two rows share 1800, so a cell is 900 by 900.
        sheet->InitControl({.rows = 2, .columns = 3, .size = {2700, 1800}});
        CChartTransaction edit{chart, 0};
        EXPECT_TRUE(edit.Begin());
        chart.AddObject(*sheet);
        edit.End();
        document.GetUndoManager().RemoveAll();
    }
    std::vector<GridHandle> Handles() const { return sheet->GetControl()->GetHandles(); }

    Ref<CSnapSheet> sheet = MakeRef<CSnapSheet>();
};

TEST_F(SheetHandles, AColumnLineFollowsThePointerAcrossOnlyAndTheReleaseSetsItAsOneStep) {
    const std::vector<GridHandle> before = Handles();
    // Two column lines and one row line make three handles, with the columns first; index 2 below
    // is therefore the row line.
    ASSERT_GE(before.size(), 3U);
    ASSERT_TRUE(before[0].movesHorizontally);
    const Point from = before[0].point + Point{0, 300};
    MakeGesture<CSheetHandleTracker>(*sheet, 0);
    // The pointer goes 300 across and 450 down, but a column line takes up just the 300.
    Drag(from, from + Point{300, 450});
    const std::vector<GridHandle> after = Handles();
    EXPECT_EQ(after[0].point, (before[0].point + Point{300, 0})) << "across only";
    EXPECT_EQ(after[2].point, before[2].point) << "the row line stays";

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Handles()[0].point, before[0].point);
    EXPECT_FALSE(Undo()) << "one step";
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Handles()[0].point, after[0].point);
}

TEST_F(SheetHandles, ARowLineMovesDownOnlyAndAHandleThatIsNoneMovesNothing) {
    const std::vector<GridHandle> before = Handles();
    const std::size_t row = before.size() - 1;
    ASSERT_TRUE(before[row].movesVertically);
    const Point from = before[row].point + Point{300, 0};
    MakeGesture<CSheetHandleTracker>(*sheet, static_cast<int>(row));
    Drag(from, from + Point{450, -300});
    EXPECT_EQ(Handles()[row].point, (before[row].point + Point{0, -300}));

    // The row's move is still on the undo list; clearing it makes the failing Undo below speak for
    // the second gesture alone.
    document.GetUndoManager().RemoveAll();
    // With three handles this asks for index 7, past the end of the list. The drag must neither
    // move a line nor leave a step behind.
    MakeGesture<CSheetHandleTracker>(*sheet, static_cast<int>(before.size()) + 4);
    Drag(from, from + Point{450, 450});
    EXPECT_FALSE(Undo());
}

// A shape that the sheet carries keeps its cell's place as it is resized, and the outline shows it there.
TEST_F(SheetHandles, AShapeResizedOnItsSheetKeepsItsCell) {
    PlaceObject(*sheet, CPosition2D{Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {2700, 1800})});
    CShape& shape = AddShape(chart, Rect::FromSize({0, 0}, {400, 300}));
    // Relative to the sheet, 1350, 450 is the centre of the middle column (900 to 1800) in the top
    // row (0 to 900).
    const Point cell = sheet->GetBounds().TopLeft() + Point{1350, 450};
    ASSERT_TRUE(MoveObjects(chart, CObjectSet{shape}, cell - shape.GetBounds().Center(), {&shape, cell}));
    ASSERT_EQ(shape.GetCarrier(), sheet.Get());
    document.GetUndoManager().RemoveAll();
    const Rect before = shape.GetBounds();
    view->UpdateWindow();

    Click(before.Center());
    const Point handle{before.right + 8 * UnitsPerPixel(), before.Center().y};
    Press(handle);
    MoveTo(handle + Point{150, 0});
    MoveTo(handle + Point{300, 0});
    // The outline shows where the shape will go.
    const auto* resize = dynamic_cast<const CResizeTracker*>(trackers->GetTop());
    ASSERT_NE(resize, nullptr);
    EXPECT_GT(resize->GetCurrentPosition().width, before.Width());
    // The tracked rectangle has grown with the pointer, yet the position worked out for the shape
    // is still its cell, which is what the release must apply.
    EXPECT_EQ(resize->ComputeObjectPosition(shape).GetRectBounds(), before) << "the cell's place";
    Release(handle + Point{300, 0});
    EXPECT_EQ(shape.GetCarrier(), sheet.Get());
    EXPECT_EQ(shape.GetBounds(), before);
    // The resize leaves a step although the bounds end up the same, and taking it back must not
    // detach the shape from the sheet.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetBounds(), before);
    EXPECT_EQ(shape.GetCarrier(), sheet.Get());
}

}  // namespace
}  // namespace ledgrove
