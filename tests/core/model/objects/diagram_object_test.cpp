// What the object base does for every kind.
#include "core/model/objects/diagram_object.h"

#include "core/data/fields/field_value_list.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/records/memory_archive.h"
#include "core/text/model/rich_text.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/plain_object.h"

#include <gmock/gmock.h>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Checks the behaviour that objects of different kinds share: names and versions, hit tests,
// attachment, walks along connections, and edits with their events and undo steps. Plain objects
// stand for the base alone, while shapes, text blocks and lines serve where text, attributes or
// labels are needed. The tests of named records at the end use the chart fixture directly, without
// the helpers here.
class DiagramObject : public ChartTest {
protected:
    // The local reference ends with the call, so the returned object relies on the chart to keep
    // it alive.
    CDiagramObject& AddPlain(const Rect& bounds = {0, 0, 100, 100}) {
        const CObjectRef object = MakeRef<PlainObject>(bounds);
        chart.AddObject(*object);
        return *object;
    }

    // The point in the host's frame is in thousandths of its size: 1000, 500 is the right edge at
    // half height. The left anchor of the attached object is held there.
    void Attach(CDiagramObject& host, CDiagramObject& attached) {
        chart.GetConnections().Connect(host, attached,
                                       {CAttachPoint::InFrame({1000, 500}), CAttachPoint::AtAnchor(Anchor::Left)});
    }
};

TEST_F(DiagramObject, KindsKnowTheirNamesAndVersions) {
    // Each row holds the type, its type name, the name shown to the user and the first version
    // that can store it. A SnapSheet, with 7, must be refused for 6 and accepted for 7 and 8.
    const std::tuple<ObjectType, std::string_view, std::string_view, int> kinds[] = {
        {ObjectType::Shape, "Shape", "Shape", 6},          {ObjectType::Line, "Line", "Line", 6},
        {ObjectType::TextBlock, "TextBlock", "Text", 6},   {ObjectType::OleObject, "OLE", "OLE Object", 6},
        {ObjectType::SnapSheet, "SnapSheet", "Object", 7}, {ObjectType::Group, "Group", "Group", 8},
        {ObjectType::Legend, "Object", "Object", 8},       {ObjectType::Department, "Object", "Object", 8},
    };
    for (const auto& [type, typeName, displayName, firstVersion] : kinds) {
        const CObjectRef object = CDiagramObject::CreateByType(type, &document);
        ASSERT_TRUE(object) << typeName;
        EXPECT_EQ(object->GetType(), type);
        EXPECT_EQ(object->GetTypeName(), typeName);
        EXPECT_EQ(object->GetDisplayTypeName(), displayName);
        EXPECT_EQ(object->AsShape() != nullptr, type == ObjectType::Shape);
        for (const int version : {6, 7, 8})
            EXPECT_EQ(object->CanSaveInVersion(version), version >= firstVersion) << typeName << version;
    }
    // A type that cannot be created this way gives an empty reference, not an exception.
    EXPECT_FALSE(CDiagramObject::CreateByType(ObjectType::Entity, &document));
}

TEST_F(DiagramObject, TheIndicatorIsHitOnlyWithAFieldValue) {
    CDiagramObject& object = AddPlain();
    // The indicator reaches past the object, which ends at 100. The point 90, 90 lies in both, and
    // 120, 120 only in the indicator.
    object.SetIndicatorRect({80, 80, 140, 140});
    EXPECT_EQ(object.HitTest({90, 90}).code.ToBits(), 0x09u);
    EXPECT_FALSE(object.HitTest({120, 120}).IsHit());

    // The list has to be in place before a value can be set in it.
    object.SetFieldValues(std::make_unique<FieldValueList>());
    SetFieldValue(*object.GetFieldValues(), 1, {});
    // The code combines both hits: 0x09 from the object and 0x24 from the indicator give 0x2D.
    // Outside the object only 0x24 is left.
    EXPECT_EQ(object.HitTest({90, 90}).code.ToBits(), 0x2Du);
    EXPECT_EQ(object.HitTest({120, 120}).code.ToBits(), 0x24u);
}

