// Adding, finding, deleting and duplicating a chart's objects, and the layout update and drawing that follow.
#include "core/model/page/page_layout.h"
#include "core/model/records/master_items.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_edit_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ChartObjectsTest = ChartEditTest;

// Checks what a chart does with its objects: numbering and finding them, hit testing, deleting,
// duplicating, and the layout and drawing that follow an edit. The tests change the chart through
// edits and then look at the objects, the events or the recorded views. Many also go through Undo
// and Redo, comparing the chart's records as bytes. References to deleted shapes are used again
// after Undo, which brings back the same object and not a new one.
TEST_F(ChartObjectsTest, RenamingFiresOnceWithThePreviousName) {
    EventLog events;
    std::vector<std::string> previousNames;
    events.On({DiagramMacroEvent::OnRename}, [&](const EventArguments& arguments, EventReply&) {
        previousNames.emplace_back(std::get<TextArgument>(arguments).text);
    });
    CChart& named = document.AddChart("Chart");
    // Setting the name that the chart already has fires nothing, so the list ends with a single
    // entry.
    named.SetName("Chart");
    named.SetName("Other");
    EXPECT_THAT(previousNames, ElementsAre("Chart"));
}

TEST_F(ChartObjectsTest, NewShapesCountUpAndAreFoundByIdWhileOnTheChart) {
    CChart& fresh = document.AddChart("Fresh");
    EXPECT_EQ(fresh.GetNextNumber(), NumberCounters{1}) << "a new chart numbers its first shape 1";

    chart.SetNextNumber({3});
    CShape& shape = AddShape(Point{0, 0});
    EXPECT_EQ(shape.GetNumberValue(), NumberCounters{3});
    // Passing true takes the number, so this call returns 4 and the next one finds 5. Without it
    // the counter is merely read, as the test of undone numbers relies on.
    EXPECT_EQ(chart.GetNextNumber(true), NumberCounters{4});
    EXPECT_EQ(chart.GetNextNumber(), NumberCounters{5});

    Delete({&shape});
    // The shape is off the chart but still exists for Undo, so its id can be read here.
    EXPECT_EQ(chart.FindObjectById(shape.GetId()), nullptr);
    EXPECT_TRUE(chart.GetAllObjects().IsEmpty());
    Undo();
    EXPECT_EQ(chart.FindObjectById(shape.GetId()), &shape);
    EXPECT_EQ(chart.GetAllObjects().GetFirstObject(), &shape);
}

TEST_F(ChartObjectsTest, TheSetOfAllObjectsHoldsEachOnceThroughDeletionsUndoneAndRedone) {
    CShape& first = AddShape(Point{0, 0});
    CShape& second = AddShape(Point{2 * kUnitsPerInch, 0});
    Delete({&first});
    // The repeated steps would show an object that is added again without having been taken out,
    // or taken out twice.
    Undo();
    Redo();
    Undo();
    Delete({&first, &second});
    Undo();
    CShape& third = AddShape(Point{4 * kUnitsPerInch, 0});
    const CObjectSet& all = chart.GetAllObjects().GetObjects();
    EXPECT_EQ(all.GetCount(), 3);
    for (const CShape* shape : {&first, &second, &third}) {
        // The count of 3 alone could hide one object held twice and another missing, so each is
        // counted by its address.
        EXPECT_EQ(std::ranges::count_if(all, [&](const CDiagramObject& object) { return &object == shape; }), 1);
    }
    Delete({&second});
    EXPECT_FALSE(chart.GetAllObjects().GetObjects().Contains(second));
    EXPECT_EQ(chart.GetAllObjects().GetCount(), 2);
}

TEST_F(ChartObjectsTest, ANewShapesStepUndoneGivesItsNumberBackAndRedoneTakesItAgain) {
    chart.SetNextNumber({3});
    AddShape(Point{0, 0});
    ASSERT_EQ(chart.GetNextNumber(), NumberCounters{4});
    Undo();
    EXPECT_EQ(chart.GetNextNumber(), NumberCounters{3});
    Redo();
    EXPECT_EQ(chart.GetNextNumber(), NumberCounters{4});
    Undo();
    // The undone shape gave 3 back, so the numbering has no gap.
    EXPECT_EQ(AddShape(Point{0, 0}).GetNumberValue(), NumberCounters{3}) << "the next shape takes the number again";
}

