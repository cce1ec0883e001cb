// A chart's layers through the dispatch model: the collection's lookups, one wrapper a layer, the flags as undoable
// edits, a wrapper that outlives its layer, and the chart's members that add and choose layers.
#include <gtest/gtest.h>

#include "automation/dispatch/layer.h"
#include "automation/dispatch/object.h"
#include "chart_script.h"
#include "core/model/layers/layer.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Each test starts with two layers, "Sales" at model index 0 and "Stock" at index 1, and a script
// variable Layers that holds the collection. Script numbers run one higher than model indexes, so
// Layers.Item(2) is chart.GetLayer(1).
class LayerTest : public ChartScriptTest {
protected:
    LayerTest() {
        chart.SetLayerName(0, "Sales");
        chart.AddLayer({.name = "Stock"});
        // Set explicitly, so that the tests start on "Sales" whatever adding a layer does to the
        // current one.
        chart.SetCurrentLayerIndex(0);
        Run(IsVBScript() ? "Set Layers = Chart.Layers" : "var Layers = Chart.Layers");
    }

    // Binds a script variable to an object. VBScript needs Set for this, while a plain assignment
    // there would take the object's default value; JScript declares the variable with var.
    void Assign(const std::string& name, const std::string& expression) {
        Run((IsVBScript() ? "Set " : "var ") + name + " = " + expression);
    }
};

TEST_P(LayerTest, TheCollectionFindsLayersByNameNumberAndARunningSearch) {
    EXPECT_EQ(Evaluate("Layers.Count"), "2");
    EXPECT_EQ(Evaluate("Layers.Valid"), "-1");
    EXPECT_EQ(Evaluate("Layers.Item(\"stock\").Name"), "Stock") << "the name in another case";
    // The letters "toc" sit inside "Stock", so a match may begin anywhere in the name and ignores
    // case as well.
    EXPECT_EQ(Evaluate("Layers.Item(\"TOC\").Name"), "Stock") << "a part of the name";
    EXPECT_EQ(Evaluate("Layers.Item(\"Sale\").Name"), "Sales");
    // A lookup that fails still answers a wrapper, so a script can ask for Valid or Deleted
    // without first testing for Nothing.
    EXPECT_EQ(Evaluate("Layers.Item(\"Nothing\").Valid"), "0");
    EXPECT_EQ(Evaluate("Layers.Item(1).Name") + "," + Evaluate("Layers.Item(1).Index"), "Sales,1");
    // Zero is no position among the ordinary layers, which start at 1; it reaches the master
    // layer, and that counts as valid.
    EXPECT_EQ(Evaluate("Layers.Item(0).Index"), "0") << "the master layer";
    EXPECT_EQ(Evaluate("Layers.Item(0).Valid"), "-1");
    chart.SetCurrentLayerIndex(1);
    EXPECT_EQ(Evaluate("Layers.Item(-1).Name"), "Stock") << "the current layer";
    EXPECT_EQ(Evaluate("Layers.Item(7).Deleted"), "-1");

    // A new collection runs through the layers, gives one empty wrapper and starts again.
    Assign("Fresh", "Chart.Layers");
    // With two layers, four calls go through Sales, Stock, the empty wrapper and Sales again. The
    // empty wrapper's name is blank, which leaves the two semicolons side by side.
    std::string walk;
    for (int i = 0; i < 4; ++i)
        walk += Evaluate(Pick("Fresh.Item().Name", "Fresh.Item().Name")) + ";";
    EXPECT_EQ(walk, "Sales;Stock;;Sales;");
    // A number sets where the search goes on.
    EXPECT_EQ(Evaluate("Fresh.Item(1).Name") + Evaluate("Fresh.Item().Name"), "SalesStock");

    // The collection reads the chart at every call.
    chart.AddLayer({.name = "Staff"});
    EXPECT_EQ(Evaluate("Layers.Count"), "3");
    EXPECT_EQ(Evaluate("Layers.Item(3).Name"), "Staff");
    EXPECT_TRUE(Evaluate("Layers.Parent.Valid") == "-1");
}

// Is and === compare object identity, so these checks hold only if one and the same wrapper comes
// back from a lookup by number, by name, as the current layer and from ActiveLayer.
TEST_P(LayerTest, ALayerHasOneWrapperWhereverItIsAskedFor) {
    chart.SetCurrentLayerIndex(1);
    EXPECT_EQ(Evaluate(Pick("Layers.Item(2) Is Chart.ActiveLayer", "Layers.Item(2) === Chart.ActiveLayer")), "-1");
    EXPECT_EQ(Evaluate(Pick("Layers.Item(\"Stock\") Is Layers.Item(-1)", "Layers.Item(\"Stock\") === Layers.Item(-1)")),
              "-1");
    EXPECT_EQ(Evaluate(Pick("Layers.Item(7) Is Layers.Item(7)", "Layers.Item(7) === Layers.Item(7)")), "0")
        << "each failed lookup answers a new empty wrapper";
    EXPECT_EQ(Evaluate("Chart.ActiveLayer.Index"), "2");
    EXPECT_EQ(Evaluate("Layers.Item(1).Chart.Valid"), "-1");
}

