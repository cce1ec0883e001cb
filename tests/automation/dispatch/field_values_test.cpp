// A drawing object's custom data values as scripts read, write, compare and search them.
#include <gtest/gtest.h>

#include "automation/dispatch/chart.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/data/values/dates.h"
#include "object_fixture.h"
#include "platform/base/system/registry.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// The two shapes are member references with initialisers, so they exist before the constructor
// body gives them their script names.
class FieldValuesTest : public ObjectScriptTest {
protected:
    // Values is taken once, before a test adds a field, and still shows fields added later. Unlike
    // the chart's collection of field templates, it needs no refresh.
    FieldValuesTest() {
        Name("Box", shape);
        Name("Other", other);
        Run(Pick("Set Values = Box.FieldValues", "var Values = Box.FieldValues"));
    }

    FieldId AddField(const std::string& name, FieldType type, bool hidden = false) {
        return AddFieldTemplate(
            document.GetFieldTemplates(),
            {.name = name, .type = type, .method = FindFamilyMethods(type).initial, .hidden = hidden});
    }
    /// The value as it is stored, without the rounding of its text.
    void Store(CDiagramObject& object, FieldId id, FieldType type, double base) {
        // For dates and durations the base number is in milliseconds. A failed ASSERT leaves just
        // this helper; the test goes on.
        ASSERT_TRUE(CFieldAccess{document}.StoreValue(object, id, FieldValue{type, base}));
    }
    std::string Text(FieldId id, const CDiagramObject& object) const {
        return CFieldAccess::GetValueText(object, id).value_or("(none)");
    }
    /// The statement with a VBScript string in double quotes and JScript's in single ones.
    std::string Quoted(std::string statement) const {
        // Replaces every double quote, so a statement must not contain one inside its strings.
        if (!IsVBScript())
            std::replace(statement.begin(), statement.end(), '"', '\'');
        return statement;
    }

    CShape& shape = AddShapeAt(0);
    CShape& other = AddShapeAt(1);
};

TEST_P(FieldValuesTest, ValuesAreFoundByNameOrPositionAndReadByTheirFamily) {
    const FieldId cost = AddField("Cost", FieldType::NumberWhole);
    const FieldId label = AddField("Label", FieldType::Text, true);
    AddField("Due", FieldType::DateShort);
    EXPECT_EQ(Evaluate("Values.Count"), "3") << "hidden fields too";
    EXPECT_EQ(Evaluate(Quoted("Values(\"cost\").Name")), "Cost");
    EXPECT_EQ(Evaluate(Quoted("Box.FieldValues(\"cost\").Name")), "Cost")
        << "a property that takes no arguments hands them to the default member of what it answers";
    // Type 0 asks for a text field, and Cost is a number, so the name alone is not enough.
    EXPECT_EQ(Evaluate(Quoted("Values.Item(\"Cost\", 0) Is Nothing").c_str(), "Values.Item('Cost', 0) == null"), "-1");
    EXPECT_EQ(Evaluate(Pick("Values.Item(4) Is Nothing", "Values.Item(4) == null")), "-1");

    // A missing number reads as 0, so IsEmpty is needed to tell it from a stored zero.
    EXPECT_EQ(Evaluate("Values(1).Value"), "0");
    EXPECT_EQ(Evaluate("Values(1).IsEmpty"), "-1");
    // Checks two things at once: the missing text is still a string, and the missing date adds
    // nothing behind the type's name.
    EXPECT_EQ(Evaluate(Pick("TypeName(Values(2).Value) & Values(3).Value", "typeof Values(2).Value + Values(3).Value")),
              Pick("String", "string"));

    Run("Values(1).Value = 12");
    EXPECT_EQ(Text(cost, shape), "12");
    // Adding 1 shows the type: were the value a string, JScript would join the two to "121".
    EXPECT_EQ(Evaluate("Values(1).Value + 1"), "13") << "a number";
    EXPECT_EQ(Evaluate("Values(1).Type"), "5");
    EXPECT_EQ(Evaluate("Values(1).FieldTemplate.Name"), "Cost");
    Run(Quoted("Values(2).Value = \"delta\""));
    EXPECT_EQ(Text(label, shape), "delta");
    EXPECT_TRUE(Undo()) << "a value set is one undoable edit";
    EXPECT_EQ(Text(label, shape), "(none)");

    Run(Quoted("Values(1).Value = \"\""));
    EXPECT_EQ(Evaluate("Values(1).IsEmpty"), "-1") << "an empty text removes the value";
    Run("Values(1).Value = 7");
    // The engine's "no value" is ignored, unlike the empty text above, which removes the value. To
    // remove one without text, a script calls Empty.
    Run(Pick("Values(1).Value = Empty", "Values(1).Value = undefined"));
    EXPECT_EQ(Text(cost, shape), "7") << "nothing changes nothing";
    Run(Pick("Values(1).Empty", "Values(1).Empty()"));
    EXPECT_EQ(Text(cost, shape), "(none)");
    EXPECT_TRUE(document.IsModified());

    std::string names;
    // Walks the collection through its enumerator, which must give the fields in the order they
    // were added.
    Run(Pick("names = \"\" : For Each v In Values : names = names & v.Name & \";\" : Next",
             "var names = ''; for (var e = new Enumerator(Values); !e.atEnd(); e.moveNext()) "
             "names += e.item().Name + ';'"));
    EXPECT_EQ(Evaluate("names"), "Cost;Label;Due;");
}

