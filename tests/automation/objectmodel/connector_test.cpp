// A connector line through the dual model: arrowheads and their sizes, crossovers, routing codes, ends and their
// reconnection with the events of the objects and the line, off-page segments, the drawn sample, and scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/lines/line.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/color.h"
#include "recording_sink.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Drives one line between two shapes through its connector wrapper, and checks the result on the
// line, in its attributes, in the events and in the undo history. The wrapper is reached from the
// line's object wrapper, which needs the port installed first; the order of the members sees to
// that. Tests that count events empty m_events beforehand, because it is already listening while
// the fixture is built.
class ConnectorWrappers : public DocumentFixture {
protected:
    ConnectorWrappers() {
        ComPtr<IOmObject> object;
        EXPECT_EQ(GetOmObject(&m_line, kOmModelVersion, object.Put()), S_OK);
        EXPECT_EQ(object->get_Line(m_wrapper.Put()), S_OK);
    }
    // The result is often a temporary whose raw pointer goes straight into a call; it lives until
    // the end of that full expression, which is long enough for the call.
    ComPtr<IOmObject> Wrap(CDiagramObject& object) {
        ComPtr<IOmObject> wrapper;
        EXPECT_EQ(GetOmObject(&object, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }
    // Reads the attribute past the wrapper, so a difference between the value scripts use and the
    // stored one can be seen.
    std::int32_t Stored(Attribute attribute) const { return m_line.GetAttributeValue(attribute); }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    EventLog m_events;
    CShape& m_from = AddShapeAt(0);
    CShape& m_to = AddShapeAt(3);
    CLine& m_line = AddLine(m_from, m_to);
    ComPtr<IOmConnector> m_wrapper;
};

// The identity check on the source works because an object has one wrapper: source and the fresh
// Wrap(m_from) must be the same pointer. A shape has an object wrapper too, but asking it for a
// line fails with its own code.
TEST_F(ConnectorWrappers, OneWrapperALineReachedFromItsObjectAndOnlyFromALine) {
    ComPtr<IOmConnector> again;
    EXPECT_EQ(m_wrapper->get_Connector(again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_wrapper.Get());
    ComPtr<IOmConnector> none;
    EXPECT_EQ(Wrap(m_from)->get_Line(none.Put()), IDE_OM_NOT_CONNECTOR);
    ComPtr<IOmObject> source;
    EXPECT_EQ(m_wrapper->get_Source(source.Put()), S_OK);
    EXPECT_EQ(source.Get(), Wrap(m_from).Get());
}

// The set is 1 to 4 plus -2, which is stored as kArrowSizeFollowsPen. 0, 5 and -1 are the
// neighbours of those values and are refused for both ends, leaving the stored size 4 as it was.
TEST_F(ConnectorWrappers, ArrowheadsAreOneFormatStepEachAndTheirSizesKeepToTheirSet) {
    EXPECT_TRUE(MakesStep([&] { return m_wrapper->put_DestArrowStyle(7); }));
    EXPECT_TRUE(MakesStep([&] { return m_wrapper->put_DestArrowSize(4); }));
    EXPECT_EQ(m_wrapper->put_SourceArrowSize(-2), S_OK);
    EXPECT_EQ(Stored(Attribute::DestArrowStyle), 7);
    EXPECT_EQ(Stored(Attribute::DestArrowSize), 4);
    EXPECT_EQ(Stored(Attribute::SourceArrowSize), kArrowSizeFollowsPen);
    for (const LONG size : {0, 5, -1}) {
        EXPECT_EQ(m_wrapper->put_SourceArrowSize(size), IDE_OM_VALUE_NOT_1_TO_4);
        EXPECT_EQ(m_wrapper->put_DestArrowSize(size), IDE_OM_VALUE_NOT_1_TO_4);
    }
    EXPECT_EQ(Stored(Attribute::DestArrowSize), 4);
    EXPECT_EQ(m_wrapper->put_Color(static_cast<LONG>(0x05000000)), IDE_OM_BAD_ARGUMENT);
    // Two Undos leave room for the source size, which was put after size 4. The refused sizes and
    // the refused color must have added no steps in between.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_NE(Stored(Attribute::DestArrowSize), 4);

    // The special color is set on the line directly. The getter must resolve it to the system's
    // current window text color instead of handing out the stored marker.
    CAttributeSet special;
    special.SetAttribute(Attribute::LineColor, kWindowTextColor);
    m_line.SetAttributes(special);
    LONG color = 0;
    EXPECT_EQ(m_wrapper->get_Color(&color), S_OK);
    EXPECT_EQ(static_cast<COLORREF>(color), ::GetSysColor(COLOR_WINDOWTEXT));
}

// Sizes are stored one lower than scripts see them: 2 is kept as 1 and reads back as 2. Bad values
// return S_OK, so the return code alone cannot show that they were ignored; the number of the last
// done step has to stay the same as well.
TEST_F(ConnectorWrappers, CrossoversTakeOnlyTheirRangesAndIgnoreAnyOtherValue) {
    EXPECT_TRUE(MakesStep([&] { return m_wrapper->put_CrossoverSize(2); }));
    SHORT size = 0;
    EXPECT_EQ(m_wrapper->get_CrossoverSize(&size), S_OK);
    EXPECT_EQ(size, 2);
    // Sizes outside 1 to 3 and styles outside None to Triangle are ignored: no change, no step, no failure.
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    for (const SHORT bad : {0, 4, -1})
        EXPECT_EQ(m_wrapper->put_CrossoverSize(bad), S_OK) << bad;
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);
    EXPECT_EQ(Stored(Attribute::CrossoverSize), 1);
    EXPECT_TRUE(MakesStep([&] { return m_wrapper->put_CrossoverStyle(4); }));
    const std::uint64_t styled = document.GetUndoManager().GetLastDoneStep();
    for (const LONG bad : {5, -1})
        EXPECT_EQ(m_wrapper->put_CrossoverStyle(bad), S_OK) << bad;
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), styled);
    LONG style = 0;
    EXPECT_EQ(m_wrapper->get_CrossoverStyle(&style), S_OK);
    EXPECT_EQ(style, 4);
    EXPECT_EQ(m_wrapper->get_CrossoverSize(&size), S_OK);
    EXPECT_EQ(size, 2);
}

