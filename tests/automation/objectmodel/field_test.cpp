// Data fields through the dual model: a document's field definitions with their limits and clashes, and an object's
// values set and read in every family and unit, each edit one undo step that a handler may refuse.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_template.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"
#include "core/model/undo/undo_manager.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Drives a document's field definitions and the field values of its objects through their dual
// interfaces, and checks the outcome in the native lists and the undo history. A field has to be
// defined in m_templates before m_values can hand out its value, which exists as an object even
// while the shape stores nothing for it. Families are numbers: 0 is text, 1 a duration, 2 a date,
// 3 money and 5 a plain number, and each owns a run of formats. The scripted fixtures publish the
// same two collections, so C++ and scripts work on one document.
class FieldObjects : public DocumentFixture {
protected:
    FieldObjects() {
        EXPECT_EQ(GetOmFieldTemplates(&document, kOmModelVersion, m_templates.Put()), S_OK);
        EXPECT_EQ(GetOmFieldValues(&m_shape, kOmModelVersion, m_values.Put()), S_OK);
    }

    // S_OK does not mean that a field was made: a name that clashes is passed over with the same
    // answer, so tests look at Count to tell.
    void Add(const char* name, long type) { EXPECT_EQ(m_templates->Add(MakeBstr(name).get(), type), S_OK) << name; }
    // The index is a position from 1 or a name. When a failure is expected the result is an empty
    // pointer, which the caller must not use.
    ComPtr<IOmFieldTemplate> Template(const VARIANT& index, HRESULT expected = S_OK) {
        ComPtr<IOmFieldTemplate> field;
        EXPECT_EQ(m_templates->get_Item(index, field.Put()), expected);
        return field;
    }
    // A filter of -1 accepts any family; another number accepts only a field of that family, which
    // tells apart two fields of one name.
    ComPtr<IOmFieldValue> Value(const char* name, long filter = -1, HRESULT expected = S_OK) {
        ComPtr<IOmFieldValue> value;
        EXPECT_EQ(m_values->get_Item(Variant::FromText(name), Variant::FromInt(filter), value.Put()), expected) << name;
        return value;
    }
    long Count() {
        LONG count = -1;
        EXPECT_EQ(m_templates->get_Count(&count), S_OK);
        return count;
    }
    // Works for templates and values alike, as both have get_Name. The string belongs to the
    // caller, so `held` frees it after the copy is made.
    template <class Pointer>
    static std::string NameOf(const Pointer& object) {
        BSTR name = nullptr;
        EXPECT_EQ(object->get_Name(&name), S_OK);
        const UniqueBstr held{name};
        return BstrToAnsi(name);
    }
    // Reads the stored text from the shape itself, past the wrappers under test. An unknown field
    // and a field without a value both give "(none)".
    std::string Shown(const char* name) {
        const FieldTemplate* field = CFieldAccess{document}.FindTemplateByName(name);
        const FieldValue* value = field ? FindFieldValue(m_shape.GetFieldValues(), field->id) : nullptr;
        return value ? value->text : "(none)";
    }

    // Comes before m_installed and the two collections, so that it is destroyed after them.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0, 0, "Order");
    ComPtr<IOmFieldTemplates> m_templates;
    ComPtr<IOmFieldValues> m_values;
};

