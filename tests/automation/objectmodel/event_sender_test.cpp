// The model's event senders: every sink of both connection points hears each event, in order, with the caller's
// by-reference arguments, whatever the sinks answer.
#include <gmock/gmock.h>

#include "automation/objectmodel/model_events.h"
#include "recording_sink.h"
#include "test_items.h"

namespace ledgrove::test {
namespace {

using testing::ElementsAre;

/// Sends one interface's events, as each class of the model does; it stands for no native object.
template <template <class> class Sender>
class CTestSender final
    : public OmClass<CTestSender<Sender>, ITestSenderGlue<CTestSender<Sender>>, Sender<CTestSender<Sender>>> {
public:
    // The same class id is answered whichever Sender the class is built with.
    static const GUID& GetClassId() { return __uuidof(TestSender); }
    std::int32_t GetSent() const { return 0; }
};

class EventSenders : public testing::Test {
protected:
    // Tests of another interface call Make again, which replaces both objects, so they must do it
    // before they connect a sink.
    EventSenders() { Make<IOmObjectEventsSender>(); }

    /// The sender and its relay send this interface's events.
    template <template <class> class Sender>
    void Make() {
        // Both objects get the same Sender because a vtable point accepts only a sink that has its
        // interface: m_relay can listen to m_sender only while the two match.
        EXPECT_EQ(CreateOmObject<CTestSender<Sender>>(m_sender.Put()), S_OK);
        EXPECT_EQ(CreateOmObject<CTestSender<Sender>>(m_relay.Put()), S_OK);
    }

