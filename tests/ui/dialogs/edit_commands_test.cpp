// The commands that ask through the editor's dialogs: Add Layer, the Layer Manager, Move To Layer and Rotate By
// Angle.
#include <gmock/gmock.h>

#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/commands/chart_cmd_target.h"
#include "core/model/selection/selection.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/dialog_driver.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/dialogs/layer_manager.h"
#include "ui/dialogs/rotate_dialog.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Executes layer and rotation commands on a test chart through the editor's own dialogs, which a
// DialogDriver answers. Each answer is queued before its command, because the command comes back
// only after the dialog has closed. Layer commands go to the chart's command target, and those
// that act on shapes go to the selection. The results are read from the model, including whether
// an undo step or a modified mark was left behind.
class EditCommands : public ChartTest {
protected:
    EditorEditDialogs dialogs;
    ScopedPort<EditDialogPort> installed{dialogs};
    CChartCmdTarget target{chart};
    DialogDriver driver;
};

TEST_F(EditCommands, AddLayerAppendsTheNamedLayerAndMakesItCurrentInOneUndoStep) {
    driver.Expect(IDD_LAYER_NAME, [](DialogAtHand& dialog) {
        // The name offered carries the number the new layer will have: the chart starts with one
        // layer, so the next is 2.
        EXPECT_EQ(dialog.GetItemText(IDC_LAYER_NAME_EDIT), "Layer 2");
        EXPECT_TRUE(dialog.IsEnabled(IDCANCEL));
        dialog.SetText(IDC_LAYER_NAME_EDIT, "Notes");
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kAddLayer));
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(chart.GetLayerCount(), 2);
    EXPECT_EQ(chart.GetLayer(1)->GetName(), "Notes");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetLayerCount(), 1);
    // The current index has to go back in the same step; left at 1, it would point past the only
    // remaining layer.
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);
}

TEST_F(EditCommands, AddLayerRefusedByAHandlerAsksForNoNameAndCancelledLeavesNoStep) {
    EventLog events;
    // The handler captures this by reference, so one handler refuses the first attempt and allows
    // the later ones.
    bool refuse = true;
    events.On({ChartEvent::OnQueryAddLayer},
              [&](const EventArguments&, EventReply& reply) { reply.proceed = !refuse; });
    // An unexpected dialog fails the test.
    EXPECT_TRUE(target.ExecuteCommand(cmd::kAddLayer));
    // A refused command still returns true, so the refusal shows only in the single query and the
    // unchanged layer count.
    EXPECT_EQ(events.Count({ChartEvent::OnQueryAddLayer}), 1);
    EXPECT_EQ(chart.GetLayerCount(), 1);

    refuse = false;
    driver.Expect(IDD_LAYER_NAME, [&](DialogAtHand& dialog) {
        EXPECT_EQ(events.Count({ChartEvent::OnQueryAddLayer}), 2) << "asked before the name";
        dialog.Press(IDCANCEL);
    });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kAddLayer));
    EXPECT_TRUE(driver.AllAnswered());
    // Still 2, one query for each attempt so far: cancelling the name does not bring another.
    EXPECT_EQ(events.Count({ChartEvent::OnQueryAddLayer}), 2);
    EXPECT_EQ(chart.GetLayerCount(), 1);
    // With nothing to undo, neither the refused attempt nor the cancelled one can have recorded a
    // step.
    EXPECT_FALSE(Undo());

    // A name left empty is the numbered one.
    driver.Expect(IDD_LAYER_NAME, [](DialogAtHand& dialog) {
        dialog.SetText(IDC_LAYER_NAME_EDIT, "");
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kAddLayer));
    ASSERT_EQ(chart.GetLayerCount(), 2);
    // The number is again 2, so the attempts that added no layer used up no number.
    EXPECT_EQ(chart.GetLayer(1)->GetName(), "Layer 2");
}

TEST_F(EditCommands, TheLayerManagerIsOffWhileAllLayersAreEditedAndOnlyAChangeMadeThereMarksTheChart) {
    chart.SetEditAllLayers(true);
    EXPECT_FALSE(target.QueryCommand(cmd::kLayerManager).IsEnabled());
    chart.SetEditAllLayers(false);
    // Clears what the two calls above may have marked, so that a mark found later comes from the
    // manager.
    chart.SetModifiedFlag(false);
    driver.Expect(IDD_LAYER_MANAGER, [](DialogAtHand& dialog) { dialog.Press(IDOK); });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kLayerManager));
    EXPECT_FALSE(document.IsModified()) << "OK with nothing edited";
    driver.Expect(IDD_LAYER_MANAGER, [](DialogAtHand& dialog) {
        // Editing all layers was switched off above, so this press switches it on, and OK carries
        // it to the chart.
        dialog.Press(IDC_LAYER_EDIT_ALL);
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kLayerManager));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(chart.GetEditAllLayers());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(EditCommands, RotateByAngleTurnsTheSelectionAndMoveToLayerMovesIt) {
    CShape& shape = AddShapeAt(1);
    chart.AddLayer({"Top"});
    // Sets the starting layer explicitly, so that the 1 found at the end is the work of the move.
    chart.SetCurrentLayerIndex(0);
    chart.GetSelection().Add(shape);
    // A copy, to be compared after the shape itself has been turned.
    const CPosition2D before = shape.GetPosition();

    driver.Expect(CRotateByAngleDlg::kTemplateId, [](DialogAtHand& dialog) {
        dialog.SetText(IDC_ROTATE_ANGLE, "90");
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(chart.GetSelection().ExecuteCommand(cmd::kRotateByAngle));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(shape.GetPosition() == before) << "the shape turned";

    driver.Expect(IDD_MOVE_TO_LAYER, [](DialogAtHand& dialog) {
        // Row 1 is Top, the layer at index 1; the shape was added while the chart had only layer
        // 0.
        dialog.Select(IDC_MOVE_TO_LAYER_LIST, 1);
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(chart.GetSelection().ExecuteCommand(cmd::kMoveToLayer));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(shape.GetLayerIndex(), 1);
    // The test does not touch that option, so the dialog opens with it set and the current layer
    // follows the shape.
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1) << "make current was set";
}

}  // namespace
}  // namespace ledgrove
