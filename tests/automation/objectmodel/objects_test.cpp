// A diagram's objects through the dual model: numbered access, enumeration, objects by id, and the shapes and
// connectors that scripts add, each one undo step.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_library_entry.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/shape_data.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/data_source.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// The members are built in the order declared, so the port is installed before either shape joins
// the chart and before the constructor body asks for wrappers. Destruction runs the other way: the
// two interface pointers let go of their wrappers while the port is still installed. Keep the port
// members first.
class DiagramObjectsCollection : public DocumentFixture {
protected:
    DiagramObjectsCollection() {
        // The checks here and in the helpers are EXPECT_ because the ASSERT_ macros return from
        // the enclosing function, which a constructor or a function with a result doesn't allow.
        EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, m_diagram.Put()), S_OK);
        EXPECT_EQ(m_diagram->get_Objects(m_objects.Put()), S_OK);
    }
    // The id is what ties a wrapper back to the chart's own object, so the tests compare ids
    // instead of wrapper pointers. It stays 0 when the call fails.
    static LONG IdOf(IOmObject* object) {
        LONG id = 0;
        EXPECT_EQ(object->get_UniqueID(&id), S_OK);
        return id;
    }
    static ComPtr<IOmObject> Wrap(CDiagramObject& object) {
        ComPtr<IOmObject> wrapper;
        EXPECT_EQ(GetOmObject(&object, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }
    /// The line of the connector's wrapper; null for none.
    CLine* LineOf(IOmConnector& connector) {
        // Goes from the connector's wrapper to its general object, from that to the id, and from
        // the id to the chart's object. The cast turns the signed id of the object model back into
        // the unsigned one the chart searches by. An object that isn't a line also gives null.
        ComPtr<IOmObject> object;
        EXPECT_EQ(connector.get_Object(object.Put()), S_OK);
        CDiagramObject* made = object ? chart.FindObjectById(static_cast<std::uint32_t>(IdOf(object.Get()))) : nullptr;
        return made ? made->AsLine() : nullptr;
    }

    // The scripted fixtures derived from this one run against the same diagram wrapper, which
    // their scripts know as Page.
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Page", m_diagram.Get()); }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    // The order of these two fixes the numbering the tests rely on: m_first is item 1 and m_second
    // item 2 of the collection, indexes 0 and 1 of the chart's own list.
    CShape& m_first = AddShapeAt(0);
    CShape& m_second = AddShapeAt(2);
    ComPtr<IOmDiagram> m_diagram;
    ComPtr<IOmObjects> m_objects;
};

TEST_F(DiagramObjectsCollection, NumbersTheObjectsFromOneAndFindsThemById) {
    LONG count = 0;
    ASSERT_EQ(m_objects->get_Count(&count), S_OK);
    ASSERT_EQ(count, 2);
    ComPtr<IOmObject> item;
    EXPECT_EQ(m_objects->get_Item(Variant::FromInt(2), item.Put()), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(IdOf(item.Get())), m_second.GetId());
    // With two objects the valid numbers are 1 and 2, so 0 and 3 lie just outside on either side.
    // Text isn't converted to a number: "1" is refused although item 1 exists. Before the first
    // pass item holds the second shape's wrapper, so the null check also shows that a refusal
    // leaves nothing behind in it.
    for (const Variant& wrong : {Variant::FromInt(0), Variant::FromInt(3), Variant::FromText("1")}) {
        EXPECT_EQ(m_objects->get_Item(wrong, item.Put()), IDE_OM_ITEM_NOT_FOUND);
        EXPECT_EQ(item.Get(), nullptr);
    }
    EXPECT_EQ(m_diagram->ObjectFromID(static_cast<LONG>(m_first.GetId()), item.Put()), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(IdOf(item.Get())), m_first.GetId());
    // Seen as unsigned, -5 is 4294967291, an id neither shape has, and it gets the same code as a
    // number out of range.
    EXPECT_EQ(m_diagram->ObjectFromID(-5, item.Put()), IDE_OM_ITEM_NOT_FOUND);
}

TEST_F(DiagramObjectsCollection, AddsAConnectorBetweenObjectsOrFromAPointAndRefusesAnEndWithNeither) {
    ComPtr<IOmObject> from;
    ComPtr<IOmObject> to;
    ASSERT_EQ(GetOmObject(&m_first, kOmModelVersion, from.Put()), S_OK);
    ASSERT_EQ(GetOmObject(&m_second, kOmModelVersion, to.Put()), S_OK);
    ComPtr<IOmConnector> connector;
    // After the routing and one more argument, each end takes five: object, side, side point flag,
    // x and y. Side 0 leaves the choice to the call, 2 is the right and 4 the left; -1, -1 means
    // no point is given. Routing 1 comes out as right-angled.
    ASSERT_EQ(m_objects->AddConnector(1, 0, from.Get(), 0, 0, -1, -1, to.Get(), 4, 0, -1, -1, connector.Put()), S_OK);
    ComPtr<IOmObject> object;
    ASSERT_EQ(connector->get_Object(object.Put()), S_OK);
    CDiagramObject* made = chart.FindObjectById(static_cast<std::uint32_t>(IdOf(object.Get())));
    ASSERT_TRUE(made && made->AsLine());
    EXPECT_EQ(made->AsLine()->GetConnectedObject(LineEnd::Source), &m_first);
    EXPECT_EQ(made->AsLine()->GetConnectedObject(LineEnd::Destination), &m_second);
    EXPECT_EQ(made->AsLine()->GetRoutingStyle(), RoutingStyle::RightAngle);
    // One undo must take the whole connector away, its attachments included, which brings the
    // count back from 3 to the fixture's two shapes.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), 2);

    // An end without an object is accepted as long as it has a point, here 100, 100.
    ASSERT_EQ(m_objects->AddConnector(0, 0, nullptr, 0, 0, 100, 100, to.Get(), 0, 0, -1, -1, connector.Put()), S_OK);
    EXPECT_EQ(chart.GetObjectCount(), 3);
    // A single -1 is enough to make the point count as not given: x is -1 although y is 100. The
    // source then has neither object nor point, the call fails, and the count stays at 3.
    EXPECT_EQ(m_objects->AddConnector(0, 0, nullptr, 0, 0, -1, 100, to.Get(), 0, 0, -1, -1, connector.Put()),
              IDE_OM_CREATE_FAILED);
    EXPECT_EQ(chart.GetObjectCount(), 3);

    // The application's default routing, -1, is direct whatever the connector tool draws; so is a code of none.
    for (const LONG routing : {-1L, 6L, -7L}) {
        ASSERT_EQ(
            m_objects->AddConnector(routing, 0, nullptr, 0, 0, 100, 100, nullptr, 0, 0, 900, 900, connector.Put()),
            S_OK);
        // Starts at a value that isn't the expected one, so the 0 compared below must have been
        // written by get_Routing.
        LONG style = -1;
        EXPECT_EQ(connector->get_Routing(&style), S_OK);
        EXPECT_EQ(style, 0) << routing;
    }
}

TEST_F(DiagramObjectsCollection, AnEndWithAPointLeavesNearItAndSidesNotGivenAreChosenTowardTheOtherEnd) {
    ComPtr<IOmObject> from;
    ASSERT_EQ(GetOmObject(&m_first, kOmModelVersion, from.Put()), S_OK);
    ComPtr<IOmObject> to;
    ASSERT_EQ(GetOmObject(&m_second, kOmModelVersion, to.Put()), S_OK);
    const Rect first = m_first.GetBounds();
    const Rect second = m_second.GetBounds();
    // Gives the first and last point of the connector's line. When there is no line it gives two
    // default points, so the caller's comparison reports the trouble and front() is not called on
    // an empty array.
    const auto endsOf = [&](IOmConnector& connector) {
        const CLine* line = LineOf(connector);
        const CPtsArray points = line ? line->GetPoints() : CPtsArray{};
        return points.empty() ? std::pair<Point, Point>{} : std::pair{points.front(), points.back()};
    };

    // A point on the first shape's right side near its top: the end leaves at the connect point found there.
    const Point near{first.right, first.top + (first.bottom - first.top) / 8};
    // The expected point comes from the shape's own search, not from a fixed coordinate. It has to
    // differ from the plain attachment point of the right side; if they were equal, the test would
    // pass even with the given point ignored.
    const std::optional<ConnectPoint> found = m_first.FindConnectPoint(near, Side::Right);
    ASSERT_TRUE(found);
    ASSERT_NE(found->page, AttachAtSide(m_first, Side::Right).point) << "the fixture tells the two apart";
    ComPtr<IOmConnector> connector;
    ASSERT_EQ(m_objects->AddConnector(0, 0, from.Get(), 2, 0, near.x, near.y, to.Get(), 4, 0, -1, -1, connector.Put()),
              S_OK);
    EXPECT_EQ(endsOf(*connector.Get()).first, found->page);

    // From a point far to the left of the second shape, its side not given: the line enters it from the left.
    const Point start{second.left - 3 * kUnitsPerInch, (second.top + second.bottom) / 2};
    // The start lies three inches left of the second shape at half its height, and the
    // destination's side is 0. The line has to begin exactly at the start and end where a plain
    // attachment to the left side would.
    ASSERT_EQ(m_objects->AddConnector(0, 0, nullptr, 0, 0, start.x, start.y, to.Get(), 0, 0, -1, -1, connector.Put()),
              S_OK);
    const auto [begin, end] = endsOf(*connector.Get());
    EXPECT_EQ(begin, start);
    EXPECT_EQ(end, AttachAtSide(m_second, Side::Left).point);
}

TEST_F(DiagramObjectsCollection, AnEndsSidePointFlagKeepsItsOffsetAlongTheSideAsTheConnectorToolsCtrlDoes) {
    const ComPtr<IOmObject> from = Wrap(m_first);
    const ComPtr<IOmObject> to = Wrap(m_second);
    const Rect first = m_first.GetBounds();
    // A place of the outline near the top of the right side, and the class's own point in the middle of the left.
    const Point near{first.right, first.top + first.Height() / 8};
    const std::optional<ConnectPoint> found = m_first.FindConnectPoint(near, Side::Right);
    // The source end has to sit on a place of the outline that is not a class point, while the
    // destination uses one that is. That way the flag is tried on both sorts of connect point.
    ASSERT_TRUE(found && !found->isClassPoint);
    ASSERT_TRUE(m_second.FindConnectPointAtSide(Side::Left)->isClassPoint);

    std::vector<CLine*> lines;
    // Each pass flags exactly one end: with 0 the source gets 0 and the destination 1 - 0 = 1,
    // with 1 it is the reverse. Both ends are thus seen with and without the flag.
    for (const LONG flag : {0, 1}) {
        ComPtr<IOmConnector> connector;
        ASSERT_EQ(m_objects->AddConnector(0, 0, from.Get(), 2, flag, near.x, near.y, to.Get(), 4, 1 - flag, -1, -1,
                                          connector.Put()),
                  S_OK);
        CLine* made = LineOf(*connector.Get());
        ASSERT_TRUE(made);
        CLine& line = *made;
        const AttachKind flagged = AttachKind::OnSide;
        const AttachKind unflagged = AttachKind::InFrame;
        EXPECT_EQ(line.GetEndInfo(LineEnd::Source).kind, flag ? flagged : unflagged) << flag;
        EXPECT_EQ(line.GetEndInfo(LineEnd::Destination).kind, flag ? unflagged : flagged) << flag;
        // The flag doesn't affect where the end is put at first. The two kinds part only when the
        // shape changes size, as below.
        EXPECT_EQ(line.GetEndInfo(LineEnd::Source).point, found->page) << flag;
        // The index in this list equals the source's flag: lines[0] has its source in the frame,
        // lines[1] on the side. The pointers are used after each pass has released its wrapper,
        // because the lines are the chart's.
        lines.push_back(&line);
    }

    // The shape twice as tall: the end in its frame moves down with it, the one on its side keeps its offset.
    m_first.SetPosition(CPosition2D{Rect{first.left, first.top, first.right, first.top + 2 * first.Height()}},
                        PositionChange::Placement);
    // A source that began 100 units below the top is expected 200 below it in the doubled frame,
    // within 2 units. On the flagged line it stays at 100 exactly.
    EXPECT_NEAR(lines[0]->GetEndInfo(LineEnd::Source).point.y, first.top + 2 * (found->page.y - first.top), 2);
    EXPECT_EQ(lines[1]->GetEndInfo(LineEnd::Source).point.y, found->page.y);
}

TEST_F(DiagramObjectsCollection, AShapeAddedFromAPaletteEntryIsTheOneThatDroppingTheEntryMakes) {
    // A palette item that holds a shape put into the palette: its definition, and beside it the shape's text.
    CShape& kept = AddShapeAt(4, 0, "Approve");
    const auto data = MakeRef<DataSource>();
    // The same data object stands behind the library entry and, further down, behind the drop. Any
    // difference between the two shapes therefore comes from the way they were made, not from what
    // they were made of.
    data->CacheData(CShapeClipFormats::Get().shape8, WriteShapeDataForShape(kept));
    const Ref<CShapeLibEntry> read = EntryFromDataObject(*data);
    ASSERT_TRUE(read);
    ComPtr<IOmLibraryEntry> entry;
    ASSERT_EQ(GetOmPaletteEntry(read, nullptr, 0, data.Get(), true, entry.Put()), S_OK);

    ComPtr<IOmShape> shape;
    ASSERT_EQ(m_objects->AddShape(5000, 3000, entry.Get(), VARIANT_FALSE, shape.Put()), S_OK);
    const std::unique_ptr<CPasteDataReader> drop = CreatePasteDataReader(data.Get());
    const CShape* dropped = chart.DrawShape({5000, 6000}, drop.get());
    // The fixture's two shapes, the kept one, the added one and the dropped one make five. The
    // chart's list counts from 0, so the added shape, fourth to arrive, is at index 3.
    ASSERT_EQ(chart.GetObjectCount(), 5);
    const auto* added = dynamic_cast<CShape*>(chart.GetAllObjects().GetAt(3));
    ASSERT_TRUE(added && dropped && added != dropped);
    EXPECT_EQ(added->GetText(), "Approve");
    EXPECT_EQ(added->GetText(), dropped->GetText());
    // Only sizes are compared, not bounds, since the two shapes were placed at different heights,
    // 3000 and 6000.
    EXPECT_EQ(added->GetBounds().GetSize(), dropped->GetBounds().GetSize());
    ASSERT_TRUE(added->GetShapeClass() && dropped->GetShapeClass());
    EXPECT_EQ(added->GetShapeClass()->GetName(), dropped->GetShapeClass()->GetName());
    CAttributeSet addedAttributes;
    CAttributeSet droppedAttributes;
    added->GetAttributes(addedAttributes);
    dropped->GetAttributes(droppedAttributes);
    EXPECT_EQ(addedAttributes, droppedAttributes);
}

TEST_F(DiagramObjectsCollection, AddsAShapeOfALibraryEntryAndRefusesWhatIsNoEntry) {
    CShapeClassList& library = chart.GetShapeClassList();
    const Ref<CShapeLibEntry> decision = MakeDefaultShapeEntry();
    decision->GetShapeClass().SetName("Decision");
    decision->GetShapeClass().SetSize({2000, 1000});
    // The wrapper below is made from the entry that AddEntry returns together with its list, not
    // from the local one that was named and sized above.
    CShapeLibEntry& held = library.AddEntry(*decision);
    ComPtr<IOmLibraryEntry> entry;
    ASSERT_EQ(GetOmDiagramClassEntry(&held, &library, entry.Put()), S_OK);

    ComPtr<IOmShape> shape;
    // The diagram is a valid object of the model but no library entry. It is refused as a bad
    // argument, and no shape is added in its place.
    EXPECT_EQ(m_objects->AddShape(5000, 3000, m_diagram.Get(), VARIANT_FALSE, shape.Put()), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(chart.GetObjectCount(), 2);
    ASSERT_EQ(m_objects->AddShape(5000, 3000, entry.Get(), VARIANT_FALSE, shape.Put()), S_OK);
    ASSERT_EQ(chart.GetObjectCount(), 3);
    auto* made = dynamic_cast<CShape*>(chart.GetAllObjects().GetAt(2));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetShapeClass(), nullptr);
    EXPECT_EQ(made->GetShapeClass()->GetName(), "Decision");
    // Half the class size of 2000 by 1000 goes to each side of the point: 5000 - 1000 = 4000 and
    // 5000 + 1000 = 6000 across, 3000 - 500 = 2500 and 3000 + 500 = 3500 down.
    EXPECT_EQ(made->GetBounds(), (Rect{4000, 2500, 6000, 3500})) << "the entry's size, centred on the point";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), 2);
}

