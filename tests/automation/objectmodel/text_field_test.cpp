// The fields of a text through the dual model: those inside a range, their kinds, texts, formats and expressions,
// and deleting one as an undo step; through both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_field_template.h"
#include "automation/objectmodel/om_shape_label.h"
#include "automation/objectmodel/om_text.h"
#include "automation/objectmodel/om_text_field.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/data/fields/field_access.h"
#include "core/data/textfields/expression_field.h"
#include "core/data/textfields/standard_fields.h"
#include "core/data/textfields/text_field.h"
#include "core/model/labels/shape_label_list.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "resources/object_model_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/marker_classes.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

/// "ab", then a page number, a date and an expression field, which ends the text.
class TextFields : public DocumentFixture {
protected:
    // The caret starts behind "ab" and moves on past what is inserted, so the fields follow one
    // another in the order of the calls. The 1 given to the date is its format, which the script
    // test on formats reads back after undoing.
    TextFields() {
        CRichText& text = Text();
        text.SetText("ab");
        text.MoveCaret(2);
        text.InsertField(CreateTextField(TextFieldKind::PageNumber));
        text.InsertField(CreateTextField(TextFieldKind::CurrentDate, 1));
        text.InsertField(std::make_unique<CExpressionTextField>("1 + 1"));
    }
    CRichText& Text() { return *m_shape.GetTextArea(0); }
    // The positions count from 0 and the last one belongs to the range, which is why the whole
    // text ends at GetCharCount() - 1. A last position beyond the text, such as 1000, is accepted
    // too.
    ComPtr<IOmTextFields> Fields(int first, int last) {
        ComPtr<IOmTextFields> fields;
        EXPECT_EQ(GetOmTextFields(m_shape, 0, first, last, false, kOmModelVersion, fields.Put()), S_OK);
        return fields;
    }
    // All and Later are collections made once over fixed positions, while BoxText hands out new
    // ranges. Tests that insert or delete through a script have to keep in mind which of them they
    // ask.
    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("All", Fields(0, Text().GetCharCount() - 1).Get());
        // From the date field's first character on.
        host.AddObject("Later", Fields(Text().GetFields()[1].range.first, 1000).Get());
        AddOmObject(host, "Box", m_shape);
        ComPtr<IOmObjectText> text;
        EXPECT_EQ(GetOmObjectText(m_shape, kOmModelVersion, text.Put()), S_OK);
        host.AddObject("BoxText", text.Get());
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
};

TEST_F(TextFields, ARangeHoldsTheFieldsThatLieWhollyInsideIt) {
    // The expression shows nothing while no macro host answers: an empty field that ends the text.
    const TextRange date = Text().GetFields()[1].range;
    // The cases below depend on this: the empty field stands one past the last character.
    ASSERT_EQ(Text().GetFields()[2].range.first, Text().GetCharCount());
    // A range reaches up to last + 1, and an empty field standing exactly there counts. So
    // date.end - 1 takes in the date and the expression; date.end - 2 cuts the date and stops
    // short of the expression; date.first + 1 loses the date but keeps the expression; 0 to 1
    // covers just "ab".
    const struct {
        int first;
        int last;
        LONG count;
    } cases[] = {{0, Text().GetCharCount() - 1, 3},
                 {date.first, date.end - 1, 2},
                 {date.first, date.end - 2, 0},
                 {date.first + 1, 1000, 1},
                 {0, 1, 0}};
    for (const auto& [first, last, expected] : cases) {
        LONG count = 0;
        EXPECT_EQ(Fields(first, last)->get_Count(&count), S_OK);
        EXPECT_EQ(count, expected) << first << " to " << last;
    }
}

// An index that names no field of the range, and the deletion of a label's field, fail without error information.
TEST_F(TextFields, AnIndexBeyondTheRangeAndALabelsFieldAreRefusedWithoutErrorInformation) {
    const ComPtr<IOmTextFields> all = Fields(0, Text().GetCharCount() - 1);
    // Items count from 1 to 3 here. 0 and 4 lie on either side of that, and the text "1" is not
    // turned into a number.
    for (const Variant& index : {Variant::FromInt(0), Variant::FromInt(4), Variant::FromText("1")}) {
        ComPtr<IOmTextField> field;
        EXPECT_EQ(all->get_Item(index, field.Put()), E_FAIL) << index.ToText();
        EXPECT_FALSE(TakesErrorInfo()) << index.ToText();
    }
    ComPtr<IOmShapeLabels> labels;
    ASSERT_EQ(GetOmShapeLabels(&m_shape.GetNumberTextItems(), kOmModelVersion, labels.Put()), S_OK);
    ComPtr<IOmShapeLabel> label;
    ASSERT_EQ(labels->Add(4, Variant{}, 3, label.Put()), S_OK);
    ComPtr<IOmTextField> field;
    ASSERT_EQ(label->get_TextField(field.Put()), S_OK);
    // Set to true beforehand, so that false afterwards proves that Delete wrote its answer
    // although it failed.
    VARIANT_BOOL deleted = VARIANT_TRUE;
    EXPECT_EQ(field->Delete(&deleted), E_FAIL);
    EXPECT_FALSE(TakesErrorInfo());
    EXPECT_EQ(deleted, VARIANT_FALSE);
    // The label whose field refused the deletion is still in the list.
    EXPECT_EQ(m_shape.GetNumberTextItems().GetCount(), 1);
}

