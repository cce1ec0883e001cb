// What the steps of a Qor import share: for the whole document, and for the process chart at hand.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "filters/qor/convert/library/symbol_classes.h"
#include "filters/qor/file/decoders.h"

#include <map>

namespace ledgrove {
class CChart;
class CDepartment;
class CGrovDoc;
class CShape;
}  // namespace ledgrove

namespace ledgrove::qor {

struct DocumentImport {
    QorFontRecord ReadFont(int index) const { return QorReadFontRecord(source, index); }
    QorFormatRecord ReadFormat(int index) const { return QorReadFormatRecord(source, index); }

    QorDocEntry& source;
    CGrovDoc& target;
    /// The sibling application's components are installed, and get the data that only they understand.
    bool hasComponents = false;
    SymbolClasses symbols{source};
};

struct ChartImport {
    /// From 0, and last the extra lane.
    std::vector<int> GetLaneNumbers() const;
    /// The items that the lane really has, in order.
    std::vector<std::pair<ItemKey, QorRecord>> GetItems(int lane) const;
    /// Null when nothing was made from it.
    CDepartment* FindLane(int lane) const;
    CShape* FindShape(ItemKey key) const;
    /// Where the items of a lane are measured from; the chart's origin without such a lane.
    Point GetLaneOrigin(int lane) const;
    /// Qor leaves room above the lanes, which start at the top of our charts.
    Point FromPage(Point point) const;
    /// The frame of a `graphic_record` on our chart.
    Rect GetGraphicFrame(const QorRecord& graphic) const;

    DocumentImport& document;
    QorChartEntry& source;
    CChart& target;
    QorHeap& heap = source.heap;
    QorRecord info = source.GetInfo();

    // What was made so far.
    std::map<int, CObjectRef> departmentsByLane = {};
    std::map<std::uint32_t, CObjectRef> shapesBySerial = {};
    std::map<int, CObjectRef> connectorsByRoute = {};
    std::map<int, CObjectRef> graphicsByIndex = {};
    /// The index among its decision's named records of the outcome that a route stands for.
    std::map<int, int> outcomesByRoute = {};
};

/// Null when the map has no such entry.
template <class Key>
CDiagramObject* FindObject(const std::map<Key, CObjectRef>& objects, std::type_identity_t<Key> key) {
    const auto found = objects.find(key);
    return found == objects.end() ? nullptr : found->second.Get();
}

inline int GetRouteNumber(const QorRecord& reference) {
    return reference.Get(route_reference::kValue) / 2;
}

}  // namespace ledgrove::qor