TEST_P(FieldValuesTest, DatePartsChangeADateThatIsThere) {
    const FieldId due = AddField("Due", FieldType::DateShort);
    Run(Pick("Set due = Values(1)", "var due = Values(1)"));
    // There is no month or year to combine the day with, so the statement is dropped instead of
    // inventing a date.
    Run("due.Day = 3");
    EXPECT_EQ(Evaluate("due.IsEmpty"), "-1") << "no value is made";
    // The day serial times the milliseconds of a day gives the base number in which a date is
    // stored.
    Store(shape, due, FieldType::DateShort, DMYToDateSerial({15, 1, 2026}) * kMillisecondsPerDay);
    EXPECT_EQ(Evaluate("due.Day & \"/\" & due.Month & \"/\" & due.Year", "due.Day + '/' + due.Month + '/' + due.Year"),
              "15/1/2026");
    const std::string january = Evaluate("due.Value");
    EXPECT_EQ(january, Text(due, shape)) << "a date reads as its text";
    Run("due.Month = 2");
    EXPECT_EQ(Evaluate("due.Day & \"/\" & due.Month & \"/\" & due.Year", "due.Day + '/' + due.Month + '/' + due.Year"),
              "15/2/2026");
    EXPECT_NE(Text(due, shape), january);
}

TEST_P(FieldValuesTest, DatesAndDurationsOutOfRangeChangeNothing) {
    const FieldId due = AddField("Due", FieldType::DateShort);
    AddField("Effort", FieldType::Hours);
    Run(Pick("Set due = Values(1)", "var due = Values(1)"));
    Run(Pick("Set effort = Values(2)", "var effort = Values(2)"));
    const std::string parts =
        Pick("due.Day & \"/\" & due.Month & \"/\" & due.Year", "due.Day + '/' + due.Month + '/' + due.Year");
    // A month outside the year, or a year before the calendar's first day, names no date.
    for (const char* change : {"due.Month = 13", "due.Month = -1", "due.Year = 1800", "due.Year = -3"}) {
        // Stored anew for each case, so a change that wrongly got through would not spoil the next
        // one.
        Store(shape, due, FieldType::DateShort, DMYToDateSerial({15, 1, 2026}) * kMillisecondsPerDay);
        const std::string text = Text(due, shape);
        Run(change);
        EXPECT_EQ(Evaluate(parts), "15/1/2026") << change;
        EXPECT_EQ(Text(due, shape), text) << change;
    }
    // Days beyond the month's count on into the next one, as a date's days do.
    Run("due.Day = 40");
    // January has 31 days, so day 40 is 40 - 31 = 9 February. Days may run over like this, whereas
    // months may not.
    EXPECT_EQ(Evaluate(parts), "9/2/2026");

    Run("effort.Hours = 1");
    // Too large or negative, through a part or through Value: each is refused whole, without
    // clamping, so the one hour set before stays.
    for (const char* change : {"effort.Hours = 1E+20", "effort.Weeks = 1E+300", "effort.Minutes = -5",
                               "effort.Value = 1E+30", "effort.Value = -2"}) {
        Run(change);
        EXPECT_EQ(Evaluate("effort.Hours"), "1") << change;
    }
}

