// The document in which a script input runs: two shapes and the connector between them, in a document whose scripts
// the person allowed, and the events of many kinds that are fired at them.
#pragma once

#include <span>

#include "core/document/grov_doc.h"
#include "core/model/objects/object_types.h"

namespace ledgrove::fuzz {

struct ScriptedDocument {
    ScriptedDocument();

    CGrovDoc document;
    CChart* chart = nullptr;
    CDiagramObject* first = nullptr;
    CDiagramObject* second = nullptr;
    CDiagramObject* line = nullptr;
};

/// Sixteen kinds of object event at each of the objects, and eight of the chart.
void FireEvents(CChart& chart, std::span<const CObjectRef> objects);
void FireEvents(ScriptedDocument& scripted);

}  // namespace ledgrove::fuzz
