// Brackets a change that an undo action makes to an object, so that the layout update and the views follow it.
#pragma once

#include "core/model/chart/chart.h"

namespace ledgrove {

/// Runs `change`. The object is queued before and after it, if it is on a chart.
template <typename Change>
void UpdateObject(CDiagramObject& object, Change&& change) {
    if (CChart* chart = object.GetChart())
        chart->InvalidateObjectTree(object);
    change();
    if (CChart* chart = object.GetChart())
        chart->InvalidateObjectAndChildren(object);
}

}  // namespace ledgrove
