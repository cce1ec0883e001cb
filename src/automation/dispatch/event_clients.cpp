// The registry of outside event clients, and how the model's events reach them.
#include "automation/dispatch/event_clients.h"

#include <algorithm>

#include "automation/dispatch/application.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/field_values.h"
#include "automation/dispatch/menu.h"
#include "automation/dispatch/object.h"
#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "resources/outside_programs_ids.h"

namespace ledgrove {

// One client's registration for one event; the same program has a separate record in each list it
// joins. The records are shared pointers, so a round of calls that is under way, or an
// unregistration that still has to acknowledge, can keep using a record after it has left its
// list.
struct CEventRegistry::Client {
    ComPtr<IDispatch> client;
    // Read from the client at registration. Records are matched by this id, not by interface
    // pointer, so two pointers that answer the same id count as one client.
    double id = 0.0;
    // 0 stands for "not looked up yet": NotifyClients then asks the client for "Call" before it
    // calls.
    DISPID callId = 0;
    // An empty filter matches a document of every type; otherwise it must equal the document's
    // type name exactly.
    std::string typeFilter;
    // Used in the message that tells who holds an event, and may be empty.
    std::string name;
    // For a menu event, the menu that the client listens to: FindReceivers compares this pointer
    // with the notice's menu.
    ComPtr<IDispatch> companion;
    /// Outside clients keep the application object for clients alive while they are registered.
    ComPtr<IDispatch> application;
};

namespace {

constexpr const char* kCopyEventName = "ChartCopyNOTIFY";

// The values are positions in the event string table, so kDocumentSaved, 30, has the string id
// 64001 + 30 = 64031. Clients also receive them as the first argument of "Call", so renumbering
// one would both rename the event and change what registered programs are told. A position without
// a constant here, such as 9, can still be registered by its name.
enum : std::int16_t {
    kObjectDoubleClicked = 0,
    kObjectsDeleting = 1,
    kChartBroadcast = 2,
    kChartChanged = 3,
    kSelectionChanged = 4,
    kViewActivated = 5,
    kDocumentNew = 6,
    kDocumentOpened = 7,
    kDocumentClosing = 8,
    kLineAttached = 10,
    kFieldValueChanged = 13,
    kShapeCreated = 14,
    kShapeReplaced = 15,
    kLineCreated = 16,
    kObjectClicked = 19,
    kObjectLinked = 20,
    kPasted = 21,
    kBroadcastFirst = 22,
    kBroadcastSecond = 23,
    kMenuCommand = 24,
    kMenuPopup = 25,
    kMenuSelect = 26,
    kTextChanged = 27,
    kLineDetached = 28,
    kViewDeactivated = 29,
    kDocumentSaved = 30,
    kSelectionNotify = 31,
    kShapeDeleted = 32,
    kLineDeleted = 33,
    kQuery16 = 34,
    kQuery17 = 35,
    kFieldDefinitionsChanging = 36,
    kDocumentClosed = 38,
};

// These events go to the client whose companion is the menu concerned. Several clients may
// therefore hold the same one, and it can be sent without a document.
bool IsMenuEvent(std::int16_t index) {
    return index == kMenuCommand || index == kMenuPopup || index == kMenuSelect;
}

// These events may have many receivers for one notification, so AddClient skips the test for a
// conflicting type filter, and they can be sent without a document.
bool IsBroadcastEvent(std::int16_t index) {
    return index == kChartBroadcast || index == kBroadcastFirst || index == kBroadcastSecond;
}

/// The member's DISPID; the failure of the look-up, which tells also of a client that has gone.
HRESULT LookUp(IDispatch* object, const wchar_t* name, DISPID& id) {
    // Set before the call, so that a null object or a failed look-up leaves an id that CallClient
    // refuses.
    id = DISPID_UNKNOWN;
    // GetIDsOfNames takes the names as non-const pointers although it just reads them.
    auto* names = const_cast<LPOLESTR>(name);
    return object ? object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_SYSTEM_DEFAULT, &id) : E_POINTER;
}

// For callers that need no reason for a failure: a missing member and a failed call both give
// DISPID_UNKNOWN. NotifyClients uses LookUp instead, because it must tell a client that has gone
// from other failures.
DISPID FindMember(IDispatch* object, const wchar_t* name) {
    DISPID id = DISPID_UNKNOWN;
    return SUCCEEDED(LookUp(object, name, id)) ? id : DISPID_UNKNOWN;
}

/// Calls a member of a client with its arguments in order. A call that fails leaves `result` as it was.
HRESULT CallClient(IDispatch* object, DISPID id, WORD kind, std::span<VARIANT> arguments, VARIANT* result) {
    // An optional member can thus be called without a test first: FindMember's DISPID_UNKNOWN ends
    // here and the caller's preset answer stands.
    if (!object || id == DISPID_UNKNOWN)
        return DISP_E_MEMBERNOTFOUND;
    // The caller's array holds the arguments last first.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // Arguments a, b, c arrive here as c, b, a, which is the order that IDispatch::Invoke expects.
    // The VARIANTs are bitwise copies without references of their own, so the caller has to keep
    // the objects alive during the call and nothing is cleared afterwards.
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    Variant answer;
    const HRESULT called =
        object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, kind, &parameters, answer.Put(), nullptr, nullptr);
    // The old value is cleared before the answer moves in, and Detach hands over ownership, so the
    // answer is released once, by whoever owns `result`.
    if (SUCCEEDED(called) && result) {
        ::VariantClear(result);
        *result = answer.Detach();
    }
    return called;
}

