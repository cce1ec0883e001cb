// Hands events to the event port and then to the registered outside programs, and keeps the failures of receivers
// away from the operation that fired.
#include "core/model/events/events.h"

#include <optional>

#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/events/macro_events.h"
#include "core/ports/client_event_port.h"
#include "core/ports/event_port.h"

namespace ledgrove {
namespace {

template <typename Receivers, typename Source, typename Event>
void DeliverTo(void (Receivers::*receiver)(Source&, Event, const EventArguments&, EventReply&), Source& source,
               Event event, const EventArguments& arguments, EventReply& reply) {
    try {
        (Port<Receivers>::Get().*receiver)(source, event, arguments, reply);
    } catch (...) {
        reply.cancelled = true;
    }
}

/// The event port's receivers first; the registered programs hear only of what none of them cancelled.
template <typename Source, typename Event>
EventReply Deliver(void (EventPort::*receiver)(Source&, Event, const EventArguments&, EventReply&),
                   void (ClientEventPort::*clients)(Source&, Event, const EventArguments&, EventReply&), Source& source,
                   Event event, const EventArguments& arguments) {
    EventReply reply;
    const ScopedEventDelivery delivery;
    if (delivery.IsTooDeep())
        return reply;
    if (Port<EventPort>::IsInstalled())
        DeliverTo(receiver, source, event, arguments, reply);
    if (!reply.cancelled && reply.proceed && Port<ClientEventPort>::IsInstalled())
        DeliverTo(clients, source, event, arguments, reply);
    return reply;
}

/// The diagram's event that a chart event raises.
std::optional<DiagramMacroEvent> DiagramEventOf(ChartEvent event) {
    switch (event) {
    case ChartEvent::OnClick:
        return DiagramMacroEvent::OnClick;
    case ChartEvent::OnDoubleClick:
        return DiagramMacroEvent::OnDoubleClick;
    case ChartEvent::OnRightMouseDown:
        return DiagramMacroEvent::OnMouseDown;
    case ChartEvent::OnPageSetupChanged:
        return DiagramMacroEvent::OnPageSetupChange;
    default:
        return std::nullopt;
    }
}

/// These have no proceed flag of their own.
bool IsVetoedByCancelling(ChartEvent event) {
    return event == ChartEvent::OnQueryClose || event == ChartEvent::OnQueryDeleteObjects ||
           event == ChartEvent::OnQueryReplaceShapes || event == ChartEvent::OnQueryDisconnect;
}

}  // namespace

EventReply FireObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments) {
    // A line that goes lets go of its ends first, and its ends and it hear of that before they hear it go.
    if (CLine* line = event == ObjectEvent::OnDelete ? object.AsLine() : nullptr)
        AnnounceLineDeletion(*line);
    // The object's own wrappers first: once one of their sinks cancels, nobody else hears the event.
    if (!TellObjectWrappers(object, event, arguments))
        return EventReply{.proceed = false, .cancelled = true};
    if (!Port<EventPort>::IsInstalled() && !Port<ClientEventPort>::IsInstalled())
        return {};
    const CObjectRef keepAlive{&object};
    return Deliver(&EventPort::OnObjectEvent, &ClientEventPort::OnObjectEvent, object, event, arguments);
}

bool QueryObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments) {
    return FireObjectEvent(object, event, arguments).proceed;
}

EventReply FireDocumentEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments) {
    return Deliver(&EventPort::OnChartEvent, &ClientEventPort::OnChartEvent, document, event, arguments);
}

bool QueryDocumentEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments) {
    const EventReply reply = FireDocumentEvent(document, event, arguments);
    return reply.proceed && !(reply.cancelled && IsVetoedByCancelling(event));
}

EventReply FireChartEvent(CChart& chart, ChartEvent event, const EventArguments& arguments) {
    // A click, a double-click or a right button where no object is, and a change of the pages, are the diagram's own
    // events first. A handler that cancels the mouse's event keeps it from the chart's receivers; a click or a right
    // button so taken counts as handled, a double-click does not.
    if (const std::optional<DiagramMacroEvent> own = DiagramEventOf(event);
        own && !FireMacroEvent(chart, *own, arguments))
        return EventReply{.proceed = true, .cancelled = event != ChartEvent::OnDoubleClick};
    return FireDocumentEvent(chart.GetDocument(), event, arguments);
}

bool QueryChartEvent(CChart& chart, ChartEvent event, const EventArguments& arguments) {
    return QueryDocumentEvent(chart.GetDocument(), event, arguments);
}

bool FireChartNotify(CChart& chart, ClientEvent event, const EventArguments& arguments) {
    EventReply reply;
    const ScopedEventDelivery delivery;
    if (!delivery.IsTooDeep() && Port<ClientEventPort>::IsInstalled())
        DeliverTo(&ClientEventPort::OnClientEvent, chart, event, arguments, reply);
    return reply.proceed;
}

}  // namespace ledgrove
