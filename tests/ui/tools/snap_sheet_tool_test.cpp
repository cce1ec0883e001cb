// Editing a snap sheet's grid in place: the tool starts on the carrier of a selected shape, a click selects a cell and
// puts the caret in it, typed text is one step and is saved with the chart, the bar and Delete change the table as one
// step each with what its cells carry, and Done ends the edit.
#include <gmock/gmock.h>

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/tracking/sheet_snap.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/io/bytes.h"
#include "support/core/document_fixture.h"
#include "tool_fixture.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/snap_sheet_tool.h"

namespace ledgrove {
namespace {

// Edits a table sheet through the chart's command, the mouse, the keyboard and the floating edit
// bar, then checks the grid, the carried shapes, the undo list and a saved copy. The fixture snaps
// one shape into a cell and attaches it before the undo list is cleared. Starting the edit makes
// the sheet the whole selection and switches to its own tool; from then on keys and bar buttons
// act on the clicked cell. Tests click a cell first, because the row to change and the place for
// text follow from it.
constexpr CommandId kEditSnapSheet = cmd::kEditSnapSheet;
constexpr CommandId kCopy = cmd::kCopy;

class SnapSheetEdit : public ToolTest {
protected:
    SnapSheetEdit() {
        sheet->CreateControl(kTableGridClass);
        sheet->InitControl({.rows = 2, .columns = 3, .size = {2700, 1800}});
        CChartTransaction edit{chart, 0};
        EXPECT_TRUE(edit.Begin());
        chart.AddObject(*sheet);
        // With cells of 900 by 900 this small shape lies in the third column and the second row.
        // Snapping rewrites its place to that whole cell, 1800, 900 to 2700, 1800.
        shape = &AddShape(chart, Rect{2000, 1000, 2200, 1100});
        CPosition2D place = shape->GetPosition();
        const auto hit = SnapToSnapSheet(chart, place, *shape);
        EXPECT_TRUE(hit);
        // The position found by the snap is set first and the shape is then tied to the cell, so
        // it is already in place when the sheet takes it over.
        shape->SetPosition(place, PositionChange::Placement);
        AttachToSnapSheet(*shape, *hit);
        edit.End();
        document.GetUndoManager().RemoveAll();
    }

    /// The chart's command, as the view routes it once the trackers have let it pass.
    void EditSheet() { CChartWindowCmdTarget{chart}.OnCmdMsg(CommandMessage::Execute(kEditSnapSheet)); }
    // Asks the chart's own target and passes by the view, so the current tool has no say in the
    // answer.
    bool ChartEnables(CommandId id) {
        CCmdUI ui{id};
        CChartWindowCmdTarget{chart}.OnCmdMsg(CommandMessage::Update(ui));
        return ui.IsEnabled();
    }
    // Asks through the view, where the current tool can answer first. During a sheet edit this is
    // how Copy comes out disabled.
    bool IsEnabled(CommandId id) {
        CCmdUI ui{id};
        view->OnCmdMsg(CommandMessage::Update(ui));
        return ui.IsEnabled();
    }
    // Looks the bar up by its window class among the top-level windows; null means that no bar is
    // open.
    HWND EditBar() const { return ::FindWindowA("LedgroveTableEditBar", nullptr); }
    void ClickBar(std::int32_t command) {
        ::SendMessageA(::GetDlgItem(EditBar(), command), BM_CLICK, 0, 0);
        test::PumpMessages();
    }
    /// A key as the keyboard gives it: the key, then its character.
    void Press(UINT virtualKey, char character) {
        KeyDown(virtualKey);
        view->SendMessage(WM_CHAR, static_cast<unsigned char>(character), 1);
        KeyUp(virtualKey);
    }
    // Sends characters without key messages. The cast to unsigned char keeps a character above 127
    // from turning into a negative value.
    void Type(std::string_view text) {
        for (const char character : text)
            view->SendMessage(WM_CHAR, static_cast<unsigned char>(character), 1);
    }
    // Gives the bytes that the control would save, so a test can look for a cell's text in them
    // without knowing the format.
    static std::string StateOf(const CSnapSheet& table) {
        ByteWriter out;
        table.GetControl()->Save(out);
        return {out.GetBytes().begin(), out.GetBytes().end()};
    }
    /// The handles are the inner lines: two of the three columns', then the rows'.
    std::size_t RowCount() const { return sheet->GetControl()->GetHandles().size() - 2 + 1; }

    Ref<CSnapSheet> sheet = MakeRef<CSnapSheet>();
    CShape* shape = nullptr;
};

TEST_F(SnapSheetEdit, StartsOnTheCarrierOfASelectedShapeAndKeepsTheEditingCommandsDisabled) {
    chart.GetSelection().SelectOnly(*shape);
    ASSERT_TRUE(ChartEnables(kEditSnapSheet));
    EXPECT_TRUE(IsEnabled(kCopy));
    EditSheet();
    ASSERT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::SnapSheet));
    EXPECT_THAT(Selected(), testing::ElementsAre(sheet.Get())) << "the carrier alone";
    EXPECT_FALSE(IsEnabled(kCopy));
    EXPECT_FALSE(IsEnabled(kEditSnapSheet));
    EXPECT_NE(EditBar(), nullptr);

    ClickBar(grid_commands::kFinish);
    EXPECT_FALSE(IsToolOfKind(CurrentTool(), ToolKind::SnapSheet)) << "Done ends the edit";
    EXPECT_EQ(EditBar(), nullptr);
    EXPECT_TRUE(IsEnabled(kCopy));
}