TEST_F(ChartObjectsTest, DeferredActionsRunOnceAsOneStepWithThoseTheyQueue) {
    // The second action is queued while the first one runs, and the same call has to pick it up.
    chart.QueueDeferredAction([&] {
        AddShape(Point{0, 0});
        chart.QueueDeferredAction([&] { AddShape(Point{3000, 0}); });
    });
    chart.RunDeferredActions();
    // Finds the queue empty; had the actions stayed in it, there would be more than two shapes.
    chart.RunDeferredActions();
    EXPECT_EQ(chart.GetObjectCount(), 2);
    // One Undo takes away both shapes, as all the actions went into a single step.
    Undo();
    EXPECT_EQ(chart.GetObjectCount(), 0);
}

TEST_F(ChartObjectsTest, HitTestTakesTheTopmostEditableObjectAndCyclesDown) {
    CShape& bottom = AddShape(Point{1000, 1000});
    CShape& top = AddShape(Point{1200, 1100});
    CShape& distant = AddShape(Point{9000, 9000});
    const Point inBoth{1500, 1400};
    // The selection is on the lower shape to show that it does not win by being selected when the
    // point lies in both.
    chart.GetSelection().SelectOnly(bottom);
    EXPECT_EQ(chart.HitTest(inBoth), &top);
    EXPECT_EQ(chart.HitTest(inBoth, ObjectType::Line), nullptr);
    EXPECT_EQ(chart.HitTest({5000, 5000}), nullptr);
    EXPECT_EQ(chart.HitTestNext(&top, inBoth), &bottom);
    // From the lowest object under the point the search wraps around to the top.
    EXPECT_EQ(chart.HitTestNext(&bottom, inBoth), &top);
    // An object that is not under the point gives no place to go on from, so the topmost is taken.
    // Where nothing lies under the point, the object passed in comes back.
    EXPECT_EQ(chart.HitTestNext(&distant, inBoth), &top);
    EXPECT_EQ(chart.HitTestNext(&distant, {5000, 5000}), &distant);

    // The new layer becomes the one being edited, so the shapes on the first are out of reach
    // until all layers may be edited. Locking their layer puts them out of reach again.
    chart.AddLayer();
    EXPECT_EQ(chart.HitTest(inBoth), nullptr);
    chart.SetEditAllLayers(true);
    EXPECT_EQ(chart.HitTest(inBoth), &top);
    chart.SetLayerLocked(0, true);
    EXPECT_EQ(chart.HitTest(inBoth), nullptr);
}

TEST_F(ChartObjectsTest, ASelectedObjectBelowWinsOnlyWhenItIsNearer) {
    CShape& from = AddShape(Point{0, 1000});
    CShape& to = AddShape(Point{6000, 1000});
    CLine& lower = AddLine(from, to);
    CLine& upper = AddLine(AddShape(Point{0, 1100}), AddShape(Point{6000, 1100}));
    // The point lies 10 from one line and about 90 from the other, and both are within reach of
    // the hit test. Here upper means later in drawing order, though that line runs lower on the
    // page.
    const Point nearLower{3500, lower.GetFirstPoint().y + 10};
    EXPECT_EQ(chart.HitTest(nearLower), &upper);
    chart.GetSelection().SelectOnly(lower);
    EXPECT_EQ(chart.HitTest(nearLower), &lower);
    // Selection does not help the other line here, because this point is nearer to the topmost
    // one.
    EXPECT_EQ(chart.HitTest({3500, upper.GetFirstPoint().y - 10}), &upper);
}

TEST_F(ChartObjectsTest, CollectsInReadingOrderPageByPage) {
    // The shapes are added out of reading order, so that a plain walk through the layer would
    // fail.
    CShape* const secondPage = &AddShape(Point{12000, 100});
    CShape* const lower = &AddShape(Point{100, 3000});
    CShape* const right = &AddShape(Point{4000, 100});
    CShape* const left = &AddShape(Point{100, 700});
    const auto all = [](const CDiagramObject&) { return true; };
    EXPECT_THAT(ListOf(chart.CollectObjects(CollectScope::SelectionOrAll, all, CollectOrder::Reading).objects),
                ElementsAre(left, right, lower, secondPage));

    chart.GetSelection().DeselectAll();
    chart.GetSelection().AddSet(SetOf({left, lower, right}));
    // The excluded shape is selected too, so this shows that exclusion holds against the
    // selection.
    const CObjectSet excluded{*right};
    const auto collected =
        chart.CollectObjects(CollectScope::SelectionOrAll, all, CollectOrder::ReverseReading, &excluded);
    EXPECT_TRUE(collected.fromSelection);
    EXPECT_THAT(ListOf(collected.objects), ElementsAre(lower, left));
}

