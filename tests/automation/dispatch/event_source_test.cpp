// The event source: sinks called in the order they connected, the arguments as the sinks see them, the guard
// against firing one event twice at once, its connection points and its class information.
#include <functional>

#include <gtest/gtest.h>

#include "automation/dispatch/auto_value.h"
#include "test_classes.h"

namespace ledgrove {
namespace {

using test::CAutoTestItem;
using test::TestModel;

/// A sink that records each call and may act while it is called.
class RecordingSink : public ComObject<IDispatch> {
public:
    // Only the type tags are copied. The argument variants are lent for the length of the call, so
    // a pointer kept here would dangle once Invoke has returned.
    struct Received {
        DISPID dispid;
        std::vector<VARTYPE> types;
    };

    // The log is held by reference and shared by several sinks, which is how a test sees the order
    // of calls across them. It must outlive the sinks' last call.
    RecordingSink(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    // Filled before onInvoke runs, so the entry of an outer call comes before those of calls
    // nested in it.
    std::vector<Received> received;
    /// Runs in the call, with the arguments first argument first.
    std::function<HRESULT(DISPID, std::vector<VARIANT*>&)> onInvoke;

    // Reports that there is no type information, in step with the two E_NOTIMPL answers below. The
    // source has to call this sink by dispid alone.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        std::vector<VARIANT*> arguments;
        // DISPPARAMS stores its arguments last first, so walking down gives call order: of three
        // arguments, rgvarg[2] is the first. Testing i > 0 and reading i - 1 also keeps the
        // unsigned counter from wrapping when there are no arguments.
        for (UINT i = parameters->cArgs; i > 0; --i)
            arguments.push_back(&parameters->rgvarg[i - 1]);
        Received call{dispid, {}};
        for (const VARIANT* argument : arguments)
            call.types.push_back(argument->vt);
        received.push_back(call);
        // Logged before the handler acts. With a nested firing the log therefore reads outer call,
        // nested calls, then the outer firing's remaining sinks.
        m_log.push_back(m_name + ":" + std::to_string(dispid));
        // A sink without a handler succeeds. A handler's HRESULT goes back to the source
        // unchanged, which lets a test play a failing sink.
        return onInvoke ? onInvoke(dispid, arguments) : S_OK;
    }

private:
    // The event interface has no vtable of its own here: its calls arrive through
    // IDispatch::Invoke, so its id is answered with the IDispatch pointer. Without this case
    // Advise would refuse the sink.
    void* FindInterface(REFIID id) override {
        if (id == __uuidof(IAutoTestItemEvents))
            return static_cast<IDispatch*>(this);
        return ComObject::FindInterface(id);
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};

// Member order matters. The item wraps thing, which lives in model, and both sinks take a
// reference to log, so each must be declared after what it uses.
class EventSourceTest : public testing::Test {
protected:
    // Looks the connection point up anew and lets go of it on return. The connection has to stay
    // good without that pointer, since the tests fire only afterwards.
    DWORD Connect(RecordingSink& sink) {
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(item->FindConnectionPoint(__uuidof(IAutoTestItemEvents), point.Put()), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(sink.GetUnknown(), &cookie), S_OK);
        return cookie;
    }
    // Expects success, so a cookie can be given here once; a second Unadvise with it answers
    // CONNECT_E_NOCONNECTION.
    void Disconnect(DWORD cookie) {
        ComPtr<IConnectionPoint> point;
        item->FindConnectionPoint(__uuidof(IAutoTestItemEvents), point.Put());
        EXPECT_EQ(point->Unadvise(cookie), S_OK);
    }

