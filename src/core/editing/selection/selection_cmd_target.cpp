// The table of a selection's commands: when each is enabled, and what it runs.
#include "core/editing/selection/selection_cmd_target.h"

#include <algorithm>

#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/edit_dialog_port.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Commands are driven by a table that pairs each id with a test for being enabled and a function
// to run. `OnCmdMsg` finds the entry and uses one or the other, depending on whether the message
// asks for an update. The tests mostly read counts from the selection's `SelectionFormat`, which
// has to be marked stale whenever an edit may have changed them; `RunEdit` does so for the edits
// that pass through it. `GetObjects` and `RunEdit` are the common base of the operations: the
// first gives them a snapshot to work on, the second wraps their change in a transaction.
struct SelectionCommand {
    CommandId id;
    bool (*isEnabled)(const CSelection&);
    void (*run)(CSelection&);
};

// When commands are enabled. The selection is never empty.

using Counts = SelectionFormat;

// The count and its minimum are template arguments, so each use becomes a plain function that fits
// the table. `Has<&Counts::freeObjects, 3>` is false with two free objects and true with three.
template <int Counts::*count, int least = 1>
bool Has(const CSelection& selection) {
    return selection.GetFormat().*count >= least;
}

bool Always(const CSelection&) {
    return true;
}

bool IsUsersSelection(const CSelection& selection) {
    return selection.IsChartSelection();
}

// Shapes and framed text blocks are counted together, so one of each is enough.
bool CanMatchSizes(const CSelection& selection) {
    return selection.GetFormat().shapes + selection.GetFormat().framedTextBlocks > 1;
}

// True as soon as one shape lacks its number. With three shapes of which two are numbered, both
// showing and hiding are enabled.
bool HasHiddenNumbers(const CSelection& selection) {
    return selection.GetFormat().numberedShapes < selection.GetFormat().shapes;
}

bool CanChangeLayer(const CSelection& selection) {
    return !selection.GetChart().IsMasterLayerCurrent() && selection.GetChart().GetLayerCount() > 1;
}

template <LayerStep step>
bool CanStepLayer(const CSelection& selection) {
    // Normally the neighbouring layer must take objects: from layer 2, a step back asks about
    // layer 1. A step past either end fails because the chart has no such layer. When all layers
    // are edited together, the neighbour is not asked.
    const CChart& chart = selection.GetChart();
    return CanChangeLayer(selection) &&
           (chart.GetEditAllLayers() || TakesObjects(chart, chart.GetCurrentLayerIndex() + ToUnderlying(step)));
}

bool CanGroup(const CSelection& selection) {
    const Counts& counts = selection.GetFormat();
    // Refuses what is already exactly one group: its members give no ungrouped object and a group
    // count of 1. One group with a loose object passes, and so do two groups.
    return counts.objects > 1 && (counts.ungroupedObjects > 0 || counts.groups > 1);
}

bool CanUngroup(const CSelection& selection) {
    const Counts& counts = selection.GetFormat();
    // With groups selected, no loose object may be among them. Without groups, every object must
    // be a frame that can be split: three objects with three such frames pass, three with two do
    // not. This matches the two branches of `Ungroup`.
    return counts.ungroupedObjects == (counts.groups > 0 ? 0 : counts.ungroupableFrames);
}

bool CanConnect(const CSelection& selection) {
    // One open frame is enough, since it can be closed by itself; closed frames are only worth
    // connecting when there are two.
    return selection.GetFormat().openFrames > 0 || selection.GetFormat().closedFrames > 1;
}

bool CanSlice(const CSelection& selection) {
    // Exactly one open frame may be present, as it does the cutting, and the minimum of two framed
    // blocks leaves at least one to be cut.
    return selection.GetFormat().framedTextBlocks > 1 && selection.GetFormat().openFrames == 1;
}

bool CanDisconnect(const CSelection& selection) {
    return selection.GetCount() == 1 && selection.GetFormat().disconnectableFrames == 1;
}

bool IsOneShape(const CSelection& selection) {
    return selection.GetCount() == 1 && selection.GetFirstObject()->IsKindOf(ObjectType::Shape);
}

bool IsOneCompoundShape(const CSelection& selection) {
    // The first object is used before the count is checked, which relies on `OnCmdMsg` turning
    // away empty selections.
    const CSymbol* const symbol = selection.GetFirstObject()->GetSymbol();
    return IsOneShape(selection) && symbol && symbol->QuerySymbol(SymbolQuery::CanUngroup);
}

// What they run.

using Target = CSelectionCmdTarget;

// Turns a member function and its fixed arguments into a function for the table. The arguments
// must be complete, as default arguments do not apply through a member pointer.
template <auto operation, auto... arguments>
void Call(CSelection& selection) {
    (selection.GetCmdTarget().*operation)(arguments...);
}

// Leaves `gap` at its default, which `Call` could not do, so the outermost objects stay where they
// are.
template <Spacing spacing>
void SpaceBetweenOutermost(CSelection& selection) {
    selection.GetCmdTarget().SpaceEvenly(spacing);
}

