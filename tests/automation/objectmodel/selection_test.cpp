// The selection of the dual model: its members, kinds and properties, the clipboard-free edits, its bounds and moves,
// its arrange commands against the editor's own, its formats over a mixed set, and the same through scripts.
#include <cstdlib>
#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_shape.h"
#include "core/document/doc_defaults.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/page/page_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/xform.h"
#include "support/automation/script_host.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Each test starts with three unrotated shapes whose frames do not overlap: m_first spans x 100 to
// 300 and y 100 to 200, m_second x 500 to 800 and y 300 to 500, m_third x 1200 to 1300 and y 800
// to 900. The expected numbers in the tests below are worked out from these frames, so a change
// here must be carried into them.
class Selections : public DocumentFixture {
protected:
    // The member initializers have already added the shapes when this body runs, so it can place
    // them at once. The checks are EXPECT because the ASSERT macros contain a return statement,
    // which GoogleTest does not support in a constructor.
    Selections() {
        PlaceObject(m_first, CPosition2D{100, 100, 200, 100, 0});
        PlaceObject(m_second, CPosition2D{500, 300, 300, 200, 0});
        PlaceObject(m_third, CPosition2D{1200, 800, 100, 100, 0});
        EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, m_diagram.Put()), S_OK);
        EXPECT_EQ(m_diagram->get_Selection(m_selection.Put()), S_OK);
    }

    // Several tests compare the raw pointer returned here with what get_Item hands out, so they
    // rely on an object having one wrapper while it is held. An ASSERT cannot be used in a
    // function that returns a value; a failed call is recorded and an empty pointer comes back.
    ComPtr<IOmObject> Wrap(CDiagramObject& object) {
        ComPtr<IOmObject> wrapper;
        EXPECT_EQ(GetOmObject(&object, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }
    // Objects are added to what m_selection already holds; nothing is cleared first, and the order
    // of the list is the order of the members. A failed ASSERT leaves this helper alone, so the
    // calling test still goes on.
    void Select(std::initializer_list<CDiagramObject*> objects) {
        for (CDiagramObject* object : objects)
            ASSERT_EQ(m_selection->Add(Wrap(*object).Get()), S_OK);
    }
    // Starting from -1 keeps a failed get_Count from passing for an empty selection.
    LONG Count(IOmSelection* selection) {
        LONG count = -1;
        EXPECT_EQ(selection->get_Count(&count), S_OK);
        return count;
    }
    // The frame is flattened so that GoogleTest can compare and print it whole. Tests index it
    // directly: 0 is x, 1 is y, 2 is width, 3 is height and 4 is the angle.
    static std::vector<std::int32_t> Frame(const CDiagramObject& object) {
        const CPosition2D frame = object.GetNormalizedPosition();
        return {frame.x, frame.y, frame.width, frame.height, frame.angle};
    }
    std::vector<std::vector<std::int32_t>> Frames() { return {Frame(m_first), Frame(m_second), Frame(m_third)}; }

    // The initializers run in the order of declaration, so the shapes are added to the chart as
    // first, second, third. They are references: the fixture does not own the shapes, and a
    // deleted one can still be read through them while the undo history holds it.
    CShape& m_first = AddShapeAt(0);
    CShape& m_second = AddShapeAt(1);
    CShape& m_third = AddShapeAt(2);
    EventLog m_events;
    ComPtr<IOmDiagram> m_diagram;
    ComPtr<IOmSelection> m_selection;
};

TEST_F(Selections, TheChartsSelectionHasOneWrapperAndItsMembersInOrder) {
    ComPtr<IOmSelection> again;
    ASSERT_EQ(m_diagram->get_Selection(again.Put()), S_OK);
    // Asking the diagram twice must give the identical interface pointer, not merely an equal set.
    EXPECT_EQ(again.Get(), m_selection.Get());
    Select({&m_second, &m_first});
    // Adding a member a second time succeeds and changes nothing, so the count stays at 2 and
    // m_second keeps the first place.
    Select({&m_second});
    EXPECT_EQ(Count(m_selection.Get()), 2);
    EXPECT_EQ(chart.GetSelection().GetCount(), 2);
    ComPtr<IOmObject> item;
    ASSERT_EQ(m_selection->get_Item(Variant::FromInt(1), item.Put()), S_OK);
    EXPECT_EQ(item.Get(), Wrap(m_second).Get());
    // Items count from 1, so with two members both 0 and 3 are out of range. The text "1" is
    // refused as well: an index given as a string is not converted to a number.
    for (const Variant& bad : {Variant::FromInt(0), Variant::FromInt(3), Variant::FromText("1")})
        EXPECT_EQ(m_selection->get_Item(bad, item.Put()), static_cast<HRESULT>(0x80050600));
    EXPECT_EQ(m_selection->Add(nullptr), static_cast<HRESULT>(0x80050600));
    // A diagram is a valid COM object but no diagram object, and it gets the same error as a null
    // pointer.
    EXPECT_EQ(m_selection->Add(m_diagram.Get()), static_cast<HRESULT>(0x80050600));

    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(m_selection->get__NewEnum(enumerator.Put()), S_OK);
    // The removal comes after the enumerator is made and before it is read. The enumerator must
    // still deliver both members while the selection itself is down to one, so a script may remove
    // items inside its own For Each loop.
    ASSERT_EQ(m_selection->Remove(Wrap(m_second).Get()), S_OK);
    ComPtr<IEnumVARIANT> items = enumerator.As<IEnumVARIANT>();
    ASSERT_TRUE(items);
    Variant got[3];
    ULONG fetched = 0;
    // Three items are asked for and two exist, so the number fetched is what is checked; the
    // return value is left aside because Next does not report plain success when it delivers fewer
    // than requested.
    items->Next(3, got, &fetched);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(Count(m_selection.Get()), 1);
    EXPECT_EQ(m_selection->get__NewEnum(nullptr), E_POINTER);

    ComPtr<IOmDiagram> parent;
    ASSERT_EQ(m_selection->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), m_diagram.Get());
}

