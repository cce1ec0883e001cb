// Stacking order, layers, groups and duplicates.
#include "command_test.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/entity_undo.h"
#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/selection/selection.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

// Four shapes on the lowest layer, made in the order a, b, c, d from the back to the front. The
// tests compare that order before and after a command. Layers above it are added by the tests that
// need them.
class Stack : public CommandTest {
protected:
    /// Three layers, of which the lowest holds the shapes and is current.
    void AddLayers() {
        chart.AddLayer();
        chart.AddLayer();
        chart.SetCurrentLayerIndex(0);
    }

    CShape &a = AddShapeAt(0), &b = AddShapeAt(1), &c = AddShapeAt(2), &d = AddShapeAt(3);
};

TEST_F(Stack, TheSelectedKeepTheirOrderHoweverTheyWereSelected) {
    // The two shapes are named in the order of selection, often against their order on the layer.
    // Bringing c and a to the front still gives b, d, a, c. When a shape is already at the end it
    // stays there and the other one moves: sending a and c backward gives a, c, b, d.
    const struct {
        CommandId id;
        CShape *first, *second;
        Objects expected;
    } cases[] = {
        {cmd::kBringToFront, &c, &a, {&b, &d, &a, &c}}, {cmd::kSendToBack, &b, &d, {&b, &d, &a, &c}},
        {cmd::kBringForward, &a, &b, {&c, &a, &b, &d}}, {cmd::kBringForward, &c, &d, {&a, &b, &c, &d}},
        {cmd::kSendBackward, &d, &c, {&a, &c, &d, &b}}, {cmd::kSendBackward, &b, &a, {&a, &b, &c, &d}},
        {cmd::kSendToBack, &b, &a, {&a, &b, &c, &d}},   {cmd::kSendBackward, &a, &c, {&a, &c, &b, &d}},
    };
    for (const auto& [id, first, second, expected] : cases) {
        Select({first, second});
        Run(id);
        EXPECT_EQ(OnLayer(), expected) << id;
        // Run ends with the command done, so the starting order has to come back before the next
        // case.
        Undo();
    }
}

TEST_F(Stack, UndoingARestackNeitherDeletesNorDisconnects) {
    const CLine& line = AddLine(a, b);
    Select({&a});
    Run(cmd::kBringToFront);
    // An Undo that took the shape off its layer and added it anew could lose the connection or
    // report a deletion. Run has already been through Undo and Redo at this point.
    EXPECT_TRUE(line.StartsAt(a));
    EXPECT_EQ(events.Count({ObjectEvent::OnDelete, &a}), 0);
}

// A line's place in the drawing order decides which lines hop over which, and the route that the layout gives it among
// the others: Undo of a restack gives every line back its route and its hops.
TEST_F(Stack, UndoingARestackGivesTheLinesTheirRoutesBack) {
    CShape& below = AddShapeAt(1, 1);
    CShape& far = AddShapeAt(3, 1);
    // The lines leave and arrive on different sides so that their routes cross and compete. The
    // arc style set below makes each hop part of the line's look.
    std::vector<CLine*> lines{&AddLine(a, c), &AddLine(below, d, Side::Top, Side::Bottom), &AddLine(b, far),
                              &AddLine(a, far, Side::Bottom, Side::Left),
                              &AddLine(c, below, Side::Bottom, Side::Right)};
    for (CLine* line : lines)
        Edit([&] { line->SetCrossoverStyle(CrossoverStyle::Arc); }, CObjectSet{*line});
    AddLayers();
    // One answer serves every move in the loops, because reading the layer does not use it up.
    dialogs.layer = LayerChoice{2};
    for (CLine* line : lines) {
        // Nothing is undone between the commands, so each starts from the order that the one
        // before it left, and the later lines meet the earlier ones on the third layer.
        for (const CommandId id :
             {cmd::kBringToFront, cmd::kSendToBack, cmd::kBringForward, cmd::kSendBackward, cmd::kMoveToLayer}) {
            SCOPED_TRACE(line->GetId());
            Select({line});
            Run(id);
        }
    }
}

TEST_F(Stack, ObjectsStepThroughTheLayersAndTheCurrentOneFollows) {
    AddLayers();
    // Selected in reverse, but they arrive on the next layer in their old order, a below c. The
    // current layer goes with them.
    Select({&c, &a});
    EXPECT_FALSE(IsEnabled(cmd::kMoveBackOneLayer));
    Run(cmd::kMoveForwardOneLayer);
    EXPECT_EQ(OnLayer(1), (Objects{&a, &c}));
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);
    EXPECT_EQ(chart.HitTest(a.GetBounds().Center()), &a);

    // A locked layer above disables the step forward, while the step back stays possible. There
    // the two land on top of b and d, which had remained.
    chart.SetLayerLocked(2, true);
    Select({&c, &a});
    EXPECT_FALSE(IsEnabled(cmd::kMoveForwardOneLayer));
    Run(cmd::kMoveBackOneLayer);
    EXPECT_EQ(OnLayer(0), (Objects{&b, &d, &a, &c}));
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);
}

TEST_F(Stack, AVetoHoldsBackTheLaterObjectsOfAStepButOnlyItsOwnOfAMove) {
    AddLayers();
    // A step takes the objects in layer order. a has moved when b refuses, so c is held back: it
    // was asked once, but no finishing event followed. As not all of them moved, the current layer
    // stays where it was.
    events.Veto({ObjectEvent::OnChangeLayer, &b});
    Select({&a, &b, &c});
    Run(cmd::kMoveForwardOneLayer);
    EXPECT_EQ(OnLayer(1), Objects{&a});
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);
    EXPECT_EQ(events.Count({ObjectEvent::OnChangeLayer, &c}), 1);
    EXPECT_EQ(events.Count({ObjectEvent::OnChangeLayerFinished, &c}), 0);

    // A move to a chosen layer treats each object by itself. b stays behind, c and d arrive, and
    // the current layer changes even so.
    Select({&d, &b, &c});
    dialogs.layer = LayerChoice{2};
    Run(cmd::kMoveToLayer);
    EXPECT_EQ(OnLayer(2), (Objects{&c, &d}));
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 2);
}

