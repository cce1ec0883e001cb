// The event relay hands an extension's load and unload to its dispatch sinks alone.
#include <gmock/gmock.h>

#include "automation/objectmodel/event_relay.h"
#include "automation/objectmodel/om_application.h"
#include "recording_sink.h"

namespace ledgrove::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks an event relay from outside, through the COM interfaces it answers: its connection
// points, its event interface, its class information and its owner link. The fixture makes a relay
// over the address of m_project; a test connects recording sinks, fires OnLoad or OnUnload on the
// relay itself and compares the dispids that the sinks left in m_heard, 1 for OnLoad and 2 for
// OnUnload. The last test also installs an application maker, and the application made there
// outlives the maker.
class EventRelay : public testing::Test {
protected:
    EventRelay() { EXPECT_EQ(GetOmEventRelay(m_relay.Put(), &m_project, kOmModelVersion), S_OK); }

    // Callers pass sinks that are temporaries, so after the call it is the connection's own
    // reference that keeps a sink alive.
    DWORD Connect(IUnknown* relay, const IID& events, IUnknown* sink) {
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(QueryAs<IConnectionPointContainer>(relay)->FindConnectionPoint(events, point.Put()), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
        return cookie;
    }

    int m_project = 0;  ///< stands for the extension project object
    ComPtr<IOmEventRelay> m_relay;
    std::vector<DISPID> m_heard;
};

TEST_F(EventRelay, WithoutSinksBothEventsSucceed) {
    const auto events = m_relay.As<IOmExtensionEvents>();
    ASSERT_TRUE(events);
    EXPECT_EQ(events->OnLoad(), S_OK);
    EXPECT_EQ(events->OnUnload(), S_OK);
}

TEST_F(EventRelay, OnlyTheDispatchSinksHearThemInTheOrderTheyConnected) {
    std::vector<int> order;
    for (int sink : {1, 2})
        Connect(
            m_relay.Get(), __uuidof(IOmExtensionEventsDisp),
            MakeRef<RecordingSink>(__uuidof(IOmExtensionEventsDisp), m_heard, [&order, sink](DISPID, DISPPARAMS& p) {
                EXPECT_EQ(p.cArgs, 0u);
                order.push_back(sink);
                // The failure must neither keep the second sink from its call nor show in the
                // results of OnUnload and OnLoad.
                return E_FAIL;
            }).Get());
    // A sink of the interface itself is never called: another relay, whose own dispatch sink would tell.
    ComPtr<IOmEventRelay> listener;
    ASSERT_EQ(GetOmEventRelay(listener.Put(), &m_project, kOmModelVersion), S_OK);
    std::vector<DISPID> relayed;
    Connect(listener.Get(), __uuidof(IOmExtensionEventsDisp),
            MakeRef<RecordingSink>(__uuidof(IOmExtensionEventsDisp), relayed).Get());
    Connect(m_relay.Get(), __uuidof(IOmExtensionEvents), listener.Get());

    EXPECT_EQ(m_relay.As<IOmExtensionEvents>()->OnUnload(), S_OK);
    EXPECT_EQ(m_relay.As<IOmExtensionEvents>()->OnLoad(), S_OK);
    // OnUnload is fired first, so both sinks record 2 before either records 1.
    EXPECT_THAT(m_heard, ElementsAre(2, 2, 1, 1));
    EXPECT_THAT(order, ElementsAre(1, 2, 1, 2));
    EXPECT_THAT(relayed, IsEmpty());
}

TEST_F(EventRelay, NamesTheSourceThatHearsTheEvents) {
    GUID source = GUID_NULL;
    EXPECT_EQ(m_relay.As<IProvideClassInfo2>()->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, __uuidof(IOmExtensionEventsDisp));
    EXPECT_EQ(m_relay.As<IProvideClassInfo2>()->GetGUID(0, &source), E_FAIL);
    // The call before had filled in the dispatch interface's id, so a null id here proves that a
    // refused kind clears the output.
    EXPECT_EQ(source, GUID_NULL);
    EXPECT_TRUE(m_relay.As<IOmLink>());
    void* owner = nullptr;
    m_relay.As<IOmLink>()->GetOwner(&owner);
    EXPECT_EQ(owner, &m_project);
}

TEST_F(EventRelay, OnceTheProjectIsGoneItsMembersFailAndItsEventsStillReachTheSinks) {
    auto project = std::make_unique<WrapperCache>();
    ComPtr<IOmEventRelay> relay;
    // The cache is passed for both pointers, so destroying it below is what cuts the relay from
    // its owner.
    ASSERT_EQ(GetOmEventRelay(relay.Put(), project.get(), project.get(), kOmModelVersion), S_OK);
    Connect(relay.Get(), __uuidof(IOmExtensionEventsDisp),
            MakeRef<RecordingSink>(__uuidof(IOmExtensionEventsDisp), m_heard).Get());
    project.reset();
    ComPtr<IDispatch> application;
    EXPECT_EQ(relay->get_Application(application.Put()), E_UNEXPECTED);
    EXPECT_EQ(relay->get_Parent(application.Put()), E_UNEXPECTED);
    EXPECT_EQ(relay.As<IOmExtensionEvents>()->OnUnload(), S_OK);
    EXPECT_THAT(m_heard, ElementsAre(2));
}

TEST_F(EventRelay, NeedsTheModelVersion) {
    ComPtr<IOmEventRelay> relay;
    EXPECT_EQ(GetOmEventRelay(relay.Put(), &m_project, 7), E_FAIL);
    EXPECT_FALSE(relay);
}

// Not an owning pointer: the test's standIn holds the object while the maker hands it out.
IDispatch* g_application = nullptr;

// Adds a reference for the caller, as COM asks of an output pointer.
HRESULT MakeApplication(IDispatch** application) {
    *application = g_application;
    g_application->AddRef();
    return S_OK;
}

TEST_F(EventRelay, ApplicationAndParentAreTheOneApplication) {
    ComPtr<IDispatch> application;
    // Has to run before a maker is installed, because an application once made is kept.
    EXPECT_EQ(m_relay->get_Application(application.Put()), CLASS_E_CLASSNOTAVAILABLE);  // no class has made one

    ComPtr<IOmEventRelay> standIn;
    // The maker only has to supply some IDispatch, so a relay without an owner will do.
    ASSERT_EQ(GetOmEventRelay(standIn.Put(), nullptr, kOmModelVersion), S_OK);
    g_application = standIn.Get();
    SetOmApplicationMaker(MakeApplication);
    ComPtr<IDispatch> parent;
    ASSERT_EQ(m_relay->get_Application(application.Put()), S_OK);
    ASSERT_EQ(m_relay->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(application.Get(), standIn.Get());
    EXPECT_EQ(parent, application);
    SetOmApplicationMaker(nullptr);
    EXPECT_EQ(m_relay->get_Parent(parent.Put()), S_OK);  // made once, it stays
}

}  // namespace
}  // namespace ledgrove::test
