// The order of objects in a layer, the index that finds them, and the edits of layers.
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/layers/layer_undo.h"
#include "support/core/chart_edit_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"

#include <random>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Puts one chart through edits of its layers and compares the result with orders worked out by
// hand, with a plain scan of the objects, or with the chart's records taken beforehand. The edits
// go through the chart or the layer, and undo and redo then have to lead back to the same state.
// The tests share the chart of the base fixture and a reference to its first edit layer, which
// stays on that layer when another becomes current or the order changes.
class LayerTest : public ChartEditTest {
protected:
    // Also checks that each layer's stored index matches its place, so a name check after a
    // reorder, deletion or undo covers the indices too.
    std::vector<std::string> GetNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < chart.GetLayerCount(); ++i) {
            EXPECT_EQ(chart.GetLayer(i)->GetLayerIndex(), i);
            names.push_back(chart.GetLayer(i)->GetName());
        }
        return names;
    }

    CLayer& layer = chart.GetEditLayer();
};

TEST_F(LayerTest, StackingMovesOneStepOrAllTheWay) {
    CShape *a = &AddShape(Point{0, 0}), *b = &AddShape(Point{0, 0}), *c = &AddShape(Point{0, 0});
    // c is already on top and a already at the bottom, so neither call may change the order.
    layer.BringToFront(*c);
    layer.SendBackward(*a);
    EXPECT_THAT(ListOf(layer), ElementsAre(a, b, c));
    layer.SendBackward(*b);
    EXPECT_THAT(ListOf(layer), ElementsAre(b, a, c));
    layer.BringForward(*a);
    EXPECT_THAT(ListOf(layer), ElementsAre(b, c, a));
    layer.SendToBack(*a);
    layer.BringToFront(*b);
    // The search answers in stacking order, bottom first, not in the order the shapes were added.
    EXPECT_THAT(layer.FindObjects({0, 0, 10, 10}), ElementsAre(a, c, b));
}

TEST_F(LayerTest, OrderNumbersSurviveManyInsertionsAtOnePlace) {
    for (int i = 0; i < 4; ++i) {
        AddShape(Point{0, 0});
    }
    for (int i = 0; i < 200; ++i) {
        // The object below the top one goes down a step, so the two middle objects of the four
        // swap places each round and new numbers keep being needed in the same gap.
        layer.SendBackward(*layer.GetTail()->GetPrev());
        // With less_equal as the comparison, two equal neighbours count as unsorted, so the
        // numbers have to rise strictly.
        ASSERT_TRUE(std::ranges::is_sorted(ListOf(layer), std::less_equal{}, &CDiagramObject::GetListOrder));
    }
}

TEST_F(LayerTest, IndexAnswersAsAPlainScanDoesThroughEditsAndUndo) {
    // The fixed seed makes a failing step repeatable.
    std::mt19937 random{5};
    const auto anyRect = [&] {
        const auto upTo = [&](unsigned limit) { return static_cast<int>(random() % limit); };
        return Rect::FromSize({upTo(20000), upTo(20000)}, {400 + upTo(3000), 400 + upTo(3000)});
    };
    for (int step = 0; step < 300; ++step) {
        // With fewer than five objects the step can only add, so the object picked below at an
        // index under five is used only when there are enough. Otherwise two kinds in five add,
        // and one each moves, deletes and undoes.
        const unsigned kind = layer.GetCount() < 5 ? 0 : random() % 5;
        CDiagramObject* const object = chart.GetAllObjects().GetAt(static_cast<int>(random() % 5));
        if (kind <= 1) {
            AddShape(anyRect());
        } else if (kind == 2) {
            Place(*object, anyRect());
        } else if (kind == 3) {
            Delete({object});
        } else {
            Undo();
        }

        const Rect area = anyRect();
        std::vector<CDiagramObject*> drawn;
        std::vector<Rect> obstacles;
        Size extent;
        // The expected answers come from visiting the whole layer in stacking order, without the
        // index.
        for (CDiagramObject& each : layer) {
            const Rect bounds = each.GetDrawBounds();
            extent = {std::max(extent.cx, bounds.right), std::max(extent.cy, bounds.bottom)};
            each.AddRouteObstacles(obstacles);
            // Only the rectangle appended last is widened, so the scan relies on each shape adding
            // exactly one obstacle.
            obstacles.back() = obstacles.back().Inflated(CLayer::kObstacleMargin);
            if (bounds.Intersects(area)) {
                drawn.push_back(&each);
            }
        }
        // Comparing vectors checks the order of the objects found as well as which ones they are.
        ASSERT_EQ(layer.FindDrawnObjects(area), drawn) << step;
        ASSERT_EQ(layer.GetObstacles(), obstacles) << step;
        ASSERT_EQ(chart.GetExtent(true), extent) << step;
    }
}

TEST_F(LayerTest, NewLayersGetFreeNumbersAndBecomeCurrent) {
    chart.GetSelection().Add(AddShape(Point{0, 0}));
    chart.AddLayer({.name = "Layer 3"});
    // The unnamed layer is the third one and "Layer 3" is taken, so it becomes "Layer 4", although
    // "Layer 2" is free.
    chart.AddLayer();
    EXPECT_THAT(GetNames(), ElementsAre("Layer 1", "Layer 3", "Layer 4"));
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 2);
    EXPECT_TRUE(chart.GetSelection().IsEmpty());
    // One undo takes back only the second addition, and the layer that was current before it is
    // current again.
    Undo();
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);
    Redo();
    EXPECT_THAT(GetNames(), ElementsAre("Layer 1", "Layer 3", "Layer 4"));
}