TEST_F(Selections, KindsAndPropertiesChooseTheMembers) {
    CTextBlock& text = AddTextBlock(chart, Point{2000, 2000}, "note");
    CLine& line = AddLine(m_first, m_second);
    ComPtr<IOmSelection> set;
    ASSERT_EQ(m_diagram->NewSelection(set.Put()), S_OK);
    // An unknown kind is refused with its own code, different from the one for a bad object or
    // index. The two lists differ at 6: DeselectAll refuses it, while SelectAll takes it, as the
    // group test below shows.
    for (const LONG bad : {2, 9, -2})
        EXPECT_EQ(set->SelectAll(bad), static_cast<HRESULT>(0x80050626));
    for (const LONG bad : {2, 6})
        EXPECT_EQ(set->DeselectAll(bad), static_cast<HRESULT>(0x80050626));
    // Kind 8 is a valid request that finds no member on this chart, so it succeeds and leaves the
    // set empty.
    ASSERT_EQ(set->SelectAll(8), S_OK);
    EXPECT_EQ(Count(set.Get()), 0);
    ASSERT_EQ(set->SelectAll(0), S_OK);
    EXPECT_EQ(Count(set.Get()), 3);
    // SelectAll adds to the set instead of replacing it: kind 0 brought the three shapes, and
    // kinds 4 and 5 bring the text block and the line, 3 + 1 + 1 = 5. Taking kind 0 away again
    // leaves those two.
    ASSERT_EQ(set->SelectAll(4), S_OK);
    ASSERT_EQ(set->SelectAll(5), S_OK);
    EXPECT_EQ(Count(set.Get()), 5);
    ASSERT_EQ(set->DeselectAll(0), S_OK);
    EXPECT_EQ(Count(set.Get()), 2);
    // All the calls so far went to a set made by NewSelection, so the chart's own selection must
    // still be empty.
    EXPECT_EQ(chart.GetSelection().GetCount(), 0);
    ASSERT_EQ(set->DeselectAll(-1), S_OK);
    EXPECT_EQ(Count(set.Get()), 0);
    (void)text;
    (void)line;

    // The same number is stored as two Variant types. The search compares the type as well as the
    // value, so looking for the int 4 finds m_first and passes over m_second, which holds a short
    // 4.
    Variant four = Variant::FromInt(4);
    Variant shortFour = Variant::FromShort(4);
    m_first.GetPropertyLists().GetList("Data")->SetValue("Rank", four);
    m_second.GetPropertyLists().GetList("Data")->SetValue("Rank", shortFour);
    ASSERT_EQ(set->SelectByProperty(MakeBstr("Data").get(), MakeBstr("Rank").get(), four), S_OK);
    EXPECT_EQ(Count(set.Get()), 1);
    // A list name that no object has is not an error. The check on m_third after it shows that
    // searching does not create property lists on objects that had none.
    ASSERT_EQ(set->SelectByProperty(MakeBstr("Nothing").get(), MakeBstr("Rank").get(), four), S_OK);
    EXPECT_EQ(m_third.FindPropertyLists(), nullptr);
    ASSERT_EQ(set->DeselectByProperty(MakeBstr("Data").get(), MakeBstr("Rank").get(), four), S_OK);
    EXPECT_EQ(Count(set.Get()), 0);
}

TEST_F(Selections, GroupsComeWholeAndOtherSetsJoinAndLeaveAtOnce) {
    AddGroup(chart, SetOf({&m_first, &m_second}));
    // A member of an unselected group brings its whole group into the chart's selection.
    Select({&m_first});
    EXPECT_EQ(Count(m_selection.Get()), 2);
    ASSERT_EQ(m_selection->DeselectAll(-1), S_OK);
    ComPtr<IOmSelection> groups;
    ASSERT_EQ(m_diagram->NewSelection(groups.Put()), S_OK);
    // Kind 6 picks the members of groups, not a group object, so one group of two shapes gives a
    // count of 2 and the ungrouped m_third stays out.
    ASSERT_EQ(groups->SelectAll(6), S_OK);
    EXPECT_EQ(Count(groups.Get()), 2);

    ComPtr<IOmSelection> set;
    ASSERT_EQ(m_diagram->NewSelection(set.Put()), S_OK);
    ASSERT_EQ(set->SelectAll(0), S_OK);
    // Two of the three shapes may already be known to a set through their group, yet each is
    // counted once: the chart's selection ends with 3 members, not more.
    ASSERT_EQ(m_selection->AddSelection(set.Get()), S_OK);
    EXPECT_EQ(Count(m_selection.Get()), 3);
    // Taken from itself, the whole set goes, the group's members with it.
    ASSERT_EQ(m_selection->RemoveSelection(m_selection.Get()), S_OK);
    EXPECT_EQ(Count(m_selection.Get()), 0);
    EXPECT_EQ(chart.GetSelection().GetCount(), 0);

    // Objects and sets of another chart count as none.
    CChart& other = document.AddChart("Other");
    CShape& stranger = AddShape(other, {0, 0, 100, 100});
    EXPECT_EQ(set->Add(Wrap(stranger).Get()), static_cast<HRESULT>(0x80050600));
    EXPECT_EQ(set->Remove(Wrap(stranger).Get()), static_cast<HRESULT>(0x80050600));
    ComPtr<IOmDiagram> otherDiagram;
    ComPtr<IOmSelection> foreign;
    ASSERT_EQ(GetOmDiagram(&other, kOmModelVersion, otherDiagram.Put()), S_OK);
    ASSERT_EQ(otherDiagram->NewSelection(foreign.Put()), S_OK);
    ASSERT_EQ(foreign->SelectAll(-1), S_OK);
    // A single object of another chart is refused with an error, but a whole foreign set is
    // accepted and has no effect. The set therefore still holds its three shapes after both calls.
    ASSERT_EQ(set->AddSelection(foreign.Get()), S_OK);
    ASSERT_EQ(set->RemoveSelection(foreign.Get()), S_OK);
    EXPECT_EQ(Count(set.Get()), 3);
}