TEST_F(ChartObjectsTest, DeletingAShapeWithOneWayOutJoinsItsLines) {
    CShape &a = AddShape(Point{0, 0}), &b = AddShape(Point{0, 3000});
    CShape &middle = AddShape(Point{4000, 1500}), &end = AddShape(Point{8000, 1500});
    CLine &fromA = AddLine(a, middle), &fromB = AddLine(b, middle), &onward = AddLine(middle, end);
    CTextBlock& label = AddTextBlock(chart, {6000, 1500}, "then");
    // The label hangs on the line that the deletion will remove, which raises the question of
    // where it goes.
    Edit([&] { onward.AttachText(label, kTextOnFirstSegment); }, CObjectSet{label});
    const Bytes before = GetRecords(chart);

    Delete({&middle});
    // Two lines lead into the deleted shape and one leads out. The incoming lines are kept and
    // stretched to the next shape, and the outgoing one is gone.
    EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(&a, &b, &end, &fromA, &fromB, &label));
    for (const CLine* line : {&fromA, &fromB}) {
        EXPECT_TRUE(line->EndsAt(end));
        EXPECT_EQ(line->GetLastPoint(), end.GetPosition().MiddleOfSide(Side::Left));
    }
    // The label passes to the first of the joined lines, rather than being lost with its own.
    EXPECT_EQ(fromA.GetAttachedText(0), &label);
    const Bytes after = GetRecords(chart);
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    Redo();
    EXPECT_EQ(GetRecords(chart), after);
}

TEST_F(ChartObjectsTest, DeletingARunOfShapesInEitherOrderLeavesOneLineAcrossTheGap) {
    CShape &first = AddShapeAt(0), &a = AddShapeAt(1), &b = AddShapeAt(2), &last = AddShapeAt(3);
    CLine& line = AddLine(first, a);
    AddLine(a, b);
    AddLine(b, last);
    // The order in which the two shapes are named must not matter. The line from the first shape
    // survives, and its end skips both gaps.
    for (const auto& [one, other] : {std::pair{&a, &b}, {&b, &a}}) {
        Delete({one, other});
        EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(&first, &last, &line));
        EXPECT_TRUE(line.EndsAt(last));
        // Restores the whole row for the other order, so the references above stay good.
        Undo();
    }
}

TEST_F(ChartObjectsTest, DeletingAForkTakesAllItsLinesAndDissolvesItsGroup) {
    CShape &start = AddShape(Point{0, 1500}), &fork = AddShape(Point{4000, 1500});
    CShape &yes = AddShape(Point{8000, 0}), &no = AddShape(Point{8000, 3000});
    AddLine(start, fork);
    AddLine(fork, yes);
    AddLine(fork, no);
    AddGroup(chart, SetOf({&fork, &yes}));
    const Bytes before = GetRecords(chart);
    Delete({&fork});
    // With two ways out there is no single shape to join to, so the line into the fork goes as
    // well.
    EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(&start, &yes, &no));
    // One member would be left, so the group is dissolved and not kept around a single shape.
    EXPECT_EQ(yes.GetGroup(), nullptr);
    EXPECT_TRUE(chart.GetGroupList().IsEmpty());
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
}