TEST_P(LayerTest, FlagsAndNamesAreUndoableEditsThatHappenOnlyWhenTheyChangeSomething) {
    Assign("Stock", "Layers.Item(2)");
    // The last undo step serves as a marker: if it is unchanged after an assignment, the
    // assignment recorded nothing.
    std::uint64_t step = LastStep();
    Run("Stock.Locked = False");
    EXPECT_EQ(LastStep(), step) << "the flag as it was: no step";
    Run("Stock.Locked = True");
    EXPECT_TRUE(chart.GetLayer(1)->IsLocked());
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(Evaluate("Stock.Locked"), "-1");
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(chart.GetLayer(1)->IsLocked());

    // The marker is taken anew, because an edit and its undo have happened since the first one.
    step = LastStep();
    // Layer 1 in the script is index 0 in the model, the current layer. Hiding it is refused
    // quietly: the flag stays and no step is recorded.
    Run("Layers.Item(1).Visible = False");
    EXPECT_TRUE(chart.GetLayer(0)->IsVisible()) << "the current layer stays visible";
    EXPECT_EQ(LastStep(), step);
    Run("Stock.Visible = False");
    EXPECT_FALSE(chart.GetLayer(1)->IsVisible());
    Run("Stock.Printable = False");
    EXPECT_FALSE(chart.GetLayer(1)->IsPrintable());
    // The two flags are joined as text, so "00" means that both read false.
    EXPECT_EQ(Evaluate("Stock.Visible") + Evaluate("Stock.Printable"), "00");
    Run("Stock.Name = \"Stores\"");
    EXPECT_EQ(chart.GetLayer(1)->GetName(), "Stores");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetLayer(1)->GetName(), "Stock");

    Call("Stock.Activate");
    // The fixture left index 0 current, so the 1 found here is the work of Activate.
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);
}

TEST_P(LayerTest, AWrapperOutlivesItsLayerAndThenDoesNothing) {
    Assign("Stock", "Layers.Item(\"Stock\")");
    // The layer is deleted through the model while the script variable still holds its wrapper,
    // which must notice the loss by itself.
    chart.DeleteLayer(1);
    ASSERT_EQ(chart.GetLayerCount(), 1);
    // The text is Valid, "0", followed directly by Deleted, "-1".
    EXPECT_EQ(Evaluate("Stock.Valid") + Evaluate("Stock.Deleted"), "0-1");
    // The name is blank, and the index and the lock flag both read 0. An index of 0 does not by
    // itself mean a lost layer, since the master layer reads 0 too; Valid tells them apart.
    EXPECT_EQ(Evaluate("Stock.Name") + "|" + Evaluate("Stock.Index") + Evaluate("Stock.Locked"), "|00");
    Run("Stock.Name = \"Back\"");
    Run("Stock.Locked = True");
    Call("Stock.Activate");
    // Sales is now the one layer left, so it would show the damage if a write through the dead
    // wrapper fell through to another layer.
    EXPECT_EQ(chart.GetLayer(0)->GetName(), "Sales");
    EXPECT_FALSE(chart.GetLayer(0)->IsLocked());
    EXPECT_EQ(Evaluate("Stock.Parent.Valid"), "-1") << "the chart is still there";

    // Undo brings back a layer of its own, which gets a wrapper of its own.
    ASSERT_TRUE(Undo());
    // The old wrapper stays invalid even though a layer of the same name is back, so a script has
    // to look the layer up again after an undo.
    EXPECT_EQ(Evaluate("Stock.Valid"), "0");
    EXPECT_EQ(Evaluate("Layers.Item(\"Stock\").Valid"), "-1");
}