TEST_F(Selections, ALayerMoveAndTheDefaultsAreOneStepEach) {
    // A new layer becomes the current one, which leaves nothing selected.
    ASSERT_NE(chart.AddLayer(), nullptr);
    // The shapes are on layer index 0, so that layer is made current again before they are
    // selected.
    chart.SetCurrentLayerIndex(0);
    Select({&m_first, &m_second});
    // MoveToLayer counts layers from 1 while GetLayerIndex counts from 0, so an argument of 2
    // gives index 1.
    EXPECT_TRUE(MakesStep([&] { return m_selection->MoveToLayer(2); }));
    EXPECT_EQ(m_first.GetLayerIndex(), 1);
    EXPECT_EQ(m_second.GetLayerIndex(), 1);
    EXPECT_EQ(m_third.GetLayerIndex(), 0);
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(m_first.GetLayerIndex(), 0);

    // The reference leads to the chart's own defaults, so writing to it changes what ApplyDefaults
    // hands out. The write stays outside MakesStep, which then covers the call through the
    // selection alone.
    CAttributeSet& defaults = chart.GetDefaultAttributes(DefaultAttributes::Shape);
    defaults.SetAttribute(Attribute::FillColor, 0x00C0C0);
    EXPECT_TRUE(MakesStep([&] { return m_selection->ApplyDefaults(); }));
    EXPECT_EQ(m_first.GetAttributeValue(Attribute::FillColor), 0x00C0C0);
    EXPECT_EQ(m_second.GetAttributeValue(Attribute::FillColor), 0x00C0C0);
    EXPECT_NE(m_third.GetAttributeValue(Attribute::FillColor), 0x00C0C0);
}

// The clipboard is shared by the whole desktop session, so these tests hold the lock for as long
// as the fixture lives. As a member of the derived class it is taken after the base fixture is
// built and released before that is torn down.
class SelectionClipboard : public Selections {
protected:
    ClipboardLock lock;
};

TEST_F(SelectionClipboard, AScriptsOwnSelectionCopiesOnlyWhatIsStillOnTheChart) {
    ComPtr<IOmSelection> own;
    // The new selection starts with the object it was asked from, so m_first is already a member
    // and the two Add calls bring the count to 3.
    ASSERT_EQ(Wrap(m_first)->get_AsSelection(own.Put()), S_OK);
    ASSERT_EQ(own->Add(Wrap(m_second).Get()), S_OK);
    CShape& added = AddShapeAt(3);
    ASSERT_EQ(own->Add(Wrap(added).Get()), S_OK);
    EXPECT_EQ(Count(own.Get()), 3);
    // One leaves by undoing the step that added it, the other by a deletion; neither is copied, nor cut again.
    ASSERT_TRUE(Undo());
    DeleteObject(m_second);
    // The clipboard is emptied first, so the native format found below can have come from Copy
    // alone.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(own->Copy(), S_OK);
    EXPECT_TRUE(::IsClipboardFormatAvailable(GetNativeClipboardFormat()));
    const int before = chart.GetObjectCount();
    // The set still names three objects, but just m_first is on the chart, so the count falls by
    // one. The paste then adds one shape, which brings the count back to its value before the cut;
    // a larger number would mean that a departed shape had been copied too.
    EXPECT_EQ(own->Cut(), S_OK);
    EXPECT_EQ(chart.GetObjectCount(), before - 1);
    EXPECT_EQ(m_first.GetChart(), nullptr);
    VARIANT_BOOL pasted = VARIANT_FALSE;
    EXPECT_EQ(m_diagram->Paste(100, 100, &pasted), S_OK);
    EXPECT_EQ(pasted, VARIANT_TRUE);
    EXPECT_EQ(chart.GetObjectCount(), before) << "the one shape that was copied";
}

TEST_F(SelectionClipboard, ACutCopiesTheObjectsAndDeletesThemInOneStep) {
    Select({&m_first, &m_second});
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    const int before = chart.GetObjectCount();
    // Copying and deleting two shapes has to count as a single step, because the one undo below
    // must bring both back.
    EXPECT_TRUE(MakesStep([&] { return m_selection->Cut(); }));
    EXPECT_EQ(chart.GetObjectCount(), before - 2);
    EXPECT_TRUE(::IsClipboardFormatAvailable(GetNativeClipboardFormat()));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(chart.GetObjectCount(), before);
}

TEST_F(Selections, DuplicatesTakeThePlaceOfTheirOriginals) {
    CLine& line = AddLine(m_first, m_second);
    const int before = chart.GetObjectCount();
    ComPtr<IOmSelection> set;
    ASSERT_EQ(m_diagram->NewSelection(set.Put()), S_OK);
    // Duplicating an empty set succeeds and adds nothing.
    ASSERT_EQ(set->Duplicate(100, 100), S_OK);
    EXPECT_EQ(chart.GetObjectCount(), before);
    ASSERT_EQ(set->Add(Wrap(m_first).Get()), S_OK);
    ASSERT_EQ(set->Add(Wrap(m_second).Get()), S_OK);
    ASSERT_EQ(set->Add(Wrap(line).Get()), S_OK);
    EXPECT_TRUE(MakesStep([&] { return set->Duplicate(100, 100); }));
    EXPECT_EQ(chart.GetObjectCount(), before + 3);
    int joinedCopies = 0;
    // The copied line must follow the copied shapes. A line is counted when it is not the
    // original, its source end is joined to something other than m_first, and its destination end
    // is not on m_second; a copy still tied to the originals would leave the count at 0.
    for (int index = 0; index < chart.GetAllObjects().GetCount(); ++index) {
        const CLine* copied = chart.GetAllObjects().GetAt(index)->AsLine();
        if (copied && copied != &line && copied->GetConnectedObject(LineEnd::Source) &&
            copied->GetConnectedObject(LineEnd::Source) != &m_first &&
            copied->GetConnectedObject(LineEnd::Destination) != &m_second)
            ++joinedCopies;
    }
    EXPECT_EQ(joinedCopies, 1);
    ComPtr<IOmObject> copy;
    // After the call the set holds the copies instead of the originals. Item 1 is the copy of
    // m_first, whose left edge moved from 100 by the offset of 100 to 200. Delete on the same set
    // therefore removes the three copies and the count returns to its start.
    ASSERT_EQ(set->get_Item(Variant::FromInt(1), copy.Put()), S_OK);
    EXPECT_NE(copy.Get(), Wrap(m_first).Get());
    LONG left = 0;
    ASSERT_EQ(copy->get_Left(&left), S_OK);
    EXPECT_EQ(left, 200);

    ASSERT_EQ(set->Delete(), S_OK);
    EXPECT_EQ(chart.GetObjectCount(), before);
}

