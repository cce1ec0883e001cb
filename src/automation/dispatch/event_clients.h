// Outside programs that asked to be told of events: the program-wide registry of their objects, one list an event,
// and the last step of the chart-level pass, which tells them and lets some of them cancel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/client_event_port.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;

/// What a notification hands the clients, besides the event and the document; absent objects are null.
struct ClientNotice {
    CDiagramObject* object = nullptr;
    CDiagramObject* second = nullptr;
    /// For an object that was linked: the document it now links to, whose first chart is passed as the second object.
    CGrovDoc* linkedDocument = nullptr;
    std::int32_t fieldId = 0;
    std::int16_t shortValue = 0;
    std::int32_t longValue = 0;
    IDispatch* menu = nullptr;
    IDispatch* menuItem = nullptr;
};

/// The registry events: 0 to 38 named by the strings 64001 to 64039, 39 "ChartCopyNOTIFY".
class CEventRegistry : NonCopyable {
public:
    /// The index of a name that names no event.
    static constexpr std::int16_t kNoEvent = 1000;
    /// The string id of event 0; an event's string id is this plus its index.
    static constexpr std::int32_t kFirstEventString = 64001;
    static constexpr std::int16_t kEventCount = 40;
    static constexpr std::int16_t kCopyEvent = 39;
    /// The version that a client's "GetVersion" must answer.
    static constexpr std::int32_t kClientVersion = 0x10001;

    CEventRegistry() = default;
    ~CEventRegistry();

    /// The event of that name, compared case-sensitively; kNoEvent when none has it.
    std::int16_t FindEvent(std::string_view name) const;
    /// Empty for an index that is no event.
    std::string GetEventName(std::int16_t index) const;

    /// Refuses a name that names no event with a message, otherwise AddClient.
    bool RegisterEvent(IDispatch* client, const std::string& clientName, const std::string& eventName,
                       const std::string& typeFilter, IDispatch* companion);
    /// Adds the client at the end of the event's list. Refused, with a message, for a client of another version, and
    /// for an ordinary event that another program holds for the same type filter; refused silently for a client that
    /// is registered for the event already.
    bool AddClient(IDispatch* client, const std::string& clientName, std::int16_t index, const std::string& typeFilter,
                   IDispatch* companion);
    /// Removes at most one record a list: of the named event's list only, or of every list when the name is empty.
    /// With a client and an id of 0, the id is the client's. True when a record was removed.
    bool UnRegisterEvent(IDispatch* client, const std::string& eventName, const std::string& typeFilter, double id);

    /// Calls the receivers of the event (its string id) for the document (null for none); true when one answered
    /// TRUE. A receiver that has gone is dropped.
    bool NotifyClients(std::int32_t stringId, CGrovDoc* document, const ClientNotice& notice);
    bool NotifyClientsForChart(std::int32_t stringId, CChart& chart, const ClientNotice& notice);

    /// The records of an event, in registration order.
    int GetClientCount(std::int16_t index) const;
    /// Releases every client, as at the end of the program.
    void Clear();

private:
    struct Client;
    using Clients = std::vector<std::shared_ptr<Client>>;

    /// The receivers of the event, in the order in which they are called.
    Clients FindReceivers(std::int16_t index, CGrovDoc* document, IDispatch* menu) const;
    void Drop(std::int16_t index, const std::shared_ptr<Client>& client);

    /// Entry 40 exists, but no name or index reaches it.
    std::array<Clients, kEventCount + 1> m_events;
};

CEventRegistry& GetEventRegistry();

/// The id by which the registry knows a client (its "_UniqueGrovID"); 0 when it has none.
double GetClientUniqueId(IDispatch* client);

/// The last step of a chart-level pass that nobody cancelled: chart events (1 to 44) and object events at chart level
/// (1000 plus the object event) tell the registered programs. `cancel` becomes whether a receiver cancelled, for the
/// events whose answer counts. Answers the event's result: 0x80000000 for the events that have none.
/// The notice's object is the event's object; its number is the event's short argument, which a chart event such as
/// the broadcast (11) gives. The simulation's events have their defaults in the run itself.
std::int32_t NotifyRegisteredClients(CGrovDoc& document, std::int32_t id, bool& cancel, const ClientNotice& notice);

/// The registered programs as the model's events reach them. The library installs it.
class RegisteredClientsPort final : public ClientEventPort {
public:
    void OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                       EventReply& reply) override;
    void OnChartEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments,
                      EventReply& reply) override;
    void OnClientEvent(CChart& chart, ClientEvent event, const EventArguments& arguments, EventReply& reply) override;
};

}  // namespace ledgrove