/// The answer as the type wanted; `fallback` when it has no such form.
template <typename Value>
Value AnswerAs(const VARIANT& answer, VARTYPE type, Value fallback, Value VARIANT::*field) {
    // `type` and `field` must belong together, as VT_I4 with lVal do, because the field is read
    // from the union without a further test.
    Variant converted;
    if (FAILED(ChangeVariantType(converted.Put(), const_cast<VARIANT*>(&answer), 0, type)))
        return fallback;
    return converted.*field;
}

// A client without "GetVersion", or one whose call fails, keeps the preset 0. That differs from
// kClientVersion, so AddClient refuses it.
std::int32_t ClientVersion(IDispatch* client) {
    Variant answer = Variant::FromInt(0);
    CallClient(client, FindMember(client, L"GetVersion"), DISPATCH_METHOD, {}, &answer);
    return AnswerAs<LONG>(answer, VT_I4, 0, &VARIANT::lVal);
}

// Read as a property, and 0 when the client has none or its answer does not convert to a double.
double ClientId(IDispatch* client) {
    Variant answer = Variant::FromDouble(0.0);
    CallClient(client, FindMember(client, L"_UniqueGrovID"), DISPATCH_PROPERTYGET, {}, &answer);
    return AnswerAs<DOUBLE>(answer, VT_R8, 0.0, &VARIANT::dblVal);
}

// The application is lent to the client for the call, and the record that holds it must outlive
// this. A client without the member is passed over, and a failure is not reported.
void Acknowledge(IDispatch* client, const wchar_t* member, IDispatch* application) {
    VARIANT argument{};
    argument.vt = VT_DISPATCH;
    argument.pdispVal = application;
    CallClient(client, FindMember(client, member), DISPATCH_METHOD, {&argument, 1}, nullptr);
}

/// A client whose process has gone answers so; it is dropped.
bool HasGone(HRESULT result) {
    // Failures with other codes, such as an error raised inside a living client's "Call", do not
    // count, and the client stays registered.
    return result == RPC_E_DISCONNECTED || result == CO_E_OBJNOTCONNECTED || result == RPC_E_SERVER_DIED ||
           result == RPC_E_SERVER_DIED_DNE || result == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) ||
           result == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED);
}

void Tell(std::string text, ResourceId id) {
    Port<UserPort>::Get().Show({.text = std::move(text), .id = id, .icon = MessageIcon::Warning});
}

