// Lanes through the dual model: adding at a place, finding, renaming with the lane's event, reordering and deleting
// with their shapes following, the lanes' common settings with their limits, each change one undo step.
#include <cstdlib>
#include <limits>

#include <gmock/gmock.h>

#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_department_membership.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/geometry/xform.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Drives the lanes of a chart through their automation objects and checks the results mostly
// against the core model beneath, so that both are seen to agree. The fixture gets the departments
// object once, and the tests then mix calls on the wrappers with direct reads of the chart, and
// use undo to see what a call recorded. kLane, the least lane size, is the unit by which a
// distance across the lanes becomes a lane number, which holds only while the lanes keep that
// size. The last tests run the same objects from VBScript and JScript.
constexpr int kLane = LaneSize{}.minimum;

class DepartmentObjects : public DocumentFixture {
protected:
    // The port members are built before this body runs, so the departments object is made with the
    // port already in place.
    DepartmentObjects() { EXPECT_EQ(GetOmDepartments(&chart, kOmModelVersion, m_departments.Put()), S_OK); }

    // Adds a lane and checks the result code, which the caller passes in because a refusal is
    // tested too. With the default, an empty variant, the lane goes last. After an expected
    // failure the returned pointer is not meant to be used.
    ComPtr<IOmDepartment> Add(const char* name, const VARIANT& before = Variant{}, HRESULT expected = S_OK) {
        ComPtr<IOmDepartment> lane;
        EXPECT_EQ(m_departments->Add(MakeBstr(name).get(), before, lane.Put()), expected) << name;
        return lane;
    }
    // Looks a lane up by its number, counted from 1. The index stays a raw VARIANT so that tests
    // can pass texts and numbers out of range.
    ComPtr<IOmDepartment> Item(const VARIANT& index, HRESULT expected = S_OK) {
        ComPtr<IOmDepartment> lane;
        EXPECT_EQ(m_departments->Item(index, lane.Put()), expected);
        return lane;
    }
    // Reads the names from the core model and not through get_Name, which shows line breaks as
    // spaces; here they are seen as stored.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const CDepartment* lane : chart.GetDepartments().GetLanes())
            names.push_back(lane->GetName());
        return names;
    }
    /// The lane across which the shape lies, from 0.
    int LaneOf(const CShape& shape) const {
        // The integer division drops the offset within the lane: a centre at 2 * kLane + 700 gives
        // 2. It needs lanes of the least size, so tests that enlarge a lane do not use it.
        const CDepartments& lanes = chart.GetDepartments();
        return lanes.Across(shape.GetBounds().Center()) / kLane;
    }
    // Puts a shape 600 units wide into the lane with that number, from 0, starting 400 units past
    // the lane's near edge. The lane need not exist yet: a shape made at 0 on a chart without
    // lanes belongs to the first lane once one is added.
    CShape& ShapeInLane(int lane) {
        const CDepartments& lanes = chart.GetDepartments();
        return AddShape(chart, lanes.MakeRect(2000, 2600, lane * kLane + 400, lane * kLane + 1000));
    }

    // Declared ahead of the departments object, so that the object is released before the port is
    // taken out again.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    ComPtr<IOmDepartments> m_departments;
};

