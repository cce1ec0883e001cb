// Listens to the model's events for as long as it lives, and lets a test answer them.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "core/ports/client_event_port.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <variant>
#include <vector>

namespace ledgrove {

// The variant keeps the family along with the number, so a chart event and an object event with
// equal numbers remain different events.
struct LoggedEvent {
    std::variant<ObjectEvent, ChartEvent, ClientEvent, ObjectMacroEvent, DiagramMacroEvent, DocumentMacroEvent> id;
    const CDiagramObject* object = nullptr;  ///< Null for the events of charts and documents.

    bool operator==(const LoggedEvent&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const LoggedEvent& event) {
        // The names follow the order of the variant's alternatives, since index() picks among
        // them: a ChartEvent has index 1 and prints as "chart". A new alternative needs its name
        // at the same position.
        constexpr const char* kFamilies[] = {"object", "chart", "client", "macro", "diagram macro", "document macro"};
        out << kFamilies[event.id.index()] << " event ";
        return out << std::visit([](auto id) { return ToUnderlying(id); }, event.id) << " of " << event.object;
    }
};

using LoggedEvents = std::vector<LoggedEvent>;

class EventLog final : private EventPort {
public:
    using Handler = std::function<void(const EventArguments&, EventReply&)>;

    /// An event without an object is handled for every object.
    void On(const LoggedEvent& event, Handler handler) { m_handlers.emplace_back(event, std::move(handler)); }
    // Handlers share one reply and run in the order they were added, so one added later can still
    // set `proceed` again.
    void Veto(const LoggedEvent& event) {
        On(event, [](const EventArguments&, EventReply& reply) { reply.proceed = false; });
    }

    // Compares the object too. An event given without an object counts just those logged without
    // one, whereas for On it matches every object.
    [[nodiscard]] int Count(const LoggedEvent& event) const {
        return static_cast<int>(std::ranges::count(m_events, event));
    }

    /// Empties the log, and answers its events of the given families, or all.
    template <typename... Families>
    LoggedEvents Take() {
        // The whole log is emptied before filtering, so events of families not asked for are
        // dropped as well and a later Take does not answer them.
        LoggedEvents events = std::exchange(m_events, {});
        if constexpr (sizeof...(Families) > 0)
            std::erase_if(events,
                          [](const LoggedEvent& e) { return !(std::holds_alternative<Families>(e.id) || ...); });
        return events;
    }

private:
    // The event is noted before its handlers run, so a handler that calls Count already finds it.
    // Handlers must not call On, because growing the vector would invalidate this loop.
    void Log(const LoggedEvent& event, const EventArguments& arguments, EventReply& reply) {
        m_events.push_back(event);
        for (const auto& [handled, handler] : m_handlers) {
            if (handled.id == event.id && (!handled.object || handled.object == event.object))
                handler(arguments, reply);
        }
    }

    void OnObjectEvent(CDiagramObject& object, ObjectEvent id, const EventArguments& in, EventReply& out) override {
        Log({id, &object}, in, out);
    }
    // Chart events arrive with a document and no diagram object, so they are logged with a null
    // object.
    void OnChartEvent(CGrovDoc&, ChartEvent id, const EventArguments& in, EventReply& out) override {
        Log({id}, in, out);
    }
    void OnObjectMacroEvent(CDiagramObject& object, ObjectMacroEvent id, const EventArguments& in,
                            EventReply& out) override {
        Log({id, &object}, in, out);
    }
    void OnDiagramMacroEvent(CChart&, DiagramMacroEvent id, const EventArguments& in, EventReply& out) override {
        Log({id}, in, out);
    }
    void OnDocumentMacroEvent(CGrovDoc&, DocumentMacroEvent id, const EventArguments& in, EventReply& out) override {
        Log({id}, in, out);
    }

    /// What editing code tells the registered programs directly.
    class ClientEvents final : public ClientEventPort {
    public:
        explicit ClientEvents(EventLog& log) : m_log{log} {}
        void OnClientEvent(CChart&, ClientEvent id, const EventArguments& in, EventReply& out) override {
            m_log.Log({id}, in, out);
        }

    private:
        EventLog& m_log;
    };

    // The order of these members matters: the log and the handlers are built before the ports are
    // installed and destroyed after those are gone, so an event never meets a missing vector. For
    // the same reason m_clientEvents precedes the port that refers to it.
    LoggedEvents m_events;
    std::vector<std::pair<LoggedEvent, Handler>> m_handlers;
    ScopedPort<EventPort> m_installed{*this};
    ClientEvents m_clientEvents{*this};
    ScopedPort<ClientEventPort> m_clientsInstalled{m_clientEvents};
};

}  // namespace ledgrove
