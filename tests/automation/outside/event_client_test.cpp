// An outside program registers an object of its own for the click on an object, through the application object
// that another program serves; it is told of the click and cancels it, and once it has gone it is dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "automation/dispatch/application.h"
#include "automation/dispatch/class_factory.h"
#include "automation/dispatch/event_clients.h"
#include "automation/dispatch/registration.h"
#include "core/model/events/events.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "platform/base/com/com_object.h"
#include "support/core/chart_test.h"
#include "support/program_run.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

/// The outside program's client: it answers the registry's calls by name and cancels what it is told of.
class ClickClient final : public ComObject<IDispatch> {
public:
    // Counts the "Call" invocations, and the client test waits on it. It is raised before the
    // other fields are written, which does no harm while Invoke runs inside the waiting loop's own
    // message pumping.
    int calls = 0;
    // Stays -1 until the first call, so an event index of 0 could be told from no call.
    int lastEvent = -1;
    bool hadObject = false;
    bool hadChart = false;

    // No type information is offered, in step with E_NOTIMPL below, so a caller has to go by
    // GetIDsOfNames and Invoke.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // A name's place in the table plus one is its DISPID, so the table's order must match the
    // cases in Invoke: "Call" is at index 4 and gets 5. Case is ignored in comparing.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        static const wchar_t* const kNames[] = {L"GetVersion", L"_UniqueGrovID", L"RegisterAck", L"UnRegisterAck",
                                                L"Call"};
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            for (DISPID id = 0; id < 5; ++id) {
                if (::lstrcmpiW(names[i], kNames[id]) == 0)
                    ids[i] = id + 1;
            }
        }
        // The first name alone decides the result, since it is the member's; names after it would
        // be arguments and keep DISPID_UNKNOWN.
        return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        switch (id) {
        case 1:
            return Answer(result, VT_I4, [](VARIANT& value) { value.lVal = 0x10001; });
        case 2:
            return Answer(result, VT_R8, [](VARIANT& value) { value.dblVal = 4711.0; });
        // Both acknowledgements are accepted without writing a result.
        case 3:
        case 4:
            return S_OK;
        case 5: {
            // Ten arguments, last first: the event's index is the first.
            const VARIANT* arguments = parameters->rgvarg;
            // Checked before the fixed indices below are read.
            if (parameters->cArgs != 10)
                return DISP_E_BADPARAMCOUNT;
            ++calls;
            // With ten arguments stored in reverse, the first is at 9, the third (the chart) at 7
            // and the fourth (the object) at 6.
            lastEvent = arguments[9].iVal;
            hadChart = arguments[7].vt == VT_DISPATCH && arguments[7].pdispVal;
            hadObject = arguments[6].vt == VT_DISPATCH && arguments[6].pdispVal;
            // VARIANT_TRUE is the answer that the serving test sees as a cancelled click.
            return Answer(result, VT_BOOL, [](VARIANT& value) { value.boolVal = VARIANT_TRUE; });
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    template <typename Fill>
    static HRESULT Answer(VARIANT* result, VARTYPE type, Fill fill) {
        // A caller that wants no value may pass null. Otherwise the old value is released before
        // the type is overwritten, so the caller must have initialized the variant.
        if (result) {
            ::VariantClear(result);
            result->vt = type;
            fill(*result);
        }
        return S_OK;
    }
};

// Takes the arguments in reading order and resolves the name afresh on each call. A failed lookup
// is returned without invoking anything.
HRESULT CallMethod(IDispatch* object, const wchar_t* name, std::span<VARIANT> arguments, VARIANT* result) {
    DISPID id = DISPID_UNKNOWN;
    auto* names = const_cast<LPOLESTR>(name);
    if (const HRESULT found = object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id); FAILED(found))
        return found;
    // DISPPARAMS wants the last argument first: {client, name, event} is sent as {event, name,
    // client}. The copies are bitwise, so the caller goes on owning strings and objects.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result, nullptr, nullptr);
}

