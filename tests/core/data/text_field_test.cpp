// Tests the fields inside texts: what they show, how they follow the document, and their envelope.
#include "core/data/textfields/text_field.h"

#include <gmock/gmock.h>

#include "core/data/textfields/component_field.h"
#include "core/data/textfields/expression_field.h"
#include "core/data/textfields/field_date_time.h"
#include "core/data/textfields/field_insertion.h"
#include "core/data/textfields/page_fields.h"
#include "core/data/textfields/variant_fields.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/macro_port.h"
#include "core/ports/wrapper_port.h"
#include "core/text/model/rich_text.h"
#include "data_fixture.h"
#include "platform/base/com/com_object.h"

namespace ledgrove {
namespace {

using enum TextFieldKind;
using testing::ElementsAre;

Bytes Stored(const CTextField& field) {
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    WriteTextField(field, ar);
    return file.TakeBytes();
}

// Loads one field and requires that the reader has consumed all the bytes, even when it returns
// null for a field it can't make. The flag is written on each call that passes a pointer, so a
// caller may reuse one variable for several reads.
std::unique_ptr<CTextField> ReadField(const Bytes& bytes, bool* uncreatable = nullptr) {
    CMemFile file{bytes};
    CMemoryArchive ar{file, ArchiveMode::Load};
    auto field = ReadTextField(ar);
    EXPECT_TRUE(ar.AtEnd());
    if (uncreatable)
        *uncreatable = ar.FoundUncreatableObject();
    return field;
}

class TextFields : public test::DataFixture {
protected:
    // Gives the shape a default text, then moves the field into its text area 0; ownership goes
    // with the move. A second call keeps the first field and puts the new one behind it.
    static CTextField* Insert(CShape& shape, std::unique_ptr<CTextField> field) {
        shape.InitDefaultText(0);
        return InsertFieldIntoObject(shape, 0, std::move(field), true);
    }
};

TEST(TextFieldFormats, AllSixteen) {
    // wDayOfWeek stays 0, which stands for Sunday, so the expected "Wednesday" has to be worked
    // out from the date. Hour 17 tells the two clocks apart, "05:05 PM" against "17:05", and the
    // one-digit minute and second show the padding.
    const SYSTEMTIME time{.wYear = 2000, .wMonth = 3, .wDay = 15, .wHour = 17, .wMinute = 5, .wSecond = 9};
    std::vector<std::string> texts;
    // The loop runs one past the sixteen formats, 0 to 15, to show that the index after the last
    // gives an empty text.
    for (int format = 0; format <= kDateTimeFormatCount; ++format)
        texts.push_back(FormatFieldDateTime(format, time));
    EXPECT_THAT(texts,
                ElementsAre("Wednesday, March 15, 2000", "March 15,2000", "15/03/2000", "2000/03/15",
                            testing::StartsWith("15/Mar/0"), testing::StartsWith("03.15.0"),
                            testing::StartsWith("Mar. 15, 0"), "15 March, 2000", testing::StartsWith("March, 0"),
                            testing::StartsWith("Mar-0"), testing::EndsWith("0 05:05:PM"),
                            testing::EndsWith("0 05:05:09 PM"), "05:05 PM", "05:05:09 PM", "17:05", "17:05:09", ""));
}

TEST(TextFieldEnvelope, HasItsExactBytesAndSkipsUnknownKinds) {
    Bytes bytes{4, 0, 0, 0, 9, 0, 0, 0, 0x02, 0x50, 2, 0, 4, 0, 0, 0, 14, 0, 0, 0, 0xFF, 0x5F, 2, 0, 0, 0, 0, 0};
    EXPECT_EQ(Stored(*CreateTextField(CurrentDate, 14, 9)), bytes);
    EXPECT_EQ(ReadField(bytes)->GetOption(), 14);
    EXPECT_EQ(ReadField(bytes)->GetTag(), 9u);
    // With this first byte no field is made, yet ReadField still demands the end of the data: the
    // reader must step over the rest of an envelope it doesn't know, or whatever follows in a file
    // would be misread.
    bytes[0] = 14;
    EXPECT_EQ(ReadField(bytes), nullptr);

    for (int kind = 0; kind <= static_cast<int>(ShapeNumber); ++kind) {
        const auto field = CreateTextField(static_cast<TextFieldKind>(kind), 3);
        // One comparison covers reading, cloning and storing, since data lost in any of the three
        // would change the bytes.
        EXPECT_EQ(Stored(*ReadField(Stored(*field))->Clone()), Stored(*field)) << kind;
        EXPECT_FALSE(field->GetName(FieldNameVariant::Description, nullptr).empty()) << kind;
    }
}

TEST_F(TextFields, ShowTheDocumentAndThePage) {
    Doc().SetTitle("Untitled");
    // The date counts days from 30 December 1899: 36526 is 1 January 2000, and 31 + 29 + 14 = 74
    // days later comes 15 March.
    Doc().GetOptions().creationDate = 36600;
    // One printable width plus an inch to the right puts the shape on the second page across,
    // which gives both the page number and the page count of 2.
    CShape& shape = AddShape({Chart().GetPrintableSize().cx + kUnitsPerInch, kUnitsPerInch});
    const auto text = [&](TextFieldKind kind) { return CreateTextField(kind, 3)->GetText(&shape); };
    EXPECT_EQ(text(PageNumber), "2");
    EXPECT_EQ(text(PageCount), "2");
    EXPECT_EQ(text(ChartName), Chart().GetName());
    EXPECT_EQ(text(FileName), "Untitled");
    EXPECT_EQ(text(CreationDate), "2000/03/15");
    EXPECT_EQ(text(SaveDate), "(not saved yet)");
    EXPECT_EQ(text(Note), "");
    EXPECT_EQ(CreateTextField(ChartName)->GetText(nullptr), "");

    // Without an object to locate, a page number comes from these counters, which hold until the
    // test ends.
    const ScopedValue<PageCounters> printing{GetPageCounters(), {7, 9}};
    EXPECT_EQ(CreateDateTextFieldOfChart(Chart(), PageNumber)->Clone()->GetText(nullptr), "7");
    EXPECT_EQ(CreateDateTextFieldOfChart(Chart(), ChartName)->GetText(nullptr), Chart().GetName());

    // Saving gives the document a path, which replaces the title, and a save date. Format 3 has no
    // time of day, so the moments between save and check don't show.
    SaveAndReload();
    EXPECT_EQ(CreateTextField(FileName)->GetChartText(&Chart(), {}), Doc().GetPathName());
    EXPECT_EQ(CreateTextField(SaveDate, 3)->GetChartText(&Chart(), {}), FormatFieldDateTime(3));
}

// A field is listed only if it has a value and isn't hidden by the template: "Empty" fails the
// first, "Secret" the second. Names and values drop the same fields and keep the order of
// definition, although Owner got its value before Count, so their lines match up.
TEST_F(TextFields, DataListsLineUp) {
    AddField("Empty", FieldType::Text);
    const FieldId count = AddField("Count", FieldType::NumberWhole);
    const FieldId secret = AddField("Secret", FieldType::Text);
    const FieldId owner = AddField("Owner", FieldType::Text);
    Fields().SetTemplateHidden(secret, true);
    CShape& shape = AddShapeWith(owner, "x");
    Fields().SetValue(shape, secret, "s");
    Fields().SetValue(shape, count, "10");
    EXPECT_EQ(CreateTextField(DataValues)->GetText(&shape), "10\rx");
    EXPECT_EQ(CreateTextField(DataNames)->GetText(&shape), "Count:\rOwner:");
}

TEST_F(TextFields, ADataFieldFollowsItsValueThroughEditsUndoAndFiles) {
    const FieldId cost = AddField("Cost", FieldType::Currency);
    CShape& shape = AddShapeWith(cost, "5");
    // The name is matched without regard to case: "cost" finds "Cost".
    ASSERT_TRUE(Insert(shape, CreateTextFieldFromVariant(DataValue, Variant::FromText("cost"), &Chart())));
    ASSERT_TRUE(Insert(shape, CreateTextField(PageCount)));
    Fields().SetValue(shape, cost, "120");
    // "$120.00" from the data field, directly followed by "1" from the page count.
    EXPECT_EQ(shape.GetText(), "$120.001");
    Undo();
    EXPECT_EQ(shape.GetText(), "$5.001");
    Undo();
    EXPECT_EQ(shape.GetText(), "$5.00");

    const ObjectId id = shape.GetId();
    SaveAndReload();
    Fields().SetValue(*Doc().FindObjectById(id), cost, "7");
    EXPECT_EQ(Doc().FindObjectById(id)->GetText(), "$7.00");

    // Cut down to 16 bits, this number would be the id of Cost, so it must be refused as a whole,
    // not shortened.
    EXPECT_FALSE(CreateTextFieldFromVariant(DataValue, Variant::FromInt(0x10000 + cost), &Chart()));
    EXPECT_FALSE(CreateTextFieldFromVariant(DataValue, Variant::FromText("Price"), &Chart()));
    EXPECT_FALSE(CreateTextFieldFromVariant(Expression, Variant::FromInt(1), &Chart()));
}

/// Evaluates each expression to the number that it spells.
class NumberMacros : public MacroPort {
public:
    std::optional<Variant> EvaluateFieldExpression(CGrovDoc&, std::string_view expression,
                                                   CDiagramObject* object) override {
        current = object;
        return Variant::FromInt(std::stoi(std::string{expression}));
    }