/// The type that the chart's "Type" reads: the one that a program gave the document, else its diagram type's.
std::string TypeNameOf(const CGrovDoc* document) {
    return document ? GetDocumentTypeName(*document) : std::string{};
}

// The current chart, or the first one when none is current; null for a document without charts,
// which the callers pass on as a null chart or object.
CChart* ChartOf(CGrovDoc& document) {
    if (CChart* current = document.GetCurrentChart())
        return current;
    return document.GetChartCount() > 0 ? &document.GetChart(0) : nullptr;
}

CDiagramObject* SelectedObjectOf(CChart* chart) {
    return chart ? chart->GetSelection().GetFirstObject() : nullptr;
}

// Takes no reference: the value must not be cleared, and the object has to outlive its use. A null
// object gives a VT_DISPATCH that holds null, so the argument keeps its place and type.
VARIANT DispatchArgument(IDispatch* object) {
    VARIANT value{};
    value.vt = VT_DISPATCH;
    value.pdispVal = object;
    return value;
}

}  // namespace

CEventRegistry::~CEventRegistry() {
    Clear();
}

// Compares the name with the resource strings one after another, so index 5 is found by string
// 64006. The copy event has no string and is tested last. kNoEvent, 1000, lies outside the array,
// so callers must test for it before they use the index.
std::int16_t CEventRegistry::FindEvent(std::string_view name) const {
    for (std::int16_t index = 0; index < kCopyEvent; ++index) {
        if (LoadResString(static_cast<ResourceId>(kFirstEventString + index)) == name)
            return index;
    }
    return name == kCopyEventName ? kCopyEvent : kNoEvent;
}

std::string CEventRegistry::GetEventName(std::int16_t index) const {
    if (index == kCopyEvent)
        return kCopyEventName;
    return index >= 0 && index < kCopyEvent ? LoadResString(static_cast<ResourceId>(kFirstEventString + index))
                                            : std::string{};
}

bool CEventRegistry::RegisterEvent(IDispatch* client, const std::string& clientName, const std::string& eventName,
                                   const std::string& typeFilter, IDispatch* companion) {
    const std::int16_t index = FindEvent(eventName);
    if (index == kNoEvent) {
        Tell(FormatResString(IDS_NO_SUCH_CLIENT_EVENT, eventName), IDS_NO_SUCH_CLIENT_EVENT);
        return false;
    }
    return AddClient(client, clientName, index, typeFilter, companion);
}

// All tests come before the record is made, so a refused client leaves the lists untouched. The
// version is tested first, before the client is asked for its id.
bool CEventRegistry::AddClient(IDispatch* client, const std::string& clientName, std::int16_t index,
                               const std::string& typeFilter, IDispatch* companion) {
    if (!client)
        return false;
    if (ClientVersion(client) != kClientVersion) {
        Tell(LoadResString(IDS_CLIENT_OF_ANOTHER_VERSION), IDS_CLIENT_OF_ANOTHER_VERSION);
        return false;
    }
    // The index goes straight into the array below, so negative ones and those from 40 up have to
    // stop here.
    if (index < 0 || index >= kEventCount)
        return false;
    const std::string eventName = GetEventName(index);
    const double id = ClientId(client);
    Clients& clients = m_events[static_cast<std::size_t>(index)];
    // An ordinary event belongs to one program for each type filter. If client 1 holds it for "A",
    // client 2 is refused for "A" but accepted for "B" or for the empty filter, because the
    // filters are compared as plain text.
    const bool shared = IsMenuEvent(index) || IsBroadcastEvent(index);
    const auto conflict = std::ranges::find_if(clients, [&](const std::shared_ptr<Client>& other) {
        return !shared && other->typeFilter == typeFilter && other->id != id;
    });
    // The filter plays no part here: a client registered for "A" that asks for "B" on the same
    // event is refused too, so it has one record a list. This is decided before the conflict is
    // reported, so such a client causes no message even when another program holds "B".
    const bool already = std::ranges::any_of(clients, [&](const auto& other) { return other->id == id; });
    if (already)
        return false;
    if (conflict != clients.end()) {
        const std::string& other = (*conflict)->name;
        if (!clientName.empty() && !other.empty())
            Tell(FormatResString(IDS_CLIENT_EVENT_TAKEN_BY, eventName, other, clientName, other, clientName),
                 IDS_CLIENT_EVENT_TAKEN_BY);
        else
            Tell(FormatResString(IDS_CLIENT_EVENT_TAKEN, eventName), IDS_CLIENT_EVENT_TAKEN_BY);
        return false;
    }
    auto record = std::make_shared<Client>();
    record->client = client;
    record->id = id;
    record->typeFilter = typeFilter;
    record->name = clientName;
    record->companion = companion;
    record->application = AcquireClientAutoApp();
    // The record joins the list before the client is told, so code that the client runs in
    // "RegisterAck" already finds itself registered. The local pointer keeps the record valid for
    // the lines below even if the client unregisters during that call.
    clients.push_back(record);
    Acknowledge(client, L"RegisterAck", record->application.Get());
    const DISPID call = FindMember(client, L"Call");
    // A client without "Call" yet is still accepted; the 0 makes NotifyClients look again at the
    // next event.
    record->callId = call == DISPID_UNKNOWN ? 0 : call;
    return true;
}

