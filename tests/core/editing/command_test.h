// A chart on which commands are run as a menu runs them, and checked to be one exact undo step.
#pragma once

#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/ports/edit_dialog_port.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_edit_test.h"
#include "support/core/chart_state.h"
#include "support/core/event_log.h"

namespace ledgrove {

// The value serves as the ruler choice in the document's options and as the first argument of the
// grid functions, where three steps of it make 540 units, that is 180 a step.
constexpr std::int32_t kEighthsOfAnInch = 0;

using Objects = std::vector<CDiagramObject*>;

/// Each dialog is cancelled until it is given an answer.
class ScriptedDialogs final : public EditDialogPort {
public:
    std::optional<LayerChoice> AskLayer(CChart&) override { return layer; }
    std::optional<RotationChoice> AskRotation() override { return rotation; }
    // The answer is moved out, so it serves one question and the next one counts as cancelled. The
    // layer and rotation answers are copied and stay in force until a test changes them.
    std::unique_ptr<ShapeSource> AskReplacement(CShape&) override { return std::move(replacement); }

    std::optional<LayerChoice> layer;
    std::optional<RotationChoice> rotation;
    std::unique_ptr<ShapeSource> replacement;

private:
    // Declared last, so it is built after the answers and destroyed before them.
    ScopedPort<EditDialogPort> m_installed{*this};
};

class CommandTest : public ChartEditTest {
protected:
    /// The default depends on the locale.
    CommandTest() { document.GetOptions().alignToRulers = kEighthsOfAnInch; }

    // Replaces the selection rather than adding to it.
    void Select(std::initializer_list<CDiagramObject*> objects) {
        selection.DeselectAll();
        selection.AddSet(SetOf(objects));
    }

    bool IsEnabled(CommandId id) { return chart.QueryCommand(id).IsEnabled(); }

    /// Makes the change, and sees that one Undo takes it all back and one Redo makes it again.
    void ExpectOneStep(const std::function<void()>& change) {
        // Starts from an empty history, so that a second successful Undo can only mean that the
        // change made more than one step.
        document.GetUndoManager().RemoveAll();
        const Bytes before = GetState(chart);
        change();
        const Bytes after = GetState(chart);
        // Copied because Undo and Redo may alter the selection. It is put back at the end, so a
        // test can go on with what the command selected. The change itself is left made, and a
        // test that wants the old state calls Undo.
        const CObjectSet selected = selection.GetObjects();
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(Undo());
        EXPECT_FALSE(Undo()) << "more than one step";
        EXPECT_TRUE(IsSameState(GetState(chart), before)) << "after Undo";
        ASSERT_TRUE(Redo());
        EXPECT_TRUE(IsSameState(GetState(chart), after)) << "after Redo";
        selection.DeselectAll();
        selection.AddSet(selected);
    }

    void Run(CommandId id) {
        SCOPED_TRACE(testing::Message{} << "command " << id);
        // A command run this way must report success and leave an undo step, even where the order
        // or geometry it works on happens to stay the same.
        ExpectOneStep([&] { EXPECT_TRUE(chart.ExecuteCommand(id)); });
    }

    // The result of the command is ignored on purpose: a disabled command, a veto and a refused
    // question all pass, provided that neither the state nor the undo history changes.
    void ExpectNoChange(CommandId id) {
        document.GetUndoManager().RemoveAll();
        const Bytes before = GetState(chart);
        chart.ExecuteCommand(id);
        EXPECT_TRUE(IsSameState(GetState(chart), before)) << "command " << id;
        EXPECT_FALSE(Undo()) << "command " << id;
    }

    // The position is taken from the symbol's own coordinate space, so a rectangle made at {1000,
    // 1000, 3000, 3000} has those same bounds on the chart. The returned reference outlives the
    // local Ref because the chart holds the object.
    CTextBlock& AddGraphic(const Ref<CSymbol>& symbol) {
        const auto graphic = MakeRef<CTextBlock>(symbol);
        graphic->SetPosition(CPosition2D{symbol->GetCoordinateSpace()}, PositionChange::Placement);
        Edit([&] {
            chart.AddObject(*graphic);
            chart.InvalidateObjectAndChildren(*graphic);
        });
        return *graphic;
    }

    // Lists the layer from the back to the front, the last object being the topmost.
    Objects OnLayer(int index = 0) { return ListOf(*chart.GetLayer(index)); }

    CChartSelection& selection = chart.GetSelection();
    ScriptedDialogs dialogs;
    EventLog events;
};

}  // namespace ledgrove