TEST_F(Selections, BoundsMoveTheWholeSetInOneUndoableStep) {
    LONG left = 0;
    // The bounds of an empty selection read without error and come back inverted, with Left at the
    // largest LONG and Right at its negative. A caller has to check the count before using them.
    EXPECT_EQ(m_selection->get_Left(&left), S_OK);
    EXPECT_EQ(left, 2147483647);
    LONG right = 0;
    EXPECT_EQ(m_selection->get_Right(&right), S_OK);
    EXPECT_EQ(right, -2147483647);

    Select({&m_first, &m_second});
    // The expected values are the union of the two frames: x from 100 to 800 and y from 100 to
    // 500. That makes the width 700, the height 400 and the centre (100 + 800) / 2 = 450 by (100 +
    // 500) / 2 = 300.
    const struct {
        HRESULT (STDMETHODCALLTYPE IOmSelection::*read)(LONG*);
        LONG expected;
    } cases[] = {{&IOmSelection::get_Left, 100},   {&IOmSelection::get_Top, 100},     {&IOmSelection::get_Right, 800},
                 {&IOmSelection::get_Bottom, 500}, {&IOmSelection::get_CenterX, 450}, {&IOmSelection::get_CenterY, 300},
                 {&IOmSelection::get_Width, 700},  {&IOmSelection::get_Height, 400}};
    for (const auto& [read, expected] : cases) {
        LONG value = 0;
        EXPECT_EQ((m_selection.Get()->*read)(&value), S_OK);
        EXPECT_EQ(value, expected);
    }
    // Setting an edge shifts all members by the same distance instead of aligning them. The left
    // edge goes from 100 to 200, so m_second moves from 500 to 600. Setting CenterY from 300 to
    // 1000 shifts by 700 and takes the top of m_first from 100 to 800.
    EXPECT_TRUE(MakesStep([&] { return m_selection->put_Left(200); }));
    EXPECT_EQ(Frame(m_first)[0], 200);
    EXPECT_EQ(Frame(m_second)[0], 600);
    EXPECT_TRUE(MakesStep([&] { return m_selection->put_CenterY(1000); }));
    EXPECT_EQ(Frame(m_first)[1], 800);
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Frame(m_first)[0], 100);
    EXPECT_EQ(Frame(m_first)[1], 100);

    m_events.Take();
    EXPECT_TRUE(MakesStep([&] { return m_selection->Rotate(900); }));
    EXPECT_EQ(Frame(m_first)[4], 900);
    // Turning the selection raises no OnRotate event for the member, although its angle has
    // changed.
    EXPECT_EQ(m_events.Count({ObjectEvent::OnRotate, &m_first}), 0);
    ASSERT_TRUE(UndoLastEdit(document));
    // The whole frame is compared, not just the angle, so any shift the turn left behind would
    // show.
    EXPECT_EQ(Frame(m_first), (std::vector<std::int32_t>{100, 100, 200, 100, 0}));

    // Page positions count from 1, so (1, 1) is the page that GetPageRef(0) describes. A position
    // past the single page and a zero are both refused.
    ASSERT_EQ(m_selection->CenterOnPage(1, 1), S_OK);
    const Rect page = chart.GetPageLayout().GetPageRef(0).GetPageRect();
    LONG x = 0;
    EXPECT_EQ(m_selection->get_CenterX(&x), S_OK);
    EXPECT_EQ(x, (page.left + page.right) / 2);
    EXPECT_EQ(m_selection->CenterOnPage(2, 1), static_cast<HRESULT>(0x80050600));
    EXPECT_EQ(m_selection->CenterOnPage(1, 0), static_cast<HRESULT>(0x80050600));
}

TEST_F(Selections, AMoveStopsEachMemberAtTheLastCoordinateAndIsRedoneAsItWas) {
    // One member near the end of the coordinates, another far from it: the move takes the first beyond them.
    PlaceObject(m_third, CPosition2D{kCoordinateLimit - 1000, kCoordinateLimit - 1000, 100, 100, 0});
    Select({&m_first, &m_third});
    // The first move shifts the set from top 100 to 5000, which would carry m_third 3900 beyond
    // kCoordinateLimit. The last one asks for the smallest 32-bit value, so even the distance to
    // travel no longer fits in 32 bits. Each pass ends with its move redone, so the next starts
    // from there.
    for (const auto& move : std::vector<std::function<HRESULT()>>{
             [&] { return m_selection->put_Top(5000); }, [&] { return m_selection->put_Right(kCoordinateLimit); },
             [&] { return m_selection->put_Left(-2147483647 - 1); }}) {
        ASSERT_TRUE(MakesStep(move));
        for (const CShape* member : {&m_first, &m_third}) {
            const CPosition2D frame = member->GetPosition();
            // The coordinate is widened to 64 bits before std::abs, because the absolute value of
            // the smallest 32-bit integer cannot be held in 32 bits.
            EXPECT_LE(std::abs(std::int64_t{frame.x}), kCoordinateLimit);
            EXPECT_LE(std::abs(std::int64_t{frame.y}), kCoordinateLimit);
        }
        // The records of the whole chart are kept after the move and compared after undo and redo.
        // Members stopped at the limit travel less than the others, so redo has to restore where
        // each one ended and not merely repeat one common offset.
        const Bytes after = GetRecords(chart);
        ASSERT_TRUE(Undo());
        ASSERT_TRUE(Redo());
        EXPECT_EQ(GetRecords(chart), after);
    }
}

TEST_F(Selections, ADuplicateFarOffStopsEachCopyAtTheLastCoordinateAndIsRedoneAsItWas) {
    PlaceObject(m_third, CPosition2D{kCoordinateLimit - 1000, -kCoordinateLimit + 1000, 100, 100, 0});
    // The offsets are chosen to overflow 32-bit sums: 2147483647 on top of an x of
    // kCoordinateLimit - 1000, and the smallest integer on top of an already negative y. That
    // integer is written as -2147483647 - 1 because 2147483648 is not an int literal.
    for (const auto& [dx, dy] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {2147483647, 3}, {-2147483647 - 1, 0}, {0, -2147483647 - 1}}) {
        Select({&m_first, &m_third});
        ASSERT_TRUE(MakesStep([&] { return m_selection->Duplicate(dx, dy); }));
        // The loop goes over everything on the chart, so the copies are checked without having to
        // be told apart from their originals.
        for (int index = 0; index < chart.GetAllObjects().GetCount(); ++index) {
            const CPosition2D frame = chart.GetAllObjects().GetAt(index)->GetPosition();
            EXPECT_LE(std::abs(std::int64_t{frame.x}), kCoordinateLimit) << dx;
            EXPECT_LE(std::abs(std::int64_t{frame.y}), kCoordinateLimit) << dy;
        }
        const Bytes after = GetRecords(chart);
        ASSERT_TRUE(Undo());
        ASSERT_TRUE(Redo());
        EXPECT_EQ(GetRecords(chart), after);
    }
}

