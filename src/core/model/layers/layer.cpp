// A layer of a chart: its objects in z-order, its flags, and the index that finds objects by place.
#include "core/model/layers/layer.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart.h"
#include "core/model/layers/layer_index.h"
#include "platform/base/io/archive.h"
#include "platform/base/text/resource_strings.h"
#include "resources/chart_ids.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace ledgrove {

// The index starts empty and is filled through `OnAdded`; the position stays `kMasterLayer` until
// the chart, a friend of the class, sets another.
CLayer::CLayer(CChart& chart, LayerProperties properties)
    : m_chart{chart}, m_properties{std::move(properties)}, m_index{std::make_unique<LayerIndex>()} {}

// Defined here because the header only declares `LayerIndex`, and `unique_ptr` needs the complete
// type to delete it.
CLayer::~CLayer() = default;

std::string CLayer::FormatDefaultName(int number) {
    return FormatResString(IDS_LAYER_NAME_FORMAT, number);
}

void CLayer::Write(CArchive& ar) const {
    ar.WriteString(m_properties.name);
    // The order locked, visible, printable is part of the stored format; `Read` must take the
    // flags in the same order.
    for (const bool flag : {m_properties.locked, m_properties.visible, m_properties.printable}) {
        ar.WriteBool(flag);
    }
}

void CLayer::Read(CArchive& ar) {
    m_properties.name = ar.ReadString();
    for (bool* flag : {&m_properties.locked, &m_properties.visible, &m_properties.printable}) {
        *flag = ar.ReadBool();
    }
}

void CLayer::OnAdded(CDiagramObject& object) {
    m_index->Add(object);
    m_chart.GetDepartments().NoteObjectChanged(object);
    if (object.IsKindOf(ObjectType::Line)) {
        // Must follow `Add`: the index ignores a request for a line that has no entry yet.
        m_index->NoteCrossingsStale(object);
    }
}

void CLayer::OnRemoving(CDiagramObject& object) {
    m_index->Remove(object);
    m_chart.GetDepartments().NoteObjectRemoved(object);
}

void CLayer::NoteBoundsChanged(CDiagramObject& object) {
    // The object must be in this layer, since the index throws for one it does not know.
    m_index->NoteChanged(object);
    m_chart.GetDepartments().NoteObjectChanged(object);
}

std::vector<CDiagramObject*> CLayer::FindObjects(const Rect& area) const {
    return GetIndex().FindObjects(area);
}

std::vector<CDiagramObject*> CLayer::FindDrawnObjects(const Rect& area) const {
    return GetIndex().FindDrawnObjects(area);
}

Size CLayer::GetExtent() const {
    return GetIndex().GetExtent();
}

void CLayer::RebuildObstacles() {
    // Going through `GetIndex` lets objects that moved with their lanes be noted first, so their
    // obstacles are measured again too.
    GetIndex().UpdateObstacles(kObstacleMargin);
}

void CLayer::FindObstacles(const Rect& area, std::vector<Rect>& found, ObstacleOrder order) const {
    // Uses `m_index` directly, so a search does not take in any moves made since the last
    // `RebuildObstacles`.
    m_index->FindObstacles(area, found, order == ObstacleOrder::ZOrder);
}

std::vector<Rect> CLayer::GetObstacles() const {
    // The negated maximum still fits an `int`, so the area can reach equally far to both sides.
    constexpr int kFar = std::numeric_limits<int>::max();
    std::vector<Rect> obstacles;
    FindObstacles({-kFar, -kFar, kFar, kFar}, obstacles);
    return obstacles;
}

std::vector<CDiagramObject*> CLayer::FindLinesInChangedAreas() const {
    // An object that changes several times in one edit notes the same area each time.
    std::vector<Rect> areas = m_changedAreas;
    const auto corners = [](const Rect& area) { return std::tuple{area.left, area.top, area.right, area.bottom}; };
    // `unique` drops equal neighbours only, so equal areas must be brought together first: A, B, A
    // becomes A, A, B and then A, B. This works on a copy; `m_changedAreas` stays until
    // `ClearChangedAreas`.
    std::ranges::sort(areas, {}, corners);
    areas.erase(std::ranges::unique(areas).begin(), areas.end());
    return GetIndex().FindLines(areas);
}

void CLayer::NoteCrossingsStale(CDiagramObject& line) {
    m_index->NoteCrossingsStale(line);
}

std::vector<CDiagramObject*> CLayer::TakeStaleCrossings() {
    return m_index->TakeStaleCrossings();
}

LayerIndex& CLayer::GetIndex() const {
    m_chart.GetDepartments().NoteMovedObjects();
    return *m_index;
}

}  // namespace ledgrove
