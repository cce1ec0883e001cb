// The named property lists of a chart and of a drawing object as scripts read and change them.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "automation/dispatch/property_list.h"
#include "chart_script.h"
#include "core/model/properties/property_lists.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// The shape is given to the script as Box, next to the Chart that the scripts already use. The
// tests change lists through wrappers and then look either through another wrapper or into the
// model itself.
class PropertyListTest : public ChartScriptTest {
protected:
    PropertyListTest() { host.AddObject("Box", CAutoObject::GetObjectDispatch(&shape).Get()); }

    // Initialised before the constructor's body runs, so the shape exists when its dispatch object
    // is asked for.
    CShape& shape = AddShapeAt(0);
};

// The values go through two wrappers of one list, costs and again. What is set or deleted through
// the first must show through the second.
TEST_P(PropertyListTest, AChartsListIsMadeOnRequestAndHoldsValuesByName) {
    Run(Pick("Set costs = Chart.GetPropertyList(\"Costs\")", "var costs = Chart.GetPropertyList('Costs')"));
    EXPECT_EQ(Evaluate("Chart.PropertyListCount"), "1") << "asking for a list makes it";
    EXPECT_EQ(Evaluate("costs.PropertyCount"), "0");
    EXPECT_EQ(Evaluate(Pick("costs.SetPropertyValue(\"Rent\", 12)", "costs.SetPropertyValue('Rent', 12)")), "-1");
    // The new value may be of another type: the number 12 gives way to a text under the same name.
    EXPECT_EQ(Evaluate(Pick("costs.SetPropertyValue(\"Rent\", \"high\")", "costs.SetPropertyValue('Rent', 'high')")),
              "-1");
    // VBScript takes a call whose result is not used without parentheses around its arguments.
    Run(Pick("costs.SetPropertyValue \"Wages\", 3.5", "costs.SetPropertyValue('Wages', 3.5)"));
    EXPECT_EQ(Evaluate("costs.PropertyCount"), "2") << "setting a name again replaces its value";
    EXPECT_TRUE(document.IsModified());

    // A second wrapper of the same list sees the same data.
    Run(Pick("Set again = Chart.GetPropertyList(\"Costs\")", "var again = Chart.GetPropertyList('Costs')"));
    EXPECT_EQ(Evaluate(Pick("again.GetPropertyValue(\"Rent\")", "again.GetPropertyValue('Rent')")), "high");
    // A name that is not in the list gives an Empty value and no error. JScript sees Empty as
    // undefined.
    EXPECT_EQ(Evaluate(Pick("IsEmpty(again.GetPropertyValue(\"None\"))", "typeof again.GetPropertyValue('None')")),
              Pick("-1", "undefined"));

    // Names are numbered from 1, but their order is not promised, so both orders are accepted.
    const std::string names = Evaluate("costs.GetPropertyName(1) & costs.GetPropertyName(2)",
                                       "costs.GetPropertyName(1) + costs.GetPropertyName(2)");
    EXPECT_TRUE(names == "RentWages" || names == "WagesRent") << names;
    // With two properties, 0 and 3 lie just outside the range on either side, and both give an
    // empty text.
    EXPECT_EQ(Evaluate("costs.GetPropertyName(0) & costs.GetPropertyName(3)",
                       "costs.GetPropertyName(0) + costs.GetPropertyName(3)"),
              "");

    EXPECT_EQ(Evaluate(Pick("costs.DeleteProperty(\"Rent\")", "costs.DeleteProperty('Rent')")), "-1");
    // The second deletion finds nothing under that name and answers False.
    EXPECT_EQ(Evaluate(Pick("costs.DeleteProperty(\"Rent\")", "costs.DeleteProperty('Rent')")), "0");
    EXPECT_EQ(Evaluate("again.PropertyCount"), "1");
    EXPECT_EQ(Evaluate(Pick("Chart.GetPropertyList(\"\") Is Nothing", "Chart.GetPropertyList('') == null")), "-1");
}

TEST_P(PropertyListTest, AValueByReferenceIsStoredAsTheValueItPointsTo) {
    Run(Pick("Set list = Box.GetPropertyList(\"Data\")", "var list = Box.GetPropertyList('Data')"));
    // VBScript passes a variable by reference.
    Run(Pick("n = 41 : list.SetPropertyValue \"N\", n : n = 0", "var n = 41; list.SetPropertyValue('N', n); n = 0"));
    CPropertyList* list = shape.GetPropertyLists().FindList("Data");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->FindProperty("N"), nullptr);
    // A stored reference would still point at the script's variable n, which was set to 0 right
    // after the call. The list must hold the 41 itself.
    EXPECT_EQ(list->FindProperty("N")->GetValue().vt & VT_BYREF, 0);
    EXPECT_EQ(Evaluate(Pick("list.GetPropertyValue(\"N\")", "list.GetPropertyValue('N')")), "41");
    EXPECT_EQ(Evaluate("Box.PropertyListCount"), "1");
}

// Two wrappers have nothing behind them: Loose was made without a list, and the list of the other
// is removed while the script still holds its wrapper. Both must answer the same way.
TEST_P(PropertyListTest, AWrapperWithoutAListOrWhoseListWentAnswersItsDefaults) {
    host.AddObject("Loose", MakeRef<CAutoPropertyList>()->GetDispatch());
    Run(Pick("Set list = Box.GetPropertyList(\"Data\")", "var list = Box.GetPropertyList('Data')"));
    Run(Pick("list.SetPropertyValue \"N\", 1", "list.SetPropertyValue('N', 1)"));
    EXPECT_EQ(Evaluate(Pick("Box.RemovePropertyList(\"Data\")", "Box.RemovePropertyList('Data')")), "-1");
    for (const char* wrapper : {"Loose", "list"}) {
        const std::string name = wrapper;
        EXPECT_EQ(Evaluate(name + ".PropertyCount"), "0") << name;
        EXPECT_EQ(Evaluate(Pick(("" + name + ".SetPropertyValue(\"N\", 2)").c_str(),
                                (name + ".SetPropertyValue('N', 2)").c_str())),
                  "0")
            << name;
        EXPECT_EQ(Evaluate(Pick((name + ".DeleteProperty(\"N\")").c_str(), (name + ".DeleteProperty('N')").c_str())),
                  "0");
        EXPECT_EQ(Evaluate(name + ".GetPropertyName(1)"), "");
    }
    // Setting a value through the orphaned wrapper must not bring the removed list back.
    EXPECT_EQ(shape.GetPropertyLists().GetCount(), 0);
    // The count can only be read, so writing it raises an error even on a wrapper without a list.
    EXPECT_NE(ErrorOfSetting("list.PropertyCount", "3"), "none");

    // Box outlives its shape. Asked for a list now, it answers Nothing and does not reach for the
    // deleted object.
    DeleteObject(shape);
    EXPECT_EQ(Evaluate(Pick("Box.GetPropertyList(\"Data\") Is Nothing", "Box.GetPropertyList('Data') == null")), "-1");
}

LEDGROVE_CHART_SCRIPT_TESTS(PropertyListTest);

}  // namespace
}  // namespace ledgrove