TEST_P(FieldValuesTest, DurationsReadInEachUnitAndSnapToWholeOnes) {
    const FieldId effort = AddField("Effort", FieldType::Hours);
    const FieldId cost = AddField("Cost", FieldType::NumberWhole);
    // Days and weeks are working time taken from the chart's settings. They are set here because
    // the numbers below depend on them.
    chart.GetSettings().hoursPerDay = 8;
    chart.GetSettings().daysPerWeek = 5;
    Run(Pick("Set effort = Values(1)", "var effort = Values(1)"));
    Run("effort.Minutes = 90");
    EXPECT_EQ(Evaluate("effort.Value"), "1.5") << "in the field's unit";
    EXPECT_EQ(Evaluate("effort.Hours"), "1.5");
    EXPECT_EQ(Evaluate("effort.Minutes"), "90");

    // Half a millisecond short of 7,200,000, which is two hours, so it reads as a whole 2.
    Store(shape, effort, FieldType::Hours, 7'199'999.5);
    EXPECT_EQ(Evaluate("effort.Hours"), "2") << "within a millisecond of two hours";
    // A full second short: 7,199,000 / 3,600,000 is 1.99972 when rounded to five places. That is
    // too far off to snap, and the script rounds so that the text compares well.
    Store(shape, effort, FieldType::Hours, 7'199'000);
    EXPECT_EQ(Evaluate("Int(effort.Hours * 100000 + 0.5) / 100000", "Math.round(effort.Hours * 100000) / 100000"),
              "1.99972");

    Run("effort.Weeks = 1");
    // One week is 5 days of 8 hours, or 40 hours, and 40 times 3,600,000 is 144,000,000
    // milliseconds.
    EXPECT_EQ(CFieldAccess::GetValueNumber(shape, effort, FieldNumber::Base), 144'000'000.0);
    EXPECT_EQ(Evaluate("effort.Days"), "5");
    EXPECT_EQ(Evaluate("effort.Weeks"), "1");
    // One TMU is 36 milliseconds, so both sides give the duration in milliseconds: 4,000,000 times
    // 36 equals 144,000 times 1000.
    EXPECT_EQ(Evaluate("effort.TMUs * 36 = effort.Seconds * 1000", "effort.TMUs * 36 == effort.Seconds * 1000"), "-1");

    // Setting hours on a field that is no duration is ignored and leaves it without a value.
    Run("Values(2).Hours = 3");
    EXPECT_EQ(Evaluate("Values(2).Hours"), "0");
    EXPECT_EQ(Text(cost, shape), "(none)") << "a number field has no hours";
}

TEST_P(FieldValuesTest, ADurationReadsInMillisecondsWhereTheMachineKeepsScriptsOfTheOlderRelease) {
    // The machine's settings of this test alone: a key of its own user's stands for them.
    HKEY machine = nullptr;
    // A key under the current user can be made without administrator rights.
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Machine", &machine), ERROR_SUCCESS);
    const UniqueHandle<HKEY, RegCloseKey> held{machine};
    // From here until the override is lifted, this process finds the user's key wherever it opens
    // the local machine's. Other processes are not affected.
    ASSERT_EQ(::RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine), ERROR_SUCCESS);
    // Kept for later instead of asserted at once: a failed ASSERT would leave the test with the
    // override still in force for the tests after it.
    const bool written = RegKey::OpenForWriting(HKEY_LOCAL_MACHINE, "Software\\Varnholt\\Ledgrove\\7.0\\Compatibility")
                             .SetNumValue("Automation_GetFieldValue", 6);
    AddField("Effort", FieldType::Hours);
    Run(Pick("Set effort = Values(1)", "var effort = Values(1)"));
    Run("effort.Minutes = 90");
    // Both results are fetched while the override holds, and checked once it is lifted.
    const std::string value = Evaluate("effort.Value");
    const std::string hours = Evaluate("effort.Hours");
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ASSERT_TRUE(written);
    // 1.5 hours times 3,600,000 is 5,400,000.
    EXPECT_EQ(value, "5400000");
    EXPECT_EQ(hours, "1.5") << "the parts keep their units";
}