TEST_F(Selections, AScriptsOwnSelectionMovesAndFormatsOnlyWhatIsStillOnTheChart) {
    ComPtr<IOmSelection> own;
    ASSERT_EQ(Wrap(m_first)->get_AsSelection(own.Put()), S_OK);
    ASSERT_EQ(own->Add(Wrap(m_second).Get()), S_OK);
    DeleteObject(m_first);
    // The frame and the fill are read after the deletion and serve as the reference for the rest
    // of the test.
    const std::vector<std::int32_t> deleted = Frame(m_first);
    const std::int32_t fill = m_first.GetAttributeValue(Attribute::FillColor);
    // The deleted shape is the history's: neither the moves nor the turn nor the format reach it.
    EXPECT_TRUE(MakesStep([&] { return own->put_Left(3000); }));
    EXPECT_EQ(Frame(m_second)[0], 3000);
    EXPECT_TRUE(MakesStep([&] { return own->Rotate(900); }));
    ComPtr<IOmFillFormat> format;
    ASSERT_EQ(own->get_Fill(format.Put()), S_OK);
    EXPECT_TRUE(MakesStep([&] { return format->put_FillColor(0x0000FF); }));
    EXPECT_EQ(Frame(m_first), deleted);
    EXPECT_EQ(m_first.GetAttributeValue(Attribute::FillColor), fill);
    EXPECT_EQ(m_second.GetAttributeValue(Attribute::FillColor), 0x0000FF);
    // Four undos take back the fill, the turn, the move and last the deletion, which puts m_first
    // on the chart again.
    for (int step = 0; step < 4; ++step)
        ASSERT_TRUE(Undo());
    EXPECT_EQ(m_first.GetChart(), &chart);
    EXPECT_EQ(Frame(m_first), deleted);
    EXPECT_EQ(Frame(m_second), (std::vector<std::int32_t>{500, 300, 300, 200, 0}));
}

TEST_F(Selections, AScriptsOwnSelectionArrangesOnlyWhatIsStillOnTheChart) {
    ASSERT_NE(chart.AddLayer(), nullptr);
    chart.SetCurrentLayerIndex(0);
    // The two figures stand 1000 apart, so the frame of the shape converted later tells which of
    // them it was made from.
    CTextBlock& figure = AddTextBlock(chart, Point{3000, 3000}, "figure");
    CTextBlock& goneFigure = AddTextBlock(chart, Point{4000, 3000}, "gone");
    ComPtr<IOmSelection> own;
    ASSERT_EQ(Wrap(m_first)->get_AsSelection(own.Put()), S_OK);
    for (CDiagramObject* object : {&m_second, &m_third})
        ASSERT_EQ(own->Add(Wrap(*object).Get()), S_OK);
    DeleteObject(m_first);
    const std::vector<std::int32_t> deleted = Frame(m_first);
    const std::int32_t fill = m_first.GetAttributeValue(Attribute::FillColor);
    const int layer = m_first.GetLayerIndex();
    const auto frames = [&] { return std::vector{Frame(m_second), Frame(m_third)}; };
    const auto live = frames();

    // Each command of the editor acts on the two shapes left and leaves the deleted one, which the history holds.
    const struct {
        HRESULT (STDMETHODCALLTYPE IOmSelection::*method)(LONG);
        LONG value;
    } cases[] = {{&IOmSelection::Align, 0},      {&IOmSelection::Align, 4}, {&IOmSelection::MakeSameSize, 2},
                 {&IOmSelection::Rotate90, 0},   {&IOmSelection::Flip, 1},  {&IOmSelection::ZOrder, 1},
                 {&IOmSelection::MoveToLayer, 2}};
    // Each case is undone before the next, so all commands start from the same two frames. The
    // layer is checked as well, because MoveToLayer would leave the deleted shape's frame
    // unchanged even if it did reach it.
    for (const auto& [method, value] : cases) {
        EXPECT_TRUE(MakesStep([&] { return (own.Get()->*method)(value); })) << value;
        EXPECT_EQ(Frame(m_first), deleted) << value;
        EXPECT_EQ(m_first.GetLayerIndex(), layer) << value;
        ASSERT_TRUE(Undo());
        EXPECT_EQ(frames(), live);
    }
    // Had the deleted shape taken part, both would have gone to its left edge at 100.
    EXPECT_TRUE(MakesStep([&] { return own->Align(0); }));
    EXPECT_EQ(Frame(m_second)[0], 500) << "aligned to the leftmost shape on the chart";
    EXPECT_EQ(Frame(m_third)[0], 500);
    ASSERT_TRUE(Undo());

    CAttributeSet& defaults = chart.GetDefaultAttributes(DefaultAttributes::Shape);
    // This write makes no step of its own; otherwise the last undo of the test would not reach the
    // deletion of m_first.
    defaults.SetAttribute(Attribute::FillColor, 0x00C0C0);
    EXPECT_TRUE(MakesStep([&] { return own->ApplyDefaults(); }));
    EXPECT_EQ(m_first.GetAttributeValue(Attribute::FillColor), fill);
    EXPECT_EQ(m_second.GetAttributeValue(Attribute::FillColor), 0x00C0C0);
    ASSERT_TRUE(Undo());

    // A group takes the shapes on the chart alone, and the selection holds it as the editor's does.
    ComPtr<IOmGroup> group;
    EXPECT_TRUE(MakesStep([&] { return own->Group(group.Put()); }));
    EXPECT_EQ(m_first.GetGroup(), nullptr);
    ASSERT_NE(m_second.GetGroup(), nullptr);
    EXPECT_EQ(m_second.GetGroup()->GetMemberSet().GetCount(), 2);
    EXPECT_EQ(Count(own.Get()), 3) << "the group's two members and the deleted shape";
    ASSERT_TRUE(Undo());

    // A figure that has left the chart is not made part of a shape, nor deleted a second time.
    ComPtr<IOmSelection> figures;
    ASSERT_EQ(Wrap(goneFigure)->get_AsSelection(figures.Put()), S_OK);
    ASSERT_EQ(figures->Add(Wrap(figure).Get()), S_OK);
    DeleteObject(goneFigure);
    const int objects = chart.GetObjectCount();
    const std::vector<std::int32_t> drawn = Frame(figure);
    // One figure leaves the chart and one shape takes its place, so the object count stays the
    // same.
    EXPECT_TRUE(MakesStep([&] { return figures->ConvertToShape(); }));
    EXPECT_EQ(figure.GetChart(), nullptr);
    EXPECT_EQ(goneFigure.GetChart(), nullptr);
    EXPECT_EQ(chart.GetObjectCount(), objects);
    ComPtr<IOmObject> made;
    // The new shape is the last member of the set. To read its frame directly, the test goes from
    // the interface to the implementing COmObject and from there to the owner; each stage yields
    // null if the one before failed, and the ASSERT below stops the test before a null is used.
    ASSERT_EQ(figures->get_Item(Variant::FromInt(Count(figures.Get())), made.Put()), S_OK);
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(made.Get());
    const auto* wrapper = link ? dynamic_cast<const COmObject*>(link.Get()) : nullptr;
    const auto* shape = wrapper ? static_cast<const CDiagramObject*>(wrapper->GetOwnerObject()) : nullptr;
    ASSERT_TRUE(shape && shape->AsShape());
    EXPECT_EQ(Frame(*shape), drawn) << "the shape of the figure on the chart alone";
    // The first undo takes back the conversion and the second the deletion of goneFigure. The one
    // further down then restores m_first.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(goneFigure.GetChart(), &chart);
    EXPECT_EQ(figure.GetChart(), &chart);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_first.GetChart(), &chart);
    EXPECT_EQ(Frame(m_first), deleted);
    EXPECT_EQ(m_first.GetAttributeValue(Attribute::FillColor), fill);
}