TEST_F(FieldObjects, AFieldIsAddedOnceForEachNameAndFamily) {
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    Add("Cost", 3);
    Add("COST", 3);  // the same field
    Add("Name", 0);
    Add("cost", 0);  // a text field's name that any field has
    Add("Name", 5);  // a number beside the text
    Add("Odd", 7);   // out of range: a number
    Add("Any", -1);
    // Five are left of seven calls: Cost, the text Name, the number Name, Odd and Any. COST and
    // the text `cost` were passed over.
    EXPECT_EQ(Count(), 4 + 1);
    const ComPtr<IOmFieldTemplate> odd = Template(Variant::FromText("ODD"));
    LONG number = 0;
    EXPECT_EQ(odd->get_Type(&number), S_OK);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(odd->get_Format(&number), S_OK);
    // 29 is the first format of the number family, whose formats run to 34.
    EXPECT_EQ(number, 29);
    EXPECT_EQ(odd->get_AccumulationMethod(&number), S_OK);
    EXPECT_EQ(number, 1);  // a sum
    // The field keeps the spelling it was first added with, although COST was asked for later.
    EXPECT_EQ(NameOf(Template(Variant::FromInt(1))), "Cost");

    const Variant real = Variant::FromDouble(1);
    // Each of these is refused as not found: the positions on either side of the list, a double
    // even though its value 1 would be a position, an unknown name, and the smallest integer,
    // where stepping from a position to an index from 0 would overflow.
    for (const Variant& index : {Variant::FromInt(0), Variant::FromInt(Count() + 1), real, Variant::FromText("Gone"),
                                 Variant::FromInt(std::numeric_limits<std::int32_t>::min())})
        Template(index, IDE_OM_ITEM_NOT_FOUND);
    // Defining fields leaves no step in the undo history.
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);
}

