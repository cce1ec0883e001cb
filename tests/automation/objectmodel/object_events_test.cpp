// A diagram object's events through its dual wrapper: the core's events reach the wrapper's sinks first, a sink's
// cancel stops the operation before anybody else hears it, and the wrapper's own query and user events.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/geometry/position.h"
#include "recording_sink.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"
#include "test_items.h"

namespace ledgrove::test {
namespace {

// Checks how events of a diagram object travel: first to the sinks connected to its COM wrapper,
// which may cancel, then to the core's event port, where a log counts them. The fixture installs
// the wrapper port, connects recording sinks on request and keeps the members heard and the
// numbers passed. Changes are made through the wrapper, or events are fired directly in the core.
// The scripted fixtures bind VBScript or JScript handlers to the same object in place of the
// recording sink.
constexpr DISPID kOnMoveFinished = static_cast<DISPID>(0x80010103);
// The identifiers have their top bit set, so as literals they are unsigned. The cast makes them
// the negative LONG that a DISPID is.
constexpr DISPID kOnSizeFinished = static_cast<DISPID>(0x80010106);
constexpr DISPID kOnMove = static_cast<DISPID>(0x8001010D);
constexpr DISPID kOnSize = static_cast<DISPID>(0x80010112);
constexpr DISPID kOnGroup = static_cast<DISPID>(0x8001010C);
constexpr DISPID kOnChange = static_cast<DISPID>(0x8001011F);

class ObjectEvents : public DocumentFixture {
protected:
    ObjectEvents() { EXPECT_EQ(GetOmObject(&m_shape, kOmModelVersion, m_object.Put()), S_OK); }

    /// Connects a sink to the object's dispatch point; it cancels the events named.
    DWORD Connect(std::vector<DISPID> cancelled = {}) {
        ComPtr<IConnectionPointContainer> container = QueryAs<IConnectionPointContainer>(m_object.Get());
        EXPECT_TRUE(container);
        EXPECT_EQ(container->FindConnectionPoint(__uuidof(IOmObjectEventsDisp), m_point.Put()), S_OK);
        // The callback runs long after this function has returned, so it holds its own copy of the
        // cancelled list.
        const ComPtr<RecordingSink> sink = MakeRef<RecordingSink>(
            __uuidof(IOmObjectEventsDisp), m_heard, [this, cancelled](DISPID member, DISPPARAMS& parameters) {
                // Change events are recorded as heard but get no entry among the values, so the
                // two lists match by index only once those events are taken out.
                if (member == kOnChange)
                    return S_OK;
                m_values.emplace_back();
                // Automation passes arguments last first. Counting down restores the declared
                // order, so a finished move to 400, 50 is stored as {400, 50}. The test before the
                // decrement also keeps the unsigned index from running below 0.
                for (UINT i = parameters.cArgs; i-- > 0;) {
                    const VARIANT& argument = parameters.rgvarg[i];
                    // Only doubles are kept, so an event that asks leaves an empty entry in the
                    // list.
                    if (argument.vt == VT_R8)
                        m_values.back().push_back(argument.dblVal);
                    if (argument.vt == (VT_BYREF | VT_BOOL) && std::ranges::count(cancelled, member))
                        *argument.pboolVal = VARIANT_TRUE;
                }
                return S_OK;
            });
        DWORD cookie = 0;
        // The cookie is valid only at this connection point, which is why the point is kept as a
        // member for disconnecting later.
        EXPECT_EQ(m_point->Advise(sink.Get(), &cookie), S_OK);
        return cookie;
    }

    OmWrapperPort m_port;
    // Declared after the port it installs and before the shape and its wrapper, so the port is in
    // place before they are made and is taken out before it is destroyed.
    ScopedPort<WrapperPort> m_installed{m_port};
    EventLog m_events;
    CShape& m_shape = AddShapeAt(0);
    ComPtr<IOmObject> m_object;
    ComPtr<IConnectionPoint> m_point;
    std::vector<DISPID> m_heard;
    std::vector<std::vector<double>> m_values;
};

TEST_F(ObjectEvents, TheWrappersSinksHearTheMoveAndTheResizeWithTheNewFrame) {
    PlaceObject(m_shape, CPosition2D{100, 50, 300, 200, 0});
    Connect();
    EXPECT_EQ(m_object->put_Left(400), S_OK);
    EXPECT_EQ(m_object->SetSize(500, 250), S_OK);
    // Each change also lays the object out again.
    EXPECT_EQ(std::erase(m_heard, kOnChange), 2u);
    EXPECT_THAT(m_heard, testing::ElementsAre(kOnMove, kOnMoveFinished, kOnSize, kOnSizeFinished));
    ASSERT_EQ(m_values.size(), 4u);
    // Entries 0 and 2 belong to the events that ask and carry no numbers; 1 and 3 are the finished
    // move and the finished resize. A move reports both coordinates even though only the left
    // changed.
    EXPECT_THAT(m_values[1], testing::ElementsAre(400.0, 50.0));
    EXPECT_THAT(m_values[3], testing::ElementsAre(500.0, 250.0));
    // The event port hears them after the wrapper.
    EXPECT_EQ(m_events.Count({ObjectEvent::OnMove, &m_shape}), 1);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnSizeFinished, &m_shape}), 1);
}