TEST_F(Selections, ArrangeCommandsDoWhatTheEditorsCommandsDo) {
    Select({&m_first, &m_second, &m_third});
    const auto before = Frames();
    const struct {
        HRESULT (STDMETHODCALLTYPE IOmSelection::*method)(LONG);
        LONG value;
        CommandId command;
    } cases[] = {{&IOmSelection::Align, 0, cmd::kAlignLeft},
                 {&IOmSelection::Align, 5, cmd::kAlignBottom},
                 {&IOmSelection::SpaceEvenly, 0, cmd::kSpaceEvenlyAcrossCenters},
                 {&IOmSelection::SpaceEvenly, 3, cmd::kSpaceEvenlyDownEdges},
                 {&IOmSelection::MakeSameSize, 2, cmd::kMakeSameSizeBoth},
                 {&IOmSelection::Rotate90, 1, cmd::kRotateRight},
                 {&IOmSelection::Flip, 0, cmd::kFlipHorizontal}};
    // m_selection wraps the chart's selection, so the method and the editor's command act on the
    // same three shapes. Each is run from the same starting frames and undone, and the frames they
    // leave must be equal.
    for (const auto& [method, value, command] : cases) {
        ASSERT_EQ((m_selection.Get()->*method)(value), S_OK);
        const auto scripted = Frames();
        ASSERT_TRUE(UndoLastEdit(document));
        EXPECT_EQ(Frames(), before);
        ASSERT_TRUE(chart.GetSelection().ExecuteCommand(command));
        EXPECT_EQ(Frames(), scripted) << "command " << command;
        ASSERT_TRUE(UndoLastEdit(document));
    }

    // Several of these values lie just past the last one accepted above: Align takes 5 and refuses
    // 6, SpaceEvenly takes 3 and refuses 4, Rotate90 takes 1 and refuses 2. The step number is
    // noted first to prove that a refused call leaves nothing in the history.
    const std::uint64_t step = LastStep();
    for (const auto& [method, value] :
         std::initializer_list<std::pair<HRESULT (STDMETHODCALLTYPE IOmSelection::*)(LONG), LONG>>{
             {&IOmSelection::Align, 6},
             {&IOmSelection::ZOrder, 4},
             {&IOmSelection::Combine, 7},
             {&IOmSelection::Flip, 2},
             {&IOmSelection::MoveOneLayer, -1},
             {&IOmSelection::SpaceEvenly, 4},
             {&IOmSelection::MakeSameSize, -1},
             {&IOmSelection::Rotate90, 2}})
        EXPECT_EQ((m_selection.Get()->*method)(value), static_cast<HRESULT>(0x80050626));
    // Layers count from 1, so 0 and one past the layer count are the nearest invalid numbers. They
    // give the code for a bad argument, not the one for an unknown kind.
    EXPECT_EQ(m_selection->MoveToLayer(0), static_cast<HRESULT>(0x80050600));
    EXPECT_EQ(m_selection->MoveToLayer(chart.GetLayerCount() + 1), static_cast<HRESULT>(0x80050600));
    // The selection holds shapes and nothing to convert, which has an error code of its own.
    EXPECT_EQ(m_selection->ConvertToShape(), static_cast<HRESULT>(0x80050669));
    EXPECT_EQ(LastStep(), step);
    EXPECT_EQ(Frames(), before);
}

TEST_F(Selections, AFreeSetLeavesTheChartsSelectionAloneAndDiesWithItsWrapper) {
    Select({&m_first});
    ComPtr<IOmSelection> set;
    ASSERT_EQ(m_diagram->NewSelection(set.Put()), S_OK);
    ASSERT_EQ(set->SelectAll(-1), S_OK);
    ComPtr<IOmFillFormat> fill;
    ASSERT_EQ(set->get_Fill(fill.Put()), S_OK);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(fill->get_Parent(parent.Put()), S_OK);
    // The parent of the format is a different selection object, filled when get_Fill was called.
    // It keeps its 3 members after the set itself has been emptied.
    ComPtr<IOmSelection> snapshot = parent.As<IOmSelection>();
    ASSERT_TRUE(snapshot);
    EXPECT_NE(snapshot.Get(), set.Get());
    EXPECT_EQ(Count(snapshot.Get()), 3);
    ASSERT_EQ(set->DeselectAll(-1), S_OK);
    EXPECT_EQ(Count(snapshot.Get()), 3);
    // Releasing the set ends the format too: it answers E_UNEXPECTED although the test still holds
    // both the format and the snapshot. The chart's selection keeps its one member throughout,
    // even when the test lets go of its wrapper.
    set = nullptr;
    LONG colour = 0;
    EXPECT_EQ(fill->get_FillColor(&colour), E_UNEXPECTED);
    EXPECT_EQ(chart.GetSelection().GetCount(), 1);
    m_selection = nullptr;
    EXPECT_EQ(chart.GetSelection().GetCount(), 1);
}