bool CEventRegistry::UnRegisterEvent(IDispatch* client, const std::string& eventName, const std::string& typeFilter,
                                     double id) {
    std::int16_t first = 0;
    // The loop below includes `last`, so without a name it also visits entry 40, which the array
    // has for that purpose beyond the 40 events.
    std::int16_t last = kEventCount;
    if (!eventName.empty()) {
        first = last = FindEvent(eventName);
        if (first == kNoEvent)
            return false;
    }
    // Asked once, before the loop, since it calls into the client. An id that the caller gives is
    // used as it is.
    if (client && id == 0.0)
        id = ClientId(client);
    // With neither name nor filter, the client's record goes from every list whatever its filter.
    // With a name, the filter counts even when empty: a record for "A" stays when the call gives
    // the event and no filter. A record with an empty filter matches either way.
    const bool filtered = !typeFilter.empty() || !eventName.empty();
    bool removed = false;
    for (std::int16_t index = first; index <= last; ++index) {
        Clients& clients = m_events[static_cast<std::size_t>(index)];
        const auto found = std::ranges::find_if(clients, [&](const std::shared_ptr<Client>& record) {
            return record->id == id && (!filtered || record->typeFilter.empty() || record->typeFilter == typeFilter);
        });
        if (found == clients.end())
            continue;
        // Copied before the erase, which ends the iterator and may drop the list's last reference;
        // the client, its id, companion and application are still needed below.
        const std::shared_ptr<Client> record = *found;
        clients.erase(found);
        // A client that leaves every event, or the menu command event, takes the menus made for it along.
        if ((eventName.empty() || index == kMenuCommand) && AsScriptMenu(record->companion.Get()))
            ReleaseMenusOfClient(record->id);
        // A program that leaves all events at once gets no acknowledgement for the separate lists.
        if (!eventName.empty())
            Acknowledge(record->client.Get(), L"UnRegisterAck", record->application.Get());
        removed = true;
    }
    return removed;
}

// Answers copies of the shared pointers, so that NotifyClients can walk them while clients
// register and unregister. An ordinary or menu event gets at most one receiver, the first match in
// registration order. With filters "A", empty and "B", a document of type "B" goes to the second
// client, not to the closer match behind it.
CEventRegistry::Clients CEventRegistry::FindReceivers(std::int16_t index, CGrovDoc* document, IDispatch* menu) const {
    const Clients& clients = m_events[static_cast<std::size_t>(index)];
    const bool broadcast = IsBroadcastEvent(index);
    const bool forMenu = IsMenuEvent(index);
    // An ordinary event is chosen by the document's type, so without a document nobody receives
    // it, not even a client with an empty filter.
    if (!document && !broadcast && !forMenu)
        return {};
    const std::string typeName = TypeNameOf(document);
    Clients receivers;
    for (const std::shared_ptr<Client>& client : clients) {
        if (!receivers.empty()) {
            // A broadcast goes on to every later client, whatever its filter.
            if (broadcast)
                receivers.push_back(client);
            continue;
        }
        // A broadcast without a document starts at the first client. A menu event without one
        // reaches only clients with an empty filter, because there is no type to compare.
        const bool matches =
            (broadcast && !document) || client->typeFilter.empty() || (document && client->typeFilter == typeName);
        if (matches && (!forMenu || client->companion.Get() == menu))
            receivers.push_back(client);
    }
    return receivers;
}