/// Lets the calls of other programs in while it waits.
template <typename Done>
bool PumpUntil(Done done, std::chrono::seconds patience) {
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // patience left.
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // Calls into a single-threaded apartment arrive as window messages; sleeping alone would
        // leave the other program's call unanswered.
        test::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// The outside program, which the test below starts as a program of its own.
TEST(DISABLED_OutsideClient, RegistersForTheClickWaitsToBeToldAndEnds) {
    ComPtr<IDispatch> application;
    // CLSCTX_LOCAL_SERVER asks for an object of another process, here the one that the serving
    // test has registered.
    ASSERT_EQ(
        ::CoCreateInstance(GetAutoAppClassId(), nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, application.PutVoid()),
        S_OK);
    const Ref<ClickClient> client = MakeRef<ClickClient>();
    const UniqueBstr name = MakeBstr("Click counter");
    const UniqueBstr event = MakeBstr("ObjectClicked");
    // The variants merely borrow what client, name and event own, so they are not cleared;
    // clearing them would release those a second time.
    VARIANT arguments[3] = {};
    arguments[0].vt = VT_DISPATCH;
    arguments[0].pdispVal = client.Get();
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = name.get();
    arguments[2].vt = VT_BSTR;
    arguments[2].bstrVal = event.get();
    Variant registered;
    ASSERT_EQ(CallMethod(application.Get(), L"RegisterEvent", arguments, registered.Put()), S_OK);
    std::printf("registered %s\n", registered.ToText().c_str());
    // Standard output that goes to a file is buffered, so each line is pushed out as soon as it is
    // known.
    std::fflush(stdout);
    ASSERT_TRUE(PumpUntil([&] { return client->calls > 0; }, std::chrono::seconds{60}));
    // The serving test searches for this wording, so the two must change together.
    std::printf("told of %d, with %s and %s\n", client->lastEvent, client->hadObject ? "the object" : "no object",
                client->hadChart ? "the chart" : "no chart");
    std::fflush(stdout);
    // It ends without unregistering, as a program that is closed or fails does.
}

TEST(OutsideClients, AProgramRegistersForTheClickIsToldOfItCancelsItAndIsDroppedOnceItHasGone) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    CShape& shape = AddShape(chart, {1440, 1440, 2880, 2880}, "Check order");
    const ScopedAutoApp application;
    RegisteredClientsPort clients;
    const ScopedPort<ClientEventPort> installed{clients};
    // Declared last and so destroyed first: the class is withdrawn before the port and the
    // application behind it go.
    const ScopedAutoAppClassObject served;
    ASSERT_TRUE(served.IsRegistered());
    CEventRegistry& registry = GetEventRegistry();
    // The registry is shared by the process, and the exact counts below need it to start empty.
    registry.Clear();

    std::optional<test::TestProgramRun> program;
    // The filter picks the client test above, which a normal run skips because of its DISABLED_
    // prefix.
    program.emplace("--gtest_also_run_disabled_tests --gtest_filter=DISABLED_OutsideClient.*",
                    "automation_outside.exe");
    ASSERT_TRUE(
        PumpUntil([&] { return registry.GetClientCount(19) == 1 || program->HasEnded(); }, std::chrono::seconds{60}));
    ASSERT_EQ(registry.GetClientCount(19), 1) << test::ProgramRun::Output("out.txt");

    // The click is fired while the program sits in its own PumpUntil, which lets it answer.
    EXPECT_TRUE(FireObjectEvent(shape, ObjectEvent::OnClick).cancelled) << "the program took the click";
    // Pumping goes on until the program has ended, as its last calls may still need this thread;
    // the exit code is asked for afterwards.
    ASSERT_TRUE(PumpUntil([&] { return program->HasEnded(); }, std::chrono::seconds{60}));
    EXPECT_EQ(program->WaitForExitCode(), 0u) << test::ProgramRun::Output("out.txt");
    const std::string told = test::ProgramRun::Output("out.txt");
    EXPECT_NE(told.find("registered -1"), std::string::npos) << told;
    EXPECT_NE(told.find("told of 19, with the object and the chart"), std::string::npos) << told;

    // The program has gone without a word: the next click is not cancelled, and its registration is dropped.
    EXPECT_FALSE(FireObjectEvent(shape, ObjectEvent::OnClick).cancelled);
    EXPECT_EQ(registry.GetClientCount(19), 0);
    registry.Clear();
}

}  // namespace
}  // namespace ledgrove