TEST_F(LayerTest, DeletingKeepsAUsableLayerCurrentThroughUndoAndRedo) {
    struct Case {
        int current, deleted;
        const char* currentAfter;
    };
    chart.AddLayer({.name = "hidden", .visible = false});
    chart.AddLayer({.name = "third"});
    chart.AddLayer({.name = "fourth"});
    // Deleting the current layer 0 passes over the hidden layer and lands on "third", while
    // deleting the current layer 2 goes down to "Layer 1" and not up to "fourth". In the last case
    // "third" stays current although its index drops from 2 to 1.
    for (const Case& c :
         {Case{3, 2, "fourth"}, {0, 0, "third"}, {2, 2, "Layer 1"}, {0, 3, "Layer 1"}, {2, 0, "third"}}) {
        chart.SetCurrentLayerIndex(c.current);
        chart.DeleteLayer(c.deleted);
        EXPECT_EQ(chart.GetEditLayer().GetName(), c.currentAfter);
        Undo();
        Redo();
        EXPECT_EQ(chart.GetEditLayer().GetName(), c.currentAfter);
        // The closing undo restores all four layers, so each case starts from the same chart.
        Undo();
        EXPECT_EQ(chart.GetCurrentLayerIndex(), c.current);
        EXPECT_THAT(GetNames(), ElementsAre("Layer 1", "hidden", "third", "fourth"));
    }
}

TEST_F(LayerTest, UndoOfADeletedLayerBringsBackItsObjectsTheirGroupAndItsLanes) {
    Edit([&] { chart.GetDepartments().AppendDepartment("Sales"); });
    CShape& lower = AddShape(Point{2000, 200});
    chart.AddLayer();
    CShape& upper = AddShape(Point{5000, 200});
    AddLine(lower, upper);
    // The group has a member on either layer, so deleting one layer breaks into a group that
    // reaches beyond it.
    AddGroup(chart, SetOf({&lower, &upper}));
    const Bytes before = GetRecords(chart);

    chart.DeleteLayer(0);
    // The shape is read after its layer has gone, so it has to outlive the layer while belonging
    // to no chart.
    EXPECT_EQ(lower.GetChart(), nullptr);
    // The lanes have moved to the remaining layer, which was at index 1 and is now at 0.
    EXPECT_TRUE(chart.IsDepartmentLayer(0));
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    EXPECT_TRUE(chart.IsDepartmentLayer(0));
}

TEST_F(LayerTest, RefusedEditsChangeNothing) {
    // The only layer can be neither deleted nor hidden, and there is no layer 7. None of these
    // calls may leave an undo step.
    chart.DeleteLayer(0);
    chart.SetLayerVisible(0, false);
    chart.SetLayerLocked(7, true);
    EXPECT_FALSE(document.GetUndoManager().CanUndo());

    // With a second layer, deleting or hiding layer 0 would be allowed, so below only the veto can
    // stop it.
    chart.AddLayer();
    const Bytes before = GetRecords(chart);
    EventLog events;
    using enum ChartEvent;
    for (const ChartEvent event :
         {OnQueryAddLayer, OnQueryDeleteLayer, OnQueryLayerRename, OnQueryLayerVisible, OnQueryLayerLocked}) {
        events.Veto({event});
    }
    EXPECT_EQ(chart.AddLayer(), nullptr);
    chart.DeleteLayer(0);
    chart.SetLayerName(0, "other");
    chart.SetLayerVisible(0, false);
    chart.SetLayerLocked(0, true);
    // Five refused edits leave five entries, one query for each.
    EXPECT_EQ(events.Take().size(), 5u);
    EXPECT_EQ(GetRecords(chart), before);
}

TEST_F(LayerTest, PropertiesAndOrderAreUndone) {
    chart.AddLayer({.name = "b"});
    chart.AddLayer({.name = "c"});
    chart.SetLayerName(0, "a");
    chart.SetLayerVisible(0, false);
    chart.SetLayerLocked(0, true);
    chart.SetLayerPrintable(0, false);
    Edit([&] {
        // Each place holds the old index of the layer that goes there: old 1, 2, 0 turns a, b, c
        // into b, c, a.
        const std::vector order{1, 2, 0};
        chart.GetUndoManager().Record<CLayerOrderUndo>(chart, order);
        chart.ReorderLayers(order);
    });
    EXPECT_THAT(GetNames(), ElementsAre("b", "c", "a"));
    EXPECT_EQ(layer.GetProperties(), (LayerProperties{"a", true, false, false}));
    // The lanes follow their layer from index 0 to 2.
    EXPECT_EQ(chart.GetDepartments().GetLayerIndex(), 2);
    // Five steps are undone: the reordering and the four property changes. The two added layers
    // stay.
    for (int i = 0; i < 5; ++i) {
        Undo();
    }
    EXPECT_THAT(GetNames(), ElementsAre("Layer 1", "b", "c"));
    EXPECT_EQ(layer.GetProperties(), LayerProperties{"Layer 1"});
}

TEST_F(LayerTest, MergingStacksByKeyAndKeepsUnlistedObjects) {
    CShape *a = &AddShape(Point{0, 0}), *b = &AddShape(Point{0, 0}), *c = &AddShape(Point{0, 0});
    // Keys are compared as unsigned numbers, so c with 7 goes below b with 0xFFFFFFFF; read as
    // signed, that key would be -1 and come first. The unlisted a ends on top.
    EXPECT_TRUE(chart.MergeIntoSingleLayer({{0xFFFFFFFF, b}, {7, c}}));
    EXPECT_THAT(ListOf(layer), ElementsAre(c, b, a));
    chart.AddLayer();
    EXPECT_FALSE(chart.MergeIntoSingleLayer({}));
}

}  // namespace
}  // namespace ledgrove
