// Reshaping a bone by its tail: the slant of a sibling, steps of fifteen degrees, selected bones following, one step;
// and the bone whose outline a move of several follows.
#include <cmath>

#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/paths.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/text_blocks.h"
#include "support/core/chart_state.h"
#include "tool_fixture.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/trackers/bone_tail_tracker.h"

namespace ledgrove {
namespace {

constexpr int kInch = kUnitsPerInch;

// The three bones are default member initializers, so they are made before the constructor's body
// runs, in the order of their declaration. The body can therefore lay all of them out at once and
// then empty the undo list, and a test starts with nothing to undo. The spine has to be declared
// first, because the other two attach to it.
class Bones : public ToolTest {
protected:
    /// The heads settle on the spine first.
    Bones() {
        chart.UpdateLayout(true);
        document.GetUndoManager().RemoveAll();
    }

    // Makes a line of two points, the tail as point 0 and the head as point 1, and with a parent
    // ties the head, the destination end, to the parent's line. Begin is checked with EXPECT
    // because ASSERT returns without a value and cannot stand in a function that returns a
    // reference.
    CLine& AddBone(Point tail, Point head, CLine* parent = nullptr) {
        CLine* line = nullptr;
        CChartTransaction edit{chart, 0};
        EXPECT_TRUE(edit.Begin());
        line = &chart.CreateLine();
        line->SetRoutingStyle(RoutingStyle::CauseAndEffect);
        line->SetPoints({tail, head});
        chart.InvalidateObjectAndChildren(*line);
        if (parent) {
            const CAttachPoint onParent = GetSegmentAttachPoint(parent->GetPolyline(), 1, head);
            chart.GetConnections().Connect(*parent, *line, {onParent, CAttachPoint::AtLineEnd(LineEnd::Destination)});
        }
        edit.End();
        return *line;
    }

    void SelectOnly(std::initializer_list<CDiagramObject*> objects) {
        chart.GetSelection().DeselectAll();
        for (CDiagramObject* object : objects)
            chart.GetSelection().Add(*object);
    }

    // The angle from tail to head in degrees, with y growing downwards. The fixture's bone runs
    // half an inch right and one and a half down, which gives about 71.6.
    static double Slant(const CLine& line) {
        const Point tail = line.GetPoints()[0];
        const Point head = line.GetPoints()[1];
        return std::atan2(head.y - tail.y, head.x - tail.x) * 180 / 3.14159265358979;
    }