    TestModel model;
    test::TestModelItem& thing = model.Add("Thing", 10);
    Ref<CAutoTestItem> item = CAutoTestItem::Of(thing);
    std::vector<std::string> log;
    Ref<RecordingSink> first = MakeRef<RecordingSink>("first", log);
    Ref<RecordingSink> second = MakeRef<RecordingSink>("second", log);
};

TEST_F(EventSourceTest, SinksAreCalledInTheOrderTheyConnectedAndAFailingOneStopsNothing) {
    // Typed, because a bare nullptr would not say which of the pointer kinds an event argument
    // accepts is meant.
    IDispatch* const noObject = nullptr;
    item->FireEvent(CAutoTestItem::kOnChange, {std::int32_t{1}, noObject});
    EXPECT_TRUE(item->WasDelivered()) << "a pass with no sink is delivered";

    const DWORD firstCookie = Connect(*first);
    const DWORD secondCookie = Connect(*second);
    EXPECT_NE(firstCookie, secondCookie);
    // The failure code must neither keep the second sink from its call nor turn the pass into an
    // undelivered one.
    first->onInvoke = [](DISPID, auto&) { return DISP_E_MEMBERNOTFOUND; };
    item->FireEvent(CAutoTestItem::kOnChange, {std::int32_t{1}, noObject});
    EXPECT_TRUE(item->WasDelivered());
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1"}));

    EXPECT_EQ(item->advised, 2) << "the event point tells of each connection";

    // A disconnected sink leaves a hole: the other's cookie stays good, a new sink comes last.
    Disconnect(firstCookie);
    const Ref<RecordingSink> third = MakeRef<RecordingSink>("third", log);
    Connect(*third);
    // Drops the entries of the earlier firing, so the next comparison shows just the rename event.
    log.clear();
    std::int32_t cancel = 0;
    item->FireEvent(CAutoTestItem::kOnRename, {"x", EventArgument::Flag{&cancel}});
    EXPECT_EQ(log, (std::vector<std::string>{"second:2", "third:2"}));
    Disconnect(secondCookie);
    ComPtr<IConnectionPoint> point;
    item->FindConnectionPoint(__uuidof(IAutoTestItemEvents), point.Put());
    EXPECT_EQ(point->Unadvise(secondCookie), CONNECT_E_NOCONNECTION);
    // Zero is refused like a used cookie, so callers can take it to mean "not connected".
    EXPECT_EQ(point->Unadvise(0), CONNECT_E_NOCONNECTION);
    // The count follows both directions: two connected, one gone, one added, one gone leaves 1.
    // The two refused Unadvise calls must not lower it.
    EXPECT_EQ(item->advised, 1) << "only the third is left";
}

TEST_F(EventSourceTest, SinksSeeEachArgumentInItsAutomationFormAndWriteBackThroughReferences) {
    Connect(*first);
    // Five is true, but it is neither 1 nor VARIANT_TRUE, so the test can tell whether the integer
    // is normalised before the sink sees it.
    std::int32_t flag = 5;
    std::int32_t count = 3;
    // Starts as a plain integer, which owns no memory, so the sink may overwrite it without
    // clearing it first. Detach then hands the new text over, and holder owns it from there on.
    Variant holder = Variant::FromInt(7);
    double ratio = 1.25;
    std::int32_t flagWhileCalled = 0;
    first->onInvoke = [&](DISPID, std::vector<VARIANT*>& arguments) {
        // Compares contents, as one side is a std::wstring. The lone byte E9 is not valid UTF-8,
        // so the text must be widened through a single-byte code page to give U+00E9.
        EXPECT_EQ(arguments[0]->bstrVal, std::wstring{L"caf\u00e9"});
        EXPECT_DOUBLE_EQ(arguments[1]->dblVal, 0.5) << "a float arrives as a double";
        EXPECT_EQ(*arguments[3]->pboolVal, VARIANT_TRUE);
        // Reads the caller's integer during the call, before the next statement writes through the
        // reference that shares its storage.
        flagWhileCalled = flag;
        *arguments[3]->pboolVal = VARIANT_FALSE;
        *arguments[4]->plVal = 30;
        *arguments[5]->pvarVal = Variant::FromText("answer").Detach();
        *arguments[6]->pdblVal *= 2;
        return S_OK;
    };
    // The C++ type chooses the automation form: an int32 pointer wrapped in Flag goes as a
    // VARIANT_BOOL by reference, a bare one as a long by reference. The cast makes the address of
    // holder a VARIANT pointer.
    item->FireEvent(
        9, {"caf\xe9", 0.5f, true, EventArgument::Flag{&flag}, &count, static_cast<VARIANT*>(&holder), &ratio});
    ASSERT_EQ(first->received.size(), 1u);
    EXPECT_EQ(first->received[0].types,
              (std::vector<VARTYPE>{VT_BSTR, VT_R8, VT_BOOL, VT_BOOL | VT_BYREF, VT_I4 | VT_BYREF,
                                    VT_VARIANT | VT_BYREF, VT_R8 | VT_BYREF}));
    // VARIANT_TRUE is a 16-bit -1, so the low half is FFFF and the high half must be zero. Once
    // the sink writes VARIANT_FALSE to the low half, the whole integer is 0; leftover high bits
    // would make it read as true.
    EXPECT_EQ(flagWhileCalled, 0x0000FFFF) << "the integer holds a proper VARIANT_BOOL while the sink runs";
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(count, 30);
    EXPECT_EQ(holder.ToText(), "answer");
    EXPECT_EQ(ratio, 2.5);
}

TEST_F(EventSourceTest, AValueLentAsAVariantReachesEverySinkAsItIsAndStaysTheCallers) {
    Connect(*first);
    Connect(*second);
    // A text this long is given back to the system when freed, so that reading it after a wrong free faults.
    const std::wstring long_text(1'000'000, L'x');
    Variant text = Variant::FromText(std::string(long_text.size(), 'x'));
    Variant number = Variant::FromInt(5);
    // Lending goes by const VARIANT reference, as opposed to the VARIANT pointer that lets a sink
    // write back.
    const VARIANT& lent = text;
    std::vector<std::size_t> lengths;
    const auto readsTheText = [&](DISPID, std::vector<VARIANT*>& arguments) {
        EXPECT_EQ(arguments[0]->vt, VT_BSTR);
        // Both sides are wchar_t pointers, so this compares addresses and would fail for an equal
        // copy.
        EXPECT_EQ(arguments[0]->bstrVal, text.bstrVal) << "lent as it is, not copied";
        lengths.push_back(::SysStringLen(arguments[0]->bstrVal));
        EXPECT_EQ(arguments[1]->lVal, 5);
        return S_OK;
    };
    first->onInvoke = readsTheText;
    second->onInvoke = readsTheText;
    // The third argument is a text the event has to make and free itself, next to two it must
    // leave alone. Firing twice shows a wrong free in the first pass when the second one reads the
    // text.
    item->FireEvent(9, {lent, static_cast<const VARIANT&>(number), "made here"});
    item->FireEvent(9, {lent, static_cast<const VARIANT&>(number), "made here"});
    // Two firings with two sinks give four readings. The round brackets pick the count-and-value
    // constructor; braces would make a list of two numbers.
    EXPECT_EQ(lengths, (std::vector<std::size_t>(4, long_text.size())));
    ASSERT_EQ(text.vt, VT_BSTR);
    EXPECT_EQ(std::wstring_view(text.bstrVal, ::SysStringLen(text.bstrVal)), long_text);
}

TEST_F(EventSourceTest, AnEventFiredAgainByItsOwnHandlerIsDroppedWhileAnotherNests) {
    Connect(*first);
    Connect(*second);
    std::vector<std::string> inner;
    IDispatch* const noObject = nullptr;
    // Acts on the change event alone. The nested rename reaches this same handler, which then
    // simply returns, so the nesting ends there.
    first->onInvoke = [&](DISPID dispid, auto&) {
        if (dispid == CAutoTestItem::kOnChange) {
            item->FireEvent(CAutoTestItem::kOnChange, {std::int32_t{2}, noObject});
            // WasDelivered speaks of the latest firing, so it has to be read before the rename is
            // fired.
            inner.push_back(item->WasDelivered() ? "same delivered" : "same dropped");
            std::int32_t cancel = 0;
            item->FireEvent(CAutoTestItem::kOnRename, {"nested", EventArgument::Flag{&cancel}});
            inner.push_back(item->WasDelivered() ? "other delivered" : "other dropped");
            // The nested pass has ended here while the outer one is still running, so the end of
            // one pass must not clear the firing state of another.
            inner.push_back(item->IsFiring() ? "still firing" : "not firing");
        }
        return S_OK;
    };
    item->FireEvent(CAutoTestItem::kOnChange, {std::int32_t{1}, noObject});
    EXPECT_TRUE(item->WasDelivered());
    EXPECT_FALSE(item->IsFiring());
    EXPECT_EQ(inner, (std::vector<std::string>{"same dropped", "other delivered", "still firing"}));
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "first:2", "second:2", "second:1"}))
        << "the outer firing goes on with the remaining sinks";
}

