// The chart's own commands, each as one undo step.
#include "transfer_test.h"

#include "core/editing/transfer/commands/attach_text.h"
#include "core/editing/transfer/commands/ole_commands.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/text_block.h"
#include "support/core/test_server.h"

namespace ledgrove {
namespace {

// Sends commands to the chart by id and checks each change as a whole rather than field by field.
// The helper compares the chart's records before the command with those after Undo, and the
// records after the command with those after Redo. Each test therefore sets up the selection
// first, lets the helper run the command, and then checks only what is particular to it, such as a
// new position or routing style. Converting an embedded object is called directly, and its Undo is
// checked by the identity of the object.
class ChartCommands : public TransferTest {
protected:
    /// Runs the command, which protection must refuse, and which Undo and Redo must take back and repeat exactly.
    void ExpectOneStep(CommandId id) {
        // The refusal is checked before any records are taken, and protection is lifted again
        // first, so both snapshots describe an unprotected chart.
        chart.SetProtected(true);
        EXPECT_FALSE(chart.ExecuteCommand(id));
        chart.SetProtected(false);
        const Bytes before = GetRecords(chart);
        ASSERT_TRUE(chart.ExecuteCommand(id));
        const Bytes after = GetRecords(chart);
        // Without this, a command that succeeds and does nothing would pass, since the comparisons
        // after Undo and Redo would hold by themselves.
        EXPECT_TRUE(after != before);
        Undo();
        EXPECT_TRUE(GetRecords(chart) == before);
        Redo();
        EXPECT_TRUE(GetRecords(chart) == after);
    }
};

TEST_F(ChartCommands, ConnectArrangeAndClear) {
    CShape& first = AddShapeAt(0);
    Select({});
    EXPECT_FALSE(chart.QueryCommand(cmd::kClear).IsEnabled());
    Select({&first, &AddShapeAt(5)});
    ExpectOneStep(cmd::kConnectShapes);
    // The selection is set anew for each command, so no step depends on what the last command, or
    // its Undo and Redo, left selected.
    Select({&first});
    ExpectOneStep(cmd::kArrangeTree);
    Select({&first});
    ExpectOneStep(cmd::kClear);
}

TEST_F(ChartCommands, CentringLeavesAVetoedObject) {
    CShape& shape = AddShape(chart, {100, 100, 1100, 600});
    ExpectOneStep(cmd::kCenterDrawing);
    // The shape is 1100 - 100 = 1000 wide, so half of the page width that remains lies to its
    // left.
    EXPECT_EQ(shape.GetBounds().left, (chart.GetPageSize().cx - 1000) / 2);

    // This shape shifts the middle of the drawing, so the second centring has to move the first
    // shape again, while the veto keeps this one at 0.
    CShape& held = AddShape(chart, {0, 0, 500, 500});
    EventLog events;
    events.Veto({ObjectEvent::OnMove, &held});
    chart.ExecuteCommand(cmd::kCenterDrawing);
    EXPECT_EQ(held.GetBounds().left, 0);
    EXPECT_EQ(events.Count({ObjectEvent::OnMoveFinished, &shape}), 1);
}

TEST_F(ChartCommands, AnAttachedTextFollowsItsShapeUntilItIsDetached) {
    CShape& shape = AddShapeAt(1, 1);
    CTextBlock& text = AddTextBlock(chart, {6000, 500}, "Remark");
    const Point place = text.GetBounds().TopLeft();
    Select({&shape, &text});
    ExpectOneStep(cmd::kAttachTextToShape);
    MoveObject(shape, 300, 200);
    EXPECT_EQ(text.GetBounds().TopLeft(), place + (Point{300, 200}));
    {
        CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{text}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        ReattachMovedLabels(text, {50, 0});
        edit.End();
    }
    // The shape's two moves cancel out, so what is left of the text's way is the 50 that the
    // reattachment added.
    MoveObject(shape, -300, -200);
    EXPECT_EQ(text.GetBounds().TopLeft(), place + (Point{50, 0}));
    Select({&text});
    ExpectOneStep(cmd::kDetachText);
    EXPECT_FALSE(text.IsAttached());
}

TEST_F(ChartCommands, ResettingAnEditedLineCanBeUndone) {
    CLine& line = AddLine(AddShapeAt(0), AddShapeAt(2, 2));
    Select({&line});
    EXPECT_FALSE(chart.QueryCommand(cmd::kResetEditedLines).IsEnabled());
    {
        CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{line}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        line.SetRoutingStyle(RoutingStyle::RightAngleEdited);
        edit.End();
    }
    ExpectOneStep(cmd::kResetEditedLines);
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::RightAngle);
}

TEST_F(ChartCommands, ConvertingKeepsIdNameAndPlaceOrChangesNothing) {
    const ScopedComClass server = Swatch::Register();
    // The reference keeps the object alive after the conversion has taken it out of the chart; its
    // id and address are still needed below.
    const Ref<COleObject> swatch{&AddSwatch(chart, {100, 200, 1540, 920})};
    swatch->SetName("Sample");
    EXPECT_FALSE(ConvertOleObject(*swatch, CLSID{0x1234}));
    EXPECT_EQ(swatch->GetChart(), &chart);
    {
        EventLog events;
        // Converting removes the old object, so a handler that forbids its deletion stops the
        // whole conversion.
        events.Veto({ObjectEvent::OnQueryDelete, swatch.Get()});
        EXPECT_FALSE(ConvertOleObject(*swatch, CLSID_StaticMetafile));
        EXPECT_EQ(swatch->GetChart(), &chart);
    }

    const CDiagramObject* const shape = ConvertOleObject(*swatch, CLSID_StaticMetafile);
    ASSERT_TRUE(shape && shape->AsShape());
    // The new shape takes over the id. Undo then brings back the very same object, not a copy of
    // it.
    EXPECT_EQ(chart.FindObjectById(swatch->GetId()), shape);
    EXPECT_EQ(shape->GetName(), "Sample");
    EXPECT_EQ(shape->GetBounds(), (Rect{100, 200, 1540, 920}));
    Undo();
    EXPECT_EQ(chart.FindObjectById(swatch->GetId()), swatch.Get());
}

}  // namespace
}  // namespace ledgrove
