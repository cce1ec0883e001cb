// Tests field templates and value lists, and their stored forms.
#include "core/data/fields/field_storage.h"

#include <gmock/gmock.h>

#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

Bytes Stored(const FieldValueList* list, StoredValueLayout layout = StoredValueLayout::Fifteen) {
    CMemFile file;
    WriteFieldValues(file, list, layout);
    return file.TakeBytes();
}

std::unique_ptr<FieldValueList> ReadValues(const Bytes& bytes, StoredValueLayout layout = StoredValueLayout::Fifteen) {
    CMemFile file{bytes};
    return ReadFieldValues(file, layout);
}

Bytes Stored(const FieldTemplateTable& table) {
    CMemFile file;
    WriteFieldTemplates(file, table);
    return file.TakeBytes();
}

FieldTemplateTable ReadTable(const Bytes& bytes) {
    CMemFile file{bytes};
    return ReadFieldTemplates(file);
}

// A field is found again by its name, ignoring case, together with the family of its type. Cost as
// a whole number is therefore a second field beside COST as currency, while cost with two decimals
// is a number too and returns id 2 again.
TEST(FieldTemplates, AFieldIsItsNameAndFamily) {
    FieldTemplateTable table;
    EXPECT_EQ(AddFieldTemplate(table, {"COST", FieldType::Currency}), 1);
    EXPECT_EQ(AddFieldTemplate(table, {"Cost", FieldType::NumberWhole}), 2);
    EXPECT_EQ(AddFieldTemplate(table, {"cost", FieldType::NumberTwoDecimals}), 2);
    EXPECT_EQ(AddFieldTemplate(table, {std::string(40, 'x')}), 3);
    EXPECT_EQ(AddFieldTemplate(table, {std::string(41, 'x')}), 3);
    EXPECT_EQ(FindFieldTemplateByName(table, "cOsT")->id, 1);
    EXPECT_EQ(FindFieldTemplateByName(table, "cost", FieldFamily::Date), nullptr);

    EXPECT_TRUE(MoveFieldTemplate(table, 0, 99));
    EXPECT_FALSE(MoveFieldTemplate(table, 3, 0));
    EXPECT_EQ(FindFieldTemplateIndex(table, 1), 2u);

    table.templates.resize(kMaxFieldTemplates + 1);  // A stored block has room for that many.
    EXPECT_TRUE(MoveFieldTemplate(table, 2, 0));
    EXPECT_EQ(FindFieldTemplateIndex(table, 1), 0u);
}

TEST(FieldTemplates, IdsAreNeverHandedOutTwice) {
    FieldTemplateTable table{{{.name = "a", .id = 1}, {.name = "b", .id = 7}}, kNoFieldId};
    EXPECT_EQ(NextFieldId(table), 8);
    table.nextId = 0xFFFF;
    EXPECT_EQ(AddFieldTemplate(table, {"c"}), 0xFFFF);
    // Handing out 0xFFFF uses up the 16-bit range, so the table turns to the lowest free id. 1 is
    // taken, which leaves 2.
    EXPECT_EQ(AddFieldTemplate(table, {"d"}), 2);
}

TEST(FieldTemplates, MergingRenumbersValuesOrChangesNothing) {
    FieldTemplateTable table{{{.name = "Date", .type = FieldType::DateShort, .id = 5}}, 6};
    const FieldTemplateTable other{{{.name = "Cost", .id = 1}, {.name = "date", .type = FieldType::DateLong, .id = 6}}};
    EXPECT_THAT(MatchFieldTemplates(table, other), ElementsAre(FieldIdPair{1, kNoFieldId}, FieldIdPair{6, 5}));
    const auto pairs = MergeFieldTemplates(table, other);
    ASSERT_TRUE(pairs);
    FieldValueList values{{{1, {FieldType::Text, "cheap"}}, {6, {FieldType::DateLong, "2000/1/1"}}}};
    // The pairs are 1 to 6 for the added Cost and 6 to 5 for the matched date. Each value must be
    // renumbered once, from its old id; applying the pairs one after another would carry "cheap"
    // from 1 to 6 and on to 5.
    RemapFieldValueIds(values, *pairs);
    EXPECT_EQ(FindFieldValue(&values, 6)->text, "cheap");
    EXPECT_EQ(FindFieldValue(&values, 5)->type, FieldType::DateLong);

    table.templates.resize(kMaxFieldTemplates - 1);
    const FieldTemplateTable before = table;
    // There is room for one more template, but two are new. The merge must find this out before it
    // adds the first.
    EXPECT_FALSE(MergeFieldTemplates(table, {{{.name = "fits", .id = 1}, {.name = "does not", .id = 2}}}));
    EXPECT_EQ(table, before);
}

TEST(FieldTemplates, NamesAreMadeUniqueOrGivenUp) {
    const std::string full(kMaxFieldNameLength, 'n');
    const std::string marks(kMaxFieldNameLength, '_');
    FieldTemplateTable table;
    for (const std::string& name : {std::string{"Cost"}, std::string{"cost_"}, full, marks})
        AddFieldTemplate(table, {name});
    const auto unique = [&](FieldTemplate field) { return MakeFieldNameUnique(table, field) ? field.name : "none"; };
    EXPECT_EQ(unique({"Cost"}), "Cost__");
    // A name of full length loses its first character to make room for the underscore. With
    // nothing but underscores that step gives the same name again, so the search has to stop and
    // report failure.
    EXPECT_EQ(unique({full}), full.substr(1) + '_');
    EXPECT_EQ(unique({marks}), "none");
}