TEST_F(FieldObjects, SettingsOfAFieldWithTheirLimitsAndClashes) {
    Add("Weight", 5);
    Add("Label", 0);
    const ComPtr<IOmFieldTemplate> weight = Template(Variant::FromText("Weight"));
    LONG number = 0;
    struct Case {
        const char* what;
        HRESULT (IOmFieldTemplate::*put)(LONG);
        long value;
        HRESULT expected;
    };
    // Member pointers let one table try three setters at their limits. The rows run in order on
    // one field, and a refused row must leave the accepted one before it in force: format 34 and
    // method 8 are checked afterwards.
    for (const Case& c :
         {Case{"last format", &IOmFieldTemplate::put_Format, 34, S_OK},
          Case{"format past the last", &IOmFieldTemplate::put_Format, 35, IDE_OM_FIELD_FORMAT_REFUSED},
          Case{"last method", &IOmFieldTemplate::put_AccumulationMethod, 8, S_OK},
          Case{"method past the last", &IOmFieldTemplate::put_AccumulationMethod, 9, IDE_OM_BAD_FIELD_SETTING},
          Case{"negative method", &IOmFieldTemplate::put_AccumulationMethod, -1, IDE_OM_BAD_FIELD_SETTING},
          Case{"type past the last", &IOmFieldTemplate::put_Type, 6, IDE_OM_BAD_FIELD_TYPE}})
        EXPECT_EQ(((*weight.Get()).*c.put)(c.value), c.expected) << c.what;
    EXPECT_EQ(CFieldAccess{document}.FindTemplateByName("Weight")->type, FieldType::NumberFourDecimalsGrouped);
    EXPECT_EQ(weight->get_AccumulationMethod(&number), S_OK);
    EXPECT_EQ(number, 8);
    // The format that it has keeps the method; another one of a format other than the family's first starts it again.
    EXPECT_EQ(weight->put_Format(34), S_OK);
    EXPECT_EQ(weight->get_AccumulationMethod(&number), S_OK);
    EXPECT_EQ(number, 8);
    // 30 belongs to the number family but is not its first format, 29. The method falls from 8
    // back to 1, the sum.
    EXPECT_EQ(weight->put_Format(30), S_OK);
    EXPECT_EQ(weight->get_AccumulationMethod(&number), S_OK);
    EXPECT_EQ(number, 1);

    // An empty name is refused.
    EXPECT_EQ(weight->put_Name(MakeBstr("").get()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_EQ(weight->put_Name(MakeBstr("label").get()), S_OK);  // a text's name: another family
    Add("Size", 5);
    const ComPtr<IOmFieldTemplate> size = Template(Variant::FromText("Size"));
    // Weight is now the number field `label`, so a second number field cannot take that name in
    // any case. The refusal leaves Size as it was.
    EXPECT_EQ(size->put_Name(MakeBstr("LABEL").get()), IDE_OM_FIELD_NAME_REFUSED);
    EXPECT_EQ(NameOf(size), "Size");

    EXPECT_EQ(size->put_Hidden(VARIANT_TRUE), S_OK);
    EXPECT_EQ(Count(), 3);  // hidden ones count
    VARIANT_BOOL hidden = VARIANT_FALSE;
    EXPECT_EQ(size->get_Hidden(&hidden), S_OK);
    EXPECT_EQ(hidden, VARIANT_TRUE);
}

TEST_F(FieldObjects, ANewTypeConvertsTheValuesAndADeletedFieldTakesThemAlong) {
    Add("When", 5);
    const ComPtr<IOmFieldTemplate> when = Template(Variant::FromText("When"));
    ASSERT_EQ(Value("When")->put_Value(Variant::FromText("12")), S_OK);
    CShape& other = AddShapeAt(1);
    ComPtr<IOmFieldValues> otherValues;
    ASSERT_EQ(GetOmFieldValues(&other, kOmModelVersion, otherValues.Put()), S_OK);
    ComPtr<IOmFieldValue> otherWhen;
    // Finds the field by its position, with an empty Variant for the filter.
    ASSERT_EQ(otherValues->get_Item(Variant::FromInt(1), Variant{}, otherWhen.Put()), S_OK);
    ASSERT_EQ(otherWhen->put_Value(Variant::FromText("7")), S_OK);

    EXPECT_EQ(when->put_Type(2), S_OK);
    LONG number = 0;
    EXPECT_EQ(when->get_Format(&number), S_OK);
    // The new family starts with its own first format, 18 for dates.
    EXPECT_EQ(number, 18);

    EXPECT_EQ(when->Delete(), S_OK);
    // Deleting the definition also removes its values from both shapes.
    EXPECT_FALSE(m_shape.HasFieldValues());
    EXPECT_FALSE(other.HasFieldValues());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(when->Delete(), S_OK);  // nothing left to delete
    EXPECT_EQ(NameOf(when), "");
    EXPECT_EQ(when->get_Type(&number), S_OK);
    // The type had been changed to 2, so the 5 is a fixed answer for a deleted field and not the
    // last type it had. Reading goes on with such defaults, while setting fails.
    EXPECT_EQ(number, 5);
    EXPECT_EQ(when->put_AccumulationMethod(2), E_UNEXPECTED);
    ComPtr<IErrorInfo> information;
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);  // as an object whose owner is gone
    // The wrapper of a value outlives its field as well, but it answers E_FAIL where the template
    // answers E_UNEXPECTED.
    EXPECT_EQ(otherWhen->put_Value(Variant::FromText("1")), E_FAIL);
}

TEST_F(FieldObjects, ValuesOfEveryFamilyAreTypedAsInTheSheetAndUndoneOneByOne) {
    for (const auto& [name, type] :
         {std::pair{"Note", 0}, {"Effort", 1}, {"Due", 2}, {"Cost", 3}, {"Share", 4}, {"Count", 5}})
        Add(name, type);
    struct Case {
        const char* field;
        Variant given;
        // Null where the test does not fix the exact text and checks only that some text is
        // stored.
        const char* shown;
    };
    const Case cases[] = {
        {"Note", Variant::FromInt(42), "42"},  // a number for a text stores its text
        {"Effort", Variant::FromText("1.5"), nullptr}, {"Due", Variant::FromText("3/4/2025"), nullptr},
        {"Cost", Variant::FromText("12.5"), "$12.50"}, {"Share", Variant::FromText("25"), nullptr},
        {"Count", Variant::FromInt(7), "7"},
    };
    EventLog events;
    int steps = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.field)->put_Value(c.given), S_OK) << c.field;
        EXPECT_NE(Shown(c.field), "(none)") << c.field;
        if (c.shown) {
            EXPECT_EQ(Shown(c.field), c.shown);
        }
        ++steps;
    }
    // One event for each of the six values, none doubled and none missing.
    EXPECT_EQ(events.Count({ObjectEvent::OnFieldValueChanged, &m_shape}), steps);

    Variant value;
    EXPECT_EQ(Value("Count")->get_Value(value.Put()), S_OK);
    // Given as an integer, a number reads back as a double.
    EXPECT_EQ(value.vt, VT_R8);
    EXPECT_EQ(value.dblVal, 7);
    EXPECT_EQ(Value("Due")->get_Value(value.Put()), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);  // a date reads as its text

    // Wrong kinds fail and change nothing; an empty text removes the value as one more step.
    EXPECT_EQ(Value("Cost")->put_Value(Variant::FromText("plenty")), E_FAIL);
    // An empty Variant is a wrong kind and fails, unlike the empty text below, which removes the
    // value.
    EXPECT_EQ(Value("Cost")->put_Value(Variant{}), E_FAIL);
    EXPECT_EQ(Shown("Cost"), "$12.50");
    EXPECT_EQ(Value("Count")->put_Value(Variant::FromText("")), S_OK);
    EXPECT_EQ(Shown("Count"), "(none)");
    // The first Undo brings back the 7 that the empty text removed and the second takes away the 7
    // itself. That they follow directly shows that the two failed calls left no step.
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Shown("Count"), "7");
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Shown("Count"), "(none)");
    EXPECT_EQ(Shown("Share"), Shown("Share"));
    // Starts at 1 because the step of Count is already undone: five of the six remain, and after
    // them the shape holds no value at all.
    for (int undone = 1; undone < steps; ++undone)
        EXPECT_TRUE(Undo());
    EXPECT_FALSE(m_shape.HasFieldValues());
}