// A range whose end falls inside a field ends with the field's last character: it neither reads nor replaces the
// character after the field, and the fields after it move back once, by the change of length.
TEST_F(TextFields, ARangeThatEndsInsideAFieldEndsWithTheFieldsLastCharacter) {
    // Builds "ab", a date, "cd" and a page number, so that there is plain text right behind the
    // date and a field further on that has to move.
    CRichText& text = Text();
    text.SetText("abcd");
    text.MoveCaret(2);
    text.InsertField(CreateTextField(TextFieldKind::CurrentDate, 1));
    text.MoveCaret(text.GetCharCount());
    text.InsertField(CreateTextField(TextFieldKind::PageNumber));
    const TextRange date = text.GetFields()[0].range;
    // With more than two characters, position date.first + 2, counted from 1, is the second
    // character of the date and not its last.
    ASSERT_GT(date.end - date.first, 2);
    const int page = text.GetFields()[1].range.first;
    ComPtr<IOmObjectText> object;
    ASSERT_EQ(GetOmObjectText(m_shape, kOmModelVersion, object.Put()), S_OK);
    // The guard frees the string when the lambda ends, after BstrToAnsi has built the result from
    // it.
    const auto read = [&](IOmTextRange& range) {
        BSTR read = nullptr;
        EXPECT_EQ(range.get_Text(&read), S_OK);
        const UniqueBstr held{read};
        return BstrToAnsi(read);
    };
    ComPtr<IOmTextRange> whole;
    ComPtr<IOmTextRange> inside;
    // Range counts from 1 and includes its end, so date.end, which is one past the date when
    // counted from 0, names the date's last character here.
    ASSERT_EQ(object->Range(1, date.end, whole.Put()), S_OK);
    ASSERT_EQ(object->Range(1, date.first + 2, inside.Put()), S_OK);
    EXPECT_EQ(read(*inside), read(*whole));
    EXPECT_EQ(read(*inside).back(), read(*whole).back()) << "not the c after the field";

    ASSERT_EQ(inside->put_Text(MakeBstr("Z").get()), S_OK);
    // The whole date went with "ab", although the range was asked to end inside it.
    EXPECT_EQ(text.GetChars().GetText(TextRange{0, 3}), "Zcd");
    ASSERT_EQ(text.GetFields().GetCount(), 1);
    // For a date of ten characters, date.end is 12 and the page number stands at 14. Twelve
    // characters go and one comes, so it moves to 14 - 12 + 1 = 3, right behind "Zcd". Moving it
    // twice would give a negative position.
    EXPECT_EQ(text.GetFields()[0].range.first, page - date.end + 1);
}

TEST_F(TextFields, ADataFieldHandsOutItsTemplateAndNoOtherKindHasOne) {
    ComPtr<IOmFieldTemplates> templates;
    ASSERT_EQ(GetOmFieldTemplates(&document, kOmModelVersion, templates.Put()), S_OK);
    ASSERT_EQ(templates->Add(MakeBstr("Cost").get(), 3), S_OK);
    // A data field is made from the template's id, so the template added through the wrapper is
    // looked up in the document by its name.
    const FieldTemplate* cost = CFieldAccess{document}.FindTemplateByName("Cost");
    ASSERT_NE(cost, nullptr);
    Text().MoveCaret(0);
    Text().InsertField(std::make_unique<CDataTextField>(cost->id));

    // Stays -1 if no field reports kind 7, so the check after the loop shows that the branch for
    // data fields was really taken.
    int data = -1;
    for (int index = 0; index < Text().GetFields().GetCount(); ++index) {
        ComPtr<IOmTextField> field;
        ASSERT_EQ(GetOmTextField(m_shape, 0, index, false, kOmModelVersion, field.Put()), S_OK);
        LONG kind = 0;
        ASSERT_EQ(field->get_Type(&kind), S_OK);
        ComPtr<IOmFieldTemplate> found;
        // Kind 7 is the data field; the others must refuse with the code made for that and not
        // with a bare failure.
        if (kind != 7) {
            EXPECT_EQ(field->get_FieldTemplate(found.Put()), IDE_OM_FIELD_NOT_DATA) << "kind " << kind;
            continue;
        }
        data = index;
        ASSERT_EQ(field->get_FieldTemplate(found.Put()), S_OK);
        BSTR name = nullptr;
        ASSERT_EQ(found->get_Name(&name), S_OK);
        const UniqueBstr held{name};
        EXPECT_EQ(BstrToAnsi(name), "Cost");
    }
    EXPECT_GE(data, 0);
}