TEST(FieldStorage, ATableHasItsExactBytes) {
    const FieldTemplateTable table{{{"Cost", FieldType::CurrencyGrouped, AccumulationMethod::Mean, 0x0102, true}},
                                   0x0103};
    Bytes expected{'A', 2, 0, 50, 0, 'B', 50, 0, 1, 0, 1, 0, 3, 1, 0, 0, 0, 0, 'C', 'o', 's', 't'};
    expected.resize(expected.size() + 29);
    expected.insert(expected.end(), {0x2D, 0x01, 3, 0, 2, 1, 1});
    EXPECT_EQ(Stored(table), expected);
    EXPECT_EQ(ReadTable(expected), table);

    // Filling all 33 bytes leaves no zero at the end of the name, so the reader has to stop at the
    // length limit.
    std::fill_n(expected.begin() + 18, 33, 'x');
    EXPECT_EQ(ReadTable(expected).templates.front().name, std::string(kMaxFieldNameLength, 'x'));
    expected[10] = 2;
    EXPECT_THROW(ReadTable(expected), CArchiveException);
}

TEST(FieldStorage, AListHasItsExactBytes) {
    EXPECT_THAT(Stored(nullptr), ElementsAre('C', 2, 0, 0xFF, 0xFF));
    EXPECT_EQ(ReadValues(Stored(nullptr)), nullptr);

    // Blank entries count towards the 3 in the header but get no record of their own, so the list
    // comes back with entry 7 alone.
    const FieldValueList list{{{}, {7, {FieldType::Text, "ab"}}, {}}};
    Bytes head{'C', 2, 0, 3, 0, 'D', 2, 0, 1, 0, 'E', 4, 0, 7, 0, 42, 0, 'F', 42, 0, 1, 0, 1, 0};
    // Both layouts give the value 42 bytes after its size. They differ in where one zero byte
    // stands: Fifteen has it after the text, Sixteen before the text size. That size of 4 covers
    // "ab" and two zeros.
    head.resize(head.size() + 16 + 15);
    Bytes fifteen = head;
    fifteen.insert(fifteen.end(), {4, 0, 'a', 'b', 0, 0, 0});
    Bytes sixteen = head;
    sixteen.insert(sixteen.end(), {0, 4, 0, 'a', 'b', 0, 0});
    EXPECT_EQ(Stored(&list), fifteen);
    EXPECT_EQ(Stored(&list, StoredValueLayout::Sixteen), sixteen);
    EXPECT_THAT(ReadValues(fifteen)->entries, ElementsAre(list.entries[1]));
    EXPECT_THAT(ReadValues(sixteen, StoredValueLayout::Sixteen)->entries, ElementsAre(list.entries[1]));
}

TEST(FieldStorage, EveryTypeSurvivesAndFreeEntriesAreReused) {
    FieldValueList list;
    for (const FieldType type : GetFieldTypes()) {
        FieldValue value{type, GetFieldTypeFamily(type) == FieldFamily::Date ? "2001/2/3" : "15"};
        value.reserved.back() = 9;
        SetFieldValue(list, static_cast<FieldId>(type), value);
    }
    EXPECT_TRUE(RemoveFieldValue(list, 100));
    SetFieldValue(list, 999, {FieldType::Text, std::string(300, 'z')});
    // A removed entry stays in place as a blank one, and the next new id fills it.
    EXPECT_EQ(list.entries[1].id, 999);
    EXPECT_EQ(*ReadValues(Stored(&list)), list);
}

TEST(FieldStorage, DaysAreStoredAsCalendarTimeAndKeepTheirAmount) {
    constexpr std::size_t kBaseValueOffset = 32;
    const FieldValueList list{{{1, {FieldType::Days, "1.5"}}}};
    const Bytes stored = Stored(&list);
    // Stored days have 24 hours: 1.5 x 86,400,000 = 129,600,000 milliseconds. In memory they are
    // working days of 8 hours, so reading gives 1.5 x 28,800,000 = 43,200,000.
    EXPECT_EQ(ByteReader{stored}.SeekTo(kBaseValueOffset).Read<double>(), 129'600'000);
    EXPECT_EQ(ReadValues(stored)->entries[0].value.baseValue, 43'200'000);

    // Under a six-hour day the same bytes give 1.5 x 21,600,000 milliseconds: the number of days
    // holds and the base value follows.
    const ScopedWorkTime shortDays{{6, 0}};
    EXPECT_EQ(ReadValues(stored)->entries[0].value.baseValue, 32'400'000);
    EXPECT_EQ(ReadValues(stored)->entries[0].value.text, "1.5 days");
}

TEST(FieldStorage, DamagedListsAreRefused) {
    constexpr std::size_t kVersionOffset = 20;
    constexpr std::size_t kTextSizeOffset = 55;
    const FieldValueList list{{{7, {FieldType::Text, "ab"}}}};
    const Bytes whole = Stored(&list);
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(ReadValues({whole.begin(), whole.begin() + length}), CArchiveException) << length;

    Bytes damaged = whole;
    // Five bytes follow the text size, so a size of 6 reaches one byte past the end.
    damaged[kTextSizeOffset] = 6;
    EXPECT_THROW(ReadValues(damaged), CArchiveException);
    // A value of an unknown version is skipped and comes back blank. The bad text size stays in
    // place to show that it is no longer looked at.
    damaged[kVersionOffset] = 2;
    EXPECT_EQ(ReadValues(damaged)->entries[0].value, FieldValue{});
}

}  // namespace
}  // namespace ledgrove