TEST_F(ObjectEvents, ASinkThatCancelsStopsTheOperationBeforeAnybodyElseHearsIt) {
    PlaceObject(m_shape, CPosition2D{100, 50, 300, 200, 0});
    const DWORD cookie = Connect({kOnMove, kOnSize, kOnGroup});
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    // A cancelled change still answers S_OK, so only the frame and the missing undo step show that
    // it was stopped.
    EXPECT_EQ(m_object->put_Top(0), S_OK);
    EXPECT_EQ(m_object->put_Width(900), S_OK);
    EXPECT_EQ(m_shape.GetNormalizedPosition().y, 50);
    EXPECT_EQ(m_shape.GetNormalizedPosition().width, 300);
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);
    // The sinks come before the event port, so after a cancel its log holds neither event.
    EXPECT_EQ(m_events.Count({ObjectEvent::OnMove, &m_shape}), 0);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnSize, &m_shape}), 0);

    // Events that the core raises for macros alone reach the sinks too, and may be refused there.
    EXPECT_FALSE(FireOnGroup(m_shape));
    EXPECT_EQ(m_heard.back(), kOnGroup);
    {
        // With events off the cancelling sink is not asked, so the same move that was refused
        // above now takes the top to 0. Events come back at the end of the block.
        const ScopedEventsOff off;
        m_heard.clear();
        EXPECT_EQ(m_object->put_Top(0), S_OK);
        EXPECT_TRUE(m_heard.empty());
        EXPECT_EQ(m_shape.GetNormalizedPosition().y, 0);
    }
    EXPECT_EQ(m_point->Unadvise(cookie), S_OK);
    // With the sink disconnected nobody cancels, so the move goes through with events on.
    EXPECT_EQ(m_object->put_Top(70), S_OK);
    EXPECT_EQ(m_shape.GetNormalizedPosition().y, 70);
}

TEST_F(ObjectEvents, TheSinksHearARotationInWholeDegreesFrom0To359) {
    Connect();
    // Tenths of a degree, as a file or the other model may leave them, and the degrees heard.
    const std::pair<std::int32_t, double> kAngles[] = {{455, 45}, {3595, 359}, {-905, 270}, {-5, 0}, {-3600, 0}};
    // The angle is cut to whole degrees before a turn is added: -905 becomes -90 and then 270,
    // where adding the turn first would give 269. In the same way -5 becomes 0 and not 359.
    for (const auto& [tenths, degrees] : kAngles) {
        PlaceObject(m_shape, CPosition2D{100, 50, 300, 200, tenths});
        // Cleared after the shape is placed, so the single entry expected below comes from the
        // event fired next.
        m_values.clear();
        FireObjectEvent(m_shape, ObjectEvent::OnRotateFinished);
        ASSERT_EQ(m_values.size(), 1u) << tenths;
        EXPECT_THAT(m_values.front(), testing::ElementsAre(degrees)) << tenths;
    }
}