    /// Connects a sink to the sender's point for `events`; answers the cookie.
    DWORD Connect(IUnknown* sender, const IID& events, IUnknown* sink) {
        // The point is let go on return while the connection stays. The cookie matters only to a
        // test that disconnects the sink again.
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(QueryAs<IConnectionPointContainer>(sender)->FindConnectionPoint(events, point.Put()), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
        return cookie;
    }

    // The sink takes the place of the interface `events` and notes each dispid in m_heard; the
    // optional action then gets the call's DISPPARAMS, where it can check or change the arguments
    // and choose the result.
    ComPtr<RecordingSink> Record(const IID& events, RecordingSink::Action action = {}) {
        return MakeRef<RecordingSink>(events, m_heard, std::move(action));
    }

    ComPtr<ITestSender> m_sender;
    /// A vtable sink of the sender: another sender, whose own dispatch sinks tell what it heard.
    ComPtr<ITestSender> m_relay;
    // Shared by all the sinks that Record makes, on m_sender and m_relay alike, so its order is
    // the order of the calls across both.
    std::vector<DISPID> m_heard;
};

// These dispids have the top bit set, so the literals are unsigned and become negative numbers in
// the signed DISPID.
constexpr DISPID kOnMove = static_cast<DISPID>(0x8001010D);
constexpr DISPID kOnQueryAsType = static_cast<DISPID>(0x80010118);
constexpr DISPID kOnUserEvent = static_cast<DISPID>(0x80010200);

/// The Cancel argument of an event whose only argument it is.
VARIANT_BOOL& CancelOf(DISPPARAMS& parameters) {
    // The reference leads to the variable behind the by-reference argument, so assigning to it
    // changes what later sinks read and what the caller gets back.
    EXPECT_EQ(parameters.cArgs, 1u);
    EXPECT_EQ(parameters.rgvarg[0].vt, VT_BYREF | VT_BOOL);
    return *parameters.rgvarg[0].pboolVal;
}

TEST_F(EventSenders, AWrapperWhoseObjectHasGoneStillSends) {
    NativeItem item;
    ComPtr<ITestItem> wrapper;
    ASSERT_EQ(GetTestItem(wrapper.Put(), &item), S_OK);
    Connect(wrapper.Get(), __uuidof(ITestItemEventsDisp), Record(__uuidof(ITestItemEventsDisp)).Get());
    // Cuts the wrapper from its native object, while the wrapper and its connected sink live on
    // through their references.
    item.wrappers.UnlinkAll();
    EXPECT_EQ(wrapper.As<ITestItemEvents>()->OnTouch(), S_OK);
    EXPECT_THAT(m_heard, ElementsAre(3));
}

TEST_F(EventSenders, WithoutSinksAnEventDoesNothing) {
    VARIANT_BOOL cancel = VARIANT_FALSE;
    EXPECT_EQ(m_sender.As<IOmObjectEvents>()->OnMove(&cancel), S_OK);
    EXPECT_EQ(cancel, VARIANT_FALSE);
}

TEST_F(EventSenders, DispatchSinksComeFirstAndEachSeesTheCancelAsTheOneBeforeLeftIt) {
    std::vector<VARIANT_BOOL> seen;
    // This sink both cancels and fails: the cancel must reach the others, and the failure must not
    // stop them.
    Connect(m_sender.Get(), __uuidof(IOmObjectEventsDisp),
            Record(__uuidof(IOmObjectEventsDisp), [&](DISPID, DISPPARAMS& p) {
                seen.push_back(CancelOf(p));
                CancelOf(p) = VARIANT_TRUE;
                return E_FAIL;  // a failure stops nobody
            }).Get());
    Connect(m_sender.Get(), __uuidof(IOmObjectEventsDisp),
            Record(__uuidof(IOmObjectEventsDisp), [&](DISPID, DISPPARAMS& p) {
                seen.push_back(CancelOf(p));
                return S_OK;
            }).Get());
    // The vtable sink gets the caller's pointer itself and sends the event on to its own dispatch
    // sink, which makes the third entry in each list.
    Connect(m_sender.Get(), __uuidof(IOmObjectEvents), m_relay.Get());
    Connect(m_relay.Get(), __uuidof(IOmObjectEventsDisp),
            Record(__uuidof(IOmObjectEventsDisp), [&](DISPID, DISPPARAMS& p) {
                seen.push_back(CancelOf(p));
                return S_OK;
            }).Get());

    VARIANT_BOOL cancel = VARIANT_FALSE;
    EXPECT_EQ(m_sender.As<IOmObjectEvents>()->OnMove(&cancel), S_OK);
    EXPECT_THAT(m_heard, ElementsAre(kOnMove, kOnMove, kOnMove));
    // The first sink sees FALSE and sets TRUE; the second and the relay's sink then see TRUE, and
    // so does the caller after the event.
    EXPECT_THAT(seen, ElementsAre(VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE));
    EXPECT_EQ(cancel, VARIANT_TRUE);
}

TEST_F(EventSenders, ArgumentsGoInReverseOrderWithTheirTypes) {
    Make<IOmShapeEventsSender>();
    std::vector<VARTYPE> types;
    double x = 0;
    Connect(m_sender.Get(), __uuidof(IOmShapeEventsDisp),
            Record(__uuidof(IOmShapeEventsDisp), [&](DISPID, DISPPARAMS& p) {
                // DISPPARAMS holds the arguments from last to first: index 0 is handleY, index 1
                // is handleX and index 2 is the number 9, passed by value as a VT_I2.
                for (UINT i = 0; i < p.cArgs; ++i)
                    types.push_back(p.rgvarg[i].vt);
                x = *p.rgvarg[1].pdblVal;
                *p.rgvarg[1].pdblVal = 40;  // the sink moves the handle
                return S_OK;
            }).Get());
    Connect(m_sender.Get(), __uuidof(IOmShapeEvents), m_relay.Get());
    double relayed = 0;
    Connect(m_relay.Get(), __uuidof(IOmShapeEventsDisp),
            Record(__uuidof(IOmShapeEventsDisp), [&](DISPID, DISPPARAMS& p) {
                relayed = *p.rgvarg[1].pdblVal;
                return S_OK;
            }).Get());

    double handleX = 12, handleY = 30;
    EXPECT_EQ(m_sender.As<IOmShapeEvents>()->OnHandleMove(9, &handleX, &handleY), S_OK);
    EXPECT_THAT(m_heard, ElementsAre(1, 1));
    EXPECT_THAT(types, ElementsAre(VT_BYREF | VT_R8, VT_BYREF | VT_R8, VT_I2));
    EXPECT_EQ(x, 12);
    // The 40 written by the dispatch sink went into handleX, and the vtable call made afterwards
    // passes the same pointer. The sink itself had read 12, and handleY keeps its 30.
    EXPECT_EQ(relayed, 40);
    EXPECT_EQ(handleX, 40);
    EXPECT_EQ(handleY, 30);
}

TEST_F(EventSenders, ASinkDisconnectedBeforeItsTurnIsNotCalled) {
    Make<IOmDepartmentEventsSender>();
    // Declared ahead of the first sink, whose action captures it by reference; the cookie is
    // filled in once the second sink is connected, before the event is sent.
    DWORD second = 0;
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(
        m_sender.As<IConnectionPointContainer>()->FindConnectionPoint(__uuidof(IOmDepartmentEventsDisp), point.Put()),
        S_OK);
    Connect(m_sender.Get(), __uuidof(IOmDepartmentEventsDisp),
            Record(__uuidof(IOmDepartmentEventsDisp), [&](DISPID, DISPPARAMS& p) {
                EXPECT_EQ(p.rgvarg[0].vt, VT_BSTR);
                EXPECT_EQ(BstrToAnsi(p.rgvarg[0].bstrVal), "Sales");
                // Disconnects the second sink while the sender is still in the middle of this
                // event, so the sender has to notice the gap before it makes the next call.
                EXPECT_EQ(point->Unadvise(second), S_OK);
                return S_OK;
            }).Get());
    second =
        Connect(m_sender.Get(), __uuidof(IOmDepartmentEventsDisp), Record(__uuidof(IOmDepartmentEventsDisp)).Get());
    EXPECT_EQ(m_sender.As<IOmDepartmentEvents>()->OnRename(MakeBstr("Sales").get()), S_OK);
    EXPECT_THAT(m_heard, ElementsAre(1));
    // The cookie was used up inside the event, so a second Unadvise finds no connection.
    EXPECT_EQ(point->Unadvise(second), CONNECT_E_NOCONNECTION);
}

TEST_F(EventSenders, AnObjectThatASinkSuppliesReachesTheCaller) {
    // A second reference to m_relay, which the sink gives away through Detach; m_relay keeps its
    // own for the comparison below.
    ComPtr<IDispatch> supplied = m_relay;
    Connect(m_sender.Get(), __uuidof(IOmObjectEventsDisp),
            Record(__uuidof(IOmObjectEventsDisp), [&](DISPID, DISPPARAMS& p) {
                // In reverse order again: the object to fill in is at index 0 and the name of the
                // type at index 1.
                EXPECT_EQ(p.rgvarg[0].vt, VT_BYREF | VT_DISPATCH);
                EXPECT_EQ(BstrToAnsi(p.rgvarg[1].bstrVal), "Shape");
                *p.rgvarg[0].ppdispVal = supplied.Detach();
                return S_OK;
            }).Get());
    IDispatch* object = nullptr;
    EXPECT_EQ(m_sender.As<IOmObjectEvents>()->OnQueryAsType(MakeBstr("Shape").get(), &object), S_OK);
    EXPECT_THAT(m_heard, ElementsAre(kOnQueryAsType));
    EXPECT_EQ(object, m_relay.Get());
    // The caller owns the reference that the sink handed over; adopting it releases it at the end
    // of the test without adding another.
    const ComPtr<IDispatch> owned = ComPtr<IDispatch>::Adopt(object);
}

TEST_F(EventSenders, AUserEventsValueChangesOnlyForTheFollowingDispatchSinks) {
    std::vector<std::string> values;
    // Used by all three sinks: each notes the value it is given, then replaces it through the
    // by-reference VARIANT.
    const auto change = [&](DISPID, DISPPARAMS& p) {
        EXPECT_EQ(p.rgvarg[0].vt, VT_BYREF | VT_VARIANT);
        values.push_back(Variant{*p.rgvarg[0].pvarVal}.ToText());
        *p.rgvarg[0].pvarVal = Variant::FromText("changed").Detach();
        return S_OK;
    };
    Connect(m_sender.Get(), __uuidof(IOmObjectEventsDisp), Record(__uuidof(IOmObjectEventsDisp), change).Get());
    Connect(m_sender.Get(), __uuidof(IOmObjectEventsDisp), Record(__uuidof(IOmObjectEventsDisp), change).Get());
    Connect(m_sender.Get(), __uuidof(IOmObjectEvents), m_relay.Get());
    Connect(m_relay.Get(), __uuidof(IOmObjectEventsDisp), Record(__uuidof(IOmObjectEventsDisp), change).Get());

    Variant value = Variant::FromText("original");
    EXPECT_EQ(m_sender.As<IOmObjectEvents>()->OnUserEvent(MakeBstr("Ping").get(), &value), S_OK);
    EXPECT_THAT(m_heard, ElementsAre(kOnUserEvent, kOnUserEvent, kOnUserEvent));
    // The second dispatch sink reads what the first one wrote, but the relay's sink reads the
    // original, and the caller's value is unchanged too. So the dispatch sinks share a copy, and
    // the vtable sinks get the argument as the caller passed it.
    EXPECT_THAT(values, ElementsAre("original", "changed", "original"));
    EXPECT_EQ(value.ToText(), "original");
}

TEST_F(EventSenders, TheConnectionPointsAreTheDispatchFormsFirst) {
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(m_sender.As<IConnectionPointContainer>()->EnumConnectionPoints(points.Put()), S_OK);
    std::vector<IID> ids;
    // COM allows a null count only when one element is asked for. The loop ends at the first
    // result other than S_OK.
    for (ComPtr<IConnectionPoint> point; points->Next(1, point.Put(), nullptr) == S_OK;) {
        IID id{};
        point->GetConnectionInterface(&id);
        ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], __uuidof(IOmObjectEventsDisp));
    EXPECT_EQ(ids[1], __uuidof(IOmObjectEvents));

    // A sink without the point's interface is refused; a bad cookie and a null sink are told apart.
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(m_sender.As<IConnectionPointContainer>()->FindConnectionPoint(__uuidof(IOmObjectEvents), point.Put()),
              S_OK);
    DWORD cookie = 7;
    // A sink of the dispatch form offered to the vtable point is refused, and the cookie goes from
    // 7 to 0, so a caller cannot take the old number for a connection.
    EXPECT_EQ(point->Advise(Record(__uuidof(IOmObjectEventsDisp)).Get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
    // No sink was accepted on this point, so no cookie is valid here.
    EXPECT_EQ(point->Unadvise(5), CONNECT_E_NOCONNECTION);
    // A point is found by its exact event interface; the general IDispatch does not stand for the
    // dispatch form.
    EXPECT_EQ(m_sender.As<IConnectionPointContainer>()->FindConnectionPoint(IID_IDispatch, point.Put()),
              CONNECT_E_NOCONNECTION);
}

}  // namespace
}  // namespace ledgrove::test