// Code 9 has no style of its own and falls back to Direct, which reads back as 0, so a code does
// not always survive the round trip. Code 4 is tested apart because it also changes the ends.
TEST_F(ConnectorWrappers, RoutingCodesMapToTheLinesStylesAndRouteItAgain) {
    const struct {
        LONG code;
        RoutingStyle style;
        LONG readBack;
    } cases[] = {{1, RoutingStyle::RightAngle, 1},    {2, RoutingStyle::Curved, 2}, {3, RoutingStyle::OrgChart, 3},
                 {5, RoutingStyle::LightningBolt, 5}, {9, RoutingStyle::Direct, 0}, {0, RoutingStyle::Direct, 0}};
    for (const auto& [code, style, readBack] : cases) {
        EXPECT_EQ(m_wrapper->put_Routing(code), S_OK);
        EXPECT_EQ(m_line.GetRoutingStyle(), style);
        LONG routing = -1;
        EXPECT_EQ(m_wrapper->get_Routing(&routing), S_OK);
        EXPECT_EQ(routing, readBack);
    }
    // A style that is set on the line itself and has no code also reads as 0, so 0 does not prove
    // that the line is Direct.
    m_line.SetRoutingStyle(RoutingStyle::RightAngleEdited);
    LONG routing = -1;
    EXPECT_EQ(m_wrapper->get_Routing(&routing), S_OK);
    EXPECT_EQ(routing, 0);

    // Cause and effect belongs to no object.
    EXPECT_EQ(m_wrapper->put_Routing(4), S_OK);
    EXPECT_EQ(m_line.GetConnectedObject(LineEnd::Source), nullptr);
    EXPECT_EQ(m_line.GetConnectedObject(LineEnd::Destination), nullptr);
    ComPtr<IOmObject> free;
    // An end without an object is a success with a null pointer, so callers have to test the
    // pointer and not just the result.
    EXPECT_EQ(m_wrapper->get_Destination(free.Put()), S_OK);
    EXPECT_EQ(free.Get(), nullptr);
    // The new style and the release of both ends are one step, so a single Undo joins the
    // destination to m_to again.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_line.GetConnectedObject(LineEnd::Destination), &m_to);
}

