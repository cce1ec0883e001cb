// The event port of the library: each object, chart and document event reaches the owner's event script, the sinks of
// the owner's dispatch wrapper and, at chart level, the document's script and the chart wrapper's sinks, and their
// answers become the event's reply.
#pragma once

#include <cstdint>
#include <functional>

#include "core/ports/event_port.h"

namespace ledgrove {

class CEventScript;

/// The macro projects' share of each pass, which the library gives the pass: an object's events after its script and
/// sinks and before the chart hears them, and the events that the model fires at macros alone.
class MacroEventReceiver {
public:
    virtual ~MacroEventReceiver() = default;

    virtual void OnObjectEvent(CDiagramObject&, ObjectEvent, const EventArguments&, EventReply&) = 0;
    virtual void OnObjectMacroEvent(CDiagramObject&, ObjectMacroEvent, const EventArguments&, EventReply&) = 0;
    virtual void OnDiagramMacroEvent(CChart&, DiagramMacroEvent, const EventArguments&, EventReply&) = 0;
    virtual void OnDocumentMacroEvent(CGrovDoc&, DocumentMacroEvent, const EventArguments&, EventReply&) = 0;
    virtual void OnDocumentOpened(CGrovDoc&) = 0;
    /// Whether any project could hear an event now; while none could, the passes leave the macros out.
    [[nodiscard]] virtual bool IsListening() const = 0;
};

class CEventPass final : public EventPort {
public:
    void OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                       EventReply& reply) override;
    void OnChartEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments,
                      EventReply& reply) override;
    void OnDocumentOpened(CGrovDoc& document) override;
    void OnObjectMacroEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                            EventReply& reply) override;
    void OnDiagramMacroEvent(CChart& chart, DiagramMacroEvent event, const EventArguments& arguments,
                             EventReply& reply) override;
    void OnDocumentMacroEvent(CGrovDoc& document, DocumentMacroEvent event, const EventArguments& arguments,
                              EventReply& reply) override;

    /// The macro projects' share; null for none.
    void SetMacroReceiver(MacroEventReceiver* macros) { m_macros = macros; }

    /// The chart-level pass: the document's script, then the chart wrapper's sinks. `event` is a chart event, or 1000
    /// plus an object event with its object (without one, only clicks and double clicks reach the chart).
    static void DispatchChartEvent(CGrovDoc& document, CChart& chart, std::int32_t event, CDiagramObject* object,
                                   const EventArguments& arguments, EventReply& reply);

private:
    [[nodiscard]] bool IsAnybodyListening(CDiagramObject& object) const;

    MacroEventReceiver* m_macros = nullptr;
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