// Leaves this one event's list; the client's records for other events stay until they are notified
// or unregistered themselves. Nothing happens when the record has already left.
void CEventRegistry::Drop(std::int16_t index, const std::shared_ptr<Client>& client) {
    std::erase(m_events[static_cast<std::size_t>(index)], client);
}

bool CEventRegistry::NotifyClients(std::int32_t stringId, CGrovDoc* document, const ClientNotice& notice) {
    // Turns the string id back into an index: 64040 gives 39, the copy event.
    const auto index = static_cast<std::int16_t>(stringId - kFirstEventString);
    // No call may leave the thread while it serves a call that another thread sent it.
    if (index < 0 || index >= kEventCount || ::InSendMessage())
        return false;
    // A fixed copy of the receivers, because each call below may run code that changes the lists.
    const Clients receivers = FindReceivers(index, document, notice.menu);
    // Returning here spares making the wrappers for an event that nobody listens to.
    if (receivers.empty())
        return false;

    // These pointers hold the wrappers for the whole loop; the arguments built below merely borrow
    // them.
    const ComPtr<IDispatch> application = AcquireClientAutoApp();
    CChart* chart = document ? ChartOf(*document) : nullptr;
    const ComPtr<IDispatch> chartWrapper = chart ? GetAutoChart(*chart) : nullptr;
    const ComPtr<IDispatch> object = notice.object ? CAutoObject::GetObjectDispatch(notice.object) : nullptr;
    ComPtr<IDispatch> second = notice.second ? CAutoObject::GetObjectDispatch(notice.second) : nullptr;
    // A linked document takes the place of `second`, so the argument carries its first chart's
    // wrapper instead of an object's. Without a chart there, `second` stays as it was.
    if (notice.linkedDocument && notice.linkedDocument->GetChartCount() > 0)
        second = GetAutoChart(notice.linkedDocument->GetChart(0));
    // With an object, its value of the event's field (of no field when the event names none).
    const ComPtr<IDispatch> field =
        object ? CAutoFieldValue::Make(object.Get(), static_cast<FieldId>(notice.fieldId)) : nullptr;

    // One TRUE is enough, and it does not end the round: later receivers are still called and
    // cannot take it back.
    bool cancelled = false;
    for (const std::shared_ptr<Client>& receiver : receivers) {
        // A receiver that an earlier one unregistered is not called.
        const Clients& still = m_events[static_cast<std::size_t>(index)];
        if (std::ranges::find(still, receiver) == still.end())
            continue;
        // For the two view events the id is asked for each time, even when it is known, so a
        // client that has gone shows itself in the look-up before it is called.
        if (receiver->callId == 0 || index == kViewActivated || index == kViewDeactivated) {
            DISPID call = DISPID_UNKNOWN;
            if (const HRESULT found = LookUp(receiver->client.Get(), L"Call", call); FAILED(found)) {
                if (HasGone(found)) {
                    Drop(index, receiver);
                    continue;
                }
                // A look-up that fails for another reason ends the round: the receivers behind
                // this one are not called, and the answers gathered so far stand.
                break;
            }
            receiver->callId = call;
        }
        // The ten arguments of "Call", in the order that clients rely on: event index,
        // application, chart, object, second object, field value, menu, menu item, short and long
        // number. CallClient reverses them. All are passed each time, with null or 0 where the
        // event has nothing to give.
        VARIANT arguments[10] = {};
        arguments[0].vt = VT_I2;
        arguments[0].iVal = index;
        arguments[1] = DispatchArgument(application.Get());
        arguments[2] = DispatchArgument(chartWrapper.Get());
        arguments[3] = DispatchArgument(object.Get());
        arguments[4] = DispatchArgument(second.Get());
        arguments[5] = DispatchArgument(field.Get());
        arguments[6] = DispatchArgument(notice.menu);
        arguments[7] = DispatchArgument(notice.menuItem);
        arguments[8].vt = VT_I2;
        arguments[8].iVal = notice.shortValue;
        arguments[9].vt = VT_I4;
        arguments[9].lVal = notice.longValue;
        // Preset to FALSE because CallClient leaves it alone when a call fails, so a failing
        // client cancels nothing.
        Variant answer = Variant::FromBool(false);
        const HRESULT result =
            CallClient(receiver->client.Get(), receiver->callId, DISPATCH_METHOD, arguments, &answer);
        if (HasGone(result)) {
            Drop(index, receiver);
            continue;
        }
        // An answer that has no boolean form counts as FALSE.
        if (AnswerAs<VARIANT_BOOL>(answer, VT_BOOL, VARIANT_FALSE, &VARIANT::boolVal) != VARIANT_FALSE)
            cancelled = true;
    }
    return cancelled;
}