// Moves the destination from m_to to other with side code 4, which gives Side::Left and reads back
// as 4. The object left and the object joined each hear one event, while the line's own sinks are
// heard through a COM connection point.
TEST_F(ConnectorWrappers, ReconnectsAnEndAndTellsTheObjectsLeftAndJoinedAndTheLinesSinks) {
    CShape& other = AddShapeAt(6);
    ComPtr<IConnectionPoint> point;
    ComPtr<IConnectionPointContainer> container = QueryAs<IConnectionPointContainer>(m_wrapper.Get());
    ASSERT_TRUE(container);
    ASSERT_EQ(container->FindConnectionPoint(__uuidof(IOmConnectorEventsDisp), point.Put()), S_OK);
    // The sink writes into this local vector, so the connection is closed with Unadvise before the
    // test ends; m_wrapper outlives the test body.
    std::vector<DISPID> heard;
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(MakeRef<RecordingSink>(__uuidof(IOmConnectorEventsDisp), heard).Get(), &cookie), S_OK);
    // Empties the log of what setting up the shapes and the line recorded, so that the counts
    // below belong to the reconnection alone.
    m_events.Take();
    EXPECT_TRUE(MakesStep([&] { return m_wrapper->ReconnectDest(Wrap(other).Get(), Variant{}, Variant::FromInt(4)); }));
    EXPECT_EQ(m_line.GetConnectedObject(LineEnd::Destination), &other);
    EXPECT_EQ(m_line.GetEndSide(LineEnd::Destination), Side::Left);
    LONG side = 0;
    EXPECT_EQ(m_wrapper->get_DestinationDirection(&side), S_OK);
    EXPECT_EQ(side, 4);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnLineDeattach, &m_to}), 1);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnLineAttach, &other}), 1);
    // Asked, then told: the query of the ends and the end that left, then the ends joined.
    EXPECT_THAT(heard, testing::IsSupersetOf({3, 4, 1, 2}));

    // The object it holds already: neither left nor joined.
    m_events.Take();
    EXPECT_EQ(m_wrapper->ReconnectDest(Wrap(other).Get(), Variant{}, Variant{}), S_OK);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnLineAttach, &other}), 0);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnLineDeattach, &other}), 0);

    // Nothing, the line itself, or an object of another chart.
    CChart& second = document.AddChart("Second");
    // Gives an object that is valid in itself but on another chart, so its refusal shows that ends
    // may only join objects of the line's own chart.
    CShape& elsewhere = AddShape(second, {0, 0, 1000, 500});
    const ComPtr<IOmObject> wrong[] = {nullptr, Wrap(m_line), Wrap(elsewhere)};
    for (const ComPtr<IOmObject>& object : wrong)
        EXPECT_EQ(m_wrapper->ReconnectSource(object.Get(), Variant{}, Variant{}), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(m_line.GetConnectedObject(LineEnd::Source), &m_from);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

// Start and end are two views of one break: they name neighbouring points counted from 1, so end
// is start + 1 and either one can set it. The last point cannot be a start, having no point after
// it, and point 1 cannot be an end, having none before it.
TEST_F(ConnectorWrappers, MarksAnOffPageSegmentWithinTheLinesPoints) {
    SHORT start = 0;
    // Unmarked: E_FAIL without error information, even right after a failure that had some.
    EXPECT_EQ(m_wrapper->put_SourceArrowSize(0), IDE_OM_VALUE_NOT_1_TO_4);
    EXPECT_EQ(m_wrapper->get_OffPageSegmentStart(&start), E_FAIL);
    ComPtr<IErrorInfo> information;
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);
    // Fails on purpose once more, so that there is error information again for the end getter to
    // clear.
    EXPECT_EQ(m_wrapper->put_SourceArrowSize(0), IDE_OM_VALUE_NOT_1_TO_4);
    EXPECT_EQ(m_wrapper->get_OffPageSegmentEnd(&start), E_FAIL);
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);
    EXPECT_EQ(m_wrapper->put_OffPageSegmentStart(static_cast<SHORT>(m_line.GetPoints().size())), IDE_OM_BAD_VALUE);
    EXPECT_EQ(m_wrapper->put_OffPageSegmentEnd(1), IDE_OM_BAD_VALUE);
    EXPECT_FALSE(m_line.IsOffPageMarked());
    EXPECT_TRUE(MakesStep([&] { return m_wrapper->put_OffPageSegmentStart(1); }));
    EXPECT_TRUE(m_line.IsOffPageMarked());
    SHORT end = 0;
    EXPECT_EQ(m_wrapper->get_OffPageSegmentStart(&start), S_OK);
    // The points are read only after marking, because marking lays the line out again and changes
    // them. A start of 2, for example, means an end of 3 and the elements 1 and 2 of GetPoints().
    EXPECT_EQ(m_wrapper->get_OffPageSegmentEnd(&end), S_OK);
    // A marked line is laid out as two stubs, with the segment between them hidden: the two points, counted from 1,
    // are those of that segment.
    const Segment hidden = m_line.GetSegmentEnds(*m_line.GetOffPageBreak());
    EXPECT_EQ(end, start + 1);
    // Stops the test here if the end is out of range, because the element accesses below are not
    // checked.
    ASSERT_LE(end, static_cast<SHORT>(m_line.GetPoints().size()));
    EXPECT_EQ(m_line.GetPoints()[start - 1], hidden.from);
    EXPECT_EQ(m_line.GetPoints()[end - 1], hidden.to);

    // Written back, the same points bound the hidden segment.
    EXPECT_EQ(m_wrapper->put_OffPageSegmentEnd(end), S_OK);
    SHORT again = 0;
    EXPECT_EQ(m_wrapper->get_OffPageSegmentStart(&again), S_OK);
    EXPECT_EQ(again, start);
}