TEST_F(Selections, AFormattedSelectionDrawsAsTheEditorsFormatCommandLeavesIt) {
    // A logical area of 1600 by 1000 goes onto 160 by 100 pixels, 10 units to a pixel, which takes
    // in all three shapes. The pixels are copied into a vector because the span points into the
    // canvas, which is gone once the lambda returns.
    const auto draw = [&] {
        BitmapCanvas canvas{Size{160, 100}};
        CDrawInfo info{canvas};
        info.SetLogicalRect({0, 0, 1600, 1000});
        info.SetOutputRect(Rect::FromSize({}, Size{160, 100}));
        chart.Draw(info);
        const std::span<const std::uint32_t> pixels = canvas.GetPixels();
        return std::vector<std::uint32_t>(pixels.begin(), pixels.end());
    };
    const auto before = draw();
    Select({&m_first, &m_second, &m_third});
    ComPtr<IOmFillFormat> fill;
    ComPtr<IOmShadowFormat> shadow;
    ASSERT_EQ(m_selection->get_Fill(fill.Put()), S_OK);
    ASSERT_EQ(m_selection->get_Shadow(shadow.Put()), S_OK);
    ASSERT_EQ(fill->put_FillColor(0x2060C0), S_OK);
    ASSERT_EQ(shadow->put_ShadowType(1), S_OK);
    const auto scripted = draw();
    EXPECT_NE(scripted, before);
    // The fill and the shadow were two separate writes and so need two undos. The drawing then
    // matches the first one although the shapes are now selected, so the selection itself leaves
    // no mark in it.
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(draw(), before);

    CAttributeSet format;
    format.SetAttribute(Attribute::FillColor, 0x2060C0);
    format.SetAttribute(Attribute::ShadowKind, 1);
    chart.GetSelection().GetCmdTarget().ApplyAttributes(format);
    EXPECT_EQ(draw(), scripted);
}

TEST_F(Selections, AGradientWrittenThroughASelectionWithALineReadsAsWritten) {
    // A line keeps no fill: the gradient that the others were given is what the selection reads.
    AddLine(m_first, m_second);
    AddTextBlock(chart, {100, 1500}, "Note");
    ASSERT_EQ(m_selection->SelectAll(-1), S_OK);
    ASSERT_EQ(Count(m_selection.Get()), 5);
    ComPtr<IOmFillFormat> fill;
    ASSERT_EQ(m_selection->get_Fill(fill.Put()), S_OK);
    ComPtr<IOmGradientFormat> gradient;
    ASSERT_EQ(fill->get_Gradient(gradient.Put()), S_OK);
    // The interface takes degrees and the attribute stores tenths, so 100 is kept as 1000, as the
    // check on m_third shows.
    ASSERT_EQ(gradient->put_Angle(100), S_OK);
    ASSERT_EQ(gradient->put_CenterX(30), S_OK);
    double angle = 0;
    short centre = 0;
    ASSERT_EQ(gradient->get_Angle(&angle), S_OK);
    ASSERT_EQ(gradient->get_CenterX(&centre), S_OK);
    EXPECT_EQ(angle, 100.0);
    EXPECT_EQ(centre, 30);
    EXPECT_EQ(GRADIENTDATA::FromAttr(Own(m_third, Attribute::Gradient)).angle, 1000);
    // Objects that differ still read as mixed.
    CAttributeSet other;
    other.SetAttribute(Attribute::Gradient, GRADIENTDATA{GradientKind::Linear, 0, 0, 450}.ToAttr());
    // m_first now has an angle of 450 while the others keep 1000, and an angle that differs
    // between members reads as -1.
    m_first.SetAttributes(other);
    ASSERT_EQ(gradient->get_Angle(&angle), S_OK);
    EXPECT_EQ(angle, -1.0);
}

