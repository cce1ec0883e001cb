// A wrapper follows the native objects it is linked to, whichever dies first, and a movable one stands for another
// object for a while.
#include <gmock/gmock.h>

#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_external_connections.h"
#include "test_items.h"

namespace ledgrove::test {
namespace {

/// A wrapper with an owner stack, as the classes that the macros point at the object of an event have.
class CMovable final : public OmClass<CMovable, ITestSenderGlue<CMovable>, COmMovableLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(TestSender); }
    // A constant will do, since the tests only ask whether the call gets through to the object.
    std::int32_t GetSent() const { return 1; }
};

// The least a native object needs to be wrapped: a cache of its wrappers. When it is destroyed,
// the wrappers linked to it lose it, which the tests below rely on.
struct Native {
    WrapperCache wrappers;
};

// The owner is passed as a pair, the object's address and its cache, because the wrapper is
// entered in that cache as well as pointing at the object.
ComPtr<ITestSender> MakeMovable(Native& owner) {
    ComPtr<ITestSender> wrapper;
    EXPECT_EQ(MakeOm<CMovable>(wrapper.Put(), {&owner, &owner.wrappers}), S_OK);
    return wrapper;
}

void* OwnerOf(IUnknown* wrapper) {
    // Starts as a non-null address, so a null answer can only have been written by GetOwner.
    void* owner = &owner;
    EXPECT_EQ(QueryAs<IOmLink>(wrapper)->GetOwner(&owner), S_OK);
    return owner;
}

TEST(WrapperLinks, SetOwnerAndRelinkReturnToThePreviousOwnerNotTheFirst) {
    Native first, a, b;
    const ComPtr<ITestSender> wrapper = MakeMovable(first);
    const ComPtr<IOmLink> link = wrapper.As<IOmLink>();
    ASSERT_EQ(link->SetOwner(&a, &a.wrappers), S_OK);
    ASSERT_EQ(link->SetOwner(&b, &b.wrappers), S_OK);
    EXPECT_EQ(OwnerOf(wrapper.Get()), &b);
    // The owners went first, a, b. This call steps back to a and moves the wrapper from b's cache
    // to a's; the next one leaves it with no owner, as the one given at creation is not returned
    // to.
    ASSERT_EQ(link->Relink(), S_OK);
    EXPECT_EQ(OwnerOf(wrapper.Get()), &a);
    EXPECT_EQ(b.wrappers.GetCount(), 0u);
    EXPECT_EQ(a.wrappers.GetCount(), 1u);
    ASSERT_EQ(link->Relink(), S_OK);
    EXPECT_EQ(OwnerOf(wrapper.Get()), nullptr);
    LONG sent = 0;
    // Without an owner the method fails before it reaches GetSent.
    EXPECT_EQ(wrapper->get_Sent(&sent), E_UNEXPECTED);
    EXPECT_EQ(link->Relink(), S_OK);  // nothing is left to return to
    EXPECT_EQ(a.wrappers.GetCount(), 0u);
}

TEST(WrapperLinks, AStackedOwnerThatDiesIsNotReturnedTo) {
    Native first;
    const ComPtr<ITestSender> wrapper = MakeMovable(first);
    const ComPtr<IOmLink> link = wrapper.As<IOmLink>();
    // Held by pointer so that it can die before b and before the wrapper.
    auto a = std::make_unique<Native>();
    Native b;
    link->SetOwner(a.get(), &a->wrappers);
    link->SetOwner(&b, &b.wrappers);
    a.reset();  // destroyed by a handler while the wrapper stands for b
    // Relink still succeeds, but leaves the wrapper without an owner instead of pointing it at the
    // destroyed object.
    ASSERT_EQ(link->Relink(), S_OK);
    EXPECT_EQ(OwnerOf(wrapper.Get()), nullptr);
}

