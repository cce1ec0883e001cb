// The names that the procedures of each event take after their scope's name.
#pragma once

#include <string_view>

#include "core/model/events/event_ids.h"

namespace ledgrove {

/// The name that an event's procedures take after their scope's name and an underscore: "OnMove"; empty for none.
[[nodiscard]] std::string_view GetMacroEventName(ObjectMacroEvent event);
[[nodiscard]] std::string_view GetMacroEventName(DiagramMacroEvent event);
[[nodiscard]] std::string_view GetMacroEventName(DocumentMacroEvent event);

}  // namespace ledgrove
