// Fires the events of objects and documents at event scripts, their sinks and the registered outside programs.
//
// A failing receiver never fails the operation that fired: the event then counts as cancelled.
#pragma once

#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CChart;
class CGrovDoc;

/// The object stays alive through the event, even if a receiver deletes it from its chart.
EventReply FireObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments = {});
/// Fires an event that comes before its operation; false when it was vetoed.
[[nodiscard]] bool QueryObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments = {});

EventReply FireDocumentEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments = {});
/// Fires an event that comes before its operation; false when it was vetoed, in whichever way that event is.
[[nodiscard]] bool QueryDocumentEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments = {});

// These fire on the chart's document, and so are delivered for its current chart.
EventReply FireChartEvent(CChart& chart, ChartEvent event, const EventArguments& arguments = {});
[[nodiscard]] bool QueryChartEvent(CChart& chart, ChartEvent event, const EventArguments& arguments = {});

/// Tells the outside programs registered for the event; false when one of them objects.
bool FireChartNotify(CChart& chart, ClientEvent event, const EventArguments& arguments = {});

}  // namespace ledgrove