    CDiagramObject* current = nullptr;
};

TEST_F(TextFields, AnExpressionKeepsItsLastTextWhileNobodyAnswers) {
    CShape& shape = AddShape();
    {
        // Declared before the guard, so the guard lets go of it first. After this block nobody
        // evaluates expressions.
        NumberMacros macros;
        const ScopedPort<MacroPort> hosted{macros};
        Insert(shape, std::make_unique<CExpressionTextField>("42"));
        EXPECT_EQ(macros.current, &shape);
        EXPECT_EQ(CExpressionTextField("42", ExpressionResult::YesNo).GetText(&shape), "Yes");
        EXPECT_EQ(CExpressionTextField("0", ExpressionResult::TrueFalse).GetChartText(&Chart(), {}), "False");
    }
    const ObjectId id = shape.GetId();
    SaveAndReload();
    CDiagramObject& read = *Doc().FindObjectById(id);
    // With nobody to evaluate the expression the update reports no change, and the "42" shown next
    // comes from the stored text.
    EXPECT_FALSE(read.UpdateFields(std::nullopt));
    EXPECT_EQ(read.GetText(), "42");
    EXPECT_TRUE(AsTextField(*read.GetTextArea(0)->GetFields()[0].field).IsSame(CExpressionTextField{"42"}, true));
    // 25 digits are cut to the first 20, and three dots mark the cut.
    EXPECT_EQ(CExpressionTextField{"1234567890123456789012345"}.GetName(FieldNameVariant::Plain, nullptr),
              "Expression - 12345678901234567890...");
}

// GetClassID reports this id and the registration below uses it; both must agree for a stored
// letter to be created again.
constexpr CLSID kLetterClass{0x5d0e77a1, 0x1c2b, 0x4f60, {0x9a, 0x11, 0x42, 0x07, 0xc3, 0x6e, 0x88, 0x10}};

/// A component that shows and stores one letter, and is its own class factory.
class Letter final : public ComObject<IFieldComponent, IClassFactory> {
public:
    explicit Letter(char letter) : m_letter{letter} {}

    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kLetterClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override { return stream->Read(&m_letter, 1, nullptr); }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return stream->Write(&m_letter, 1, nullptr); }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP GetText(IDispatch*, BSTR* text) override { return *text = MakeBstr({&m_letter, 1}).release(), S_OK; }
    STDMETHODIMP IsSame(IFieldComponent* other, BOOL) override {
        return static_cast<Letter*>(other)->m_letter == m_letter ? S_OK : S_FALSE;
    }
    STDMETHODIMP GetName(LONG variant, BSTR* name) override {
        // The number of the variant becomes the name, so the "1" expected below shows which
        // variant came through.
        return *name = MakeBstr(std::to_string(variant)).release(), S_OK;
    }
    STDMETHODIMP CanEdit() override { return S_FALSE; }
    STDMETHODIMP Edit(IFieldComponent**, LONG, HWND) override { return S_FALSE; }
    STDMETHODIMP HasSettingsPanel() override { return S_FALSE; }
    STDMETHODIMP CreateSettingsPanel(HWND, LONG, LONG, IDispatch*, HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IFieldComponent** copy) override { return *copy = MakeRef<Letter>(m_letter).Detach(), S_OK; }
    STDMETHODIMP GetDefaultLabelOption(LONG option, LONG* value) override { return *value = 100 + option, S_OK; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** object) override {
        // The "?" must be replaced by Load; seeing it in the test would mean that the stored data
        // never arrived. QueryInterface takes a reference for the caller before the temporary one
        // goes.
        return MakeRef<Letter>('?')->QueryInterface(iid, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    char m_letter;
};

class EmptyWrappers : public WrapperPort {
public:
    struct Wrapper final : ComObject<IDispatch> {
        STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
        STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
            return E_NOTIMPL;
        }
    };

    ComPtr<IDispatch> GetOmDiagram(CChart&) override { return MakeRef<Wrapper>().Get(); }
};

TEST_F(TextFields, AComponentsDataOutlivesAMachineThatLacksIt) {
    const auto letter = MakeRef<Letter>('k');
    const CComponentTextField field{letter.Get()};
    EXPECT_EQ(field.GetName(FieldNameVariant::Description, nullptr), "1");
    EXPECT_EQ(field.GetDefaultLabelOption(LabelOption::ShowNames), 102);
    EXPECT_FALSE(field.IsSame(CComponentTextField{MakeRef<Letter>('x').Get()}, true));
    EmptyWrappers wrappers;
    const ScopedPort<WrapperPort> automated{wrappers};

    bool uncreatable = false;
    // The class isn't registered yet, so no component can be made. The field keeps the stored data
    // nevertheless and shows a placeholder.
    const auto orphan = ReadField(Stored(field), &uncreatable);
    EXPECT_TRUE(uncreatable);
    EXPECT_EQ(orphan->GetChartText(&Chart(), {}), "<field>");

    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kLetterClass, static_cast<IClassFactory*>(letter.Get()), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    // Storing a clone of the orphan shows that both the copy and the archive carry the component's
    // data along without understanding it.
    const auto revived = ReadField(Stored(*orphan->Clone()), &uncreatable);
    CoRevokeClassObject(cookie);
    EXPECT_FALSE(uncreatable);
    EXPECT_EQ(revived->Clone()->GetChartText(&Chart(), {}), "k");
    EXPECT_TRUE(revived->IsSame(field, true));
}

}  // namespace
}  // namespace ledgrove