TEST_F(Selections, AFormatAssignedToOnePropertyBringsThatPropertyAlone) {
    // m_third gets a value of its own for all four properties. It stays out of the selection and
    // serves as the source, so anything beyond the assigned property that came along would show on
    // the other two shapes.
    CAttributeSet own;
    own.SetAttribute(Attribute::FillColor, 0x0000FF);
    own.SetAttribute(Attribute::LineWidth, 77);
    own.SetAttribute(Attribute::ShadowKind, 2);
    own.SetAttribute(Attribute::ThreeDKind, 3);
    m_third.SetAttributes(own);
    ComPtr<IOmShape> source;
    ASSERT_EQ(GetOmShape(&m_third, kOmModelVersion, source.Put()), S_OK);
    ComPtr<IOmShapeFormat> whole;
    ASSERT_EQ(source->get_Format(whole.Put()), S_OK);
    ComPtr<IOmFillFormat> fill;
    ComPtr<IOmLineFormat> line;
    ComPtr<IOmShadowFormat> shadow;
    ComPtr<IOmThreeDFormat> threeD;
    ASSERT_EQ(whole->get_Fill(fill.Put()), S_OK);
    ASSERT_EQ(whole->get_Line(line.Put()), S_OK);
    ASSERT_EQ(whole->get_Shadow(shadow.Put()), S_OK);
    ASSERT_EQ(whole->get_ThreeD(threeD.Put()), S_OK);
    Select({&m_first, &m_second});
    const auto stored = [&](Attribute id) {
        return std::vector<std::int32_t>{m_first.GetAttributeValue(id), m_second.GetAttributeValue(id)};
    };
    // These values are read before the first assignment, as the reference for the properties that
    // must not change yet.
    const auto widths = stored(Attribute::LineWidth);
    const auto shadows = stored(Attribute::ShadowKind);
    const auto depths = stored(Attribute::ThreeDKind);

    // Each assignment is one step over both objects and leaves the other properties as they were.
    EXPECT_TRUE(MakesStep([&] { return m_selection->putref_Fill(fill.Get()); }));
    EXPECT_EQ(stored(Attribute::FillColor), (std::vector<std::int32_t>{0x0000FF, 0x0000FF}));
    EXPECT_EQ(stored(Attribute::LineWidth), widths);
    EXPECT_EQ(stored(Attribute::ShadowKind), shadows);
    EXPECT_TRUE(MakesStep([&] { return m_selection->putref_Line(line.Get()); }));
    EXPECT_EQ(stored(Attribute::LineWidth), (std::vector<std::int32_t>{77, 77}));
    EXPECT_EQ(stored(Attribute::ShadowKind), shadows);
    EXPECT_TRUE(MakesStep([&] { return m_selection->putref_Shadow(shadow.Get()); }));
    EXPECT_EQ(stored(Attribute::ShadowKind), (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(stored(Attribute::ThreeDKind), depths);
    EXPECT_TRUE(MakesStep([&] { return m_selection->putref_ThreeD(threeD.Get()); }));
    EXPECT_EQ(stored(Attribute::ThreeDKind), (std::vector<std::int32_t>{3, 3}));

    const std::uint64_t step = LastStep();
    // A null pointer and an object that is no format are refused with the same code, and neither
    // leaves a step.
    EXPECT_EQ(m_selection->putref_Fill(nullptr), static_cast<HRESULT>(0x8005065C));
    EXPECT_EQ(m_selection->putref_Line(m_diagram.Get()), static_cast<HRESULT>(0x8005065C));
    EXPECT_EQ(LastStep(), step);
}

class ScriptedSelections : public Selections, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedSelections, FormatAMixedSelectionAndArrangeIt) {
    CAttributeSet red;
    red.SetAttribute(Attribute::FillColor, 0x0000FF);
    // A radial gradient, which keeps its kind and centres when the selection's angle changes.
    red.SetAttribute(Attribute::Gradient, GRADIENTDATA{GradientKind::Radial, 25, 75, 450}.ToAttr());
    m_first.SetAttributes(red);
    ScriptHost host{GetParam()};
    host.AddObject("Page", m_diagram.Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    const std::uint64_t start = LastStep();
    // Both scripts do the same work. In VBScript the trailing & matters: &HFF00 alone is a 16-bit
    // integer of -256, while &HFF00& is the long 65280 that JScript writes as 0xFF00. Counting the
    // members goes through the selection's enumerator, by For Each in one language and by
    // Enumerator in the other.
    ASSERT_TRUE(host.Run(vb ? "Set s = Page.Selection\n"
                              "s.SelectAll 0\n"
                              "mixed = s.Fill.FillColor\n"
                              "s.Fill.FillColor = &HFF00&\n"
                              "s.Fill.Gradient.Angle = 90\n"
                              "s.Line.Width = 30\n"
                              "s.Shadow.ShadowType = 2\n"
                              "s.ThreeD.Stock3DStyle = 3\n"
                              "n = 0\n"
                              "For Each o In s : n = n + 1 : Next\n"
                              "s.Align 0\n"
                              "s.SpaceEvenly 1\n"
                            : "var s = Page.Selection;\n"
                              "s.SelectAll(0);\n"
                              "var mixed = s.Fill.FillColor;\n"
                              "s.Fill.FillColor = 0xFF00;\n"
                              "s.Fill.Gradient.Angle = 90;\n"
                              "s.Line.Width = 30;\n"
                              "s.Shadow.ShadowType = 2;\n"
                              "s.ThreeD.Stock3DStyle = 3;\n"
                              "var n = 0;\n"
                              "for (var e = new Enumerator(s); !e.atEnd(); e.moveNext()) n++;\n"
                              "s.Align(0);\n"
                              "s.SpaceEvenly(1);\n"))
        << host.DescribeError();
    // m_first was made red beforehand and the other two were not, so the common fill colour reads
    // as -1.
    EXPECT_EQ(host.Evaluate("mixed")->ToText(), "-1");
    EXPECT_EQ(host.Evaluate("n")->ToText(), "3");
    for (const CShape* shape : {&m_first, &m_second, &m_third}) {
        EXPECT_EQ(Own(*shape, Attribute::FillColor), 0xFF00);
        const GRADIENTDATA gradient = GRADIENTDATA::FromAttr(Own(*shape, Attribute::Gradient));
        EXPECT_EQ(gradient.angle, 900);
        // Setting the angle must not replace the whole gradient: m_first stays radial while the
        // others have a linear one, yet all three hold 900 for the 90 degrees written.
        EXPECT_EQ(gradient.kind, shape == &m_first ? GradientKind::Radial : GradientKind::Linear);
        EXPECT_EQ(Own(*shape, Attribute::LineWidth), 30);
        EXPECT_EQ(Own(*shape, Attribute::ShadowKind), 2);
        EXPECT_EQ(Own(*shape, Attribute::ThreeDKind), 3);
    }
    const auto scripted = Frames();
    // Seven steps: five formats, then the alignment and the spacing, each taken back by one Undo.
    for (int step = 0; step < 7; ++step)
        ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(LastStep(), start);
    EXPECT_EQ(Own(m_first, Attribute::FillColor), 0x0000FF);
    // The script worked on the chart's own selection, so the editor's commands now act on the same
    // three shapes. Align 0 and SpaceEvenly 1 must give the frames of these two commands.
    ASSERT_TRUE(chart.GetSelection().ExecuteCommand(cmd::kAlignLeft));
    ASSERT_TRUE(chart.GetSelection().ExecuteCommand(cmd::kSpaceEvenlyDownCenters));
    EXPECT_EQ(Frames(), scripted);

    // The variable s lives on from the first run. JScript reports the error as a signed number,
    // -2147154394, and adding 0x100000000 turns it into 2147812902, which is 80050626 in
    // hexadecimal. Hex in VBScript gives that form directly, and On Error Resume Next keeps the
    // script running so that it can read the number.
    ASSERT_TRUE(host.Run(
        vb ? "On Error Resume Next\ns.ZOrder 4\nbad = Hex(Err.Number)\n"
           : "var bad = 0;\ntry { s.ZOrder(4); } catch (x) { bad = (x.number + 0x100000000).toString(16); }\n"))
        << host.DescribeError();
    EXPECT_EQ(host.Evaluate("bad")->ToText(), "80050626");
}

// The parameterized test runs once for each engine; without this line it would have no instances.
INSTANTIATE_TEST_SUITE_P(Engines, ScriptedSelections,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
