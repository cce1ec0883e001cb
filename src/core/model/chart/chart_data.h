// The members of a chart that only its own source files need to see.
#pragma once

#include "core/lines/connections/connection_list.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/guides/guidelines.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/layers/layer.h"
#include "core/model/page/page_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_handler_table.h"
#include "core/model/selection/selection.h"
#include "platform/base/com/com_ptr.h"
#include "platform/framework/dynamic_command.h"

#include <functional>
#include <memory>
#include <vector>

namespace ledgrove {

struct CChartData {
    explicit CChartData(CChart& chart);

    CPageLayout pageLayout;
    /// For views of other classes than the diagram view.
    std::vector<std::unique_ptr<CPageLayout>> printLayouts;
    CChartSelection selection;
    CSelection allObjects;
    CObjectList groups;
    CObjectSet legends;
    CMasterLayer masterLayer;
    CGuidelines guidelines;
    COffPageConnectors offPageConnectors;
    CConnectionList connections;
    CPropertyLists propertyLists;
    CEventHandlerTable eventHandlers;
    CCommandGroup commands;
    std::unique_ptr<CShapeLabelList> numberTextItems;
    std::vector<ComPtr<IUnknown>> paintHandlers;
    std::vector<std::function<void()>> deferredActions;

    // What edits leave for the next layout update and repaint.
    CObjectSet dirtyObjects;
    CObjectSet dirtyDepartments;
    CObjectSet addedObjects;
    std::vector<Rect> invalidRects;
    CObjectSet invalidGroups;
    bool layingOut = false;
};

}  // namespace ledgrove