    CLine& spine = AddBone({kInch, 4 * kInch}, {7 * kInch, 4 * kInch});
    // The product comes before the division: 5 * kInch / 2 is two and a half inches, while 5 / 2
    // alone would be cut to 2.
    CLine& sibling = AddBone({2 * kInch, 2 * kInch}, {5 * kInch / 2, 4 * kInch}, &spine);
    CLine& bone = AddBone({4 * kInch, 5 * kInch / 2}, {9 * kInch / 2, 4 * kInch}, &spine);
};

TEST_F(Bones, ATailDraggedNearASiblingsSlantTakesItExactlyAsOneStep) {
    ASSERT_EQ(bone.GetConnectedObject(LineEnd::Destination), &spine);
    SelectOnly({&bone});
    document.GetUndoManager().RemoveAll();
    const Bytes before = GetState(chart);
    const Point head = bone.GetPoints()[1];
    // The sibling's first segment laid from the head gives (4, 2) inches; the pointer stops a little off it.
    Drag(bone.GetPoints()[0], Point{4 * kInch + 30, 2 * kInch - 20});
    // With the points as they were made, (2, 2) + (4.5, 4) - (2.5, 4) gives (4, 2). The sum is
    // taken from the current points, so it also holds if the layout has shifted a head.
    EXPECT_EQ(bone.GetPoints()[0], (sibling.GetPoints()[0] + head - sibling.GetPoints()[1]));
    EXPECT_EQ(bone.GetPoints()[1], head) << "the head stays on the spine";
    EXPECT_EQ(bone.GetConnectedObject(LineEnd::Destination), &spine);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    EXPECT_FALSE(Undo()) << "one step";
}

TEST_F(Bones, AwayFromSiblingsTheTailTurnsInFifteenDegreeStepsUnlessCtrlIsHeld) {
    SelectOnly({&bone});
    // On a whole pixel, as the pointer gives it.
    const Point far{7 * kInch, kInch + 105};
    Drag(bone.GetPoints()[0], far);
    const double slant = Slant(bone);
    // The distance to the nearest multiple of fifteen. A slant of 134.8 rounds to nine steps and
    // leaves -0.2, which passes; 130 would leave -5. The half degree allows for tails on whole
    // units.
    EXPECT_NEAR(slant - 15 * std::round(slant / 15), 0, 0.5) << slant;

    // Ctrl is given both as a key that is down and as a flag of the mouse messages. The drag
    // starts from where the first one left the tail.
    input.Press(VK_CONTROL);
    Drag(bone.GetPoints()[0], far, MK_CONTROL);
    input.Release(VK_CONTROL);
    EXPECT_EQ(bone.GetPoints()[0], far) << "with Ctrl and no sibling near, the tail is where the pointer is";
}

TEST_F(Bones, SelectedBonesOfTheSameSlantFollowAndAStraightOneDoesNot) {
    CLine& slanted = AddBone({5 * kInch, 3 * kInch}, {11 * kInch / 2, 4 * kInch}, &spine);
    CLine& straight = AddBone({6 * kInch, 3 * kInch}, {6 * kInch, 4 * kInch}, &spine);
    // The constructor's layout ran before these two bones existed, so they need their own before
    // their points are noted.
    chart.UpdateLayout(true);
    SelectOnly({&bone, &slanted, &straight});
    const CPtsArray straightBefore = straight.GetPoints();
    const Point slantedTail = slanted.GetPoints()[0];
    // The dragged bone's first segment runs twice as far up as before, and so does the other slanted one's.
    const Point tail = bone.GetPoints()[0];
    const Point head = bone.GetPoints()[1];
    // With the tail at 2.5 inches and the head at 4, the target is 4 - 2 * 1.5 = 1 inch, at the
    // same x.
    const Point target{tail.x, head.y - 2 * (head.y - tail.y)};
    input.Press(VK_CONTROL);
    Drag(tail, target, MK_CONTROL);
    input.Release(VK_CONTROL);
    ASSERT_EQ(bone.GetPoints()[0].y, target.y);
    // The follower takes the ratio and not the distance: its tail goes from 3 inches to 4 - 2 * 1
    // = 2, one inch up, while the dragged tail went one and a half.
    EXPECT_EQ(slanted.GetPoints()[0].y, slanted.GetPoints()[1].y - 2 * (slanted.GetPoints()[1].y - slantedTail.y));
    EXPECT_NE(slanted.GetPoints()[0], slantedTail);
    EXPECT_EQ(straight.GetPoints(), straightBefore);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(slanted.GetPoints()[0], slantedTail);
}

TEST_F(Bones, AMoveOfSelectedBonesFollowsTheOutermostSelectedBoneOfTheChain) {
    // The head lies halfway along the bone, at (4.25, 3.25), so the chain runs from twig to bone
    // to spine.
    CLine& twig = AddBone({4 * kInch, 3 * kInch}, {17 * kInch / 4, 13 * kInch / 4}, &bone);
    ASSERT_EQ(twig.GetConnectedObject(LineEnd::Destination), &bone);
    const struct {
        // The array behind each list lives as long as cases, since the braces initialize the
        // member in place. A list assigned later would point to an array that is gone.
        std::initializer_list<CDiagramObject*> selected;
        CDiagramObject* dragged;
    } cases[] = {
        {{&twig}, &twig},           {{&twig, &bone}, &bone}, {{&twig, &bone, &spine}, &spine},
        {{&twig, &spine}, &twig},  // the chain breaks at the bone that stays
        {{&twig, &sibling}, &twig},
    };
    for (const auto& test : cases) {
        SelectOnly(test.selected);
        EXPECT_EQ(&MoveLeader(twig, chart), test.dragged) << test.selected.size();
    }
    // This uses the selection that the last case left, the twig and the sibling.
    EXPECT_EQ(&MoveLeader(sibling, chart), &sibling) << "the spine is not selected";
}

TEST_F(Bones, EscapeLeavesTheBoneAsItWas) {
    SelectOnly({&bone});
    const CPtsArray before = bone.GetPoints();
    Press(before[0]);
    MoveTo(Point{6 * kInch, kInch});
    KeyDown(VK_ESCAPE);
    // The button still comes up after Escape, and that release must neither move the bone nor
    // record a step.
    Release(Point{6 * kInch, kInch});
    EXPECT_EQ(bone.GetPoints(), before);
    EXPECT_FALSE(Undo());
}

TEST_F(Bones, ANewLabelStandsAtTheTailOfAHungBoneAndAtTheHeadOfAFreeOne) {
    CChartTransaction edit{chart, 0};
    ASSERT_TRUE(edit.Begin());
    const CTextBlock& hung = CreateLineLabel(bone);
    const CTextBlock& free = CreateLineLabel(spine);
    edit.End();
    // Compares squared distances from the label's centre to both ends, so the test does not depend
    // on the exact gap between label and line.
    const auto nearer = [](const CTextBlock& label, Point end, Point other) {
        const Point centre = label.GetPosition().GetRect().Center();
        return DistanceSquared(centre, end) < DistanceSquared(centre, other);
    };
    EXPECT_TRUE(nearer(hung, bone.GetPoints().front(), bone.GetPoints().back())) << "the tail, away from the spine";
    EXPECT_TRUE(nearer(free, spine.GetPoints().back(), spine.GetPoints().front())) << "a line on nothing: its head";
}

}  // namespace
}  // namespace ledgrove