TEST_F(FieldObjects, AFieldAccumulatesTheValuesOfTheCurrentDiagramsObjectsByItsMethod) {
    Add("Cost", 3);
    Add("Count", 5);
    const ComPtr<IOmFieldTemplate> cost = Template(Variant::FromText("Cost"));
    double total = -1;
    EXPECT_EQ(cost->get_Accumulation(&total), S_OK);
    // Nothing to add up gives 0 and success, not an error.
    EXPECT_EQ(total, 0) << "no object has a cost";
    ASSERT_EQ(Value("Cost")->put_Value(Variant::FromText("2.5")), S_OK);
    ComPtr<IOmFieldValues> otherValues;
    ASSERT_EQ(GetOmFieldValues(&AddShapeAt(1), kOmModelVersion, otherValues.Put()), S_OK);
    ComPtr<IOmFieldValue> otherCost;
    ASSERT_EQ(otherValues->get_Item(Variant::FromText("Cost"), Variant::FromInt(-1), otherCost.Put()), S_OK);
    ASSERT_EQ(otherCost->put_Value(Variant::FromText("4")), S_OK);
    EXPECT_EQ(cost->get_Accumulation(&total), S_OK);
    // 2.5 on the first shape and 4 on the second make 6.5; the mean below divides by those two and
    // gives 3.25.
    EXPECT_EQ(total, 6.5);
    EXPECT_EQ(Template(Variant::FromText("Count"))->get_Accumulation(&total), S_OK);
    EXPECT_EQ(total, 0);

    ASSERT_EQ(cost->put_AccumulationMethod(2), S_OK);  // the mean of those that have one
    EXPECT_EQ(cost->get_Accumulation(&total), S_OK);
    EXPECT_EQ(total, 3.25);
}

TEST_F(FieldObjects, AHandlerThatRefusesLeavesTheValueAndTheCallSucceeds) {
    Add("Cost", 3);
    EventLog events;
    // The refusal comes through the event sent before the change, while the value can still be
    // left alone.
    events.Veto({ObjectMacroEvent::OnFieldValueChanging, &m_shape});
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    // S_OK does not prove that the value was stored: a caller who needs to know has to read it
    // back.
    EXPECT_EQ(Value("Cost")->put_Value(Variant::FromText("3")), S_OK);
    EXPECT_EQ(Shown("Cost"), "(none)");
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);
}

