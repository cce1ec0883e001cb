// The lanes that a shape lies in, stretches over and skips.
#include <algorithm>

#include "core/diagramtypes/lanes/department.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {

void CShape::SetLaneFlags(Flags<LaneFlag> flags) {
    m_laneFlags = flags;
    NoteBoundsChanged();
}

CDepartment* CShape::GetDepartment() const {
    return static_cast<CDepartment*>(m_firstLane.Get());
}

CDepartment* CShape::GetSecondDepartment() const {
    return static_cast<CDepartment*>(m_secondLane.Get());
}

CDepartment* CShape::GetCurrentDepartment() const {
    return m_laneFlags.Has(LaneFlag::Stretched) ? GetSecondDepartment() : GetDepartment();
}

CDepartment* CShape::GetStretchLane() const {
    return m_laneFlags.Has(LaneFlag::Stretched) && m_secondLane != m_firstLane ? GetSecondDepartment() : nullptr;
}

void CShape::SetDepartment(CDepartment* lane) {
    const bool changed = lane != GetDepartment();
    m_firstLane = lane;
    SetLaneFlags(lane ? m_laneFlags | LaneFlag::InLane : Flags<LaneFlag>{});
    if (lane && changed)
        FireShapeOnDepartmentChange(*this);
}

void CShape::SetSecondDepartment(CDepartment* lane) {
    if (lane == GetDepartment())
        lane = nullptr;
    const bool changed = lane != GetSecondDepartment();
    m_secondLane = lane;
    if (!lane)
        SetUseSecondDepartment(false, true);
    NoteBoundsChanged();
    if (changed)
        FireShapeOnDepartmentChange(*this);
}

void CShape::SetUseSecondDepartment(bool use, bool clearNames) {
    m_laneFlags.Set(LaneFlag::Stretched, use);
    if (!use && clearNames)
        m_skippedLanes.clear();
    NoteBoundsChanged();
}

void CShape::SetSecondDepartmentOffset(Point offset) {
    m_secondLaneOffset = offset;
    NoteBoundsChanged();
}

void CShape::AddDepartmentName(std::string_view name) {
    if (!HasDepartmentName(name))
        m_skippedLanes.emplace_back(name);
}

bool CShape::RemoveDepartmentName(std::string_view name) {
    const auto found = std::ranges::find(m_skippedLanes, name);
    if (found == m_skippedLanes.end())
        return false;
    m_skippedLanes.erase(found);
    return true;
}

bool CShape::HasDepartmentName(std::string_view name) const {
    return std::ranges::find(m_skippedLanes, name) != m_skippedLanes.end();
}

std::vector<CDepartment*> CShape::GetSpannedDepartments() const {
    std::vector<CDepartment*> lanes;
    if (!m_laneFlags.Has(LaneFlag::InLane))
        return lanes;
    const CDepartment* last = GetStretchLane() ? GetStretchLane() : GetDepartment();
    for (CDepartment* lane = GetDepartment(); lane; lane = lane == last ? nullptr : lane->GetNextLane())
        lanes.push_back(lane);
    return lanes;
}

std::vector<std::string> CShape::GetActiveDepartmentNames() const {
    std::vector<std::string> names;
    for (const CDepartment* lane : GetSpannedDepartments()) {
        const std::string& name = lane->GetName();
        const bool skipped = m_laneFlags.Has(LaneFlag::Stretched) && HasDepartmentName(name);
        const bool repeated = lane == GetSecondDepartment() && std::ranges::find(names, name) != names.end();
        if (!skipped && !repeated)
            names.push_back(name);
    }
    return names;
}

}  // namespace ledgrove
