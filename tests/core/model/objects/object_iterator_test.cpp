// Which objects each kind of walk over a chart visits, and in which order.
#include "core/model/objects/object_iterator.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "support/core/chart_test.h"
#include "support/core/plain_object.h"

namespace ledgrove {
namespace {

// Walks over a chart with five layers and a master layer and compares the objects visited, written
// as a string of their one-letter names, with the expected order. The constructor builds the
// chart, and Forward and Backward turn a walk into such a string. The cases differ in which layers
// the walk admits and in whether departments are included.
class ObjectIterator : public ChartTest {
protected:
    ObjectIterator() {
        // This layer gets no objects, so walks in both directions have to step across a gap
        // between b and h.
        chart.InsertLayerAt({.name = "Empty"}, 1);
        chart.InsertLayerAt({.name = "Hidden", .visible = false}, 2);
        chart.InsertLayerAt({.name = "Locked", .locked = true, .printable = false}, 3);
        chart.InsertLayerAt({.name = "Top"}, 4);
        // The letter tells the layer: M is on the master, h on the hidden layer, l on the locked
        // one that does not print, and t on top.
        for (const auto& [name, layer] :
             {std::pair{"M", kMasterLayer}, {"a", 0}, {"b", 0}, {"h", 2}, {"l", 3}, {"t", 4}}) {
            const CObjectRef object = MakeRef<PlainObject>();
            object->SetName(name);
            chart.InsertObject(*object, layer);
        }
    }

    // Takes the walk by value, so the caller's copy keeps its position and can be used again for
    // the other direction.
    static std::string Forward(CObjectIterator walk) {
        std::string names;
        for (const CDiagramObject& object : walk)
            names += object.GetName();
        return names;
    }

    static std::string Backward(CObjectIterator walk) {
        std::string names;
        // Going backwards starts at the last object and ends when Prev returns null.
        for (const CDiagramObject* object = walk.Last(); object; object = walk.Prev())
            names += object->GetName();
        return names;
    }
};

TEST_F(ObjectIterator, VisitsTheLayersOfItsKindInBothDirections) {
    CObjectIterator single{chart, LayerMode::All, true};
    single.SetSingleLayer(3);
    // Hidden and printable are separate: h is missing only from the visible walk and l only from
    // the printable one. Editable covers the current layer alone, hence ab without t.
    const std::pair<CObjectIterator, std::string> cases[] = {
        {{chart, IteratorKind::AllLayers}, "abhlt"},
        {{chart, IteratorKind::MasterOnly}, "M"},
        {{chart, IteratorKind::Editable}, "ab"},
        {{chart, IteratorKind::MasterAndLayers}, "Mabhlt"},
        {{chart, LayerMode::Printable, true}, "abht"},
        {{chart, LayerMode::Visible, true}, "ablt"},
        {{chart, [](const CDiagramObject& object) { return object.GetName() != "a"; }}, "bhlt"},
        {single, "l"},
    };
    for (const auto& [walk, names] : cases) {
        EXPECT_EQ(Forward(walk), names);
        // Without departments the backward walk has to be the exact mirror of the forward one.
        EXPECT_EQ(Backward(walk), std::string(names.rbegin(), names.rend()));
    }
}

TEST_F(ObjectIterator, AViewSeesWhatIsEditable) {
    chart.SetEditAllLayers(true);
    // Editing all layers still leaves out the hidden and the locked one.
    EXPECT_EQ(Forward(CObjectIterator::ForView(chart)), "abt");
    chart.SetMasterLayerCurrent(true);
    // A current master layer takes precedence, although editing of all layers is still switched
    // on.
    EXPECT_EQ(Forward(CObjectIterator::ForView(chart)), "M");
}

TEST_F(ObjectIterator, DepartmentsComeFirstOnTheirLayerEitherWay) {
    CDepartments& lanes = chart.GetDepartments();
    lanes.AppendDepartment("Sales").SetName("D");
    lanes.SetLayerIndex(0);
    EXPECT_EQ(Forward({chart, IteratorKind::AllLayers}), "Dabhlt");
    // D comes before b and a here too, so with departments the backward walk is not the mirror of
    // the forward one, which would end in D.
    EXPECT_EQ(Backward({chart, IteratorKind::AllLayers}), "tlhDba");
    // The last argument decides whether departments are visited; false leaves D out.
    EXPECT_EQ(Forward({chart, LayerMode::All, false}), "abhlt");

    // The lanes now lie on the layer without objects, so D appears between b and h.
    lanes.SetLayerIndex(1);
    EXPECT_EQ(Forward({chart, IteratorKind::AllLayers}), "abDhlt");
}

}  // namespace
}  // namespace ledgrove
