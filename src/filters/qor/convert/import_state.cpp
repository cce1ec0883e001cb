// Finds what was made from the records of a process chart, and where they lie.
#include "filters/qor/convert/import_state.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/lines/geometry/segments.h"

#include <numeric>

namespace ledgrove::qor {

// Reads the lanes and items of the process chart at hand from its source and heap, and looks up
// what was already made from them in the maps of `ChartImport`. The lookups know only what earlier
// steps have entered there, and answer null, or the origin, for the rest. Positions on Qor's page
// go through `FromPage`, which takes the room above the lanes off y and clamps the result.
std::vector<int> ChartImport::GetLaneNumbers() const {
    std::vector<int> lanes(heap.Entries(info, chart_info::kLanes).size());
    std::iota(lanes.begin(), lanes.end(), 0);
    lanes.push_back(kExtraLane);
    return lanes;
}

std::vector<std::pair<ItemKey, QorRecord>> ChartImport::GetItems(int lane) const {
    std::vector<std::pair<ItemKey, QorRecord>> items;
    const std::optional<QorRecord> entry = QorGetLane(source, lane);
    const int count = entry ? entry->Get(lane_entry::kItems.count) : 0;
    for (ItemKey key{lane, 0}; key.item < count; ++key.item) {
        // An absent item is left out, but the numbering runs on: with items 0 and 2 present, the
        // key of the second pair says 2.
        if (const std::optional<QorRecord> item = QorGetLaneItem(source, key))
            items.emplace_back(key, *item);
    }
    return items;
}

CDepartment* ChartImport::FindLane(int lane) const {
    CDiagramObject* const department = FindObject(departmentsByLane, lane);
    return department ? department->AsDepartment() : nullptr;
}

CShape* ChartImport::FindShape(ItemKey key) const {
    // Shapes are kept by serial, not by place, so the item's record has to be read first.
    const std::optional<QorRecord> item = QorGetLaneItem(source, key);
    CDiagramObject* const shape = item ? FindObject(shapesBySerial, item->Get(lane_item::kSerial)) : nullptr;
    return shape ? shape->AsShape() : nullptr;
}

Point ChartImport::GetLaneOrigin(int lane) const {
    const CDepartment* const department = FindLane(lane);
    return department ? department->GetOrigin() : Point{};
}

Point ChartImport::FromPage(Point point) const {
    return ClampToWorld(point - Point{0, info.Get(chart_info::kLanesTop)});
}

Rect ChartImport::GetGraphicFrame(const QorRecord& graphic) const {
    const Size size{graphic.Get(graphic_record::kWidth), graphic.Get(graphic_record::kHeight)};
    return ClampToWorld(Rect::FromSize(FromPage(GetPoint(graphic, graphic_record::kTopLeft)), size));
}

}  // namespace ledgrove::qor