TEST_F(DepartmentObjects, AddsLanesAtTheirPlacesAndFindsThem) {
    // No count can be -1, so a getter that left its result unwritten would be noticed.
    LONG count = -1;
    EXPECT_EQ(m_departments->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    const ComPtr<IOmDepartment> sales = Add("Sales");
    Add("Stock", Variant::FromText("1"));  // a text places nothing: last
    // Places count from 1, so this lane goes before Sales and the order becomes Shipping, Sales,
    // Stock.
    const ComPtr<IOmDepartment> shipping = Add("Shipping", Variant::FromInt(1));
    // An empty name is refused and leaves no undo step, which the Undo below relies on.
    Add("", Variant{}, IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_THAT(Names(), testing::ElementsAre("Shipping", "Sales", "Stock"));
    EXPECT_EQ(m_departments->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    // Compares pointers: the lane found is the very object that Add returned, not a second wrapper
    // of it.
    EXPECT_EQ(Item(Variant::FromInt(2)).Get(), sales.Get());
    // With three lanes, 0 and 4 lie just outside the range on either side. A text finds nothing,
    // even when it is a lane's name.
    for (const Variant& index : {Variant::FromInt(0), Variant::FromInt(4), Variant::FromText("Sales")})
        Item(index, IDE_OM_ITEM_NOT_FOUND);
    LONG index = 0;
    EXPECT_EQ(shipping->get_Index(&index), S_OK);
    EXPECT_EQ(index, 1);
    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(m_departments->get__NewEnum(enumerator.Put()), S_OK);
    EXPECT_EQ(m_departments->get__NewEnum(nullptr), E_POINTER);
    LONG position = 0;
    // Next writes over the variant without clearing it, so the loop step empties it first. The
    // count fetched may be null because one element is asked for at a time. The walk must give the
    // same objects as Item, in the same order.
    for (Variant lane; QueryAs<IEnumVARIANT>(enumerator.Get())->Next(1, &lane, nullptr) == S_OK; lane = Variant{})
        EXPECT_EQ(QueryAs<IOmDepartment>(lane.pdispVal).Get(), Item(Variant::FromInt(++position)).Get());
    EXPECT_EQ(position, 3);

    // Takes back the adding of Shipping, the last call that succeeded.
    EXPECT_TRUE(Undo());
    EXPECT_THAT(Names(), testing::ElementsAre("Sales", "Stock"));
    EXPECT_EQ(shipping->get_Index(&index), S_OK);  // its lane is in no list now
    // Real places start at 1, so 0 tells that the lane stands in no list, while the wrapper itself
    // goes on answering.
    EXPECT_EQ(index, 0);
}

TEST_F(DepartmentObjects, APlaceOfTheLowestNumberPutsTheLaneLastAsAPlaceOfNoughtDoes) {
    Add("Sales");
    Add("Stock", Variant::FromInt(0));
    // The lowest 32-bit number has none below it, so taking 1 off it to get an index from 0 would
    // overflow. Like 0, it must simply mean the last place.
    Add("Shipping", Variant::FromInt(std::numeric_limits<std::int32_t>::min()));
    EXPECT_THAT(Names(), testing::ElementsAre("Sales", "Stock", "Shipping"));
}

TEST_F(DepartmentObjects, MovedLanesTakeTheirShapesAlongAndOneUndoPutsThemBack) {
    Add("Sales");
    Add("Stock");
    const ComPtr<IOmDepartment> shipping = Add("Shipping");
    // Lies in the lane of Shipping, third in the list and so number 2 from 0; the checks below
    // follow it as the lanes move.
    CShape& parcel = ShapeInLane(2);
    ASSERT_EQ(LaneOf(parcel), 2);

    SHORT position = 0;
    EXPECT_EQ(shipping->MoveUp(&position), S_OK);
    // The call reports the new place counted from 1, while LaneOf counts from 0: place 2 is lane
    // 1.
    EXPECT_EQ(position, 2);
    EXPECT_THAT(Names(), testing::ElementsAre("Sales", "Shipping", "Stock"));
    EXPECT_EQ(LaneOf(parcel), 1);
    EXPECT_EQ(shipping->MoveUp(&position), S_OK);
    EXPECT_EQ(shipping->MoveUp(&position), S_OK);  // the first stays first
    EXPECT_EQ(position, 1);
    EXPECT_EQ(LaneOf(parcel), 0);
    // Two undo steps are enough for three calls, as the move that changed nothing left no step.
    // Had it left one, Shipping would still be second here.
    EXPECT_TRUE(Undo());
    EXPECT_TRUE(Undo());
    EXPECT_THAT(Names(), testing::ElementsAre("Sales", "Stock", "Shipping"));
    EXPECT_EQ(LaneOf(parcel), 2);

    // Shipping is last again, so moving it down succeeds and reports the place that it already
    // has.
    EXPECT_EQ(shipping->MoveDown(&position), S_OK);
    EXPECT_EQ(position, 3);
    VARIANT_BOOL deleted = VARIANT_FALSE;
    const ComPtr<IOmDepartment> stock = Item(Variant::FromInt(2));
    EXPECT_EQ(stock->Delete(&deleted), S_OK);
    EXPECT_EQ(deleted, VARIANT_TRUE);
    EXPECT_THAT(Names(), testing::ElementsAre("Sales", "Shipping"));
    // With Stock gone, the lane of the parcel closes up from number 2 to 1 and the parcel goes
    // with it.
    EXPECT_EQ(LaneOf(parcel), 1);
    EXPECT_TRUE(Undo());
    EXPECT_THAT(Names(), testing::ElementsAre("Sales", "Stock", "Shipping"));
}

TEST_F(DepartmentObjects, AMoveIsAskedOfTheHandlersFirstAndToldAfterUnlessOneRefused) {
    const ComPtr<IOmDepartment> sales = Add("Sales");
    const ComPtr<IOmDepartment> stock = Add("Stock");
    // The events are told apart by their kind and by the core lane that they concern, so the
    // lane's address is kept for the counts below.
    const CDepartment* first = chart.GetDepartments().GetAt(0);
    const LoggedEvent asked{ObjectMacroEvent::OnMove, first};
    const LoggedEvent told{ObjectMacroEvent::OnMoveFinished, first};
    EventLog events;
    SHORT position = 0;
    EXPECT_EQ(sales->MoveUp(&position), S_OK);  // the first lane stays first, and both events come
    EXPECT_EQ(position, 1);
    EXPECT_EQ(events.Count(asked), 1);
    EXPECT_EQ(events.Count(told), 1);

    // From here on the log refuses the question, so the next move must stop before anything
    // changes.
    events.Veto(asked);
    // Set to 0 so that the 1 read below must have been written by the refused call, and is not
    // left over from the call before.
    position = 0;
    EXPECT_EQ(sales->MoveDown(&position), S_OK);
    EXPECT_EQ(position, 1) << "the lane's place, which a refused move leaves";
    EXPECT_THAT(Names(), testing::ElementsAre("Sales", "Stock"));
    // Two questions were asked, one for each call, but only the first call went on to the event
    // that follows a move.
    EXPECT_EQ(events.Count(asked), 2);
    EXPECT_EQ(events.Count(told), 1);
}

TEST_F(DepartmentObjects, NamesTextsAndSizes) {
    const ComPtr<IOmDepartment> sales = Add("Sales");
    // A line break within a name is kept in the model, and get_Name gives one space for it. Two
    // breaks in a row therefore give two spaces, as the next name shows.
    EXPECT_EQ(sales->put_Name(MakeBstr("Sales\r\nEast").get()), S_OK);
    // The getter hands over a string that the caller must free. The variable is used again, so the
    // string is freed before the next call writes over it.
    BSTR read = nullptr;
    EXPECT_EQ(sales->get_Name(&read), S_OK);
    EXPECT_EQ(BstrToAnsi(read), "Sales East");
    ::SysFreeString(read);
    EXPECT_EQ(sales->put_Name(MakeBstr("A\r\n\r\nB").get()), S_OK);
    EXPECT_EQ(sales->get_Name(&read), S_OK);
    EXPECT_EQ(BstrToAnsi(read), "A  B");
    ::SysFreeString(read);

    // Taken before the name of 60 wide letters, so that the undo can be seen to put back the
    // header's width together with the name.
    const int header = chart.GetDepartments().GetLayout().headerWidth;
    EXPECT_EQ(sales->put_Text(MakeBstr(std::string(60, 'W')).get()), S_OK);
    EXPECT_EQ(Names(), std::vector<std::string>{std::string(60, 'W')});
    EXPECT_TRUE(Undo());
    EXPECT_THAT(Names(), testing::ElementsAre("A\r\n\r\nB"));
    EXPECT_EQ(chart.GetDepartments().GetLayout().headerWidth, header);

    ComPtr<IOmTextRange> range;
    // An empty range at the start, with its last character before its first, is accepted, while
    // (2, 1) is refused.
    EXPECT_EQ(sales->TextRange(1, 0, range.Put()), S_OK);
    EXPECT_EQ(sales->TextRange(2, 1, range.Put()), E_FAIL);
    ComPtr<IErrorInfo> information;
    // S_FALSE is what Windows returns when the thread has no error object waiting.
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE) << "bounds out of range give no error information";

    chart.GetDepartments().SetDefaultLaneSize(3000);
    // Taken after the default size is set, so that an equal number at the end shows that none of
    // the size changes recorded a step.
    const std::uint64_t step = chart.GetUndoManager().GetLastDoneStep();
    EXPECT_EQ(sales->put_Size(100), S_OK);
    LONG size = 0;
    EXPECT_EQ(sales->get_Size(&size), S_OK);
    EXPECT_EQ(size, 3000);  // not below the default, which the lane keeps as it fits its shapes
    EXPECT_EQ(sales->put_Size(5000), S_OK);
    EXPECT_EQ(sales->get_Size(&size), S_OK);
    EXPECT_EQ(size, 5000);
    // A negative size is answered with S_OK and ignored: the lane keeps 5000 and does not fall
    // back to the default of 3000.
    EXPECT_EQ(sales->put_Size(-5), S_OK);
    EXPECT_EQ(sales->get_Size(&size), S_OK);
    EXPECT_EQ(size, 5000);
    EXPECT_EQ(chart.GetUndoManager().GetLastDoneStep(), step) << "the size is a field, set with no step";
}

TEST_F(DepartmentObjects, AHeadersTextChangedThroughItsRangeRenamesTheLaneInOneStep) {
    const ComPtr<IOmDepartment> sales = Add("Sales");
    const CDepartment& lane = *chart.GetDepartments().GetLanes().front();
    // The text in the header and the lane's name are read by separate ways, so the test can check
    // after an edit, undo or redo that they have not parted.
    const auto header = [&] { return lane.GetTextArea(0)->GetText(PlainTextOption::KeepTabs); };

    ComPtr<IOmTextRange> range;
    // Bounds count from 1 and include both ends: 2 to 3 in Sales is the text "al".
    ASSERT_EQ(sales->TextRange(2, 3, range.Put()), S_OK);
    // The break of two characters is stored as a single carriage return. "S", the new text and
    // "es" then make up the name expected below.
    EXPECT_EQ(range->put_TextLF(MakeBstr("t\r\noc").get()), S_OK);
    EXPECT_THAT(Names(), testing::ElementsAre("St\roces"));
    EXPECT_EQ(header(), lane.GetName());
    EXPECT_TRUE(Undo());
    EXPECT_THAT(Names(), testing::ElementsAre("Sales"));
    EXPECT_EQ(header(), "Sales");
    EXPECT_TRUE(Redo());
    EXPECT_THAT(Names(), testing::ElementsAre("St\roces"));
    EXPECT_EQ(header(), lane.GetName());

    // A field put into the header shows its text there, which the name takes, as an edit of the header gives it.
    ComPtr<IOmTextField> field;
    // Uses the range that was got before the edit, after that edit has been undone and redone.
    ASSERT_EQ(range->InsertField(1, 2, Variant::FromInt(0), field.Put()), S_OK);
    EXPECT_NE(lane.GetName(), "St\roces");
    EXPECT_EQ(header(), lane.GetName());
    // One undo must take back the field and the name that followed from it together.
    EXPECT_TRUE(Undo());
    EXPECT_THAT(Names(), testing::ElementsAre("St\roces"));
    EXPECT_EQ(header(), lane.GetName());
}

TEST_F(DepartmentObjects, TheLanesCommonSettingsWithTheirLimits) {
    LONG value = -1;
    EXPECT_EQ(m_departments->put_Vertical(1), S_OK);  // no lanes yet: it may turn
    EXPECT_EQ(m_departments->get_Vertical(&value), S_OK);
    EXPECT_EQ(value, 1);
    Add("Sales");
    // Once a lane exists the direction is fixed, and the call fails with a code of its own.
    EXPECT_EQ(m_departments->put_Vertical(0), IDE_OM_DEPARTMENTS_EXIST);

    struct Case {
        long put;
        long reads;
    };
    // The value 7 is no position and reads back as 0. It comes after 3 so that the 0 must be its
    // own effect and not a leftover from the case before.
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{3, 3}, Case{7, 0}}) {
        EXPECT_EQ(m_departments->put_HeaderPosition(c.put), S_OK);
        EXPECT_EQ(m_departments->get_HeaderPosition(&value), S_OK);
        EXPECT_EQ(value, c.reads) << c.put;
    }
    EXPECT_TRUE(chart.GetDepartments().GetLayout().headers.Has(LaneHeader::Hidden));

    const int margin = chart.GetDepartments().GetLayout().laneMargin;
    const std::uint64_t step = chart.GetUndoManager().GetLastDoneStep();
    // One unit short of a tenth of an inch is too little: the call answers S_OK but the margin
    // stays as it was.
    EXPECT_EQ(m_departments->put_LaneMargin(kUnitsPerInch / 10 - 1), S_OK);
    EXPECT_EQ(chart.GetDepartments().GetLayout().laneMargin, margin);
    EXPECT_EQ(m_departments->put_LaneMargin(kUnitsPerInch / 2), S_OK);
    EXPECT_EQ(chart.GetDepartments().GetLayout().laneMargin, kUnitsPerInch / 2);
    EXPECT_EQ(m_departments->put_EndMargin(kUnitsPerInch / 3), S_OK);
    EXPECT_EQ(chart.GetDepartments().GetLayout().endMargin, kUnitsPerInch / 3);
    EXPECT_EQ(m_departments->put_DefaultLaneSize(kUnitsPerInch * 3), S_OK);
    EXPECT_EQ(chart.GetDepartments().GetDefaultLaneSize(), kUnitsPerInch * 3);
    EXPECT_EQ(chart.GetUndoManager().GetLastDoneStep(), step)
        << "the margins and default size are fields, set with no step";

    const int header = chart.GetDepartments().GetLayout().headerWidth;
    // Half an inch is answered with S_OK and not taken either, whereas two inches are.
    EXPECT_EQ(m_departments->put_HeaderSize(kUnitsPerInch / 2), S_OK);
    EXPECT_EQ(chart.GetDepartments().GetLayout().headerWidth, header);
    EXPECT_EQ(m_departments->put_HeaderSize(kUnitsPerInch * 2), S_OK);
    EXPECT_EQ(m_departments->get_HeaderSize(&value), S_OK);
    EXPECT_EQ(value, kUnitsPerInch * 2);

    VARIANT_BOOL breaks = VARIANT_FALSE;
    EXPECT_EQ(m_departments->put_PageBreaks(VARIANT_TRUE), S_OK);
    EXPECT_EQ(m_departments->get_PageBreaks(&breaks), S_OK);
    EXPECT_EQ(breaks, VARIANT_TRUE);
    // Recorded as a step of its own after the page breaks, so the first undo brings back the
    // hidden headers and the second turns the page breaks off.
    EXPECT_EQ(m_departments->put_HeaderPosition(2), S_OK);
    EXPECT_TRUE(Undo());
    EXPECT_TRUE(chart.GetDepartments().GetLayout().headers.Has(LaneHeader::Hidden));
    EXPECT_TRUE(Undo());
    EXPECT_EQ(m_departments->get_PageBreaks(&breaks), S_OK);
    EXPECT_EQ(breaks, VARIANT_FALSE);

    ComPtr<IOmLineFormat> divider;
    EXPECT_EQ(m_departments->get_LaneDividerLine(divider.Put()), S_OK);
    EXPECT_EQ(m_departments->putref_HeaderLine(divider.Get()), S_OK);
    // The departments object is no fill, so it is refused; the call before it passes a line
    // format, which is accepted.
    EXPECT_EQ(m_departments->putref_HeaderFill(m_departments.Get()), IDE_OM_FORMAT_FAILED);
}