TEST_F(ChartObjectsTest, HandlersCanVetoOrRedirectADeletion) {
    CShape &kept = AddShape(Point{0, 0}), &other = AddShape(Point{4000, 0}), &gone = AddShape(Point{0, 4000});
    CLine& line = AddLine(kept, other);
    {
        EventLog events;
        events.On({ChartEvent::OnQueryDeleteObjects},
                  [](const EventArguments&, EventReply& reply) { reply.cancelled = true; });
        Delete({&gone});
        // A refusal for the whole request leaves all four objects, three shapes and a line. The
        // log's handler goes with the block, and the next deletion is carried out.
        EXPECT_EQ(chart.GetObjectCount(), 4);
    }
    EventLog events;
    // This refusal is for one object, so the other shape in the same request is still deleted.
    events.Veto({ObjectEvent::OnQueryDelete, &kept});
    Delete({&kept, &gone});
    EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(&kept, &other, &line));

    chart.GetSelection().SelectOnly(line);
    // The handler asks for the selection to be deleted instead. The selected line goes, and the
    // shape that was named stays.
    events.On({ChartEvent::OnQueryDeleteObjects},
              [&](const EventArguments&, EventReply&) { chart.RequestDeleteSelection(); });
    Delete({&other});
    EXPECT_THAT(ListOf(chart.GetEditLayer()), ElementsAre(&kept, &other));
}

TEST_F(ChartObjectsTest, DuplicatesAreConnectedAndGroupedAmongThemselves) {
    CShape &a = AddShape(Point{0, 0}), &b = AddShape(Point{4000, 0}), &outside = AddShape(Point{8000, 0});
    CLine& line = AddLine(a, b);
    AddLine(b, outside);
    AddGroup(chart, SetOf({&a, &b}));
    const Bytes before = GetRecords(chart);

    // The set goes in holding the originals and comes out holding their copies in the same order.
    CObjectSet copies = SetOf({&a, &b, &line});
    chart.DuplicateObjects(copies, {0, 3000}, true);
    // Three objects were copied, and the fourth is a new group, made because both members of the
    // old one are in the set. The line to the outside shape was not named and has no copy.
    ASSERT_EQ(copies.GetCount(), 4);
    CDiagramObject &copyOfA = *copies.GetAt(0), &copyOfB = *copies.GetAt(1);
    EXPECT_EQ(copyOfA.GetBounds(), a.GetBounds().Translated({0, 3000}));
    EXPECT_EQ(chart.FindObjectById(copyOfA.GetId()), &copyOfA);
    EXPECT_EQ(chart.FindObjectById(a.GetId()), &a);
    EXPECT_EQ(copyOfA.AsShape()->GetShapeClass(), a.GetShapeClass());
    // The copied line joins the copied shapes and not the originals.
    EXPECT_TRUE(copies.GetAt(2)->AsLine()->StartsAt(copyOfA) && copies.GetAt(2)->AsLine()->EndsAt(copyOfB));
    EXPECT_THAT(ListOf(copies.GetAt(3)->AsGroup()->GetMemberSet()), ElementsAre(&copyOfA, &copyOfB));

    const Bytes after = GetRecords(chart);
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    Redo();
    EXPECT_EQ(GetRecords(chart), after);
}

TEST_F(ChartObjectsTest, AnEditReroutesTheLinesNearItAndTouchesNothingElse) {
    CLine& nearby = AddLine(AddShape(Point{0, 2000}), AddShape(Point{8000, 2000}));
    AddLine(AddShape(Point{0, 9000}), AddShape(Point{8000, 9000}));
    CShape& obstacle = AddShape(Point{4000, 5000});
    // The line starts out straight, so the later counts show that the obstacle made it bend.
    ASSERT_EQ(nearby.GetPoints().size(), 2u);

    // Set up after the shapes are in place, so that it records the move and not the building of
    // the chart.
    RecordedViews views;
    MoveObject(obstacle, 0, -3000);
    EXPECT_GT(nearby.GetPoints().size(), 2u);
    EXPECT_THAT(views.repaintedAtOnce, IsEmpty());
    ASSERT_EQ(views.batches.size(), 1u);
    // The other line runs below y 9000, so a repaint that stays above 8000 has not touched it.
    for (const Rect& rect : views.batches.front()) {
        EXPECT_LT(rect.bottom, 8000);
    }
    MoveObject(obstacle, 0, 3000);
    // Once the obstacle is out of the way the detour goes too.
    EXPECT_EQ(nearby.GetPoints().size(), 2u);
}