bool CEventRegistry::NotifyClientsForChart(std::int32_t stringId, CChart& chart, const ClientNotice& notice) {
    return NotifyClients(stringId, &chart.GetDocument(), notice);
}

int CEventRegistry::GetClientCount(std::int16_t index) const {
    return index >= 0 && index <= kEventCount ? static_cast<int>(m_events[static_cast<std::size_t>(index)].size()) : 0;
}

// Drops the lists' references without any "UnRegisterAck". A round of calls in progress still
// holds its own copies, but finds the records gone from the list and skips them.
void CEventRegistry::Clear() {
    for (Clients& clients : m_events)
        clients.clear();
}

double GetClientUniqueId(IDispatch* client) {
    return client ? ClientId(client) : 0.0;
}

CEventRegistry& GetEventRegistry() {
    // Kept until the process ends: releasing outside clients at unload would call them under the loader lock. The
    // library lets them go when it stops (`Clear`).
    static auto* registry = new CEventRegistry;
    return *registry;
}

namespace {

// NotifyClients takes string ids and subtracts the same base again, so kPasted travels as 64022
// and arrives as 21.
std::int32_t StringOf(std::int16_t index) {
    return CEventRegistry::kFirstEventString + index;
}

// The window handle as a 32-bit number, which holds it because Windows handles have 32 significant
// bits even in 64-bit processes; 0 while there is no main window.
std::int32_t MainWindowValue() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? HandleToLong(main->GetSafeHwnd()) : 0;
}