TEST_F(EventSourceTest, AHandlerMayDisconnectSinksAndLetGoOfTheSourceWhileItIsFired) {
    const DWORD firstCookie = Connect(*first);
    const DWORD secondCookie = Connect(*second);
    // A raw pointer that holds no reference. After the handler resets item, the source lives just
    // through what the running pass holds, and source must not be used once FireEvent has
    // returned.
    CAutoTestItem* source = item.Get();
    first->onInvoke = [&](DISPID, auto&) {
        // Both disconnects go through item, so they have to come before its Reset.
        Disconnect(firstCookie);
        Disconnect(secondCookie);
        item.Reset();
        return S_OK;
    };
    IDispatch* const noObject = nullptr;
    source->FireEvent(CAutoTestItem::kOnChange, {std::int32_t{1}, noObject});
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1"})) << "the pass walks the sinks as it began";
    // The thing outlives its wrapper and is asked for it; finding none shows that the last
    // reference was dropped.
    EXPECT_FALSE(thing.wrappers.Find<CAutoTestItem>()) << "the source went once the pass ended";
}

TEST_F(EventSourceTest, TheContainerOffersThePropertyAndEventPointsAndTheClassNamesItsEvents) {
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(item->EnumConnectionPoints(points.Put()), S_OK);
    std::vector<GUID> ids;
    IConnectionPoint* point = nullptr;
    // Next hands out an owned reference in a raw pointer, which the Release at the end of the loop
    // gives back. The count pointer may be null because one element is asked for.
    while (points->Next(1, &point, nullptr) == S_OK) {
        IID id{};
        point->GetConnectionInterface(&id);
        ids.push_back(id);
        ComPtr<IConnectionPointContainer> container;
        point->GetConnectionPointContainer(container.Put());
        EXPECT_EQ(container.Get(), static_cast<IConnectionPointContainer*>(item.Get()));
        point->Release();
    }
    EXPECT_EQ(ids, (std::vector<GUID>{IID_IPropertyNotifySink, __uuidof(IAutoTestItemEvents)}));
    ComPtr<IConnectionPoint> found;
    EXPECT_EQ(item->FindConnectionPoint(IID_IDispatch, found.Put()), CONNECT_E_NOCONNECTION);
    // A sink that does not speak the event interface is refused.
    const Ref<CAuto7Value> stranger = MakeRef<CAuto7Value>();
    ASSERT_EQ(item->FindConnectionPoint(__uuidof(IAutoTestItemEvents), found.Put()), S_OK);
    // Starts at 7 so that the check below can tell a cookie set to zero on refusal from one left
    // untouched.
    DWORD cookie = 7;
    EXPECT_EQ(found->Advise(stranger->GetDispatch(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);

    GUID events{};
    EXPECT_EQ(item->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_EQ(events, __uuidof(IAutoTestItemEvents));
    // Starts as a valid id for the same reason: a refused kind must clear the output to GUID_NULL.
    GUID other = events;
    EXPECT_EQ(item->GetGUID(2, &other), E_INVALIDARG);
    EXPECT_EQ(other, GUID_NULL);

    ComPtr<ITypeInfo> info;
    ASSERT_EQ(item->GetClassInfo(info.Put()), S_OK);
    TYPEATTR* attributes = nullptr;
    // The attributes belong to the type information and must go back through ReleaseTypeAttr on
    // the same object.
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, __uuidof(AutoTestItem));
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    info->ReleaseTypeAttr(attributes);

    // An interface of the class's own answers its IDispatch, one of another class nothing.
    ComPtr<IDispatch> own;
    EXPECT_EQ(item->QueryInterface(__uuidof(IAutoTestItem), own.PutVoid()), S_OK);
    EXPECT_EQ(own.Get(), item->GetDispatch());
    EXPECT_EQ(item->QueryInterface(__uuidof(IAutoTestItems), own.PutVoid()), E_NOINTERFACE);
}

TEST_F(EventSourceTest, APropertyPutReachesASinkWithItsNamedValue) {
    std::int32_t received = 0;
    first->onInvoke = [&](DISPID, std::vector<VARIANT*>& arguments) {
        received = arguments.back()->lVal;
        return S_OK;
    };
    const EventArgument value{std::int32_t{12}};
    // Calls the sink directly, with no connection and no source, passing one argument as a span.
    InvokeEventSink(first.Get(), 3, DISPATCH_PROPERTYPUT, {&value, 1});
    // A null sink is passed over. The single entry in received shows that just the first call
    // arrived.
    InvokeEventSink(nullptr, 3, DISPATCH_PROPERTYPUT, {&value, 1});
    EXPECT_EQ(received, 12);
    ASSERT_EQ(first->received.size(), 1u);
}

TEST_F(EventSourceTest, NullOutPointersAreRefused) {
    EXPECT_EQ(item->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(item->GetTypeInfoCount(nullptr), E_POINTER);
    EXPECT_EQ(item->GetTypeInfo(0, 0, nullptr), E_POINTER);
    DISPID id = 0;
    EXPECT_EQ(item->GetIDsOfNames(IID_NULL, nullptr, 1, 0, &id), E_POINTER);
    EXPECT_EQ(item->EnumConnectionPoints(nullptr), E_POINTER);
    EXPECT_EQ(item->FindConnectionPoint(__uuidof(IAutoTestItemEvents), nullptr), E_POINTER);
    EXPECT_EQ(item->GetClassInfo(nullptr), E_POINTER);
    EXPECT_EQ(item->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(item->FindConnectionPoint(__uuidof(IAutoTestItemEvents), point.Put()), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
    EXPECT_EQ(point->Advise(first->GetUnknown(), nullptr), E_POINTER);
    EXPECT_EQ(point->EnumConnections(nullptr), E_POINTER);
    EXPECT_EQ(point->GetConnectionInterface(nullptr), E_POINTER);
    EXPECT_EQ(point->GetConnectionPointContainer(nullptr), E_POINTER);
    // Advise was refused twice above, and a refused connection must not be counted.
    EXPECT_EQ(item->advised, 0);
    // Invoke reserves its interface id, which must be IID_NULL. The next call differs in that id
    // alone and succeeds, so the null pointers are not what is refused here.
    EXPECT_EQ(item->Invoke(1, IID_IDispatch, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(item->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr), S_OK)
        << "no arguments and no result wanted";
}

}  // namespace
}  // namespace ledgrove