void AskAndMoveToLayer(CSelection& selection) {
    // An empty answer from the dialog leaves the selection as it is; the rotation command below
    // works the same way.
    if (const auto choice = Port<EditDialogPort>::Get().AskLayer(selection.GetChart()))
        selection.GetCmdTarget().MoveSelectionToLayer(*choice);
}

void AskAndRotate(CSelection& selection) {
    if (const auto choice = Port<EditDialogPort>::Get().AskRotation())
        selection.GetCmdTarget().RotateByAngle(*choice);
}

void AskAndReplace(CSelection& selection) {
    // The dialog is opened for the first shape found, but the chosen source is then applied
    // through `ReplaceShapes` to the selection. Without a shape no dialog appears, and a null
    // source ends the command.
    CDiagramObject* const shape = selection.FindFirstOfType(ObjectType::Shape);
    if (const auto source = shape ? Port<EditDialogPort>::Get().AskReplacement(*shape->AsShape()) : nullptr)
        selection.GetCmdTarget().ReplaceShapes(*source);
}

void EditNumberLabels(CSelection& selection) {
    Port<EditDialogPort>::Get().EditNumberLabels(selection);
}

void MakeShapeOfGraphics(CSelection& selection) {
    selection.ConvertToShape();
}

/// A shape stays whole, because its graphic is shared with the others of its class.
void LeaveShapeWhole(CSelection&) {}

// The lookup takes the first entry with a given id, so each id should appear once. A new command
// needs only a line here, with a test that may rely on a selection that is not empty.
constexpr SelectionCommand kSelectionCommands[] = {
    {cmd::kAlignLeft, Has<&Counts::freeObjects, 2>, Call<&Target::Align, Alignment::Left>},
    {cmd::kAlignRight, Has<&Counts::freeObjects, 2>, Call<&Target::Align, Alignment::Right>},
    {cmd::kAlignCenter, Has<&Counts::freeObjects, 2>, Call<&Target::Align, Alignment::Center>},
    {cmd::kAlignTop, Has<&Counts::freeObjects, 2>, Call<&Target::Align, Alignment::Top>},
    {cmd::kAlignBottom, Has<&Counts::freeObjects, 2>, Call<&Target::Align, Alignment::Bottom>},
    {cmd::kAlignMiddle, Has<&Counts::freeObjects, 2>, Call<&Target::Align, Alignment::Middle>},
    {cmd::kCenterOnPageAcross, Has<&Counts::freeObjects>, Call<&Target::Align, Alignment::PageCenter>},
    {cmd::kCenterOnPageDown, Has<&Counts::freeObjects>, Call<&Target::Align, Alignment::PageMiddle>},
    {cmd::kSpaceEvenlyAcrossCenters, Has<&Counts::freeObjects, 3>, SpaceBetweenOutermost<Spacing::AcrossCenters>},
    {cmd::kSpaceEvenlyDownCenters, Has<&Counts::freeObjects, 3>, SpaceBetweenOutermost<Spacing::DownCenters>},
    {cmd::kSpaceEvenlyAcrossEdges, Has<&Counts::freeObjects, 3>, SpaceBetweenOutermost<Spacing::AcrossEdges>},
    {cmd::kSpaceEvenlyDownEdges, Has<&Counts::freeObjects, 3>, SpaceBetweenOutermost<Spacing::DownEdges>},
    {cmd::kMakeSameWidth, CanMatchSizes, Call<&Target::MakeSameSize, SameSize::Width>},
    {cmd::kMakeSameHeight, CanMatchSizes, Call<&Target::MakeSameSize, SameSize::Height>},
    {cmd::kMakeSameSizeBoth, CanMatchSizes, Call<&Target::MakeSameSize, SameSize::Both>},
    {cmd::kMakeSameSizeFitToText, CanMatchSizes, Call<&Target::MakeSameSize, SameSize::FitToText>},
    {cmd::kFitToText, Has<&Counts::objectsWithText>, Call<&Target::FitToText>},
    {cmd::kSnapObjectsToGrid, Always, Call<&Target::SnapObjectsToGrid>},

    {cmd::kShowShapeNumber, HasHiddenNumbers, Call<&Target::SetShapeNumbersShown, true>},
    {cmd::kHideShapeNumber, Has<&Counts::numberedShapes>, Call<&Target::SetShapeNumbersShown, false>},
    {cmd::kNumberFormat, Has<&Counts::numberedShapes>, EditNumberLabels},

    {cmd::kBringToFront, Always, Call<&Target::Restack, Stacking::ToFront>},
    {cmd::kSendToBack, Always, Call<&Target::Restack, Stacking::ToBack>},
    {cmd::kBringForward, Always, Call<&Target::Restack, Stacking::Forward>},
    {cmd::kSendBackward, Always, Call<&Target::Restack, Stacking::Backward>},
    {cmd::kMoveBackOneLayer, CanStepLayer<LayerStep::Back>, Call<&Target::MoveOneLayer, LayerStep::Back>},
    {cmd::kMoveForwardOneLayer, CanStepLayer<LayerStep::Forward>, Call<&Target::MoveOneLayer, LayerStep::Forward>},
    {cmd::kMoveToLayer, CanChangeLayer, AskAndMoveToLayer},

    {cmd::kGroup, CanGroup, Call<&Target::Group>},
    {cmd::kUngroup, CanUngroup, Call<&Target::Ungroup>},
    {cmd::kUngroupShape, IsOneCompoundShape, LeaveShapeWhole},
    {cmd::kDuplicate, IsUsersSelection, Call<&Target::Duplicate>},

    {cmd::kRotateRight, Has<&Counts::rotatableObjects>, Call<&Target::RotateOrFlip, ShapeTransform::Rotate90>},
    {cmd::kRotateLeft, Has<&Counts::rotatableObjects>, Call<&Target::RotateOrFlip, ShapeTransform::Rotate270>},
    {cmd::kFlipVertical, Has<&Counts::rotatableObjects>, Call<&Target::RotateOrFlip, ShapeTransform::FlipVertical>},
    {cmd::kFlipHorizontal, Has<&Counts::rotatableObjects>, Call<&Target::RotateOrFlip, ShapeTransform::FlipHorizontal>},
    {cmd::kRotateByAngle, Has<&Counts::rotatableObjects>, AskAndRotate},
    {cmd::kReverseEnds, Has<&Counts::lines>, Call<&Target::ReverseEnds>},
    {cmd::kReplaceShape, Has<&Counts::shapes>, AskAndReplace},

    {cmd::kConnectOpen, CanConnect, Call<&Target::ConnectGraphics, false>},
    {cmd::kConnectClosed, CanConnect, Call<&Target::ConnectGraphics, true>},
    {cmd::kJoin, Has<&Counts::closedFrames, 2>, Call<&Target::CombineGraphics, Combination::Join>},
    {cmd::kIntersect, Has<&Counts::closedFrames, 2>, Call<&Target::CombineGraphics, Combination::Intersect>},
    {cmd::kOutline, Has<&Counts::closedFrames, 2>, Call<&Target::CombineGraphics, Combination::Outline>},
    {cmd::kSlice, CanSlice, Call<&Target::Slice>},
    {cmd::kDisconnect, CanDisconnect, Call<&Target::SplitGraphic>},
    {cmd::kConvertToShape, Has<&Counts::framedTextBlocks>, MakeShapeOfGraphics},
    {cmd::kConvertFiguresToShape, Has<&Counts::framedTextBlocks>, MakeShapeOfGraphics},
    {cmd::kConvertToGraphic, IsOneShape, Call<&Target::ConvertToGraphic>},
};

}  // namespace