TEST_F(DiagramObject, AnAttachedObjectFollowsItsHostUntilItIsDetached) {
    CDiagramObject& host = AddPlain({1000, 1000, 2000, 1600});
    CDiagramObject& attached = AddPlain();
    Attach(host, attached);

    // The host moves to 1500, 1100, 2500, 1700. Its right edge is at 2500 and its middle at 1400,
    // so the attached object, 100 high, runs from 1350 to 1450.
    MoveObject(host, 500, 100);
    EXPECT_EQ(attached.GetBounds(), (Rect{2500, 1350, 2600, 1450}));

    // Detaching also removes the connection from the host's own list, as the last check shows.
    attached.DetachFromHosts();
    MoveObject(host, 500, 100);
    EXPECT_EQ(attached.GetBounds().left, 2500);
    EXPECT_TRUE(host.GetConnections().empty());
}

TEST_F(DiagramObject, CollectsDepthFirstAndOnceAroundACycle) {
    CDiagramObject& root = AddPlain();
    CDiagramObject& first = AddPlain();
    CDiagramObject& second = AddPlain();
    CDiagramObject& leaf = AddPlain();
    Attach(root, first);
    Attach(root, second);
    Attach(first, leaf);
    // This connection leads back to the start, so a walk that did not remember its visits would
    // never end.
    Attach(leaf, root);

    CObjectSet all;
    root.CollectConnected(all, std::nullopt);
    // Leaf comes before second because the branch of first is finished before the next one begins.
    EXPECT_THAT(ListOf(all), ElementsAre(&root, &first, &leaf, &second));

    // The first walk leaves its marks on the objects. They are cleared so that the second walk
    // does not take the objects for visited, which would make its short result meaningless.
    for (CDiagramObject& object : all)
        object.SetWalkMark(WalkMark::None);
    CObjectSet stopped;
    root.CollectConnected(stopped, Capability::DeletesDependents);
    EXPECT_THAT(ListOf(stopped), ElementsAre(&root));
}

TEST_F(DiagramObject, AnEditOfTheTextIsAnnouncedUndoneAndCanBeVetoed) {
    CTextBlock& block = AddTextBlock(chart, {2000, 2000}, "Before");
    EventLog events;
    std::string heard;
    events.On({ObjectEvent::OnTextChange, &block}, [&](const EventArguments& arguments, EventReply&) {
        // Reading the arguments as a text change throws if the event carries any other kind.
        const auto& change = std::get<TextChangeArguments>(arguments);
        heard = std::string{change.text} + " was " + std::string{change.previousText};
    });

    block.SetText(0, "After", true);
    // The handler gets both texts, the new one and the one it replaces.
    EXPECT_EQ(heard, "After was Before");
    Undo();
    EXPECT_EQ(block.GetText(), "Before");

    // OnTextEdit asks before the edit, so a veto leaves the text alone; OnTextChange above reports
    // an edit with its old and new text.
    events.Veto({ObjectEvent::OnTextEdit, &block});
    block.SetText(0, "Refused", true);
    EXPECT_EQ(block.GetText(), "Before");
}

TEST_F(DiagramObject, TextTurnsBothWays) {
    CShape& shape = AddShapeAt(0, 0, "Text");
    shape.RotateTextDirection(0, true);
    EXPECT_EQ(shape.GetTextArea(0)->GetDirection(), TextDirection::ThreeQuarterTurn);
    shape.RotateTextDirection(0, false);
    // The first turn back cancels the earlier one, and the second goes past the starting direction
    // to the other side.
    shape.RotateTextDirection(0, false);
    EXPECT_EQ(shape.GetTextArea(0)->GetDirection(), TextDirection::QuarterTurn);
}