TEST_P(FieldValuesTest, CompareOrdersTheStoredValueAgainstTheArgument) {
    AddField("Cost", FieldType::NumberWhole);
    AddField("Label", FieldType::Text);
    Run("Values(1).Value = 10");
    struct Case {
        const char* argument;
        const char* expected;
    };
    // The stored 10 is greater than 9 and less than 11. The text "10" is converted first and
    // compares equal, and a value that is there comes after none at all.
    for (const Case& check : {Case{"9", "1"}, Case{"11", "-1"}, Case{"\"10\"", "0"}, Case{"Empty", "1"}}) {
        std::string argument = check.argument;
        if (argument == "Empty" && !IsVBScript())
            argument = "undefined";
        EXPECT_EQ(Evaluate(Quoted("Values(1).Compare(" + argument + ")")), check.expected) << check.argument;
    }
    // The other shape has no cost. Two missing values are equal, and a missing one comes before 5.
    EXPECT_EQ(
        Evaluate(Pick("Other.FieldValues.Item(1).Compare(Empty)", "Other.FieldValues.Item(1).Compare(undefined)")),
        "0");
    EXPECT_EQ(Evaluate("Other.FieldValues.Item(1).Compare(5)"), "-1");

    Run(Quoted("Values(2).Value = \"delta\""));
    EXPECT_EQ(Evaluate(Quoted("Values(2).Compare(\"Delta\")")), "1") << "small letters sort after capitals";
    EXPECT_EQ(Evaluate(Quoted("Values(2).Compare(\"delta\")")), "0");
}

TEST_P(FieldValuesTest, ObjectsAreFoundByAFieldsValueAndADeletedObjectsValuesAnswerDefaults) {
    const FieldId label = AddField("Label", FieldType::Text);
    AddField("Cost", FieldType::NumberWhole);
    CFieldAccess access{document};
    ASSERT_TRUE(access.SetValue(shape, label, "Red"));
    ASSERT_TRUE(access.SetValue(other, label, "red"));
    // The fixture names just the two shapes, so the chart has to be made known to the script
    // before the statements below.
    host.AddObject("Chart", GetAutoChart(chart).Get());
    Run(Pick("Set objects = Chart.Objects", "var objects = Chart.Objects"));
    Run(Pick("Set field = Chart.FieldTemplates.Item(1)", "var field = Chart.FieldTemplates.Item(1)"));
    // The search ignores case, unlike Compare, so "RED" matches both shapes and the first one is
    // answered.
    EXPECT_EQ(Evaluate(Quoted("objects.FirstItemFromFieldValue(field, \"RED\").UniqueID")),
              std::to_string(shape.GetId()));
    // Goes on from where the last search on the same objects collection stopped, so these three
    // lines depend on their order.
    EXPECT_EQ(Evaluate(Quoted("objects.ItemFromFieldValue(field, \"RED\").UniqueID")), std::to_string(other.GetId()));
    // With no match left the script still gets an object, one whose Valid is false, so it has to
    // ask Valid and not test for nothing.
    EXPECT_EQ(Evaluate(Quoted("objects.ItemFromFieldValue(field, \"RED\").Valid")), "0") << "past the end";
    Run(Pick("Set cost = Chart.FieldTemplates.Item(2)", "var cost = Chart.FieldTemplates.Item(2)"));
    // The literal 2 is the id of Cost, the second field made in this document.
    ASSERT_TRUE(access.SetValue(other, 2, "4"));
    EXPECT_EQ(Evaluate("objects.FirstItemFromFieldValue(cost, 4).UniqueID"), std::to_string(other.GetId()));
    EXPECT_EQ(Evaluate(Quoted("objects.FirstItemFromFieldValue(cost, \"4\").UniqueID")), std::to_string(other.GetId()))
        << "the argument takes the value's type";

    // Taken while the shape exists; the wrapper is then used after the shape has gone.
    Run(Pick("Set red = Values(1)", "var red = Values(1)"));
    DeleteObject(shape);
    EXPECT_EQ(Evaluate("red.IsEmpty"), "-1");
    EXPECT_EQ(Evaluate("red.FormattedValue"), "");
    // The missing value comes before any text, as it does for an object that is there but has no
    // value.
    EXPECT_EQ(Evaluate(Quoted("red.Compare(\"Red\")")), "-1");
    Run(Quoted("red.Value = \"Blue\""));
    EXPECT_EQ(Evaluate("red.Value"), "") << "nothing was written";
}

// Instantiates the suite for the script engines; without it the parameterised tests above would
// not run.
LEDGROVE_OBJECT_ENGINES(FieldValuesTest);

}  // namespace
}  // namespace ledgrove