// The target is returned by value but holds references to the selection and its chart, so it must
// not outlive either.
CSelectionCmdTarget CSelection::GetCmdTarget() {
    return CSelectionCmdTarget{*this};
}

bool CSelection::ExecuteCommand(CommandId id) {
    return GetCmdTarget().ExecuteCommand(id);
}

CSelectionCmdTarget::CSelectionCmdTarget(CSelection& selection)
    : m_selection{selection}, m_chart{selection.GetChart()} {}

bool CSelectionCmdTarget::OnCmdMsg(const CommandMessage& message) {
    const auto command = std::ranges::find(kSelectionCommands, message.GetId(), &SelectionCommand::id);
    // False means that the command was not taken here. A known command that is merely disabled
    // still gives true below, after its update has been told so.
    if (command == std::end(kSelectionCommands) || m_selection.IsEmpty() || m_chart.IsProtected())
        return false;
    if (CCmdUI* const update = message.GetUpdate()) {
        // Only the chart's own selection hears of the edits that others make.
        if (!m_selection.IsChartSelection())
            m_selection.MarkFormatStale();
        update->Enable(command->isEnabled(m_selection));
    } else {
        // The enabled test belongs to the update path and is not repeated before running.
        command->run(m_selection);
    }
    return true;
}

CObjectSet CSelectionCmdTarget::GetObjects(const std::function<bool(const CDiagramObject&)>& accepts) const {
    CObjectSet objects;
    for (CDiagramObject& object : m_selection.GetObjects()) {
        // An empty `accepts` lets every object pass. Comparing charts leaves out objects that no
        // longer belong to this one.
        if (object.GetChart() == &m_chart && (!accepts || accepts(object)))
            objects.Append(object);
    }
    return objects;
}

bool CSelectionCmdTarget::RunEdit(CUndoTransaction& edit, const std::function<void()>& change) {
    // If the transaction refuses to begin, `change` is never called, and the false result lets
    // callers skip their follow-up work, as `Group` does with its notices.
    if (!edit.Begin())
        return false;
    change();
    // The target may work on a selection other than the chart's own, and the edit can alter the
    // counts of both, so both are marked. When they are the same object, it is simply marked
    // twice.
    m_selection.MarkFormatStale();
    m_chart.GetSelection().MarkFormatStale();
    edit.End();
    return true;
}

}  // namespace ledgrove