/// The chart events that the registry knows. A receiver's answer cancels only the query before a document closes,
/// the broadcast, the deletion of objects, the menu events and the queries 16 to 18.
bool NotifyChartEvent(CGrovDoc& document, std::int32_t id, ClientNotice notice) {
    CEventRegistry& registry = GetEventRegistry();
    CChart* chart = ChartOf(document);
    // Holds the notice by reference, so the object or number that a case sets below still reaches
    // the clients.
    const auto notify = [&](std::int16_t index) { return registry.NotifyClients(StringOf(index), &document, notice); };
    std::int16_t index = -1;
    // Stays false for events that merely inform: their receivers are called all the same, but
    // their TRUE is dropped at the end.
    bool answerCounts = false;
    switch (id) {
    case 1:
        index = kDocumentNew;
        break;
    case 2:
        index = kDocumentOpened;
        break;
    case 3:
        index = kDocumentClosing;
        answerCounts = true;
        break;
    case 4:
        index = kDocumentClosed;
        break;
    case 5:
        index = kChartChanged;
        break;
    case 6:
        index = kDocumentSaved;
        break;
    case 7:
        index = kViewActivated;
        break;
    case 8:
        index = kViewDeactivated;
        break;
    case 9:
        notice.object = SelectedObjectOf(chart);
        index = kPasted;
        break;
    case 10: {
        // With the number 1 the selected object is passed and two events go out, first
        // kSelectionNotify and then kSelectionChanged. With another number just the first is sent,
        // without an object. Neither answer can cancel.
        const bool one = notice.shortValue == 1;
        notice.object = one ? SelectedObjectOf(chart) : nullptr;
        notify(kSelectionNotify);
        if (one)
            notify(kSelectionChanged);
        return false;
    }
    case 11: {
        // Nothing is sent for a broadcast whose number is 0.
        if (notice.shortValue == 0)
            return false;
        // The object comes from the selection in the application's current document, which need
        // not be `document`; the chart argument and the type filter still follow `document`.
        CGrovDoc* current = GetGrovApp().GetCurrentDocument();
        notice.object = SelectedObjectOf(current ? ChartOf(*current) : nullptr);
        index = kChartBroadcast;
        answerCounts = true;
        break;
    }
    case 12:
        notice.object = SelectedObjectOf(chart);
        index = kObjectsDeleting;
        answerCounts = true;
        break;
    case 13:
    case 14:
    case 15:
        // The registry numbers run the other way: 13, 14 and 15 become 26, 25 and 24.
        index = id == 13 ? kMenuSelect : id == 14 ? kMenuPopup : kMenuCommand;
        answerCounts = true;
        break;
    case 16:
    case 17:
    case 18:
        // Replaces whatever long number the caller gave.
        notice.longValue = MainWindowValue();
        index = id == 16 ? kQuery16 : id == 17 ? kQuery17 : kFieldDefinitionsChanging;
        answerCounts = true;
        break;
    default:
        return false;
    }
    const bool answered = notify(index);
    // A TRUE for a saved document, event 6, ends as false here, while one for event 3 is passed
    // on.
    return answerCounts && answered;
}

/// The object events at chart level that the registry knows; only a click and a double click can be cancelled.
bool NotifyObjectEvent(CGrovDoc& document, std::int32_t event, ClientNotice notice) {
    CEventRegistry& registry = GetEventRegistry();
    const auto notify = [&](std::int16_t index) { return registry.NotifyClients(StringOf(index), &document, notice); };
    // Without an object the type matches neither shape nor line, so the creation and deletion
    // events below send nothing.
    const ObjectType type = notice.object ? notice.object->GetType() : ObjectType::Any;
    switch (event) {
    case 1:
        // Objects of other types have no registry event for their creation, and none for their
        // deletion below.
        if (type == ObjectType::Shape || type == ObjectType::Line)
            notify(type == ObjectType::Shape ? kShapeCreated : kLineCreated);
        return false;
    case 2:
        if (type == ObjectType::Shape || type == ObjectType::Line)
            notify(type == ObjectType::Shape ? kShapeDeleted : kLineDeleted);
        return false;
    case 3:
        // The object that came with the event is set aside for the first selected one of the
        // document's chart, which may be null.
        notice.object = SelectedObjectOf(ChartOf(document));
        notify(kShapeReplaced);
        return false;
    case 13:
        notify(kTextChanged);
        return false;
    case 15:
        notify(kLineAttached);
        return false;
    case 16:
        notify(kLineDetached);
        return false;
    case 17:
        notify(kObjectLinked);
        return false;
    case 19:
        return notify(kObjectClicked);
    case 20:
        return notify(kObjectDoubleClicked);
    case 23:
        notify(kFieldValueChanged);
        return false;
    default:
        return false;
    }
}

// The lowest 32-bit value. The other results are 16-bit numbers from -32768 to 32767, so none can
// be mistaken for it.
constexpr std::int32_t kNoResult = static_cast<std::int32_t>(0x80000000);