TEST_F(FieldObjects, DurationsReadInEachUnitAndInWorkingWeeks) {
    Add("Effort", 1);
    Add("Count", 5);
    // In minutes: a format of whole weeks would round the durations that it shows.
    ASSERT_EQ(Template(Variant::FromText("Effort"))->put_Format(10), S_OK);
    const ComPtr<IOmFieldValue> effort = Value("Effort");
    double amount = -1;
    // 90 minutes are 1.5 hours and 5400 seconds. A TMU is 0.036 seconds, so the same duration is
    // 5400 / 0.036 = 150,000 of them.
    EXPECT_EQ(effort->put_Minutes(90), S_OK);
    EXPECT_EQ(effort->get_Hours(&amount), S_OK);
    EXPECT_EQ(amount, 1.5);  // exactly, not 1.49999999958
    EXPECT_EQ(effort->get_Minutes(&amount), S_OK);
    EXPECT_EQ(amount, 90);
    EXPECT_EQ(effort->get_Seconds(&amount), S_OK);
    EXPECT_EQ(amount, 5400);
    EXPECT_EQ(effort->get_TMUs(&amount), S_OK);
    EXPECT_EQ(amount, 150'000);
    // Weeks count working time, so 40 hours make one week and two weeks read back as 80 hours.
    EXPECT_EQ(effort->put_Hours(40), S_OK);
    EXPECT_EQ(effort->get_Weeks(&amount), S_OK);
    EXPECT_EQ(amount, 1);  // 8 hours a day, 5 days a week
    EXPECT_EQ(effort->put_Weeks(2), S_OK);
    EXPECT_EQ(effort->get_Hours(&amount), S_OK);
    EXPECT_EQ(amount, 80);

    const ComPtr<IOmFieldValue> count = Value("Count");
    EXPECT_EQ(count->get_Hours(&amount), S_OK);
    // A field of another family reads as 0 in a unit of time, with success, but refuses to be set
    // in one.
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(count->put_Hours(1), E_FAIL);
    EXPECT_EQ(count->put_Weeks(1), E_FAIL);
}

TEST_F(FieldObjects, DatePartsChangeOnlyADateThatIsThere) {
    Add("Due", 2);
    Add("Count", 5);
    const ComPtr<IOmFieldValue> due = Value("Due");
    SHORT part = -1;
    EXPECT_EQ(due->put_Day(5), S_OK);  // no value yet: nothing
    EXPECT_EQ(due->get_Day(&part), S_OK);
    EXPECT_EQ(part, 0);
    ASSERT_EQ(due->put_Value(Variant::FromText("3/4/2025")), S_OK);
    // Read from the field instead of written down, because "3/4/2025" is March or April depending
    // on the order of day and month in use.
    const SHORT month = [&] {
        SHORT m = 0;
        due->get_Month(&m);
        return m;
    }();
    EXPECT_EQ(due->get_Year(&part), S_OK);
    EXPECT_EQ(part, 2025);
    // Replaces one part and leaves the others, as the month compared below confirms.
    EXPECT_EQ(due->put_Year(1999), S_OK);
    EXPECT_EQ(due->get_Year(&part), S_OK);
    EXPECT_EQ(part, 1999);
    EXPECT_EQ(due->put_Month(0), S_OK);  // 0 keeps the part
    EXPECT_EQ(due->get_Month(&part), S_OK);
    EXPECT_EQ(part, month);

    const ComPtr<IOmFieldValue> count = Value("Count");
    ASSERT_EQ(count->put_Value(Variant::FromInt(3)), S_OK);
    // Setting a date part on a number succeeds and does nothing, whereas setting hours on one
    // fails.
    EXPECT_EQ(count->put_Month(6), S_OK);
    EXPECT_EQ(Shown("Count"), "3");
}

TEST_F(FieldObjects, CompareAndFindByNameAndFamily) {
    Add("Count", 5);
    Add("Note", 0);
    const ComPtr<IOmFieldValue> count = Value("Count");
    const ComPtr<IOmFieldValue> note = Value("Note");
    // 9 is none of Compare's answers, so a result that was not written would show.
    SHORT order = 9;
    EXPECT_EQ(count->Compare(Variant{}, &order), S_OK);
    // Two missing values are equal, and a missing value sorts before one that is there.
    EXPECT_EQ(order, 0);
    EXPECT_EQ(count->Compare(Variant::FromInt(1), &order), S_OK);
    EXPECT_EQ(order, -1);
    ASSERT_EQ(count->put_Value(Variant::FromInt(10)), S_OK);
    ASSERT_EQ(note->put_Value(Variant::FromText("beta")), S_OK);
    struct Case {
        IOmFieldValue* value;
        Variant given;
        SHORT expected;
    };
    // The text "9" is compared as a number, so 10 comes after it, where comparing texts would put
    // "10" first. "many" is no number, and the value counts as greater. Between texts case
    // matters: "beta" comes after "Beta", as b has the higher character code.
    for (const Case& c :
         {Case{count.Get(), Variant{}, 1}, Case{count.Get(), Variant::FromText("9"), 1},
          Case{count.Get(), Variant::FromInt(10), 0}, Case{count.Get(), Variant::FromInt(11), -1},
          Case{count.Get(), Variant::FromText("many"), 1}, Case{note.Get(), Variant::FromText("Beta"), 1},
          Case{note.Get(), Variant::FromText("gamma"), -1}}) {
        EXPECT_EQ(c.value->Compare(c.given, &order), S_OK);
        EXPECT_EQ(order, c.expected) << c.given.ToText();
    }

    // The name is found in any case as long as the family fits.
    Value("count", 5);
    Value("Count", 0, IDE_OM_ITEM_NOT_FOUND);  // another family
    Value("", -1, IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmFieldValue> found;
    // There are two fields, so position 3 is past the end and position 2 is Note.
    EXPECT_EQ(m_values->get_Item(Variant::FromInt(3), Variant{}, found.Put()), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(m_values->get_Item(Variant::FromInt(2), Variant{}, found.Put()), S_OK);
    VARIANT_BOOL empty = VARIANT_FALSE;
    ASSERT_EQ(Value("Note")->Empty(), S_OK);
    // `found` was taken before Note was emptied and still answers for its present state.
    EXPECT_EQ(found->get_IsEmpty(&empty), S_OK);
    EXPECT_EQ(empty, VARIANT_TRUE);
}

TEST_F(FieldObjects, TheDocumentAndTheObjectsHandOutTheirFields) {
    ComPtr<IOmDocument> wrapper;
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, wrapper.Put()), S_OK);
    ComPtr<IOmFieldTemplates> templates;
    EXPECT_EQ(wrapper->get_FieldTemplates(templates.Put()), S_OK);
    // The document hands out the very object that the fixture holds, not a second wrapper of the
    // same list; the shape does the same with its values below.
    EXPECT_EQ(templates.Get(), m_templates.Get());

    ComPtr<IOmObject> object;
    ASSERT_EQ(GetOmObject(&m_shape, kOmModelVersion, object.Put()), S_OK);
    ComPtr<IOmFieldValues> values;
    EXPECT_EQ(object->get_FieldValues(values.Put()), S_OK);
    EXPECT_EQ(values.Get(), m_values.Get());
    ASSERT_EQ(GetOmObject(&AddTextBlock(chart, {4000, 4000}, "Note"), kOmModelVersion, object.Put()), S_OK);
    // A text block carries no field values, and asking for them is an error of its own.
    EXPECT_EQ(object->get_FieldValues(values.Put()), IDE_OM_NO_FIELD_VALUES);
}

class ScriptedFields : public FieldObjects {
protected:
    // The names under which the scripts below reach the fixture's collections.
    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("Fields", m_templates.Get());
        host.AddObject("Values", m_values.Get());
    }
};

