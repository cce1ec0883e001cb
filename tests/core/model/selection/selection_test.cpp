// Selecting objects and groups, what a selection says of its objects, and converting it to a shape.
#include "core/model/selection/selection_format.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_edit_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Exercises the selection that a chart owns: adding, clicking, freezing, merging formats,
// converting to a shape and grouping. The three shapes are added by the member initialisers, which
// run before the constructor body, so DeselectAll clears whatever adding them selected and the
// tests can compare exact lists. Results are read back from the selection's lists, and from an
// event log or recorded view hints where notifications matter. Undo and Redo then show that layers
// and groups return to their earlier state.
class SelectionTest : public ChartEditTest {
protected:
    SelectionTest() { selection.DeselectAll(); }

    CChartSelection& selection = chart.GetSelection();
    CShape& a = AddShape(Point{0, 0});
    CShape& b = AddShape(Point{3000, 0});
    CShape& c = AddShape(Point{6000, 2000});
};

TEST_F(SelectionTest, AMemberIsSelectedAndDeselectedWithItsWholeGroup) {
    CGroup& group = AddGroup(chart, SetOf({&a, &b}));
    selection.Add(c);
    selection.Add(b);
    // Adding b brings in its group as a unit, so a comes before b in member order, while the focus
    // still goes to b, the object that was named.
    EXPECT_THAT(ListOf(selection.GetObjects()), ElementsAre(&c, &a, &b));
    EXPECT_THAT(ListOf(selection.GetTopLevelObjects()), ElementsAre(&c, &group));
    EXPECT_EQ(selection.GetFocusMember(), &b);
    EXPECT_TRUE(CSelection{selection}.GetSelectedGroups().IsEmpty());

    // Started after the adds, so the log holds the events of the deselection alone. Their order is
    // left open below.
    EventLog events;
    selection.Deselect(a);
    EXPECT_THAT(ListOf(selection.GetTopLevelObjects()), ElementsAre(&c));
    EXPECT_FALSE(a.IsSelected() || b.IsSelected() || group.IsSelected());
    const auto deselected = [](const CDiagramObject* object) { return LoggedEvent{ObjectEvent::OnDeselect, object}; };
    EXPECT_THAT(events.Take<ObjectEvent>(), UnorderedElementsAre(deselected(&a), deselected(&b), deselected(&group)));
}

TEST_F(SelectionTest, ClicksSelectOnlyOrToggle) {
    RecordedViews views;
    EventLog events;
    selection.ClickSelect(a, false);
    selection.ClickSelect(a, false);
    // Two plain clicks on a give one pair of hints, because the second finds a already selected
    // alone and changes nothing.
    EXPECT_THAT(views.hints, ElementsAre(ViewHint::BeforeChange, ViewHint::AfterChange));
    selection.ClickSelect(b, true);
    selection.ClickSelect(a, true);
    EXPECT_THAT(events.Take<ObjectEvent>(),
                ElementsAre(LoggedEvent{ObjectEvent::OnSelect, &a}, LoggedEvent{ObjectEvent::OnSelect, &b},
                            LoggedEvent{ObjectEvent::OnDeselect, &a}));
    // The toggle has just deselected a, yet a stays the anchor as the last object clicked.
    // Deleting it must clear the pointer.
    EXPECT_EQ(selection.GetAnchor(), &a);
    Delete({&a});
    EXPECT_EQ(selection.GetAnchor(), nullptr);
}

TEST_F(SelectionTest, AFrozenSelectionRefusesChangesButLosesRemovedObjects) {
    selection.Add(a);
    selection.SetFrozen(true);
    selection.SelectOnly(b);
    selection.DeselectAll();
    EXPECT_THAT(ListOf(selection.GetObjects()), ElementsAre(&a));
    Delete({&a});
    EXPECT_TRUE(selection.IsEmpty());
    selection.SetFrozen(false);
    // Although the selection is no longer frozen, a has left the chart, so adding it has no
    // effect.
    selection.Add(a);
    EXPECT_TRUE(selection.IsEmpty());
}

TEST_F(SelectionTest, TheFormatCountsKindsAndMergesWhatTheyShare) {
    a.SetAttributes({{Attribute::FillColor, RGB(255, 0, 0)}});
    CFontStyle bold;
    bold.bold = OnOff::On;
    a.SetCharFormat(bold, 0);
    selection.AddSet(SetOf({&a, &b, &AddLine(a, b)}));

    const SelectionFormat& format = selection.GetFormat();
    EXPECT_EQ(std::tuple(format.objects, format.shapes, format.lines, format.textObjects, format.freeObjects),
              std::tuple(3, 2, 1, 2, 2));
    // Red on a differs from the fill of b, so the merged value is ambiguous. Bold likewise becomes
    // Unset, while italic, Off in both, survives.
    EXPECT_TRUE(format.shapeAttributes.IsAmbiguous(Attribute::FillColor));
    EXPECT_EQ(format.fontStyle.bold, OnOff::Unset);
    EXPECT_EQ(format.fontStyle.italic, OnOff::Off);

    MoveObject(b, 0, 1000);
    // The format is asked for again after the move and must reflect the new place of b, not bounds
    // worked out earlier.
    EXPECT_EQ(selection.GetFormat().bounds, a.GetBounds().Hull(b.GetBounds()));
}

TEST_F(SelectionTest, ConvertToShapeReplacesTheFiguresInOneStep) {
    EXPECT_EQ(selection.ConvertToShape(), nullptr);
    for (const Rect& bounds : {Rect{1000, 5000, 2000, 6000}, Rect{2500, 5500, 4000, 7000}}) {
        const auto figure = MakeRef<CTextBlock>(CreateEllipse({0, 0, 100, 100}));
        figure->SetPosition(CPosition2D{bounds}, PositionChange::Placement);
        Edit([&] { chart.AddObject(*figure); });
        selection.Add(*figure);
    }
    const std::vector before = ListOf(chart.GetEditLayer());

    CShape* const shape = selection.ConvertToShape();
    ASSERT_NE(shape, nullptr);
    // The new shape spans both figures: left 1000 and top 5000 come from the first, right 4000 and
    // bottom 7000 from the second.
    EXPECT_EQ(shape->GetBounds(), (Rect{1000, 5000, 4000, 7000}));
    EXPECT_EQ(shape->GetSymbol()->GetType(), SymbolType::Group);
    EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(&a, &b, &c, shape));
    EXPECT_THAT(ListOf(selection.GetObjects()), ElementsAre(shape));
    Undo();
    // One Undo must bring back both figures in their old layer order, so removing them and adding
    // the shape belong to one step.
    EXPECT_EQ(ListOf(chart.GetEditLayer()), before);
}

TEST_F(SelectionTest, GroupingSkipsMembersOfOtherGroupsThroughUndoAndRedo) {
    CGroup& first = AddGroup(chart, SetOf({&a}));
    // Since a already belongs to the first group it is passed over, which leaves b and c to set
    // the bounds. Redo must pass over it again.
    CGroup& second = AddGroup(chart, SetOf({&a, &b, &c}));
    EXPECT_EQ(second.GetBounds(), b.GetBounds().Hull(c.GetBounds()));
    EventLog events;
    Undo();
    EXPECT_EQ(std::tuple(a.GetGroup(), b.GetGroup(), second.GetChart()), std::tuple(&first, nullptr, nullptr));
    EXPECT_EQ(events.Count({ObjectMacroEvent::OnUngroupFinished, &b}), 1);
    Redo();
    EXPECT_THAT(ListOf(second.GetMemberSet()), ElementsAre(&b, &c));
}

}  // namespace
}  // namespace ledgrove
