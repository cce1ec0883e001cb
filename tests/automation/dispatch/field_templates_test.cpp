// The custom data fields of a document as scripts add, find, change and delete them through a chart.
#include <gtest/gtest.h>

#include "chart_script.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Pick takes the VBScript text first and the JScript text second; a text given alone has to be
// valid in both. Evaluate answers with text, in which true reads "-1".
class FieldTemplatesTest : public ChartScriptTest {
protected:
    // Clears the modified flag last, so that a later IsModified speaks of what the test did and
    // not of the setup.
    FieldTemplatesTest() {
        Run(Pick("Set Fields = Chart.FieldTemplates", "var Fields = Chart.FieldTemplates"));
        document.SetModifiedFlag(false);
    }

    // Goes to the document directly, behind the script's back. The script's Fields does not see
    // such a field until Refresh runs. The method starts as the initial one of the type's family,
    // as the tests of the setters expect.
    FieldId AddField(const std::string& name, FieldType type, bool hidden = false) {
        FieldTemplate field{.name = name, .type = type, .method = FindFamilyMethods(type).initial, .hidden = hidden};
        return AddFieldTemplate(document.GetFieldTemplates(), field);
    }
    /// Makes the chart's field collection again, with the fields as they are now.
    void Refresh() { Run(Pick("Set Fields = Chart.FieldTemplates", "Fields = Chart.FieldTemplates")); }
    // Counts the document's fields, whereas the script's Fields.Count counts wrappers; the two can
    // differ.
    std::size_t FieldCount() const { return document.GetFieldTemplates().templates.size(); }
    // Nothing is escaped, so the text must not hold the quote character of the engine in use.
    std::string Quote(const std::string& text) const { return IsVBScript() ? '"' + text + '"' : '\'' + text + '\''; }
};

TEST_P(FieldTemplatesTest, AddFindsAFieldOfTheNameOrMakesOne) {
    AddField("COST", FieldType::NumberWhole);
    Refresh();
    EXPECT_EQ(Evaluate("Fields.Count"), "1");

    Run(Pick("Set same = Fields.Add(\"cost\")", "var same = Fields.Add('cost')"));
    EXPECT_EQ(Evaluate("same.Name"), "COST") << "without a type any field of the name is found";
    // Type 5 is the family of COST, so the name, whatever its case, finds the field and none is
    // made.
    Run(Pick("Set number = Fields.Add(\"Cost\", 5)", "var number = Fields.Add('Cost', 5)"));
    EXPECT_EQ(Evaluate("number.Name"), "COST");
    EXPECT_EQ(FieldCount(), 1u);
    // One wrapper from Refresh and one from each of the two calls make 3, while the document still
    // has one field.
    EXPECT_EQ(Evaluate("Fields.Count"), "3") << "each Add appends its wrapper";
    EXPECT_FALSE(document.IsModified());

    // Type 0 is text. No text field has this name, so a second field is made and the document
    // counts as modified.
    Run(Pick("Set text = Fields.Add(\"Cost\", 0)", "var text = Fields.Add('Cost', 0)"));
    EXPECT_EQ(FieldCount(), 2u) << "a field of another family may share the name";
    EXPECT_EQ(Evaluate("text.Type"), "0");
    EXPECT_TRUE(document.IsModified());

    Run(Pick("Set plain = Fields.Add(\"Hours\")", "var plain = Fields.Add('Hours')"));
    EXPECT_EQ(Evaluate("plain.Type & \",\" & plain.Format & \",\" & plain.AccumulationMethod",
                       "plain.Type + ',' + plain.Format + ',' + plain.AccumulationMethod"),
              "5,500,1")
        << "a new field is a number field that sums";
    EXPECT_EQ(Evaluate("plain"), "Hours") << "the default value is the name";

    const std::string longName(40, 'x');
    // The temporary strings behind c_str() live until the end of the whole statement, which covers
    // the call to Run. The check below says something only while kMaxFieldNameLength is under 40.
    Run(Pick(("Fields.Add " + Quote(longName)).c_str(), ("Fields.Add(" + Quote(longName) + ")").c_str()));
    EXPECT_EQ(document.GetFieldTemplates().templates.back().name, std::string(kMaxFieldNameLength, 'x'))
        << "a longer name is cut to the room a field's name has";
}