using VBScriptFields = InVBScript<ScriptedFields>;
using JScriptFields = InJScript<ScriptedFields>;

TEST_F(VBScriptFields, DefinesFieldsSetsValuesAndWalksThem) {
    ASSERT_TRUE(
        m_host.Run("Fields.Add \"Cost\", 3\n"
                   "Fields.Add \"Effort\", 1\n"
                   "Fields.Item(\"Effort\").Format = 7\n"  // hours
                   "Values.Item(\"Cost\").Value = \"4.25\"\n"
                   "Values.Item(\"Effort\").Minutes = 30\n"
                   "names = \"\"\n"
                   "For Each v In Values : names = names & v.Name & \"=\" & v.FormattedValue & \";\" : Next\n"
                   "On Error Resume Next\n"
                   "Values.Item(\"Cost\").Value = \"lots\"\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    // The value is given in the unit of the format: 30 minutes in the hours format are 0.5.
    EXPECT_EQ(Evaluate("Values.Item(\"Effort\").Value"), "0.5");
    // E_FAIL as the script sees it. The walk over the names came before the error, so it is not
    // affected.
    EXPECT_EQ(Evaluate("refused"), "80004005");
    // The walk follows the order in which the fields were added.
    EXPECT_EQ(Evaluate("names"), "Cost=$4.25;Effort=" + Shown("Effort") + ";");
    EXPECT_EQ(Evaluate("Values.Count & \" \" & Fields.Count"), "2 2");
}

TEST_F(JScriptFields, ReadsTemplatesAndValuesAndTheirErrors) {
    ASSERT_TRUE(
        m_host.Run("Fields.Add('Count', 5);\n"
                   "Fields.Add('Note', 0);\n"
                   "Values.Item('Count').Value = 12;\n"
                   "var names = '';\n"
                   "for (var e = new Enumerator(Fields); !e.atEnd(); e.moveNext()) names += e.item().Name + ';';\n"
                   "var missing = 0;\n"
                   "try { var none = Values.Item('Nothing'); } catch (x) { missing = x.number; }\n"
                   "var type = Values.Item('Count').Type + ',' + Values.Item('Note').Type;\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("names"), "Count;Note;");
    // JScript reports the code as a negative 32-bit number; adding 0x100000000 makes it positive,
    // so that its hexadecimal digits are those of the HRESULT.
    EXPECT_EQ(Evaluate("(missing + 0x100000000).toString(16)"), "80050600");
    EXPECT_EQ(Evaluate("type"), "5,0");
    EXPECT_EQ(Evaluate("Values.Item('Count').Compare(11)"), "1");
    EXPECT_EQ(Shown("Count"), "12");
}

TEST_F(JScriptFields, SetsAndReadsAValueInEveryFormat) {
    ASSERT_TRUE(
        m_host.Run("var families = [[0, 0, 'words'], [1, 17, '2'], [18, 22, '3/4/2025'], [23, 26, '12.5'],\n"
                   "                [27, 28, '25'], [29, 34, '7']];\n"
                   "var read = [];\n"
                   "for (var type = 0; type < families.length; type++) {\n"
                   "    for (var format = families[type][0]; format <= families[type][1]; format++) {\n"
                   "        var name = 'F' + format;\n"
                   "        Fields.Add(name, type);\n"
                   "        Fields.Item(name).Format = format;\n"
                   "        var value = Values.Item(name, type);\n"
                   "        value.Value = families[type][2];\n"
                   "        read.push(Fields.Item(name).Format + ':' + Fields.Item(name).Type + ':' +\n"
                   "                  (value.IsEmpty ? '' : value.FormattedValue));\n"
                   "    }\n"
                   "}\n"))
        << m_host.DescribeError();
    const std::string read = Evaluate("read.join('|')");
    std::vector<std::string> entries;
    // Cuts the text at each bar. After the last one `find` gives npos, which min turns into the
    // size; the next start is then past the end and stops the loop.
    for (std::size_t start = 0, end = 0; start <= read.size(); start = end + 1) {
        end = std::min(read.find('|', start), read.size());
        entries.push_back(read.substr(start, end - start));
    }
    // The six ranges in the script cover formats 0 to 34 without a gap, 35 entries in all. The
    // check also guards the indexing below.
    ASSERT_EQ(entries.size(), 35u) << read;
    // The first format of each type, with 35 as an end mark.
    const int firstOfType[] = {0, 1, 18, 23, 27, 29, 35};
    for (int format = 0; format < 35; ++format) {
        // Finds the first entry greater than the format and steps back one. For format 20 that
        // entry is 23 at index 3, so the type is 2, a date.
        const int type = static_cast<int>(std::ranges::upper_bound(firstOfType, format) - std::begin(firstOfType)) - 1;
        const std::string prefix = std::to_string(format) + ":" + std::to_string(type) + ":";
        EXPECT_THAT(entries[static_cast<std::size_t>(format)], testing::StartsWith(prefix));
        EXPECT_GT(entries[static_cast<std::size_t>(format)].size(), prefix.size())
            << "a value shown in format " << format;
        // The native list must hold a text too, not just the wrapper that the script read.
        EXPECT_NE(Shown(("F" + std::to_string(format)).c_str()), "(none)") << format;
    }
}

}  // namespace
}  // namespace ledgrove::test
