// Dragging a line of a snap sheet's grid: along its own axis only, one step, and nothing for a handle that is none.
#include "core/model/embedded/grid_control.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/undo/transactions.h"
#include "tool_fixture.h"
#include "ui/tools/trackers/sheet_handle_tracker.h"

namespace ledgrove {
namespace {

class SheetHandles : public ToolTest {
protected:
    SheetHandles() {
        sheet->CreateControl(kTableGridClass);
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
    ASSERT_GE(before.size(), 3U);
    ASSERT_TRUE(before[0].movesHorizontally);
    const Point from = before[0].point + Point{0, 300};
    new CSheetHandleTracker(*sheet, 0);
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
    new CSheetHandleTracker(*sheet, static_cast<int>(row));
    Drag(from, from + Point{450, -300});
    EXPECT_EQ(Handles()[row].point, (before[row].point + Point{0, -300}));

    document.GetUndoManager().RemoveAll();
    new CSheetHandleTracker(*sheet, static_cast<int>(before.size()) + 4);
    Drag(from, from + Point{450, 450});
    EXPECT_FALSE(Undo());
}

}  // namespace
}  // namespace ledgrove
