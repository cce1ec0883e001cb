// The chart object's members that delete and order layers, and name and remove property lists.
#include <gtest/gtest.h>

#include "chart_script.h"
#include "core/model/layers/layer.h"
#include "core/model/properties/property_lists.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Moves and deletes layers through script calls, then creates property lists in the model and
// names and removes them from the script. Layer positions in the script count from 1 and the
// chart's indexes from 0, so the last layer is count to the script and count - 1 to the chart. The
// constructor adds three layers and makes the first current, which the deletion test relies on
// because the current layer cannot be deleted.
class ChartLayersTest : public ChartScriptTest {
protected:
    ChartLayersTest() {
        for (const char* name : {"Sales", "Stock", "Staff"})
            chart.AddLayer({.name = name});
        chart.SetCurrentLayerIndex(0);
    }

    std::string Names() const {
        std::string names;
        for (int index = 0; index < chart.GetLayerCount(); ++index)
            names += chart.GetLayer(index)->GetName() + ";";
        return names;
    }
};

TEST_P(ChartLayersTest, LayersMoveOneStepAndTheMovedOneBecomesCurrent) {
    const std::string start = Names();
    const int count = chart.GetLayerCount();
    EXPECT_EQ(Evaluate("Chart.MoveLayerBack(1)"), "0");
    EXPECT_EQ(Evaluate("Chart.MoveLayerForward(" + std::to_string(count) + ")"), "0");
    EXPECT_EQ(Names(), start);
    // With a count of 4, say, position 4 is index 3, and one step back puts Staff at index 2,
    // which is count - 2.
    EXPECT_EQ(Evaluate("Chart.MoveLayerBack(" + std::to_string(count) + ")"), "-1");
    EXPECT_EQ(chart.GetLayer(count - 2)->GetName(), "Staff");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), count - 2);
    EXPECT_EQ(Evaluate("Chart.MoveLayerForward(1)"), "-1");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);
}

TEST_P(ChartLayersTest, TheCurrentLayerAndPositionsThatNameNoLayerAreNotDeleted) {
    const int count = chart.GetLayerCount();
    // Position 1 is the current layer; 0, -1 and count + 1 lie outside the range.
    for (const std::string& position : std::vector<std::string>{"1", "0", "-1", std::to_string(count + 1)})
        EXPECT_EQ(Evaluate("Chart.DeleteLayer(" + position + ")"), "0") << position;
    EXPECT_EQ(chart.GetLayerCount(), count);
    EXPECT_EQ(Evaluate("Chart.DeleteLayer(" + std::to_string(count) + ")"), "-1");
    EXPECT_EQ(chart.GetLayerCount(), count - 1);
    EXPECT_EQ(Names().find("Staff"), std::string::npos);

    Run("Chart.EditAllLayers = True");
    EXPECT_TRUE(chart.GetEditAllLayers());
    EXPECT_EQ(Evaluate("Chart.EditAllLayers"), "-1");
}

TEST_P(ChartLayersTest, PropertyListsAreNamedByPositionAndRemovedByPositionOrName) {
    CPropertyLists& lists = chart.GetPropertyLists();
    // GetList creates a list that is not there yet, so these two calls are the set-up for the
    // count of 2.
    lists.GetList("Costs");
    lists.GetList("Owners");
    EXPECT_EQ(Evaluate("Chart.PropertyListCount"), "2");
    // The order of the lists is not assumed, so the name is compared with the model's. GetListAt
    // counts from 1, as the script does.
    const std::string first = Evaluate("Chart.GetPropertyListName(1)");
    EXPECT_EQ(first, std::string{lists.GetListAt(1)->GetName()});
    EXPECT_EQ(Evaluate("Chart.GetPropertyListName(0)") + Evaluate("Chart.GetPropertyListName(3)"), "");
    EXPECT_EQ(Evaluate("Chart.RemovePropertyList(\"\")"), "0");
    EXPECT_EQ(Evaluate("Chart.RemovePropertyList(\"costs\")"), "0") << "the name with its case";
    EXPECT_EQ(Evaluate("Chart.RemovePropertyList(3)"), "0");
    EXPECT_EQ(Evaluate("Chart.RemovePropertyList(\"Costs\")"), "-1");
    // With Costs gone, the remaining list is at position 1.
    EXPECT_EQ(Evaluate("Chart.RemovePropertyList(1)"), "-1");
    EXPECT_EQ(lists.GetCount(), 0);
    EXPECT_TRUE(document.IsModified());
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartLayersTest);

}  // namespace
}  // namespace ledgrove
