// The selector's text commands: a text area turned a quarter each time, each turn one step.
#include "core/editing/commands/command_ids.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "tool_fixture.h"

namespace ledgrove {
namespace {

// Runs the two rotate commands through the view on one selected shape and reads the direction of
// its first text area after each. The shape is made by a member initializer, before the
// constructor selects it and clears the undo list, so the turns are the only steps that Undo can
// find.
constexpr int kInch = kUnitsPerInch;

class TextCommands : public ToolTest {
protected:
    TextCommands() {
        chart.GetSelection().SelectOnly(shape);
        document.GetUndoManager().RemoveAll();
    }

    bool IsEnabled(CommandId id) {
        CCmdUI ui{id};
        // A true result means that some target answered the update; without it, the enabled state
        // would say nothing about the command.
        EXPECT_TRUE(view->OnCmdMsg(CommandMessage::Update(ui))) << id;
        return ui.IsEnabled();
    }
    void Run(CommandId id) { view->OnCmdMsg(CommandMessage::Execute(id)); }
    TextDirection Direction() const { return shape.GetTextArea(0)->GetDirection(); }

    CShape& shape = AddShape(chart, Rect::FromSize({kInch, kInch}, {kInch, kInch}), "Order");
};

TEST_F(TextCommands, RotateTextTurnsTheAreaAQuarterEachWayAsOneStep) {
    ASSERT_TRUE(IsEnabled(cmd::kRotateTextRight));
    const TextDirection start = Direction();
    Run(cmd::kRotateTextRight);
    const TextDirection turned = Direction();
    EXPECT_NE(turned, start);
    Run(cmd::kRotateTextLeft);
    EXPECT_EQ(Direction(), start) << "left undoes right";

    // The right turn and the left turn are undone in reverse order: first back to turned, then to
    // start, after which nothing is left.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Direction(), turned);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Direction(), start);
    EXPECT_FALSE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Direction(), turned);
}

}  // namespace
}  // namespace ledgrove
