// The port through which the model's events reach scripts, macro projects and outside programs.
#pragma once

#include <cstdint>

#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CChart;
class CDocComponent;
class CGrovDoc;

/// The model does not call it directly, but through the functions of `core/model/events/`.
/// With nobody listening the reply stays as it was, and every operation proceeds.
class EventPort {
public:
    virtual ~EventPort() = default;

    virtual void OnObjectEvent(CDiagramObject&, ObjectEvent, const EventArguments&, EventReply&) {}
    virtual void OnChartEvent(CGrovDoc&, ChartEvent, const EventArguments&, EventReply&) {}
    /// A document has been read from its file, before the person works on it.
    virtual void OnDocumentOpened(CGrovDoc&) {}

    // These are not called while events are switched off.

    virtual void OnObjectMacroEvent(CDiagramObject&, ObjectMacroEvent, const EventArguments&, EventReply&) {}
    virtual void OnDiagramMacroEvent(CChart&, DiagramMacroEvent, const EventArguments&, EventReply&) {}
    virtual void OnDocumentMacroEvent(CGrovDoc&, DocumentMacroEvent, const EventArguments&, EventReply&) {}
    virtual void OnComponentMacroEvent(CDocComponent&, ComponentMacroEvent, std::string_view /*previousName*/) {}
    /// The user acted on a line of the output window; the handler may set `flag`.
    virtual void OnOutputLineEvent(std::uint32_t /*lineId*/, std::int16_t& /*flag*/) {}
};

}  // namespace ledgrove