// A wrapper found in a cache must stand for that cache's object at this moment. Otherwise a caller
// asking for a during the nested event would get a wrapper that acts on b.
TEST(WrapperLinks, AWrapperPointedElsewhereIsNotHandedOutForTheOwnerItReturnsTo) {
    Native first, a, b;
    const ComPtr<ITestSender> wrapper = MakeMovable(first);
    const ComPtr<IOmLink> link = wrapper.As<IOmLink>();
    link->SetOwner(&a, &a.wrappers);
    ComPtr<ITestSender> forA;
    ASSERT_EQ((GetCachedOm<CMovable>(forA.Put(), {&a, &a.wrappers})), S_OK);
    EXPECT_EQ(forA, wrapper);  // it stands for a now
    forA = nullptr;
    link->SetOwner(&b, &b.wrappers);  // a nested event: a is where it will return to
    // The same request as before now makes a second wrapper, linked to a, while the first goes on
    // standing for b.
    ASSERT_EQ((GetCachedOm<CMovable>(forA.Put(), {&a, &a.wrappers})), S_OK);
    EXPECT_NE(forA, wrapper);
    EXPECT_EQ(OwnerOf(forA.Get()), &a);
    EXPECT_EQ(OwnerOf(wrapper.Get()), &b);
}

TEST(WrapperLinks, OnlyMovableClassesChangeOwners) {
    NativeItem item;
    ComPtr<ITestItem> wrapper;
    ASSERT_EQ(GetTestItem(wrapper.Put(), &item), S_OK);
    const ComPtr<IOmLink> link = wrapper.As<IOmLink>();
    Native other;
    EXPECT_EQ(link->SetOwner(&other, &other.wrappers), E_FAIL);
    EXPECT_EQ(link->Relink(), E_FAIL);
    EXPECT_EQ(link->OwnerGone(), E_UNEXPECTED);
    // The wrapper was never linked to this object, so there is nothing to cut.
    EXPECT_EQ(link->Unlink(&other), E_FAIL);
    void* native = &native;
    EXPECT_EQ(link->GetLinkAt(5, &native), S_OK);  // past the links: null
    EXPECT_EQ(native, nullptr);
}

TEST(WrapperLinks, AFurtherLinkDiesAloneAndTheOwnersDeathStopsTheMethods) {
    NativeItem item;
    auto list = std::make_unique<Native>();
    ComPtr<ITestItem> wrapper;
    // The first pair is the owner, at index 0; the list after it holds further links, so the one
    // made here answers at index 1.
    ASSERT_EQ(MakeOm<CTestItem>(wrapper.Put(), {&item, &item.wrappers}, {{list.get(), &list->wrappers}}), S_OK);
    const ComPtr<IOmLink> link = wrapper.As<IOmLink>();
    list.reset();
    void* further = &further;
    link->GetLinkAt(1, &further);
    EXPECT_EQ(further, nullptr);
    VARIANT_BOOL visible = 0;
    // Losing a further link leaves the methods working, as they depend on the owner alone.
    EXPECT_EQ(wrapper->get_Visible(&visible), S_OK);
    // Cuts the owner's link while the item itself stays alive, so the failure below comes from the
    // link and not from a dangling pointer.
    item.wrappers.UnlinkAll();
    EXPECT_EQ(wrapper->get_Visible(&visible), E_UNEXPECTED);
}

TEST(WrapperLinks, ReleasingAWrapperTakesOnlyItOutOfTheCache) {
    NativeItem item;
    ComPtr<ITestItem> first, second, third;
    // MakeOm makes a new wrapper each time, unlike GetCachedOm, so one item gets three entries.
    ASSERT_EQ(MakeOm<CTestItem>(first.Put(), {&item, &item.wrappers}), S_OK);
    ASSERT_EQ(MakeOm<CTestItem>(second.Put(), {&item, &item.wrappers}), S_OK);
    ASSERT_EQ(MakeOm<CTestItem>(third.Put(), {&item, &item.wrappers}), S_OK);
    // The middle one goes, which shows that the others keep their order: first at 0, and third
    // moved up from 2 to 1.
    second.Reset();
    ASSERT_EQ(item.wrappers.GetCount(), 2u);
    EXPECT_EQ(COmLinkBase::FromLink(item.wrappers.GetAt(0)), static_cast<CTestItem*>(first.Get()));
    EXPECT_EQ(COmLinkBase::FromLink(item.wrappers.GetAt(1)), static_cast<CTestItem*>(third.Get()));
    // The cache answers the first wrapper for the interface.
    ComPtr<ITestItem> found;
    EXPECT_EQ(FindOmWrapper(item.wrappers, __uuidof(ITestItem), found.PutVoid()), S_OK);
    EXPECT_EQ(found, first);
    // No wrapper in the cache has this interface, and the pointer that held first ends up null.
    EXPECT_EQ(FindOmWrapper(item.wrappers, __uuidof(ITestItems), found.PutVoid()), E_FAIL);
    EXPECT_FALSE(found);
}

