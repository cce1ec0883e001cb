// Tests custom data on real charts: editing, totals, changes of templates and linked pages.
#include "core/data/fields/field_access.h"

#include <gmock/gmock.h>

#include "core/data/fields/accumulation.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/linked_fields.h"
#include "core/data/links/link_array.h"
#include "core/data/simulation/entity_undo.h"
#include "core/data/simulation/runplan_data.h"
#include "data_fixture.h"
#include "resources/data_ids.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

using enum AccumulationMethod;

// Follows custom field values through a document: parsing and formatting, events and undo,
// conversion when a template changes, work time per chart, and totals over objects and linked
// pages. Edits go through Fields(), which looks up the template by id, and the tests read the text
// back from the shape with Shown. Durations are held in milliseconds and shown in the unit of the
// field. Totals come either directly from a set of objects or from the page that a shape links to.
class FieldAccess : public test::DataFixture {};

TEST(Accumulation, EveryMethod) {
    const auto total = [](AccumulationMethod method, std::vector<double> numbers) {
        // All lists are complete before their addresses are taken below, since a growing vector
        // would move them.
        std::vector<FieldValueList> lists;
        for (const double number : numbers)
            lists.push_back({{{1, {FieldType::Minutes, number * 60'000}}}});
        // The null source is an object without any values. It adds nothing to the totals but is
        // counted as an object, hence 5 for four numbers and 1 for none.
        AccumulationSources sources{nullptr};
        for (const FieldValueList& list : lists)
            sources.push_back(&list);
        return AccumulateFieldValue({"Wait", FieldType::Minutes, method, 1}, sources).text;
    };
    // For 10, 1, 3 and 2 the median is (2 + 3) / 2 = 2.5 and the range 10 - 1 = 9. Without
    // numbers, mean, minimum and maximum have no result, while sum, median and range give zero.
    const struct {
        AccumulationMethod method;
        const char* ofFour;
        const char* ofNone;
    } cases[] = {
        {Unset, "0 minutes", "0 minutes"},
        {None, "", ""},
        {Sum, "16 minutes", "0 minutes"},
        {Mean, "4 minutes", ""},
        {Median, "2.5 minutes", "0 minutes"},
        {Minimum, "1 minutes", ""},
        {Maximum, "10 minutes", ""},
        {Range, "9 minutes", "0 minutes"},
        {ObjectCount, "5", "1"},
        {ValueCount, "4", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(total(c.method, {10, 1, 3, 2}), c.ofFour);
        EXPECT_EQ(total(c.method, {}), c.ofNone);
    }
    EXPECT_EQ(total(Median, {5, 1, 3}), "3 minutes");
    // An infinite number is left out, so 2 + 1 remains.
    EXPECT_EQ(total(Sum, {2, HUGE_VAL, 1}), "3 minutes");
}

TEST_F(FieldAccess, AnEditIsAnnouncedRefusableAndUndoable) {
    const FieldId cost = AddField("Cost", FieldType::Currency);
    CShape& shape = AddShape();
    const LoggedEvent changing{ObjectMacroEvent::OnFieldValueChanging, &shape};
    bool refuse = false;
    EventLog events;
    // The handler reads the flag by reference, so setting it later changes the answer to the next
    // edit.
    events.On(changing, [&](const EventArguments&, EventReply& reply) { reply.proceed = !refuse; });

    EXPECT_TRUE(Fields().SetValue(shape, cost, "12.5"));
    EXPECT_FALSE(Fields().SetValue(shape, cost, "plenty"));
    EXPECT_FALSE(Fields().SetValue(shape, cost + 1, "1"));
    refuse = true;
    EXPECT_FALSE(Fields().SetValue(shape, cost, "3"));
    refuse = false;
    EXPECT_EQ(Shown(shape, cost), "$12.50");
    // Empty text removes the value, and with the last value gone the shape has none at all.
    EXPECT_TRUE(Fields().SetValue(shape, cost, ""));
    EXPECT_FALSE(shape.HasFieldValues());
    // All five calls are announced, even those with unreadable text or an unknown id, so the event
    // comes before these checks. Only the two edits that succeed raise the changed event.
    EXPECT_EQ(events.Count(changing), 5);
    EXPECT_EQ(events.Count({ObjectMacroEvent::OnFieldValueChanged, &shape}), 2);
    // Event scripts and outside programs hear each change as the object's event.
    EXPECT_EQ(events.Count({ObjectEvent::OnFieldValueChanged, &shape}), 2);

    Undo();
    EXPECT_EQ(Shown(shape, cost), "$12.50");
    Undo();
    EXPECT_FALSE(shape.HasFieldValues());
    // After two undos a redo is pending, and a refused edit must not discard it.
    EXPECT_FALSE(Fields().SetValue(shape, cost, "a refused edit leaves the history"));
    Redo();
    EXPECT_EQ(Shown(shape, cost), "$12.50");
}

TEST_F(FieldAccess, NumbersGoThroughTheFieldsText) {
    const FieldId wait = AddField("Wait", FieldType::Hours);
    const FieldId cost = AddField("Cost", FieldType::CurrencyGrouped);
    CShape& shape = AddShape();
    // A plain number counts in the unit of the field and loses its fraction on the way through the
    // text, so 2.5 becomes 3.
    EXPECT_TRUE(Fields().SetValueNumber(shape, wait, 2.5, FieldReading::Plain));
    EXPECT_EQ(Shown(shape, wait), "3 hours");
    // AsField takes milliseconds here: 5,400,000 / 3,600,000 = 1.5 hours, and the fraction
    // survives.
    EXPECT_TRUE(Fields().SetValueNumber(shape, wait, 5'400'000, FieldReading::AsField));
    EXPECT_EQ(CFieldAccess::GetValueNumber(shape, wait, FieldNumber::Unit), 1.5);
    EXPECT_FALSE(Fields().SetValueNumber(shape, wait, -1, FieldReading::Plain));
    EXPECT_EQ(Fields().ParseValueText(cost, "1234.567", FieldReading::AsField), 1234.57);
    EXPECT_EQ(Fields().NormalizeValueText(cost, "much", FieldReading::AsField), std::nullopt);
    // Reading the value as another unit keeps the number, not the time: 1.5 hours become 1.5
    // minutes, which are 90,000 milliseconds. The name is found without regard to case.
    EXPECT_EQ(Fields().GetObjectValueAs(shape, "WAIT", FieldType::Minutes)->baseValue, 90'000);
}

TEST_F(FieldAccess, ChangingATemplateConvertsTheValuesOfAllCharts) {
    const FieldId size = AddField("Size", FieldType::Text, None);
    const FieldId weight = AddField("Weight", FieldType::NumberWhole, Maximum);
    CShape& number = AddShapeWith(size, "2.5");
    CShape& word = AddShapeWith(size, "large", AddPage("Two"));

    // Two fields may share a name as long as their families differ, here text and number.
    EXPECT_TRUE(Fields().RenameTemplate(size, "WEIGHT"));
    // As a number field it would clash with Weight, so the change is refused and the type stays.
    EXPECT_FALSE(Fields().SetTemplateType(size, FieldFamily::Number));
    EXPECT_EQ(Fields().FindTemplate(size)->type, FieldType::Text);
    EXPECT_TRUE(Fields().RenameTemplate(size, "Size"));
    // Conversion reaches every page: "2.5" becomes "2.50", while "large" is no number and is
    // dropped. The method None of a text field gives way to Sum.
    EXPECT_TRUE(Fields().SetTemplateFormat(size, FieldType::NumberTwoDecimals));
    EXPECT_EQ(Fields().FindTemplate(size)->method, Sum);
    EXPECT_EQ(Shown(number, size), "2.50");
    EXPECT_FALSE(word.HasFieldValues());
    EXPECT_FALSE(Fields().RenameTemplate(weight, "size"));
    EXPECT_TRUE(Fields().SetTemplateFormat(weight, FieldType::NumberFourDecimals));
    EXPECT_EQ(Fields().FindTemplate(weight)->method, Maximum);
    EXPECT_TRUE(Fields().SetTemplateFormat(weight, FieldType::NumberFourDecimals));
    EXPECT_EQ(Fields().FindTemplate(weight)->method, Maximum);
    // From a family's later format to another one of it, or to another family, the method starts again.
    EXPECT_TRUE(Fields().SetTemplateFormat(weight, FieldType::NumberTwoDecimalsGrouped));
    EXPECT_EQ(Fields().FindTemplate(weight)->method, Sum);
    EXPECT_TRUE(Fields().SetTemplateMethod(weight, Maximum));
    // Even choosing the family it already has takes the field back to the first format and the
    // default method.
    EXPECT_TRUE(Fields().SetTemplateType(weight, FieldFamily::Number));
    EXPECT_EQ(Fields().FindTemplate(weight)->type, FieldType::NumberWhole);
    EXPECT_EQ(Fields().FindTemplate(weight)->method, Sum);
    EXPECT_TRUE(Fields().SetTemplateMethod(weight, Maximum));
    EXPECT_TRUE(Fields().SetTemplateFormat(weight, FieldType::DateLong));
    EXPECT_EQ(Fields().FindTemplate(weight)->method, None);
    EXPECT_TRUE(Fields().SetTemplateFormat(weight, FieldType::NumberWhole));

    EXPECT_TRUE(Fields().SetTemplateHidden(weight, true));
    EXPECT_FALSE(Fields().SetTemplateHidden(weight, true));
    EXPECT_EQ(Fields().CountVisibleTemplates(), 1);
    // Removing a template leaves the values behind; the next call drops those that no longer have
    // one.
    RemoveFieldTemplateAt(Doc().GetFieldTemplates(), 0);
    ConformAllFieldValues(Chart());
    EXPECT_FALSE(number.HasFieldValues());
}

TEST_F(FieldAccess, EachChartHasItsOwnWorkTimeAndKeepsItThroughAFile) {
    const FieldId effort = AddField("Effort", FieldType::Days);
    // The setting must come before the value, since 2 days are turned into 12 hours as they are
    // entered.
    Chart().GetSettings().hoursPerDay = 6;
    // Only the id is kept, because the shape itself belongs to the document from before the
    // reload.
    const ObjectId id = AddShapeWith(effort, "2").GetId();
    const FieldTemplateTable table = Doc().GetFieldTemplates();

    SaveAndReload();
    EXPECT_EQ(Doc().GetFieldTemplates(), table);
    CDiagramObject& shape = *Doc().FindObjectById(id);
    EXPECT_EQ(Shown(shape, effort), "2 days");
    EXPECT_EQ(CFieldAccess::GetValueNumber(shape, effort, FieldNumber::Base), 12 * 3'600'000);

    Chart().GetSettings().hoursPerDay = 8;
    // The time in milliseconds stays and the number of days is worked out anew: 12 hours / 8 = 1.5
    // days.
    RecalcWorkDurationValues(*shape.GetFieldValues(), Chart());
    EXPECT_EQ(Shown(shape, effort), "1.5 days");
}

TEST_F(FieldAccess, TotalsOverASet) {
    const FieldId owner = AddField("Owner", FieldType::Text, None);
    const FieldId count = AddField("Count", FieldType::NumberWhole, None);
    const FieldId lowest = AddField("Lowest", FieldType::NumberWhole, Minimum);
    CObjectSet objects;
    FieldAccumulator all{Chart(), true};
    for (const char* name : {"a", "b", ""}) {
        CShape& shape = AddShapeWith(count, "2");
        Fields().SetValue(shape, owner, name);
        objects.Append(shape);
        all.AddObject(shape);
    }
    EXPECT_EQ(Fields().AccumulateValueTextById(objects, owner, NonAccumulating::Total), "b");
    // Total overrides the method None and adds 2 + 2 + 2, whereas Leave answers "n/a". An empty
    // set gives no value at all.
    EXPECT_EQ(Fields().AccumulateValueTextById(objects, count, NonAccumulating::Total), "6");
    EXPECT_EQ(Fields().AccumulateValueTextById(objects, count, NonAccumulating::Leave), "n/a");
    EXPECT_EQ(Fields().AccumulateValueTextById({}, count, NonAccumulating::Total), std::nullopt);

    // The first argument is the text for fields without a method, where 0 leaves it empty; the
    // second is for fields whose method found no values, such as Lowest.
    all.FillTexts(0, IDS_FIELD_NO_RESULT);
    const FieldValueList results = all.TakeResult();
    EXPECT_EQ(GetFieldValueText(&results, count), "");
    EXPECT_EQ(GetFieldValueText(&results, lowest), "n/a");
}

class LinkedFields : public FieldAccess {
protected:
    // The flag for accumulating makes the shape take part in the update; the shape's link list
    // then owns the link.
    CShape& AddShapeFor(std::string_view page) {
        CShape& shape = AddShape();
        auto link = std::make_unique<CLink>();
        link->SetChartName(page);
        link->SetAccumulateData(true);
        shape.GetLinks()->Add(std::move(link));
        return shape;
    }
};

TEST_F(LinkedFields, AShapeTakesOnTheTotalsOfItsPage) {
    const FieldId cost = AddField("Cost", FieldType::NumberWhole);
    // A count is a number and cannot go into a text field, so the update puts it into a number
    // field with the same name.
    const FieldId owner = AddField("Owner", FieldType::Text, ValueCount);
    const FieldId loose = AddField("Loose", FieldType::NumberWhole, None);
    const FieldId remark = AddField("Remark", FieldType::Text, None);
    CChart& detail = AddPage("Detail");
    AddShapeWith(cost, "2", detail);
    Fields().SetValue(AddShapeWith(cost, "3", detail), owner, "Ann");
    CShape& summary = AddShapeFor("Detail");
    Fields().SetValue(summary, loose, "9");
    Fields().SetValue(summary, remark, "kept");

    // A second update finds the count field of the first.
    for (int round = 0; round < 2; ++round) {
        UpdateFromLinkedDiagrams(Chart());
        // Four fields plus the one for the count. A sixth in the second round would mean that the
        // first one was not found again.
        ASSERT_EQ(Fields().GetTemplateCount(), 5);
        EXPECT_EQ(Shown(summary, cost), "5");
        EXPECT_EQ(Shown(summary, Fields().FindTemplateByName("Owner", FieldFamily::Number)->id), "1");
        // A number field without a method gets no total and loses its old 9, while a text field
        // without one keeps its text.
        EXPECT_EQ(Shown(summary, loose), "none");
        EXPECT_EQ(Shown(summary, remark), "kept");
    }
    // Each update is one undo step, so two are needed to get back to the 9.
    Undo();
    Undo();
    EXPECT_EQ(Shown(summary, cost), "none");
    EXPECT_EQ(Shown(summary, loose), "9");
}

TEST_F(LinkedFields, TheEntitiesOfThePageCountToo) {
    const FieldId cost = AddField("Cost", FieldType::NumberWhole);
    CChart& detail = AddPage("Detail");
    CShape& step = AddShapeWith(cost, "2", detail);
    const Ref<CEntity> entity = CreateEntity(step);
    CEntityTransaction edit{detail, kNoUndoLabel, EntityEdit::Insert, *entity};
    // The transaction must have begun before the entity joins the simulation data, and ends after
    // it.
    ASSERT_TRUE(edit.Begin());
    Doc().GetSimulationData().AddEntity(*entity);
    edit.End();
    ASSERT_TRUE(Fields().SetValue(*entity, cost, "4"));
    CShape& summary = AddShapeFor("Detail");
    UpdateFromLinkedDiagrams(Chart());
    // The shape on the page gives 2 and its entity 4.
    EXPECT_EQ(Shown(summary, cost), "6");
}

TEST_F(LinkedFields, AnEmptyPageSwitchesTheLinkOffAndAMissingOneDoesNot) {
    AddField("Cost", FieldType::NumberWhole);
    AddPage("Empty");
    const CShape& toEmpty = AddShapeFor("Empty");
    const CShape& toMissing = AddShapeFor("Missing");
    // The page Empty exists but has nothing to total, so its link is switched off. No page is
    // called Missing, and that link keeps its flag.
    UpdateFromLinkedDiagrams(Chart());
    EXPECT_FALSE(toEmpty.GetFirstLink()->GetAccumulateData());
    EXPECT_TRUE(toMissing.GetFirstLink()->GetAccumulateData());
}

}  // namespace
}  // namespace ledgrove