TEST_F(ChartObjectsTest, GrowingPastTheLastPageAddsPagesAndSaysSoOnce) {
    CShape& shape = AddShape(Point{0, 0});
    RecordedViews views;
    EventLog events;
    MoveObject(shape, 12000, 0);
    EXPECT_EQ(chart.GetPageLayout().GetPageCount(), 2);
    // The update may look at the pages more than once, but the views hear of it a single time.
    EXPECT_THAT(views.hints, ElementsAre(ViewHint::PagesChanged));
    EXPECT_EQ(events.Count({ChartEvent::OnPageSetupChanged}), 1);
    Undo();
    // The page that the move added goes when the move is undone.
    EXPECT_EQ(chart.GetPageLayout().GetPageCount(), 1);
}

// Notes the shapes in the order in which they are drawn, which is how the test sees both what is
// drawn and what lies beneath what.
class DrawnShapes final : public CDrawHook {
public:
    void OnDrawObject(CDrawInfo&, DrawPhase phase, RefCounted& object) override {
        // In this phase the object is a shape, which is what makes the cast below valid. Other
        // phases are skipped, so a shape is not listed again for them.
        if (phase == DrawPhase::BeforeShape) {
            shapes.push_back(&static_cast<CShape&>(object));
        }
    }

    std::vector<CShape*> shapes;
};

TEST_F(ChartObjectsTest, DrawsWhatIsVisibleAndAskedForBottomFirst) {
    CShape *const first = &AddShape(Point{0, 0}), *const distant = &AddShape(Point{9000, 0});
    // The shape added next lands on this layer and may not be drawn in any of the cases, not even
    // when it is asked for by name.
    chart.AddLayer({.visible = false});
    CShape* const hidden = &AddShape(Point{0, 0});
    chart.AddLayer();
    CShape* const top = &AddShape(Point{0, 0});
    chart.SetMasterLayerCurrent(true);
    CShape* const master = &AddShape(Point{0, 0});
    // Goes back to the chart's own layers; the master's shape is then drawn just when it is asked
    // for.
    chart.SetMasterLayerCurrent(false);
    chart.GetSelection().SelectOnly(*top);

    const BitmapCanvas canvas{{10, 10}};
    // An empty clip means no limit. The option for selected objects is set in all the cases, yet
    // the screen ignores it and print obeys it.
    const auto draw = [&](std::optional<Rect> clip, const CObjectSet* only = nullptr, bool masterOnly = false,
                          OutputKind output = OutputKind::Screen) {
        DrawnShapes drawn;
        CDrawInfo info{canvas, clip};
        info.SetOutputKind(output);
        info.SetOptions(DrawOption::SelectedOnly);
        info.SetHook(&drawn);
        chart.Draw(info, only, masterOnly);
        return drawn.shapes;
    };
    const CObjectSet some = SetOf({hidden, distant});
    EXPECT_THAT(draw({}), ElementsAre(first, distant, top));
    // The distant shape starts at x 9000, outside the clip.
    EXPECT_THAT(draw(Rect{0, 0, 500, 500}), ElementsAre(first, top));
    EXPECT_THAT(draw({}, &some), ElementsAre(distant));
    EXPECT_THAT(draw({}, nullptr, true), ElementsAre(master));
    EXPECT_THAT(draw({}, nullptr, false, OutputKind::Print), ElementsAre(top));
}

TEST_F(ChartObjectsTest, MasterItemsTakeSevenIdsAndLeaveTheChartAlone) {
    const ObjectId firstId = document.GetNextObjectId();
    const CMasterItemTable items = CreateMasterItems(chart);
    // The ids must follow on from the next free one without a gap, so the expected id steps along
    // with the items.
    for (ObjectId id = firstId; const CObjectRef& item : items) {
        EXPECT_EQ(item->GetId(), id++);
    }
    EXPECT_EQ(items[0]->GetText(), chart.GetName());
    EXPECT_EQ(items[4]->GetBounds().TopLeft(), (Point{180, 1260}));
    EXPECT_EQ(items[6]->GetTextArea(0), nullptr);
    // The seven items are numbered from 0 to 6, so 7 is the first kind that does not exist.
    EXPECT_EQ(CreateMasterItem(chart, DefaultObjectKind{7}), nullptr);
    // Making the items uses up ids, but it puts nothing on the chart and leaves no step to undo.
    EXPECT_EQ(chart.GetObjectCount(), 0);
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
}

}  // namespace
}  // namespace ledgrove