// GUID_NULL accepts a wrapper of whatever kind, while an interface id demands that one. The errors
// differ by cause: E_INVALIDARG for a wrong kind, a null pointer or an object that is not linked,
// E_FAIL for a wrapper whose native object is gone.
TEST(WrapperLinks, TheNativeObjectBehindAnArgument) {
    NativeItem item;
    ComPtr<ITestItem> wrapper;
    ASSERT_EQ(GetTestItem(wrapper.Put(), &item), S_OK);
    void* native = nullptr;
    EXPECT_EQ(GetNativeFromWrapper(wrapper.Get(), GUID_NULL, &native), S_OK);
    EXPECT_EQ(native, &item);
    EXPECT_EQ(GetNativeFromWrapper(wrapper.Get(), __uuidof(ITestItem), &native), S_OK);
    EXPECT_EQ(GetNativeFromWrapper(wrapper.Get(), __uuidof(ITestItems), &native), E_INVALIDARG);
    EXPECT_EQ(native, nullptr);
    EXPECT_EQ(GetNativeFromWrapper(nullptr, GUID_NULL, &native), E_INVALIDARG);
    ComPtr<IOmEventInfo> unlinked;
    ASSERT_EQ(CreateOmEventInfo(unlinked.Put()), S_OK);  // a model object that is not linked
    EXPECT_EQ(GetNativeFromWrapper(unlinked.Get(), GUID_NULL, &native), E_INVALIDARG);
    item.wrappers.UnlinkAll();
    EXPECT_EQ(GetNativeFromWrapper(wrapper.Get(), GUID_NULL, &native), E_FAIL);
}

/// Stands for the Application, which counts the strong connections of outside clients.
class CConnected final : public OmClass<CConnected, ITestSenderGlue<CConnected>, OmExternalConnections> {
public:
    static const GUID& GetClassId() { return __uuidof(TestSender); }
    std::int32_t GetSent() const { return 0; }
};

// The lock counts are absolute, so the test needs a process in which nothing else holds a module
// lock when it starts.
TEST(ExternalConnections, OnlyStrongOnesLockTheModuleFromTheFirstToTheLast) {
    ComPtr<ITestSender> application;
    ASSERT_EQ(CreateOmObject<CConnected>(application.Put()), S_OK);
    const ComPtr<IExternalConnection> connections = application.As<IExternalConnection>();
    ASSERT_TRUE(connections);
    EXPECT_EQ(connections->AddConnection(EXTCONN_WEAK, 0), 1u);
    EXPECT_EQ(GetOmModuleLocks(), 0);
    // Answers 1 and not 2: the weak connection before it is not counted with the strong ones.
    EXPECT_EQ(connections->AddConnection(EXTCONN_STRONG, 0), 1u);
    EXPECT_EQ(connections->AddConnection(EXTCONN_STRONG, 0), 2u);
    // Two strong connections share one lock, taken by the first.
    EXPECT_EQ(GetOmModuleLocks(), 1);
    EXPECT_EQ(connections->ReleaseConnection(EXTCONN_STRONG, 0, TRUE), 1u);
    EXPECT_EQ(GetOmModuleLocks(), 1);
    // The weak release leaves the lock and the remaining strong connection as they were, so the
    // next strong release is the last.
    EXPECT_EQ(connections->ReleaseConnection(EXTCONN_WEAK, 0, TRUE), 0u);
    EXPECT_EQ(connections->ReleaseConnection(EXTCONN_STRONG, 0, FALSE), 0u);
    EXPECT_EQ(GetOmModuleLocks(), 0);
    EXPECT_EQ(connections->ReleaseConnection(EXTCONN_STRONG, 0, FALSE), 0u);  // never below none
    EXPECT_EQ(GetOmModuleLocks(), 0);
}

}  // namespace
}  // namespace ledgrove::test
