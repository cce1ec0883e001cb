// Hands events to the event port, and keeps the failures of receivers away from the operation that fired.
#include "core/model/events/events.h"

#include "core/model/chart/chart.h"
#include "core/ports/event_port.h"

namespace ledgrove {
namespace {

template <typename Source, typename Event>
EventReply Deliver(void (EventPort::*receiver)(Source&, Event, const EventArguments&, EventReply&), Source& source,
                   Event event, const EventArguments& arguments) {
    EventReply reply;
    try {
        (Port<EventPort>::Get().*receiver)(source, event, arguments, reply);
    } catch (...) {
        reply.cancelled = true;
    }
    return reply;
}

/// These have no proceed flag of their own.
bool IsVetoedByCancelling(ChartEvent event) {
    return event == ChartEvent::OnQueryClose || event == ChartEvent::OnQueryDeleteObjects ||
           event == ChartEvent::OnQueryReplaceShapes || event == ChartEvent::OnQueryDisconnect;
}

}  // namespace

EventReply FireObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments) {
    if (!Port<EventPort>::IsInstalled())
        return {};
    const CObjectRef keepAlive{&object};
    return Deliver(&EventPort::OnObjectEvent, object, event, arguments);
}

bool QueryObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments) {
    return FireObjectEvent(object, event, arguments).proceed;
}

EventReply FireDocumentEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments) {
    return Deliver(&EventPort::OnChartEvent, document, event, arguments);
}

bool QueryDocumentEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments) {
    const EventReply reply = FireDocumentEvent(document, event, arguments);
    return reply.proceed && !(reply.cancelled && IsVetoedByCancelling(event));
}

EventReply FireChartEvent(CChart& chart, ChartEvent event, const EventArguments& arguments) {
    return FireDocumentEvent(chart.GetDocument(), event, arguments);
}

bool QueryChartEvent(CChart& chart, ChartEvent event, const EventArguments& arguments) {
    return QueryDocumentEvent(chart.GetDocument(), event, arguments);
}

bool FireChartNotify(CChart& chart, ClientEvent event, const EventArguments& arguments) {
    return Deliver(&EventPort::OnClientEvent, chart, event, arguments).proceed;
}

}  // namespace ledgrove
