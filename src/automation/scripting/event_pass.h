// The event port of the library: each object, chart and document event reaches the owner's event script, the sinks of
// the owner's dispatch wrapper and, at chart level, the document's script and the chart wrapper's sinks, and their
// answers become the event's reply.
#pragma once

#include <cstdint>
#include <functional>

#include "core/ports/event_port.h"

namespace ledgrove {

class CEventScript;

/// Whether an event pass is running (events nest).
[[nodiscard]] bool IsEventInProgress();

class CEventPass final : public EventPort {
public:
    void OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                       EventReply& reply) override;
    void OnChartEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments,
                      EventReply& reply) override;
    void OnDocumentOpened(CGrovDoc& document) override;

    /// The chart-level pass: the document's script, then the chart wrapper's sinks. `event` is a chart event, or 1000
    /// plus an object event with its object (without one, only clicks and double clicks reach the chart).
    static void DispatchChartEvent(CGrovDoc& document, CChart& chart, std::int32_t event, CDiagramObject* object,
                                   const EventArguments& arguments, EventReply& reply);
};

/// The chart event that an object event (1000 plus its id) makes when it reaches a chart with no object: 29 for a
/// click, 30 for a double click, -1 (none) for the others; a chart event stays as it is.
[[nodiscard]] std::int32_t MapObjectEventToChartEvent(std::int32_t event);

/// Shows the error of the script once the operation in progress is over, in the script error dialog; a second report
/// of the same owner before that shows nothing more. An object's report is dropped when the object is gone by then.
void ReportScriptError(CEventScript& script);

/// How a failed script's error reaches the person: the editor shows its dialog; by default nothing is shown. An
/// object's script comes with its object and chart, a document's with its first chart.
using ScriptErrorReporter = std::function<void(CDiagramObject* object, CChart& chart)>;
void SetScriptErrorReporter(ScriptErrorReporter reporter);

}  // namespace ledgrove