TEST_P(LayerTest, TheChartAddsLayersUnderNewNamesAndKeepsHiddenOrLockedOnesFromBecomingCurrent) {
    // The arguments after the name are visible, locked and printable, as the checks on "Hidden"
    // and "Locked" below show. A name that is taken exactly as written gives Nothing and adds no
    // layer.
    EXPECT_EQ(Evaluate(Pick("Chart.AddLayer(\"Stock\", True, False, True) Is Nothing",
                            "Chart.AddLayer(\"Stock\", true, false, true) === null")),
              "-1");
    EXPECT_EQ(chart.GetLayerCount(), 2);
    // Names are compared with case here, unlike in the lookups of the collection, where "stock"
    // finds "Stock".
    EXPECT_EQ(Evaluate("Chart.AddLayer(\"stock\", True, False, True).Index"), "3") << "another case is another name";
    // A new layer that is visible and unlocked becomes the current one: script number 3 is model
    // index 2.
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 2);

    const std::string numbered = Evaluate("Chart.AddLayer(\"\", True, False, True).Name");
    EXPECT_FALSE(numbered.empty());
    EXPECT_EQ(chart.GetLayer(3)->GetName(), numbered);
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 3);

    AddShapeAt(0);
    // Something must be selected beforehand, or the empty selection checked after the next call
    // would prove nothing.
    chart.GetSelection().Add(*ObjectsOf(chart, ObjectType::Shape).front());
    // Adding a hidden layer leaves the current layer at index 3, yet it still clears the
    // selection.
    Assign("Hidden", "Chart.AddLayer(\"Hidden\", False, False, True)");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 3);
    EXPECT_TRUE(chart.GetSelection().IsEmpty());
    EXPECT_FALSE(chart.GetLayer(4)->IsVisible());
    // VBScript does not allow parentheses around several arguments when a call stands as a
    // statement, so the two languages need different texts.
    Run(Pick("Chart.AddLayer \"Locked\", True, True, False", "Chart.AddLayer(\"Locked\", true, true, false)"));
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 3);
    EXPECT_TRUE(chart.GetLayer(5)->IsLocked());
    EXPECT_FALSE(chart.GetLayer(5)->IsPrintable());
}

TEST_P(LayerTest, TheActiveLayerIsChosenByWrapperNumberOrName) {
    // The layer named "2" takes the third place, so assigning "2" shows whether a number or a name
    // is meant: the number leads to index 1, the name would lead to index 2.
    chart.AddLayer({.name = "2"});
    chart.SetCurrentLayerIndex(0);
    Run("Chart.ActiveLayer = \"sale\"");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);
    Run("Chart.ActiveLayer = \"stoc\"");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1) << "a part of a name";
    Run("Chart.ActiveLayer = \"1\"");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0) << "a text that is a number is a position";
    Run("Chart.ActiveLayer = \"2\"");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1) << "the second layer, not the one named 2";
    // The third layer, which its own name could not reach above, is chosen through its wrapper.
    Run(Pick("Set Chart.ActiveLayer = Layers.Item(3)", "Chart.ActiveLayer = Layers.Item(3)"));
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 2);
    // None of these values chooses a layer, and the current one stays at index 2. The numbers 0
    // and -1 are refused here, although Layers.Item accepts them for the master and the current
    // layer.
    for (const std::string nothing : {"0", "-1", "9", "\"\"", "\"Nowhere\"", "Layers.Item(9)", "Chart"}) {
        // The last two kinds of value are objects, which VBScript assigns with Set; the rest are
        // plain numbers and texts.
        const bool object = nothing == "Chart" || nothing.starts_with("Layers");
        Run((object && IsVBScript() ? "Set " : "") + std::string{"Chart.ActiveLayer = "} + nothing);
        EXPECT_EQ(chart.GetCurrentLayerIndex(), 2) << nothing;
    }

    // A layer of another chart is not this chart's.
    CGrovDoc other;
    CChart& otherChart = StartDocument(other);
    // This wrapper belongs to index 0 of the other chart. If only its index were used, this chart
    // would switch from 2 to 0.
    host.AddObject("OtherLayer", GetLayerDispatch(otherChart.GetLayer(0)).Get());
    Run(Pick("Set Chart.ActiveLayer = OtherLayer", "Chart.ActiveLayer = OtherLayer"));
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 2);
}

TEST_P(LayerTest, AnObjectMovesToTheLayerOfAWrapper) {
    CShape& shape = AddShapeAt(0);
    host.AddObject("Box", CAutoObject::GetObjectDispatch(&shape).Get());
    Run(Pick("Set Box.Layer = Layers.Item(\"Stock\")", "Box.Layer = Layers.Item(\"Stock\")"));
    EXPECT_EQ(shape.GetLayerIndex(), 1);
    // Reading Layer gives the script's number, one above the model: index 1 reads as 2.
    EXPECT_EQ(Evaluate("Box.Layer"), "2");
    // A part of a name is enough here too, and "sal" finds "Sales" in spite of the case.
    Run("Box.Layer = \"sal\"");
    EXPECT_EQ(shape.GetLayerIndex(), 0);
    // The shape was moved back to Sales just before, and an assignment that names no layer leaves
    // it there.
    Run(Pick("Set Box.Layer = Layers.Item(9)", "Box.Layer = Layers.Item(9)"));
    EXPECT_EQ(shape.GetLayerIndex(), 0) << "an empty wrapper names no layer";
}

LEDGROVE_CHART_SCRIPT_TESTS(LayerTest);

}  // namespace
}  // namespace ledgrove