TEST_F(ObjectEvents, AsTypeTakesTheObjectThatASinkSuppliesAndFailsWithoutOne) {
    ComPtr<IDispatch> found;
    EXPECT_EQ(m_object->AsType(MakeBstr("Order").get(), found.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_EQ(found.Get(), nullptr);
    Connect();
    // A sink that listens but supplies no object gives the same failure as no sink. The member
    // heard last shows that it was asked.
    EXPECT_EQ(m_object->AsType(MakeBstr("Order").get(), found.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_EQ(m_heard.back(), static_cast<DISPID>(0x80010118));
}

TEST_F(ObjectEvents, AnEntityIsAcceptedOnlyWhileTheShapesSinksLeaveAcceptAsTrue) {
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
    // A shape has an event interface of its own besides the one common to objects, so the
    // fixture's point cannot serve here.
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(
        QueryAs<IConnectionPointContainer>(shape.Get())->FindConnectionPoint(__uuidof(IOmShapeEventsDisp), point.Put()),
        S_OK);
    constexpr DISPID kOnQueryAcceptEntity = 24;
    VARIANT_BOOL answer = VARIANT_TRUE;
    VARIANT_BOOL preset = VARIANT_FALSE;
    const ComPtr<RecordingSink> sink =
        MakeRef<RecordingSink>(__uuidof(IOmShapeEventsDisp), m_heard, [&](DISPID member, DISPPARAMS& parameters) {
            // Accept comes first, so it is the last of the arguments.
            if (member == kOnQueryAcceptEntity && parameters.cArgs == 2 &&
                parameters.rgvarg[1].vt == (VT_BYREF | VT_BOOL)) {
                // Noted before the answer overwrites it, which shows what a sink finds when it
                // leaves the argument alone.
                preset = *parameters.rgvarg[1].pboolVal;
                *parameters.rgvarg[1].pboolVal = answer;
            }
            return S_OK;
        });
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(sink.Get(), &cookie), S_OK);
    // Any value but True refuses the entity, 1 among them.
    for (const VARIANT_BOOL given : {VARIANT_TRUE, VARIANT_BOOL{0}, VARIANT_BOOL{1}}) {
        // One sink serves all three rounds, because its callback reads the answer by reference at
        // each event.
        answer = given;
        preset = VARIANT_FALSE;
        // VARIANT_TRUE is -1, so 1 is not equal to it and refuses the entity although C++ would
        // take it as true.
        EXPECT_EQ(FireObjectEvent(m_shape, ObjectEvent::OnQueryAcceptEntity, EntityArguments{}).proceed,
                  given == VARIANT_TRUE)
            << given;
        // The preset was put back to False in this round, so True here means that the argument is
        // filled in afresh for each event.
        EXPECT_EQ(preset, VARIANT_TRUE);
    }
    // The callback refers to locals of this test, so the sink must be off before they go out of
    // scope.
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

class ScriptedObjectEvents : public ObjectEvents {
protected:
    /// Names the box and the test items, hears the box's events, and moves the box.
    void AddScriptObjects(ScriptHost& host) {
        EXPECT_EQ(GetTestItems(m_items.Put(), &m_natives), S_OK);
        host.AddObject("Box", m_object.Get());
        host.AddObject("Items", m_items.Get());
        // Handlers are bound by the name given to the object, so the object has to be added first.
        host.BindEvents("Box");
        PlaceObject(m_shape, CPosition2D{100, 50, 300, 200, 0});
    }

    NativeItems m_natives;
    ComPtr<ITestItems> m_items;
};

using VBScriptObjectEvents = InVBScript<ScriptedObjectEvents>;
using JScriptObjectEvents = InJScript<ScriptedObjectEvents>;

TEST_F(VBScriptObjectEvents, HearsMovesRefusesResizesSuppliesATypeAndTakesUserEvents) {
    // Error handling is switched off only before the last request, so a failure in an earlier
    // statement still makes the run fail. Setting the width stops at its cancelled question, which
    // is why no finished resize is heard.
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Box_OnMove(Cancel) : heard = heard & \"move;\" : End Sub\n"
                   "Sub Box_OnMoveFinished(X, Y) : heard = heard & \"moved \" & X & \",\" & Y & \";\" : End Sub\n"
                   "Sub Box_OnSize(Cancel) : heard = heard & \"size;\" : Cancel = True : End Sub\n"
                   "Sub Box_OnQueryAsType(Name, Object)\n"
                   "    If Name = \"Order\" Then Set Object = Box\n"
                   "End Sub\n"
                   "Sub Box_OnUserEvent(Name, Value) : heard = heard & Name & \"=\" & Value & \";\" : End Sub\n"
                   "Box.Left = 400\n"
                   "Box.Width = 1000\n"
                   "Box.UserEvent 7, \"ping\"\n"
                   "Set order = Box.AsType(\"Order\")\n"
                   "On Error Resume Next\n"
                   "Set other = Box.AsType(\"Other\")\n"
                   "missing = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "move;moved 400,50;size;7=ping;");
    EXPECT_EQ(Evaluate("Box.Width"), "300");
    EXPECT_EQ(Evaluate("CStr(order Is Box)"), "True");
    // The handler supplies an object for "Order" alone, so asking for "Other" ends in the
    // wrapper's error.
    EXPECT_EQ(Evaluate("missing"), "80050603");
}

TEST_F(JScriptObjectEvents, CancelsThroughTheEventArgumentObject) {
    // A JScript function gets its arguments by value, so assigning to its parameter would cancel
    // nothing. The handler sets Cancel on the event's argument object instead.
    ASSERT_TRUE(
        m_host.Run("var heard = '';\n"
                   "function Box_OnMove(cancel) { heard += 'move;'; Items.EventInfo.Cancel = true; }\n"
                   "function Box_OnSizeFinished(w, h) { heard += 'sized ' + w + 'x' + h + ';'; }\n"
                   "Box.Top = 0;\n"
                   "Box.SetSize(400, 100);\n"))
        << m_host.DescribeError();
    // The cancelled move leaves the top at 50 and fires nothing further, while the resize, which
    // no handler refuses, runs to its end.
    EXPECT_EQ(Evaluate("heard"), "move;sized 400x100;");
    EXPECT_EQ(Evaluate("Box.Top"), "50");
}

}  // namespace
}  // namespace ledgrove::test
