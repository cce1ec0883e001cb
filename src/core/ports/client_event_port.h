// The port through which the model's events reach the outside programs that registered for them.
#pragma once

#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;

/// The last receivers of an event: the functions of `core/model/events/` call it once the event port's receivers
/// have had the event and none of them cancelled it. With nobody listening the reply stays as it was.
class ClientEventPort {
public:
    virtual ~ClientEventPort() = default;

    virtual void OnObjectEvent(CDiagramObject&, ObjectEvent, const EventArguments&, EventReply&) {}
    virtual void OnChartEvent(CGrovDoc&, ChartEvent, const EventArguments&, EventReply&) {}
    /// What editing code tells the registered programs directly.
    virtual void OnClientEvent(CChart&, ClientEvent, const EventArguments&, EventReply&) {}
};

}  // namespace ledgrove
