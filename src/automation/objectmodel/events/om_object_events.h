// The core's object events, fired for the model's edits. A folder of its own keeps the core's event arguments apart
// from the event senders' arguments of the same name, which the model's other files use.
#pragma once

#include "core/model/events/event_ids.h"

namespace ledgrove {

class CDiagramObject;

/// Fires an event that comes before its operation; false when a receiver refused it.
bool AskObjectEvent(CDiagramObject& object, ObjectEvent event);
/// Fires an event that reports an operation done.
void TellObjectEvent(CDiagramObject& object, ObjectEvent event);

}  // namespace ledgrove
