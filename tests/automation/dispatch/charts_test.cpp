// The charts collection: the first chart of each open document, found by position or by the document's name.
#include <gtest/gtest.h>

#include "chart_script.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

class ChartsTest : public ChartScriptTest {
protected:
    // Runs after the members below are made, so the other document already has its first chart and
    // this adds a second one, which the collection must leave out.
    ChartsTest() {
        // Two dots in the name let the tests tell where a name without its extension ends.
        document.SetPathName("C:\\plans\\Harbour.v2.gro", false);
        other.SetPathName("C:\\plans\\Quay.gro", false);
        other.AddChart("Second page");
    }

    CGrovDoc other;
    // Made from the document above, so it has to be declared after it.
    CChart& otherChart = StartDocument(other);
};

TEST_P(ChartsTest, ItHoldsTheFirstChartOfEachOpenDocument) {
    Run(Pick("Set all = App.Charts", "all = App.Charts"));
    EXPECT_EQ(Evaluate("all.Count"), "2");
    // Positions count from 1, and an item is the very wrapper that the script already knows as
    // Chart.
    EXPECT_EQ(Evaluate(Pick("all.Item(1) Is Chart", "all.Item(1) == Chart")), "-1");
    // VBScript can leave out Item, as it is the collection's default member; the JScript text
    // names it.
    EXPECT_EQ(Evaluate(Pick("all(2).Name", "all.Item(2).Name")), "Quay.gro");
    EXPECT_EQ(Evaluate(Pick("all.Parent Is App", "all.Parent == App")), "-1");
    EXPECT_EQ(Evaluate(Pick("all.Application Is App", "all.Application == App")), "-1");
    const ComPtr<IDispatch> second = GetAutoChart(otherChart);
    host.AddObject("QuayChart", second.Get());
    EXPECT_EQ(Evaluate(Pick("all.Item(2) Is QuayChart", "all.Item(2) == QuayChart")), "-1");

    // Both loops walk the collection through its enumerator and not by position, and must meet the
    // items in the same order.
    ASSERT_TRUE(
        host.Run(Pick("Function Names()\n  For Each c In all\n    Names = Names & c.Name & \";\"\n  Next\n"
                      "End Function\n",
                      "function Names() {\n  var names = '';\n"
                      "  for (var e = new Enumerator(all); !e.atEnd(); e.moveNext())\n"
                      "    names += e.item().Name + ';';\n  return names;\n}\n")))
        << host.DescribeError();
    const std::optional<Variant> names = host.Call("Names");
    ASSERT_TRUE(names) << host.DescribeError();
    EXPECT_EQ(names->ToText(), "Harbour.v2.gro;Quay.gro;");
}

TEST_P(ChartsTest, ADocumentIsFoundByItsNameWithOrWithoutItsExtensionButNotInOtherCapitals) {
    Run(Pick("Set all = App.Charts", "all = App.Charts"));
    struct Case {
        const char* name;
        const char* found;
    };
    // Without an extension the name ends at its first dot: Harbour finds Harbour.v2.gro, while
    // Harbour.v2 finds nothing. Capitals count, so quay is not Quay.
    const Case cases[] = {
        {"Quay.gro", "Quay.gro"},
        {"Quay", "Quay.gro"},
        {"Harbour", "Harbour.v2.gro"},
        {"Harbour.gro", "Harbour.v2.gro"},
        {"Harbour.v2.gro", "Harbour.v2.gro"},
        {"quay", ""},
        {"Harbour.v2", ""},
        {"Pier", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(std::string{"all.Item(\""} + c.name + "\").Name"), c.found) << c.name;
        // A name that is not found still gives an object, one with an empty name that is not
        // valid, so a script can ask it without an error.
        EXPECT_EQ(Evaluate(std::string{"all.Item(\""} + c.name + "\").Valid"), *c.found ? "-1" : "0") << c.name;
    }
    // With two items, 3 lies just past the end and 0 just before the start.
    EXPECT_EQ(Evaluate("all.Item(3).Valid"), "0");
    EXPECT_EQ(Evaluate("all.Item(0).Valid"), "0");
}

TEST_P(ChartsTest, ItIsASnapshotThatOnlyItsOwnMethodsExtend) {
    Run(Pick("Set all = App.Charts", "all = App.Charts"));
    {
        // Open only within this block. The collection fetched earlier keeps its 2 items, while a
        // new one counts 3.
        CGrovDoc later;
        StartDocument(later);
        EXPECT_EQ(Evaluate("all.Count"), "2");
        EXPECT_EQ(Evaluate("App.Charts.Count"), "3");
    }
    // Without document windows nothing can be opened: what is added then stands for no chart.
    EXPECT_EQ(Evaluate("all.Add.Valid"), "0");
    // The item was added although it stands for no chart, so the count went from 2 to 3.
    EXPECT_EQ(Evaluate("all.Count"), "3");
    EXPECT_EQ(Evaluate("all.Open(\"nothing.gro\").Valid"), "0");
    EXPECT_EQ(Evaluate("all.AddFromTemplate(\"nothing.tgt\").Valid"), "0");
    // Open and AddFromTemplate each added an item in the same way, which makes 5.
    EXPECT_EQ(Evaluate("all.Count"), "5");
    EXPECT_EQ(Evaluate("App.New.Valid"), "0");
    EXPECT_EQ(Evaluate("App.ActiveChart.Valid"), "0");
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartsTest);

}  // namespace
}  // namespace ledgrove
