// The members of a diagram object that few objects use, allocated when the first of them is set.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_script.h"

namespace ledgrove {

struct CDiagramObject::Extras {
    std::array<std::string, kObjectStringCount> strings;
    std::uint32_t externalId = 0;
    std::int32_t vbaObjectId = kNoVbaObjectId;
    Rect indicatorRect;
    CEventScriptRef eventScript;
    std::unique_ptr<CPropertyLists> propertyLists;
};

}  // namespace ledgrove