TEST_F(TextFields, AComponentFieldShowsItsComponentsTextAndHasNoneOfTheOtherKindsParts) {
    ComPtr<IOmObjectText> text;
    ASSERT_EQ(GetOmObjectText(m_shape, kOmModelVersion, text.Put()), S_OK);
    // From 1 to 0 is the whole text, 0 standing for its end.
    ComPtr<IOmTextRange> whole;
    ASSERT_EQ(text->Range(1, 0, whole.Put()), S_OK);
    const std::string before = Text().GetText();
    ComPtr<IOmTextField> made;
    // Kind 11 takes the component itself; anything else makes no field and changes nothing.
    EXPECT_EQ(whole->InsertField(1, 11, Variant::FromInt(5), made.Put()), IDE_OM_FIELD_INSERT_FAILED);
    EXPECT_EQ(Text().GetText(), before);

    const Ref<MarkerField> marker = MakeRef<MarkerField>('Q');
    // The variant is filled by hand and merely points at the component; marker holds that for the
    // length of the test.
    VARIANT component{};
    component.vt = VT_UNKNOWN;
    component.punkVal = marker->GetUnknown();
    ASSERT_EQ(whole->InsertField(1, 11, component, made.Put()), S_OK);
    ASSERT_EQ(Text().GetFields().GetCount(), 4);
    // The field went in before the range's first character and shows its component's text, Q.
    EXPECT_EQ(Text().GetText().front(), 'Q');

    LONG kind = 0;
    ASSERT_EQ(made->get_Type(&kind), S_OK);
    EXPECT_EQ(kind, 11);
    BSTR shown = nullptr;
    ASSERT_EQ(made->get_Text(&shown), S_OK);
    const UniqueBstr held{shown};
    EXPECT_EQ(BstrToAnsi(shown), "Q");
    LONG format = 0;
    // Format, expression and template belong to other kinds, and each getter answers with its own
    // code. The setter of the format refuses just as its getter does.
    EXPECT_EQ(made->get_Format(&format), IDE_OM_FIELD_NOT_KIND_4_TO_6);
    EXPECT_EQ(made->put_Format(2), IDE_OM_FIELD_NOT_KIND_4_TO_6);
    BSTR expression = nullptr;
    EXPECT_EQ(made->get_Expression(&expression), IDE_OM_FIELD_NOT_KIND_10);
    ComPtr<IOmFieldTemplate> none;
    EXPECT_EQ(made->get_FieldTemplate(none.Put()), IDE_OM_FIELD_NOT_DATA);

    VARIANT_BOOL deleted = VARIANT_FALSE;
    ASSERT_EQ(made->Delete(&deleted), S_OK);
    EXPECT_EQ(deleted, VARIANT_TRUE);
    // Deleting the field takes its shown character along, so the text is back to what it was
    // before the insertion.
    EXPECT_EQ(Text().GetText(), before);
    ASSERT_TRUE(Undo());  // the deletion
    EXPECT_EQ(Text().GetFields().GetCount(), 4);
    EXPECT_EQ(Text().GetText().front(), 'Q');
    ASSERT_TRUE(Undo());  // the insertion
    EXPECT_EQ(Text().GetText(), before);
    EXPECT_EQ(Text().GetFields().GetCount(), 3);
}

using VBScriptTextFields = InVBScript<TextFields>;
using JScriptTextFields = InJScript<TextFields>;