// Zoom 0.0 is accepted, while 1/200 and a negative zoom are refused. Delete comes last because it
// takes the line off its chart; the wrapper still answers after that, but refuses changes.
TEST_F(ConnectorWrappers, ReversesDeletesAndDrawsASampleAtAZoom) {
    EXPECT_TRUE(MakesStep([&] { return m_wrapper->ReverseEnds(); }));
    EXPECT_EQ(m_line.GetConnectedObject(LineEnd::Source), &m_to);

    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(::GetDC(nullptr), 100, 20);
    // A new memory DC holds a bitmap of one pixel, so a larger one is needed to draw on. The
    // former one is kept and selected again at the end, because a bitmap cannot be deleted while
    // it is selected into a DC.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // The interface takes the handle as a LONG. Windows handles carry only 32 significant bits, so
    // the cast loses nothing on 64-bit systems.
    const auto handle = static_cast<LONG>(reinterpret_cast<std::intptr_t>(dc));
    EXPECT_EQ(m_wrapper->DrawSample(handle, 0, 0, 100, 20, 0.0), S_OK);
    EXPECT_EQ(m_wrapper->DrawSample(handle, 0, 0, 100, 20, 1.0 / 200), IDE_OM_BAD_VALUE);
    EXPECT_EQ(m_wrapper->DrawSample(handle, 0, 0, 100, 20, -1.0), IDE_OM_BAD_VALUE);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);

    EXPECT_TRUE(MakesStep([&] { return m_wrapper->Delete(); }));
    EXPECT_EQ(m_line.GetChart(), nullptr);
    EXPECT_EQ(m_wrapper->put_Routing(1), E_UNEXPECTED);  // on no chart
}