TEST_F(SnapSheetEdit, DeletingTheClickedRowTakesItsShapeAndOneUndoBringsBothBack) {
    chart.GetSelection().SelectOnly(*sheet);
    EditSheet();
    // The point lies in the second row and third column, the cell that holds the shape.
    Click({2300, 1300});
    // While the caret is in the cell, Delete would belong to its text. Escape gives up the caret
    // but keeps the row chosen, so the next Delete removes the row.
    KeyDown(VK_ESCAPE);
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::SnapSheet)) << "Escape left the cell, not the edit";
    KeyDown(VK_DELETE);
    EXPECT_EQ(RowCount(), 1U);
    EXPECT_EQ(chart.FindObjectById(shape->GetId()), nullptr) << "the shape went with its row";

    ASSERT_TRUE(Undo());
    EXPECT_EQ(RowCount(), 2U);
    ASSERT_NE(chart.FindObjectById(shape->GetId()), nullptr);
    EXPECT_EQ(shape->GetCarrier(), sheet.Get());
    EXPECT_FALSE(Undo()) << "one step";
}

TEST_F(SnapSheetEdit, TextTypedInACellIsOneStepAndComesBackFromTheSavedFile) {
    chart.GetSelection().SelectOnly(*sheet);
    EditSheet();
    Click({300, 300});
    Type("Plam");
    // Backspace is offered to PreTranslateMessage, as a message loop does before it looks at
    // accelerators. It takes the m off "Plam", and the n typed next makes "Plan".
    MSG backspace{ViewWindow(), WM_KEYDOWN, VK_BACK, 1, 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(backspace)) << "the key comes before the accelerators";
    test::PumpMessages();
    Type("n");
    Press(VK_TAB, '\t');
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::SnapSheet));
    EXPECT_THAT(StateOf(*sheet), testing::HasSubstr("Plan"));
    EXPECT_EQ(chart.GetSelection().GetCount(), 1) << "Tab moved to the next cell, not to the next object";

    ASSERT_TRUE(Undo());
    // The shorter "Pla" is searched for because it would also betray a remainder of the mistyped
    // "Plam".
    EXPECT_THAT(StateOf(*sheet), testing::Not(testing::HasSubstr("Pla")));
    EXPECT_FALSE(Undo()) << "one step";
    ASSERT_TRUE(Redo());
    // No Tab follows the Q, so Done itself has to store the text that is still being typed.
    Type("Q");
    ClickBar(grid_commands::kFinish);
    EXPECT_FALSE(IsToolOfKind(CurrentTool(), ToolKind::SnapSheet));

    const std::unique_ptr<CGrovDoc> reopened = SaveAndReopen(document, "table.gro");
    // The sheet is found again by its id, which must survive saving along with the text of the
    // cells.
    CDiagramObject* stored = reopened->GetChart(0).FindObjectById(sheet->GetId());
    ASSERT_TRUE(stored && stored->AsSnapSheet());
    const std::string state = StateOf(*stored->AsSnapSheet());
    EXPECT_THAT(state, testing::HasSubstr("Plan"));
    EXPECT_THAT(state, testing::HasSubstr("Q"));
}

TEST_F(SnapSheetEdit, AnInsertedRowMovesTheShapesBelowItWithTheirCells) {
    chart.GetSelection().SelectOnly(*sheet);
    EditSheet();
    Click({1300, 1300});
    ClickBar(grid_commands::kInsertRow);
    EXPECT_EQ(RowCount(), 3U);
    // The second row, 900 to 1800, is split in two: the new row takes 900 to 1350 and the shape's
    // row 1350 to 1800.
    EXPECT_EQ(shape->GetBounds(), (Rect{1800, 1350, 2700, 1800})) << "its row is now the lower half";
    ClickBar(grid_commands::kEvenSizes);
    // Even sizes divide 1800 by three rows, 600 each, so the last row runs from 1200 to 1800.
    EXPECT_EQ(shape->GetBounds(), (Rect{1800, 1200, 2700, 1800}));

    // The first Undo takes back the even sizes and the second the inserted row, which returns the
    // shape to its full cell.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(RowCount(), 2U);
    EXPECT_EQ(shape->GetBounds(), (Rect{1800, 900, 2700, 1800}));
}

TEST_F(SnapSheetEdit, AShapePlacedOnTheSheetFillsTheCellUnderThePointerAndStaysInItWhenTheSheetMoves) {
    chart.SetCurrentShapeClass(std::make_unique<LibraryShapeSource>(chart.GetShapeClassList().GetEntries().front()));
    auto* selector = dynamic_cast<CSelectorTool*>(CurrentTool());
    ASSERT_NE(selector, nullptr);
    selector->SetMode(SelectorMode::Shape, true);
    // With the selection empty, the first selected object after the drag can be taken for the new
    // shape.
    chart.GetSelection().DeselectAll();
    const int before = chart.GetObjectCount();
    // The drag ends in the first cell, and that end decides: the shape fills 0, 0 to 900, 900
    // whatever size the drag would have given it.
    Drag({4000, 3000}, {450, 450});
    ASSERT_EQ(chart.GetObjectCount(), before + 1);
    CDiagramObject& placed = *chart.GetSelection().GetObjects().begin();
    EXPECT_EQ(placed.GetCarrier(), sheet.Get());
    EXPECT_EQ(placed.GetBounds(), (Rect{0, 0, 900, 900}));

    MoveObject(*sheet, 1440, 720);
    // The cell is shifted by 1440 across and 720 down, so 900, 900 becomes 2340, 1620.
    EXPECT_EQ(placed.GetBounds(), (Rect{1440, 720, 2340, 1620})) << "carried along";
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), before) << "the placement was one step";
}

}  // namespace
}  // namespace ledgrove
