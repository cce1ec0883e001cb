// The core's object events, fired for the model's edits.
#include "automation/objectmodel/events/om_object_events.h"

#include "core/model/events/events.h"

namespace ledgrove {

bool AskObjectEvent(CDiagramObject& object, ObjectEvent event) {
    return QueryObjectEvent(object, event);
}

void TellObjectEvent(CDiagramObject& object, ObjectEvent event) {
    FireObjectEvent(object, event);
}

}  // namespace ledgrove
