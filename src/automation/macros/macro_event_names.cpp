// The names that the procedures of each event take after their scope's name: `Shape1_OnMove`, `Document_OnSave`. An
// event is its scope's interface and its place there, so its name is that of the interface's method at the place.
#include "automation/macros/macro_event_names.h"

#include <cstddef>
#include <cstdint>

#include "automation/objectmodel/model_events.h"

namespace ledgrove {
namespace {

/// The name of the event at the place in the interface, from 1; empty for none.
template <class Events>
std::string_view At(std::int32_t place) {
    const auto& names = EventNames<Events>::byPlace;
    return place >= 1 && static_cast<std::size_t>(place) <= names.size() ? names[static_cast<std::size_t>(place) - 1]
                                                                         : std::string_view{};
}

}  // namespace

std::string_view GetMacroEventName(ObjectMacroEvent event) {
    const auto id = static_cast<std::int32_t>(event);
    switch (id / 100) {
    case 0:
        return At<IOmObjectEvents>(id);
    case 1:
        return At<IOmShapeEvents>(id - 100);
    case 2:
        return At<IOmConnectorEvents>(id - 200);
    case 3:
        return At<IOmDepartmentEvents>(id - 300);
    default:
        return {};
    }
}

std::string_view GetMacroEventName(DiagramMacroEvent event) {
    return At<IOmDiagramEvents>(static_cast<std::int32_t>(event));
}

std::string_view GetMacroEventName(DocumentMacroEvent event) {
    return At<IOmDocumentEvents>(static_cast<std::int32_t>(event));
}

}  // namespace ledgrove