TEST_F(DiagramObject, AnAttributeMakesItsOwnStepUnlessItJoinsOne) {
    CShape& shape = AddShapeAt(0);
    const std::int32_t before = shape.GetAttributeValue(Attribute::FillColor);
    // Clears the steps left from building the chart, so what the undo manager offers next comes
    // from the attribute alone.
    document.GetUndoManager().RemoveAll();

    // No transaction is open to join, so the change opens its own, labelled as a format change.
    shape.SetAttributeValue(Attribute::FillColor, RGB(1, 2, 3), UndoMode::JoinOpenTransaction);
    EXPECT_THAT(document.GetUndoManager().GetUndoText(), testing::HasSubstr("Format"));
    Undo();
    EXPECT_EQ(shape.GetAttributeValue(Attribute::FillColor), before);

    // Inside an open transaction the change adds no step of its own. This one has no label, so the
    // new colour stays and there is nothing to undo.
    CChartTransaction edit{chart, kNoUndoLabel};
    ASSERT_TRUE(edit.Begin());
    shape.SetAttributeValue(Attribute::FillColor, RGB(4, 5, 6), UndoMode::JoinOpenTransaction);
    edit.End();
    EXPECT_EQ(shape.GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(RGB(4, 5, 6)));
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
}

using NamedRecords = ChartTest;

// Joins the names without a separator, so one string comparison checks content, order and count
// together.
std::string NamesOf(const CObjectRecordList& records) {
    std::string names;
    for (int i = 0; i < records.GetCount(); ++i)
        names += records.GetAt(i)->name;
    return names;
}

TEST_F(NamedRecords, UndoAndRedoKeepTheirOrder) {
    CObjectRecordList& records = AddShapeAt(0).GetRecordList();
    for (const char* name : {"a", "b", "c"})
        records.Add(name, 0.5);
    {
        CChartTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        // Each undo record is made before its change, while the old name and the old index still
        // hold. The list goes from abc to aBc, Bc and Bcd, and undo has to take these steps back
        // in reverse, or index 1 would mean another record.
        records.RecordChangeUndo(*records.GetAt(1));
        records.GetAt(1)->name = "B";
        records.RecordRemoveUndo(0);
        records.RemoveAt(0);
        records.RecordAppendUndo();
        records.Add("d", 0);
        edit.End();
    }
    // The second round shows that a redo leaves a state that can be undone again.
    for (int round = 0; round < 2; ++round) {
        Undo();
        EXPECT_EQ(NamesOf(records), "abc");
        Redo();
        EXPECT_EQ(NamesOf(records), "Bcd");
    }
    EXPECT_EQ(records.FindIndexByName("B"), 0);
    // The search tells upper from lower case: the record is now named B, so b is not found.
    EXPECT_FALSE(records.FindByName("b"));
}

TEST_F(NamedRecords, AreCopiedWithTheirShape) {
    CShape& shape = AddShapeAt(0);
    shape.GetRecordList().AddRecord({"Yes", 0.75, 3, -4});
    shape.GetRecordList().Add("No", 0.25);

    const CObjectRef copy = shape.Clone();
    const CObjectRecordList& records = copy->AsShape()->GetRecordList();
    ASSERT_EQ(NamesOf(records), "YesNo");
    // FieldsAre needs a matcher for each field; the last one accepts any value, so that field is
    // left out of the comparison.
    EXPECT_THAT(*records.GetAt(0), testing::FieldsAre("Yes", 0.75, 3, -4, testing::_));
}

TEST_F(NamedRecords, ALineWithoutALabelTakesThatOfItsSibling) {
    CShape& decision = AddShapeAt(0);
    CObjectRecordList& records = decision.GetRecordList();
    records.Add("Yes", 0);
    records.Add("No", 0);
    CLine& labelled = AddLine(decision, AddShapeAt(1));
    CLine& sibling = AddLine(decision, AddShapeAt(1, 1));
    // This line names the bottom side as its start, while the two above use the default sides.
    CLine& other = AddLine(decision, AddShapeAt(0, 1), Side::Bottom, Side::Top);
    // "No" is the second record, so an answer that merely fell back to the first one would be
    // noticed.
    labelled.SetLabelFromSource("No");

    EXPECT_EQ(records.IndexForLine(labelled), 1);
    // The unlabelled line takes index 1 from the labelled one that leaves the shape in the same
    // way. The line from the bottom has no such sibling and gets no index.
    EXPECT_EQ(records.IndexForLine(sibling), 1);
    EXPECT_EQ(records.IndexForLine(other), std::nullopt);
}

}  // namespace
}  // namespace ledgrove