TEST_P(FieldTemplatesTest, ItemFindsByNameAndFamilyOrByPosition) {
    AddField("Secret", FieldType::Text, true);
    AddField("Cost", FieldType::NumberWhole);
    Refresh();
    EXPECT_EQ(Evaluate("Fields.Item(1).Name"), "Secret") << "hidden fields count";
    EXPECT_EQ(Evaluate("Fields(2).Name"), "Cost");
    EXPECT_EQ(Evaluate(Pick("Fields.Item(\"cost\").Name", "Fields.Item('cost').Name")), "Cost");
    EXPECT_EQ(Evaluate(Pick("Fields.Item(\"Cost\", 5).Name", "Fields.Item('Cost', 5).Name")), "Cost");
    // The four ways to miss: the right name in the date family, an empty name, a position past the
    // two fields, and zero, as positions count from 1. Each answers with no object instead of a
    // script error.
    for (const char* missing : {"Fields.Item(\"Cost\", 2)", "Fields.Item(\"\")", "Fields.Item(3)", "Fields.Item(0)"}) {
        std::string expression = missing;
        if (!IsVBScript())
            std::replace(expression.begin(), expression.end(), '"', '\'');
        EXPECT_EQ(Evaluate(IsVBScript() ? expression + " Is Nothing" : expression + " == null"), "-1") << missing;
    }
    // A field made after the collection, other than by its Add, has no wrapper in it.
    AddField("Later", FieldType::Text);
    EXPECT_EQ(Evaluate(Pick("Fields.Item(\"Later\") Is Nothing", "Fields.Item('Later') == null")), "-1");
}

TEST_P(FieldTemplatesTest, SettersKeepNamesApartAndResetTheMethodOnANewFamily) {
    const FieldId cost = AddField("Cost", FieldType::NumberFourDecimals);
    AddField("Price", FieldType::NumberWhole);
    AddField("Label", FieldType::Text);
    Refresh();
    Run(Pick("Set cost = Fields(1)", "var cost = Fields(1)"));
    // Looks the field up by its id and copies it at each call, so a check sees the state after the
    // latest script and holds no pointer into the list.
    const auto field = [&] { return *FindFieldTemplate(document.GetFieldTemplates(), cost); };

    Run("cost.AccumulationMethod = 3");
    EXPECT_EQ(field().method, AccumulationMethod::Median);
    // A number outside the known methods is not ignored: it sets 0, so the median set before is
    // lost.
    for (const char* value : {"9", "-1"}) {
        Run(std::string{"cost.AccumulationMethod = "} + value);
        EXPECT_EQ(Evaluate("cost.AccumulationMethod"), "0") << value;
    }
    // An unknown format falls back to 500, the whole number. The field started with four decimals,
    // so its type changes here, which the check after the refused text format relies on.
    Run("cost.Format = 117");
    EXPECT_EQ(Evaluate("cost.Format"), "500");

    Run(Pick("cost.Name = \"price\"", "cost.Name = 'price'"));
    EXPECT_EQ(field().name, "Cost") << "a number field has the name";
    Run(Pick("cost.Name = \"Label\"", "cost.Name = 'Label'"));
    EXPECT_EQ(field().name, "Label") << "only a text field has that name";
    // Format 0 would make this a second text field called Label, so the change is refused and the
    // type stays as it was. Under the name Kind the same statement succeeds.
    Run("cost.Format = 0");
    EXPECT_EQ(field().type, FieldType::NumberWhole) << "a text field named Label exists";
    Run(Pick("cost.Name = \"Kind\"", "cost.Name = 'Kind'"));
    Run("cost.Format = 0");
    // Type 0 and format 0 joined as text. JScript needs the leading empty string, or it would add
    // the numbers and give "0".
    EXPECT_EQ(Evaluate("cost.Type & cost.Format", "'' + cost.Type + cost.Format"), "00");

    Run("cost.Hidden = True");
    EXPECT_TRUE(field().hidden);
    EXPECT_EQ(Evaluate("cost.Hidden"), "-1");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Evaluate("cost.Parent.Name"), Evaluate("Chart.Name"));
}