TEST_F(DepartmentObjects, TheHeadersFillAndTheLanesFillAreApart) {
    const ComPtr<IOmDepartment> sales = Add("Sales");
    ComPtr<IOmFillFormat> header;
    ComPtr<IOmFillFormat> fill;
    ASSERT_EQ(sales->get_HeaderFill(header.Put()), S_OK);
    ASSERT_EQ(sales->get_Fill(fill.Put()), S_OK);
    // The two colours differ, so a fill written to the wrong place would show in the checks below.
    ASSERT_EQ(header->put_FillColor(0x0000AA), S_OK);
    ASSERT_EQ(fill->put_FillColor(0x00AA00), S_OK);
    CDepartment& lane = *chart.GetDepartments().GetFirstLane();
    CAttributeSet own;
    // The header's fill lies in the lane's own attributes, and the fill of the lane's area in a
    // separate set.
    lane.GetAttributes(own);
    EXPECT_EQ(own.GetAttribute(Attribute::FillColor), 0x0000AA);
    EXPECT_EQ(lane.GetLaneFill().GetAttribute(Attribute::FillColor), 0x00AA00);

    const ComPtr<IOmDepartment> stock = Add("Stock");
    // Hands the header fill of one lane to another, which takes on its colour. A single undo takes
    // that back.
    ASSERT_EQ(stock->putref_HeaderFill(header.Get()), S_OK);
    chart.GetDepartments().GetAt(1)->GetAttributes(own);
    EXPECT_EQ(own.GetAttribute(Attribute::FillColor), 0x0000AA);
    ASSERT_TRUE(UndoLastEdit(document));
    chart.GetDepartments().GetAt(1)->GetAttributes(own);
    EXPECT_NE(own.GetAttribute(Attribute::FillColor), 0x0000AA);
    EXPECT_EQ(stock->putref_HeaderFill(nullptr), IDE_OM_FORMAT_FAILED);
}