// Also true for numbers outside both ranges: 38 is listed, 1000 lies between 1 to 44 and 1001 to
// 1062, and both have no result, while 43 has one.
bool IsWithoutResult(std::int32_t id) {
    const auto in = [id](std::int32_t first, std::int32_t last) { return id >= first && id <= last; };
    return id == 30 || in(36, 40) || id == 1012 || id == 1014 || id == 1032 || in(1035, 1042) || in(1046, 1048) ||
           in(1051, 1061) || !(in(1, 44) || in(1001, 1062));
}

/// What the typed arguments of an event carry into a notice: the line of a line end, its end, a field, a number.
ClientNotice NoticeOf(CDiagramObject* object, const EventArguments& arguments) {
    // Arguments of a kind not handled below leave the other members at null and 0. The notice
    // holds plain pointers, so it must not outlive the arguments or the object.
    ClientNotice notice{.object = object};
    if (const auto* end = std::get_if<LineEndArguments>(&arguments)) {
        notice.second = end->line;
        // 0 for the source end of the line, 1 for the other one.
        notice.shortValue = end->isSource ? 0 : 1;
        // A detached end tells whether it now rests on nothing.
        notice.longValue = end->isFree ? 1 : 0;
    } else if (const auto* field = std::get_if<FieldArgument>(&arguments)) {
        notice.fieldId = field->fieldId;
    } else if (const auto* number = std::get_if<NumberArgument>(&arguments)) {
        // The short number keeps the low 16 bits and the long one the whole: 70000 is passed as
        // 4464 and 70000.
        notice.shortValue = static_cast<std::int16_t>(number->value);
        notice.longValue = number->value;
    } else if (const auto* menu = std::get_if<MenuArguments>(&arguments)) {
        notice.menu = menu->menu;
        notice.menuItem = menu->item;
        notice.longValue = menu->number;
    }
    return notice;
}

}  // namespace

std::int32_t NotifyRegisteredClients(CGrovDoc& document, std::int32_t id, bool& cancel, const ClientNotice& notice) {
    // 1019 becomes object event 19, a click, while 19 itself would be a chart event. Both
    // functions take the notice by value, so an object or number that they put in does not show in
    // the caller's notice or in the result below.
    cancel = id > 1000 ? NotifyObjectEvent(document, id - 1000, notice) : NotifyChartEvent(document, id, notice);
    return IsWithoutResult(id) ? kNoResult : notice.shortValue;
}

void RegisteredClientsPort::OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                                          EventReply& reply) {
    CChart* chart = object.GetChart();
    // The document is reached through the chart, and without it there is no type to choose
    // receivers by.
    if (!chart)
        return;
    bool cancel = false;
    NotifyRegisteredClients(chart->GetDocument(), 1000 + static_cast<std::int32_t>(event), cancel,
                            NoticeOf(&object, arguments));
    // Written on a cancel alone; otherwise the reply keeps what was decided before this step.
    if (cancel) {
        reply.cancelled = true;
        reply.proceed = false;
    }
}

void RegisteredClientsPort::OnChartEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments,
                                         EventReply& reply) {
    bool cancel = false;
    // Chart events carry no object of their own; NotifyChartEvent fills in the selected one where
    // the event calls for it.
    NotifyRegisteredClients(document, static_cast<std::int32_t>(event), cancel, NoticeOf(nullptr, arguments));
    if (cancel) {
        reply.cancelled = true;
        reply.proceed = false;
    }
}

void RegisteredClientsPort::OnClientEvent(CChart& chart, ClientEvent event, const EventArguments& arguments,
                                          EventReply&) {
    // These are told directly by editing code; no answer of theirs changes what it does.
    ClientNotice notice = NoticeOf(nullptr, arguments);
    // A copy is told without an object; the other events carry the first selected object of the
    // chart, or null when nothing is selected.
    if (event != ClientEvent::Copied)
        notice.object = SelectedObjectOf(&chart);
    // The values of ClientEvent serve as string ids without conversion, so they have to lie from
    // 64001 to 64040; NotifyClients ignores others.
    GetEventRegistry().NotifyClientsForChart(static_cast<std::int32_t>(event), chart, notice);
}

}  // namespace ledgrove