TEST_F(VBScriptTextFields, ReadsKindsTextsAndExpressionsAndRefusesWhatAKindHasNot) {
    // The refusals are gathered in one string, with Err.Clear before each attempt so that a
    // success could not show the number of the error before it. Later.Item(1) counts within its
    // own range, where the date comes first.
    ASSERT_TRUE(
        m_host.Run("For Each f In All\n"
                   "  kinds = kinds & f.Type & \" \"\n"
                   "Next\n"
                   "first = Later.Item(1).Type\n"
                   "expression = All.Item(3).Expression\n"
                   "same = All.Item(1).Parent Is Box\n"
                   "On Error Resume Next\n"
                   "For Each index In Array(0, 4, \"1\")\n"
                   "  Err.Clear\n"
                   "  Set f = All.Item(index)\n"
                   "  refused = refused & Hex(Err.Number) & \" \"\n"
                   "Next\n"
                   "Err.Clear\n"
                   "x = All.Item(1).Format\n"
                   "refused = refused & Hex(Err.Number) & \" \"\n"
                   "Err.Clear\n"
                   "x = All.Item(2).Expression\n"
                   "refused = refused & Hex(Err.Number) & \" \"\n"
                   "Err.Clear\n"
                   "Set x = All.Item(2).Numbering\n"
                   "refused = refused & Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("kinds & \"|\" & first & \"|\" & expression & \"|\" & same"), "0 4 10 |4|1 + 1|True");
    // Three bare failures for the indexes, then a page number asked for its Format, and a date
    // asked for its Expression and for its Numbering.
    EXPECT_EQ(Evaluate("refused"), "80004005 80004005 80004005 80050636 80050635 80050636");
    EXPECT_EQ(Evaluate("All.Item(1).Text"), "1");
}

TEST_F(JScriptTextFields, ADateTakesAFormatAndAFieldGoesWithItsCharacters) {
    const std::string before = Text().GetText();
    ASSERT_TRUE(
        m_host.Run("var date = All.Item(2), last = All.Item(3);\n"
                   "date.Format = 3;\n"
                   "var format = date.Format;\n"
                   "var deleted = date.Delete();\n"
                   "var left = All.Count, moved = date.Type;\n"
                   "var gone = 0;\n"
                   "try { last.Type; } catch (e) { gone = e.number; }\n"))
        << m_host.DescribeError();
    // The wrappers go by position in the list. After the deletion the date's wrapper names the
    // expression, which moved up to second place, and so answers 10; the wrapper of the third
    // field has nothing left to name and throws.
    EXPECT_EQ(Evaluate("[format, deleted, left, moved, (gone >>> 0).toString(16)].join(',')"), "3,true,2,10,80050634");
    EXPECT_EQ(Text().GetFields().GetCount(), 2);
    ASSERT_TRUE(Undo());  // the deletion
    EXPECT_EQ(Text().GetFields().GetCount(), 3);
    // The deleted field comes back with the format it had when it was deleted, 3, and the next
    // undo returns it to 1.
    EXPECT_EQ(AsTextField(*Text().GetFields()[1].field).GetParameter(), 3);
    ASSERT_TRUE(Undo());  // the format
    EXPECT_EQ(AsTextField(*Text().GetFields()[1].field).GetParameter(), 1);
    EXPECT_EQ(Text().GetText(), before);
}

TEST_F(JScriptTextFields, ARangeListsItsFieldsAndInsertsNewOnes) {
    const int count = Text().GetCharCount();
    // BoxText.Range(1, 2) covers "ab" and lists no field. The range from 2 takes the new field in
    // front of its first character, which is the b. A first argument of 0 and a kind of 14 are
    // both refused with one code.
    ASSERT_TRUE(
        m_host.Run("var whole = BoxText.Range(1, 0);\n"
                   "var listed = whole.TextFields.Count, none = BoxText.Range(1, 2).TextFields.Count;\n"
                   "var made = BoxText.Range(2, 0).InsertField(1, 3, 0);\n"
                   "var kind = made.Type, now = BoxText.Range(1, 0).TextFields.Count;\n"
                   "var refused = [];\n"
                   "try { whole.InsertField(0, 3, 0); } catch (e) { refused.push((e.number >>> 0).toString(16)); }\n"
                   "try { whole.InsertField(1, 14, 0); } catch (e) { refused.push((e.number >>> 0).toString(16)); }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("[listed, none, kind, now, refused.join(' ')].join(',')"), "3,0,3,4,80050637 80050637");
    // The new field stands at position 1, before the other three, yet comes last in the list: the
    // list is not ordered by position.
    EXPECT_EQ(Text().GetFields()[3].range.first, 1);
    // One undo restores the text, so the two refused insertions left no step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Text().GetCharCount(), count);
    EXPECT_EQ(Text().GetFields().GetCount(), 3);
}

}  // namespace
}  // namespace ledgrove::test