TEST_P(FieldTemplatesTest, ANewTypeOrFormatKeepsTheMethodOnlyFromTheFamilysFirstFormat) {
    struct Case {
        FieldType before;
        const char* change;
        FieldType after;
        AccumulationMethod method;
    };
    // Each field starts with the median as its method. A format that the field has already changes nothing.
    for (const Case& check : {
             // Within a family the method survives a new format only when the field had the
             // family's first one: from the whole number, 503 keeps the median, while from four
             // decimals it resets to the sum. Format 502 is what the four-decimal field has
             // already, so nothing is reset. A new family brings its own initial method: none for
             // dates and text, the sum for currency.
             Case{FieldType::NumberFourDecimals, "Type = 5", FieldType::NumberWhole, AccumulationMethod::Sum},
             Case{FieldType::NumberWhole, "Type = 5", FieldType::NumberWhole, AccumulationMethod::Median},
             Case{FieldType::NumberWhole, "Format = 503", FieldType::NumberWholeGrouped, AccumulationMethod::Median},
             Case{FieldType::NumberFourDecimals, "Format = 503", FieldType::NumberWholeGrouped,
                  AccumulationMethod::Sum},
             Case{FieldType::NumberFourDecimals, "Format = 502", FieldType::NumberFourDecimals,
                  AccumulationMethod::Median},
             Case{FieldType::NumberWhole, "Type = 2", FieldType::DateShort, AccumulationMethod::None},
             Case{FieldType::Hours, "Format = 0", FieldType::Text, AccumulationMethod::None},
             Case{FieldType::DateShort, "Format = 301", FieldType::CurrencyGrouped, AccumulationMethod::Sum},
         }) {
        // Emptied for each case, so the new field is the only one and Fields(1) is sure to be it.
        document.GetFieldTemplates().templates.clear();
        const FieldId id = AddField("Cost", check.before);
        // Written straight into the field. The median is the initial method of none of these
        // families, so a reset cannot be mistaken for a kept value.
        FindFieldTemplate(document.GetFieldTemplates(), id)->method = AccumulationMethod::Median;
        Refresh();
        Run(std::string{"Fields(1)."} + check.change);
        // Taken after the script has run and used only within this round, before the list is
        // cleared again.
        const FieldTemplate& field = *FindFieldTemplate(document.GetFieldTemplates(), id);
        EXPECT_EQ(field.type, check.after) << static_cast<int>(check.before) << ": " << check.change;
        EXPECT_EQ(field.method, check.method) << static_cast<int>(check.before) << ": " << check.change;
    }
}

TEST_P(FieldTemplatesTest, DeleteFieldRemovesTheValuesOfEveryChartAndLeavesAnEmptyWrapper) {
    const FieldId cost = AddField("Cost", FieldType::NumberWhole);
    CShape& shape = AddShapeAt(0);
    CChart& other = document.AddChart("Second");
    // A shape on a second chart, to show that deleting through one chart's collection reaches the
    // values of the others.
    CShape& elsewhere = AddShape(other, {0, 0, 1440, 720});
    CFieldAccess access{document};
    ASSERT_TRUE(access.SetValue(shape, cost, "4"));
    ASSERT_TRUE(access.SetValue(elsewhere, cost, "5"));
    Refresh();
    // The setup has changed the document, so the flag is cleared to let the check below speak of
    // the deletion.
    document.SetModifiedFlag(false);

    Run(Pick("Set cost = Fields.Item(\"Cost\")", "var cost = Fields.Item('Cost')"));
    Run(Pick("Fields.DeleteField cost", "Fields.DeleteField(cost)"));
    EXPECT_EQ(FieldCount(), 0u);
    // No Refresh is needed: DeleteField takes the wrapper out of the collection too.
    EXPECT_EQ(Evaluate("Fields.Count"), "0");
    EXPECT_EQ(CFieldAccess::GetValueText(shape, cost), std::nullopt);
    EXPECT_EQ(CFieldAccess::GetValueText(elsewhere, cost), std::nullopt);
    EXPECT_TRUE(document.IsModified());
    // The script still holds the wrapper of the deleted field. It answers with an empty name and
    // the defaults of a whole number, 5 and 500.
    EXPECT_EQ(Evaluate("cost.Name & \",\" & cost.Type & \",\" & cost.Format",
                       "cost.Name + ',' + cost.Type + ',' + cost.Format"),
              ",5,500");
    // Writing to the emptied wrapper must not bring a field back.
    Run(Pick("cost.Name = \"Back\"", "cost.Name = 'Back'"));
    EXPECT_EQ(FieldCount(), 0u);
    Run(Pick("Fields.DeleteField Chart", "Fields.DeleteField(Chart)"));
}

TEST_P(FieldTemplatesTest, AccumulationTotalsTheFieldOverTheCurrentChart) {
    const FieldId hours = AddField("Effort", FieldType::Hours);
    const FieldId label = AddField("Label", FieldType::Text);
    Refresh();
    EXPECT_EQ(Evaluate("Fields(1).Accumulation"), "0") << "no objects";
    CFieldAccess access{document};
    ASSERT_TRUE(access.SetValue(AddShapeAt(0), hours, "1.5"));
    ASSERT_TRUE(access.SetValue(AddShapeAt(1), hours, "1.5"));
    ASSERT_TRUE(access.SetValue(AddShapeAt(2), label, "x"));
    // Twice 1.5 hours is 3 hours, and 3 times 3,600,000 is 10,800,000. The third shape has no
    // value in this field and adds nothing.
    EXPECT_EQ(Evaluate("Fields(1).Accumulation"), "10800000") << "milliseconds";
    EXPECT_EQ(Evaluate("Fields(2).Accumulation"), "0") << "a text does not accumulate";
}

// The tests above are parameterised and run only once the suite is instantiated with its engines.
LEDGROVE_CHART_SCRIPT_TESTS(FieldTemplatesTest);

}  // namespace
}  // namespace ledgrove