TEST_F(DepartmentObjects, AShapeReachesIntoAnEarlierLaneAndSkipsThoseBetween) {
    ComPtr<IOmShapeDepartments> members;
    ComPtr<IOmShapeDepartmentNames> skipped;
    // Made before there are lanes, to show that a shape's lists can be had then too, and are
    // empty.
    CShape& order = ShapeInLane(0);
    ASSERT_EQ(GetOmShapeDepartments(&order, kOmModelVersion, members.Put()), S_OK);
    ASSERT_EQ(GetOmShapeDepartmentNames(&order, kOmModelVersion, skipped.Put()), S_OK);
    LONG count = -1;
    EXPECT_EQ(members->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);  // no lanes yet

    // Keeps the wrappers in the order of the lanes, so that lanes[2] is the lane Three, where the
    // parcel lies.
    std::vector<ComPtr<IOmDepartment>> lanes;
    for (const char* name : {"One", "Two", "Three", "Four", "Five"})
        lanes.push_back(Add(name));
    CShape& parcel = ShapeInLane(2);
    ComPtr<IOmShapeDepartments> parcelLanes;
    ComPtr<IOmShapeDepartmentNames> parcelSkips;
    ASSERT_EQ(GetOmShapeDepartments(&parcel, kOmModelVersion, parcelLanes.Put()), S_OK);
    ASSERT_EQ(GetOmShapeDepartmentNames(&parcel, kOmModelVersion, parcelSkips.Put()), S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(parcelLanes->Remove(lanes[2].Get(), &done), E_FAIL);  // its one lane
    EXPECT_FALSE(TakesErrorInfo()) << "a failure without error information";
    EXPECT_EQ(parcelLanes->Add(lanes[2].Get(), &done), S_OK);  // its own: nothing to do
    EXPECT_EQ(done, VARIANT_TRUE);
    // An object that is no lane gives no failure code here; only the result flag tells that
    // nothing was added.
    EXPECT_EQ(parcelLanes->Add(m_departments.Get(), &done), S_OK);  // no lane
    EXPECT_EQ(done, VARIANT_FALSE);

    const CDepartments& all = chart.GetDepartments();
    const Rect before = parcel.GetBounds();
    EXPECT_EQ(parcelLanes->Add(lanes[0].Get(), &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    // The parcel grows towards the earlier lane: its near edge moves by the two lanes from Three
    // to One, and its far edge stays.
    EXPECT_EQ(all.Across(parcel.GetBounds().TopLeft()), all.Across(before.TopLeft()) - 2 * kLane);
    EXPECT_EQ(all.Across(parcel.GetBounds().BottomRight()), all.Across(before.BottomRight()));
    EXPECT_EQ(parcel.GetDepartment(), all.GetAt(0));
    // Two lies between the lanes that the shape belongs to, so it is crossed but listed as
    // skipped.
    EXPECT_EQ(parcel.GetDepartmentNames(), std::vector<std::string>{"Two"});
    EXPECT_EQ(parcelLanes->get_Count(&count), S_OK);
    // One and Three are counted; the skipped lane is not.
    EXPECT_EQ(count, 2);
    ComPtr<IOmDepartment> second;
    EXPECT_EQ(parcelLanes->get_Item(Variant::FromInt(2), second.Put()), S_OK);
    EXPECT_EQ(second.Get(), lanes[2].Get());
    EXPECT_EQ(parcelLanes->get_Item(Variant::FromInt(3), second.Put()), IDE_OM_ITEM_NOT_FOUND);

    EXPECT_TRUE(Undo());
    EXPECT_EQ(parcel.GetBounds(), before);
    EXPECT_EQ(parcel.GetDepartment(), all.GetAt(2));
    EXPECT_TRUE(parcel.GetDepartmentNames().empty());
    // Brings back the reach from One to Three, on which the checks of the names below depend.
    EXPECT_TRUE(Redo());

    // The names that it skips.
    EXPECT_EQ(parcelSkips->Add(MakeBstr("Nowhere").get(), &done), IDE_OM_NO_OBJECT_FROM_HANDLER);
    // The name is on the list already: the call succeeds, and the count stays at 1.
    EXPECT_EQ(parcelSkips->Add(MakeBstr("Two").get(), &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    EXPECT_EQ(parcelSkips->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    // A lane named Four exists, but the shape does not skip it, so there is nothing to remove.
    EXPECT_EQ(parcelSkips->Remove(MakeBstr("Four").get(), &done), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_EQ(parcelLanes->Remove(lanes[0].Get(), &done), S_OK);
    // Taking the shape out of One puts that name at the end of the skipped ones: the list keeps
    // the order of adding, not that of the lanes.
    EXPECT_EQ(parcel.GetDepartmentNames(), (std::vector<std::string>{"Two", "One"}));
    EXPECT_EQ(parcelSkips->Remove(MakeBstr("Two").get(), &done), S_OK);
    EXPECT_EQ(parcel.GetDepartmentNames(), std::vector<std::string>{"One"});
    EXPECT_TRUE(Undo());
    // The undo puts Two back in its former place ahead of One, not at the end.
    EXPECT_EQ(parcel.GetDepartmentNames(), (std::vector<std::string>{"Two", "One"}));
}

TEST_F(DepartmentObjects, AShapePlacedAtTheFarthestCoordinateFromItsLaneIsUndoneAndRedoneAsItWas) {
    // A shape in a lane keeps its place from the lane's corner: one beyond the last coordinate would be cut off
    // there, by how far the lanes lie, and come back elsewhere once the lanes have grown to take it.
    for (const char* name : {"One", "Two", "Three"})
        Add(name);
    constexpr LONG kFarthest = std::numeric_limits<LONG>::max();
    // Takes one axis at a time to its highest or lowest coordinate while the other stays at 10.
    // The lowest is written as -kFarthest - 1 because negating it would overflow.
    for (const auto& [left, top] :
         {std::pair{10, kFarthest}, {kFarthest, 10}, {-kFarthest - 1, 10}, {10, -kFarthest - 1}}) {
        CShape& shape = ShapeInLane(1);
        ComPtr<IOmObject> object;
        ASSERT_EQ(GetOmObject(&shape, kOmModelVersion, object.Put()), S_OK);
        // Undo and redo are judged on the records of the whole chart, so a change to a lane shows
        // as well as one to the shape.
        const Bytes before = GetRecords(chart);
        ASSERT_TRUE(MakesStep([&] { return object->SetPosition(left, top, 0, 720, -1.0); })) << left << " " << top;
        const CPosition2D placed = shape.GetNormalizedPosition();
        // Widened to 64 bits first, since the absolute value of the lowest 32-bit number does not
        // fit in 32 bits.
        EXPECT_LE(std::abs(std::int64_t{placed.x}), kCoordinateLimit);
        EXPECT_LE(std::abs(std::int64_t{placed.y}), kCoordinateLimit);
        const Bytes after = GetRecords(chart);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(GetRecords(chart), before) << left << " " << top;
        ASSERT_TRUE(Redo());
        EXPECT_EQ(GetRecords(chart), after) << left << " " << top;
    }
}

TEST_F(DepartmentObjects, TheDiagramAndItsShapesHandOutTheirLanes) {
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    ComPtr<IOmDepartments> again;
    EXPECT_EQ(diagram->get_Departments(again.Put()), S_OK);
    // The diagram hands out the object that the fixture already holds, not another wrapper of the
    // same lanes.
    EXPECT_EQ(again.Get(), m_departments.Get());

    CShape& order = ShapeInLane(0);
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&order, kOmModelVersion, shape.Put()), S_OK);
    ComPtr<IOmDepartment> lane;
    // Without lanes the question fails with a code of its own instead of giving a null lane.
    EXPECT_EQ(shape->get_Department(lane.Put()), IDE_OM_NO_DEPARTMENTS);
    const ComPtr<IOmDepartment> sales = Add("Sales");
    const ComPtr<IOmDepartment> stock = Add("Stock");
    const ComPtr<IOmDepartment> shipping = Add("Shipping");
    EXPECT_EQ(shape->get_Department(lane.Put()), S_OK);
    EXPECT_EQ(lane.Get(), sales.Get());

    EXPECT_EQ(shape->putref_Department(nullptr), IDE_OM_BAD_ARGUMENT);
    // Giving the shape a lane moves it there: from number 0 to number 1.
    EXPECT_EQ(shape->putref_Department(stock.Get()), S_OK);
    EXPECT_EQ(LaneOf(order), 1);
    // The current lane may lie beyond the first one. The shape then belongs to both, so
    // get_Department still gives Stock and the count is 2.
    EXPECT_EQ(shape->putref_CurrentDepartment(shipping.Get()), S_OK);
    EXPECT_EQ(shape->get_CurrentDepartment(lane.Put()), S_OK);
    EXPECT_EQ(lane.Get(), shipping.Get());
    EXPECT_EQ(shape->get_Department(lane.Put()), S_OK);
    EXPECT_EQ(lane.Get(), stock.Get());
    ComPtr<IOmShapeDepartments> members;
    EXPECT_EQ(shape->get_Departments(members.Put()), S_OK);
    LONG count = 0;
    EXPECT_EQ(members->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(shape->putref_CurrentDepartment(m_departments.Get()), E_FAIL);
    ComPtr<IErrorInfo> information;
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE) << "a failure without error information";
    EXPECT_EQ(shape->putref_CurrentDepartment(stock.Get()), S_OK);  // back into its first lane alone
    EXPECT_EQ(members->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(members->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    ComPtr<IOmShapeDepartmentNames> names;
    EXPECT_EQ(shape->get_DepartmentNames(names.Put()), S_OK);

    // A lane's object hands out the lane, and no other object does.
    ComPtr<IOmObject> object;
    ASSERT_EQ(GetOmObject(chart.GetDepartments().GetAt(0), kOmModelVersion, object.Put()), S_OK);
    EXPECT_EQ(object->get_Department(lane.Put()), S_OK);
    EXPECT_EQ(lane.Get(), sales.Get());
    EXPECT_EQ(shape->get_Object(object.Put()), S_OK);
    // The same kind of wrapper, now of an ordinary shape, has no lane to give.
    EXPECT_EQ(object->get_Department(lane.Put()), IDE_OM_NOT_DEPARTMENT);
}

class ScriptedDepartments : public DepartmentObjects {
protected:
    // Gives the departments object the name by which the scripts below reach it.
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Lanes", m_departments.Get()); }
};

using VBScriptDepartments = InVBScript<ScriptedDepartments>;
using JScriptDepartments = InJScript<ScriptedDepartments>;

TEST_F(VBScriptDepartments, AddsRenamesReordersAndDeletesLanesAndHearsARename) {
    const ComPtr<IOmDepartment> sales = Add("Sales");
    m_host.AddObject("Sales", sales.Get());
    // Ties the subs named after the object to its events, so that Sales_OnRename in the script is
    // called.
    m_host.BindEvents("Sales");
    CShape& order = ShapeInLane(0);
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Sales_OnRename(OldName) : heard = heard & OldName & \">\" & Sales.Name & \";\" : End Sub\n"
                   "Set stock = Lanes.Add(\"Stock\")\n"
                   "Lanes.Add \"Returns\", 1\n"
                   "Sales.Name = \"Orders\"\n"
                   "first = Sales.MoveDown\n"
                   "stock.Delete\n"
                   "names = \"\"\n"
                   "For Each lane In Lanes : names = names & lane.Name & \";\" : Next\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "Sales>Orders;");
    // Returns went in first and Stock stood last, so moving Sales down from second place makes it
    // third.
    EXPECT_EQ(Evaluate("first"), "3");
    EXPECT_EQ(Evaluate("names"), "Returns;Orders;");
    // The shape began in lane 0 and ends in lane 1, behind Returns, once Stock is deleted.
    EXPECT_EQ(LaneOf(order), 1);
}

TEST_F(JScriptDepartments, WalksTheLanesAndReadsTheirSettings) {
    ASSERT_TRUE(
        m_host.Run("Lanes.Add('Sales');\n"
                   "Lanes.Add('Stock');\n"
                   "var names = '';\n"
                   "for (var e = new Enumerator(Lanes); !e.atEnd(); e.moveNext())\n"
                   "    names += e.item().Index + ':' + e.item().Name + ';';\n"
                   "var missing = 0;\n"
                   "try { var none = Lanes.Item(3); } catch (x) { missing = x.number; }\n"
                   "Lanes.Item(2).MoveUp();\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("names"), "1:Sales;2:Stock;");
    // JScript gives the error number as a signed 32-bit value, here -2147154432. Adding 2 to the
    // power of 32 makes it positive, so that it prints as the usual hexadecimal code.
    EXPECT_EQ(Evaluate("(missing + 0x100000000).toString(16)"), "80050600");
    EXPECT_THAT(Names(), testing::ElementsAre("Stock", "Sales"));
    EXPECT_EQ(Evaluate("Lanes.Count"), "2");
}

}  // namespace
}  // namespace ledgrove::test