// The branch first starts at m_to and is then moved to start at m_line itself, which makes it the
// line's one outgoing connector. The shapes at the line's own ends add nothing to its incoming
// list, which stays empty.
TEST_F(ConnectorWrappers, HandsOutTheLinesThatBranchFromItAndTakesAnotherLinesFormat) {
    CShape& other = AddShapeAt(6);
    CLine& branch = AddLine(m_to, other);
    ComPtr<IOmObject> branchObject;
    ComPtr<IOmConnector> branchWrapper;
    ASSERT_EQ(GetOmObject(&branch, kOmModelVersion, branchObject.Put()), S_OK);
    ASSERT_EQ(branchObject->get_Line(branchWrapper.Put()), S_OK);
    ASSERT_EQ(branchWrapper->ReconnectSource(Wrap(m_line).Get(), Variant{}, Variant{}), S_OK);
    ASSERT_EQ(branch.GetConnectedObject(LineEnd::Source), &m_line);
    ComPtr<IOmSelection> lines;
    // -1 is no possible count, so a getter that leaves it unwritten is noticed.
    LONG count = -1;
    ASSERT_EQ(m_wrapper->get_OutgoingConnectors(lines.Put()), S_OK);
    EXPECT_EQ(lines->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(m_wrapper->get_IncomingConnectors(lines.Put()), S_OK);
    EXPECT_EQ(lines->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(m_wrapper->get_AttachedTexts(lines.Put()), S_OK);
    EXPECT_EQ(lines->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);

    // The width travels from m_line through the format object to the branch, and taking over the
    // whole format is one undo step there.
    ASSERT_EQ(m_wrapper->put_StemWidth(33), S_OK);
    ComPtr<IOmConnectorFormat> format;
    ASSERT_EQ(m_wrapper->get_Format(format.Put()), S_OK);
    EXPECT_TRUE(MakesStep([&] { return branchWrapper->putref_Format(format.Get()); }));
    EXPECT_EQ(branch.GetAttributeValue(Attribute::LineWidth), 33);
}

// Adds a second object for scripts to reconnect to, and binds the line's events. Wrapping m_other
// while the members are set up works because the base class is complete by then, with the port
// installed.
class ScriptedConnectors : public ConnectorWrappers {
protected:
    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("Line", m_wrapper.Get());
        host.AddObject("Other", m_otherWrapper.Get());
        host.BindEvents("Line");
    }

    CShape& m_other = AddShapeAt(6);
    ComPtr<IOmObject> m_otherWrapper = Wrap(m_other);
};

using VBScriptConnectors = InVBScript<ScriptedConnectors>;
using JScriptConnectors = InJScript<ScriptedConnectors>;

// The handler sets Cancel, so the destination stays m_to. ReconnectDest runs before On Error
// Resume Next, so a cancelled reconnection must not raise a script error, or the run would fail.
// heard has one query, which means that routing and arrowheads ask nothing. Size 7 is outside the
// set and gives the error read through Err.
TEST_F(VBScriptConnectors, RoutesFormatsAndRefusesAReconnectionThroughItsEvents) {
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Line_OnQueryConnect(Source, Destination, Cancel)\n"
                   "    heard = heard & \"query;\" : Cancel = True\n"
                   "End Sub\n"
                   "Line.Routing = 1\n"
                   "Line.DestArrowStyle = 3\n"
                   "Line.DestArrowSize = 2\n"
                   "Line.ReconnectDest Other\n"
                   "On Error Resume Next\n"
                   "Line.SourceArrowSize = 7\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_line.GetRoutingStyle(), RoutingStyle::RightAngle);
    EXPECT_EQ(Stored(Attribute::DestArrowSize), 2);
    EXPECT_EQ(Evaluate("heard"), "query;");
    EXPECT_EQ(m_line.GetConnectedObject(LineEnd::Destination), &m_to);
    EXPECT_EQ(Evaluate("refused"), "80050606");
    EXPECT_EQ(Evaluate("Line.Object.Type"), "4");
}

// Side code 2 is passed as the third argument and must read back as DestinationDirection. Only the
// destination changes: the source is still m_from, and OnConnect is heard once with the new
// object.
TEST_F(JScriptConnectors, HearsTheEndsJoinAndReadsThem) {
    ASSERT_TRUE(m_host.Run(
        "var heard = '';\n"
        "function Line_OnConnect(source, destination) { heard += 'connect ' + destination.UniqueID + ';'; }\n"
        "Line.ReconnectDest(Other, 0, 2);\n"
        "var ends = [Line.Source.UniqueID, Line.Destination.UniqueID, Line.DestinationDirection].join(',');\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "connect " + std::to_string(m_other.GetId()) + ";");
    EXPECT_EQ(Evaluate("ends"), std::to_string(m_from.GetId()) + "," + std::to_string(m_other.GetId()) + ",2");
}

}  // namespace
}  // namespace ledgrove::test