using VBScriptObjects = InVBScript<DiagramObjectsCollection>;
using JScriptObjects = InJScript<DiagramObjectsCollection>;

TEST_F(DiagramObjectsCollection, ALegendAskedForWhileTheHistoryIsBusyIsRefusedWithItsCodeAlone) {
    // Starts as success, so the code checked below can only come from the call made inside the
    // undo.
    HRESULT refused = S_OK;
    ComPtr<IOmLegend> legend;
    ASSERT_TRUE(CallWhileUndoing(document, [&] { refused = m_objects->AddLegend(300, 400, legend.Put()); }));
    EXPECT_EQ(refused, E_UNEXPECTED);
    ComPtr<IErrorInfo> information;
    // S_FALSE means that the thread has no error object: the refusal gives its code without a
    // description.
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);
    EXPECT_EQ(legend.Get(), nullptr);
    EXPECT_EQ(chart.GetObjectCount(), 2);
}

TEST_F(VBScriptObjects, AddsAShapeAndAConnectorAndWalksTheObjects) {
    // The error handling is switched on only before the lookup that must fail, so a failure in any
    // earlier statement still makes Run fail. Item 99 of four is that lookup, and Err.Number keeps
    // its code for the check.
    ASSERT_TRUE(
        m_host.Run("Set objs = Page.Objects\n"
                   "Set box = objs.AddShape(5000, 1000, Nothing, False)\n"
                   "box.Text = \"Ship\"\n"
                   "Set line = objs.AddConnector(2, 0, objs(1), 0, 0, -1, -1, box.Object, 0, 0, -1, -1)\n"
                   "names = \"\"\n"
                   "For Each o In objs : names = names & o.Type & \";\" : Next\n"
                   "On Error Resume Next\n"
                   "Set missing = objs(99)\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(chart.GetObjectCount(), 4);
    // The walk follows the order of adding: the fixture's two shapes and the new box, each of type
    // 0, then the connector of type 4.
    EXPECT_EQ(Evaluate("names"), "0;0;0;4;");
    EXPECT_EQ(Evaluate("refused"), "80050600");
    EXPECT_EQ(Evaluate("box.Text"), "Ship");
    EXPECT_EQ(Evaluate("line.Routing"), "2");
    // The steps come back newest first. Undoing the text changes no count, so reaching 2 after
    // three undos shows that each change was one step and that the walk and the failed lookup
    // added none.
    ASSERT_TRUE(Undo());  // the connector
    ASSERT_TRUE(Undo());  // the text
    ASSERT_TRUE(Undo());  // the shape
    EXPECT_EQ(chart.GetObjectCount(), 2);
}

TEST_F(VBScriptObjects, AddsALegendAsOneStepAndHandsItOutOnlyFromALegend) {
    ASSERT_TRUE(
        m_host.Run("Set legend = Page.Objects.AddLegend(300, 400)\n"
                   "Set added = Page.Objects(3)\n"
                   "kind = added.Type\n"
                   "Set again = added.Legend\n"
                   "On Error Resume Next\n"
                   "Set wrong = Page.Objects(1).Legend\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("kind"), "7");
    // The point given to AddLegend becomes the legend's top left corner, whereas AddShape centres
    // its shape on the point.
    EXPECT_EQ(Evaluate("added.Left & \",\" & added.Top"), "300,400");
    EXPECT_EQ(Evaluate("refused"), "80050688");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), 2);
}

TEST_F(VBScriptObjects, AddsABlockThatDrawsACopyOfAGraphicAsOneStep) {
    ASSERT_TRUE(
        m_host.Run("Set g = Page.Objects(1).Shape.Graphic\n"
                   "Set block = Page.Objects.AddGraphic(g, 5000, 5000, 2000, 1000, False)\n"
                   "Set square = Page.Objects.AddGraphic(g, 1000, 1000, -1, -1, False)\n"
                   "Set none = Page.Objects.AddGraphic(Nothing, 1000, 1000, -1, -1, False)\n"
                   "On Error Resume Next\n"
                   "t = none.Text\n"
                   "gone = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    // With a size given, the block is centred on the point: 5000 - 2000 / 2 = 4000 and 5000 - 1000
    // / 2 = 4500. Nothing follows the last semicolon because the block has no text.
    EXPECT_EQ(Evaluate("block.Object.Type & \";\" & block.Object.Left & \",\" & block.Object.Top & \";\" & block.Text"),
              "5;4000,4500;");
    // With -1 for the size, the block is one inch wide and its left edge is at the given x, not
    // half a width before it.
    EXPECT_EQ(Evaluate("square.Object.Left & \",\" & square.Object.Width"), "1000," + std::to_string(kUnitsPerInch));
    // AddGraphic with Nothing raises no error itself; it hands back an object whose members fail
    // with E_UNEXPECTED. The count of 4 below shows that it added no block.
    EXPECT_EQ(Evaluate("gone"), "8000FFFF");
    ASSERT_EQ(chart.GetObjectCount(), 4);
    const auto blocks = ObjectsOf(chart, ObjectType::TextBlock);
    ASSERT_EQ(blocks.size(), 2u);
    const CSymbol* drawn = blocks.front()->GetSymbol();
    ASSERT_NE(drawn, nullptr);
    // A different pointer with equal content: the block holds a symbol of its own, not the one the
    // shape draws with.
    EXPECT_NE(drawn, m_first.GetSymbol());
    EXPECT_TRUE(drawn->IsEqual(*m_first.GetSymbol()));
    // Two undos clear both blocks, so the call with Nothing left no step of its own in the
    // history.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), 2);
}

TEST_F(JScriptObjects, EnumeratesTheObjectsAndReadsAnObjectById) {
    ASSERT_TRUE(
        m_host.Run("var ids = [];\n"
                   "for (var e = new Enumerator(Page.Objects); !e.atEnd(); e.moveNext()) ids.push(e.item().UniqueID);\n"
                   "var found = Page.ObjectFromID(ids[1]).UniqueID == ids[1] ? 'same' : 'other';\n"
                   "var all = Page.Objects.AllObjects.Count;\n"))
        << m_host.DescribeError();
    // The enumerator yields the objects in the order they are numbered. JScript arrays count from
    // 0, so ids[1] in the script is the object that the collection calls item 2.
    EXPECT_EQ(Evaluate("ids.join(',')"), std::to_string(m_first.GetId()) + "," + std::to_string(m_second.GetId()));
    EXPECT_EQ(Evaluate("found"), "same");
    EXPECT_EQ(Evaluate("all"), "2");
}

TEST_F(JScriptObjects, TakesNullForNoObject) {
    // JScript's null is no object where a member takes one: no library entry, ends that are points only.
    ASSERT_TRUE(
        m_host.Run("var box = Page.Objects.AddShape(5000, 1000, null, false);\n"
                   "var line = Page.Objects.AddConnector(0, 0, null, 0, 0, 100, 100, null, 0, 0, 900, 900);\n"
                   "var refused = 0;\n"
                   "try { Page.Objects.AddConnector(0, 0, null, 0, 0, -1, -1, null, 0, 0, 900, 900); }\n"
                   "catch (e) { refused = e.number; }\n"))
        << m_host.DescribeError();
    // The fixture's two shapes, the box and the first line. The second connector has no object and
    // no point at its source, so it is refused and adds nothing.
    EXPECT_EQ(chart.GetObjectCount(), 4);
    EXPECT_EQ(Evaluate("line.Routing"), "0");
    // JScript reports the code as a signed number, here -2147154364. Adding 2^32 gives 2147812932,
    // which is 80050644 in hexadecimal; without that the text would be -7ffaf9bc. VBScript's Hex
    // needs no such step.
    EXPECT_EQ(Evaluate("(refused + 0x100000000).toString(16)"), "80050644");
}

}  // namespace
}  // namespace ledgrove::test