TEST_F(Stack, ALockedLayerIsRefusedWithAMessageUnlessQuiet) {
    AddLayers();
    chart.SetLayerLocked(1, true);
    ScriptedUser user;
    Select({&a});
    dialogs.layer = LayerChoice{1};
    ExpectNoChange(cmd::kMoveToLayer);
    // The refusal is the same in quiet mode, but it says nothing, so the count of messages stays
    // at one after two attempts.
    selection.SetQuiet(true);
    ExpectNoChange(cmd::kMoveToLayer);
    EXPECT_EQ(user.messages.size(), 1u);
}

TEST_F(Stack, DepartmentsChangeLayerTogetherAndAreNeverRestacked) {
    AddLayers();
    CDepartments& lanes = chart.GetDepartments();
    Edit([&] {
        lanes.InsertDepartment(0, "Sales");
        lanes.InsertDepartment(1, "Stock");
        lanes.SetLayerIndex(0);
    });
    const Objects order = ListOf(lanes);
    Select({order[0]});
    // A restack leaves departments alone, so one selected lane makes no change and no undo step.
    ExpectNoChange(cmd::kBringToFront);
    // With both lanes selected the step moves the whole set: the layer is kept by the departments
    // together, and their order among themselves is untouched.
    Select({order[0], order[1]});
    Run(cmd::kMoveForwardOneLayer);
    EXPECT_EQ(lanes.GetLayerIndex(), 1);
    EXPECT_EQ(ListOf(lanes), order);
}

TEST_F(Stack, AnEntityOfARunLiesOnNoLayerAndIsNeitherMovedToOneNorRestacked) {
    AddLayers();
    const Ref<CEntity> entity = CreateEntity(a);
    // The entity is added inside its own transaction, which has to be begun before the insertion
    // and ended after it.
    CEntityTransaction edit{chart, kNoUndoLabel, EntityEdit::Insert, *entity};
    ASSERT_TRUE(edit.Begin());
    chart.GetSimulationData().AddEntity(*entity);
    edit.End();
    ASSERT_EQ(entity->GetChart(), &chart);
    for (const int layer : {0, 2}) {
        // The layer move is called directly on the target of a selection that holds just the
        // entity, so no question of enabling comes in between. The entity must stay on the chart
        // without gaining an owner list, be it the current layer or another.
        CSelection alone{*entity};
        alone.GetCmdTarget().MoveObjectsToLayer(layer);
        EXPECT_EQ(entity->GetOwnerList(), nullptr) << layer;
        EXPECT_EQ(entity->GetChart(), &chart) << layer;
    }
}

using Grouping = Stack;

TEST_F(Grouping, GroupsAreFlattenedAndTheirMembersStaySelected) {
    Select({&a, &b});
    Run(cmd::kGroup);
    EXPECT_FALSE(IsEnabled(cmd::kGroup));
    // a already belongs to a group and c does not. The mixture cannot be ungrouped, but it can be
    // grouped, and b comes along as the other member of a's group. The result is one group of
    // three and no group within it.
    Select({&a, &c});
    EXPECT_FALSE(IsEnabled(cmd::kUngroup));
    Run(cmd::kGroup);
    ASSERT_EQ(chart.GetGroupList().GetCount(), 1);
    EXPECT_THAT(ListOf(a.GetGroup()->GetMemberSet()), testing::UnorderedElementsAre(&a, &b, &c));

    // Empties the log, and the command is then executed directly instead of through Run, so that
    // the event is counted for a single ungrouping without Undo and Redo.
    events.Take();
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kUngroup));
    EXPECT_EQ(selection.GetCount(), 3);
    EXPECT_TRUE(chart.GetGroupList().IsEmpty());
    EXPECT_EQ(events.Count({ObjectMacroEvent::OnUngroupFinished, &b}), 1);
    Undo();
    // One member is enough to stand for the whole group.
    Select({&a});
    Run(cmd::kUngroup);
}

TEST_F(Grouping, OneVetoStopsTheWholeCommand) {
    // The first veto stops the group of three, although a and b had no objection. It does not
    // touch the later group of a and b, which can be made but not taken apart because of the
    // second veto.
    events.Veto({ObjectMacroEvent::OnGroup, &c});
    events.Veto({ObjectMacroEvent::OnUngroup, &b});
    Select({&a, &b, &c});
    ExpectNoChange(cmd::kGroup);
    Select({&a, &b});
    Run(cmd::kGroup);
    ExpectNoChange(cmd::kUngroup);
}

TEST_F(Grouping, DuplicatesLieAnInchAwayJoinedAndSelected) {
    Select({&a, &b, &AddLine(a, b)});
    Run(cmd::kDuplicate);
    ASSERT_EQ(selection.GetCount(), 3);
    EXPECT_FALSE(a.IsSelected());
    // The copies are what is selected now, so the line found here is the copied one. Its source
    // must be the copy of a, one inch to the right and one down, and not a itself.
    const CDiagramObject* source =
        selection.FindFirstOfType(ObjectType::Line)->AsLine()->GetConnectedObject(LineEnd::Source);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetBounds(), a.GetBounds().Translated({kUnitsPerInch, kUnitsPerInch}));
}

}  // namespace
}  // namespace ledgrove
