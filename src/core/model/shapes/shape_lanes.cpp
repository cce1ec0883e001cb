// The lanes that a shape lies in, stretches over and skips.
#include <algorithm>

#include "core/diagramtypes/lanes/department.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {

namespace {

// Keeps a shape's ties to lanes: the first lane, a second one up to which it may stretch, the
// offset of its far corner from that lane, and the names of skipped lanes. These sit in a
// Placement that is made when there is first something to keep; until then getters answer with
// empty values. The lane flags are held outside it and decide which lanes count, so a second lane
// has no effect on the position until Stretched is set.
const std::vector<std::string> kNoNames;
// The getter returns a reference, so the empty answer must outlive the call; a temporary would
// dangle.
const std::optional<std::string> kNoSnapSheet;

}  // namespace

CShape::Placement& CShape::EditPlacement() {
    if (!m_placement)
        m_placement = std::make_unique<Placement>();
    return *m_placement;
}

const std::optional<std::string>& CShape::GetSnapSheetName() const {
    return m_placement ? m_placement->snapSheetName : kNoSnapSheet;
}

void CShape::SetSnapSheetName(std::optional<std::string> name) {
    if (name || m_placement)
        EditPlacement().snapSheetName = std::move(name);
}

void CShape::SetLaneFlags(Flags<LaneFlag> flags) {
    m_laneFlags = flags;
    NoteBoundsChanged();
}

CDepartment* CShape::GetDepartment() const {
    return m_placement ? static_cast<CDepartment*>(m_placement->firstLane.Get()) : nullptr;
}

CDepartment* CShape::GetSecondDepartment() const {
    return m_placement ? static_cast<CDepartment*>(m_placement->secondLane.Get()) : nullptr;
}

CDepartment* CShape::GetCurrentDepartment() const {
    return m_laneFlags.Has(LaneFlag::Stretched) ? GetSecondDepartment() : GetDepartment();
}

// Null stands for a shape that ends in its first lane, either because it is not stretched or
// because both lanes are the same.
CDepartment* CShape::GetStretchLane() const {
    return m_laneFlags.Has(LaneFlag::Stretched) && GetSecondDepartment() != GetDepartment() ? GetSecondDepartment()
                                                                                            : nullptr;
}

void CShape::SetDepartment(CDepartment* lane) {
    // Compared before firstLane is overwritten, or a change could not be seen afterwards.
    const bool changed = lane != GetDepartment();
    if (lane || m_placement)
        EditPlacement().firstLane = lane;
    // Leaving the lane clears every flag, Stretched included, while entering one adds InLane and
    // keeps the others. Only entering a different lane fires the event.
    SetLaneFlags(lane ? m_laneFlags | LaneFlag::InLane : Flags<LaneFlag>{});
    if (lane && changed)
        FireShapeOnDepartmentChange(*this);
}

void CShape::SetSecondDepartment(CDepartment* lane) {
    // A second lane equal to the first is no stretch and is treated as null, which below also
    // clears Stretched and the skipped names. A real second lane does not set Stretched by itself.
    if (lane == GetDepartment())
        lane = nullptr;
    const bool changed = lane != GetSecondDepartment();
    if (lane || m_placement)
        EditPlacement().secondLane = lane;
    if (!lane)
        SetUseSecondDepartment(false, true);
    NoteBoundsChanged();
    if (changed)
        FireShapeOnDepartmentChange(*this);
}

// Switching the stretch off keeps the second lane, so it can be switched on again later. The
// skipped names go only if clearNames asks for it.
void CShape::SetUseSecondDepartment(bool use, bool clearNames) {
    m_laneFlags.Set(LaneFlag::Stretched, use);
    if (!use && clearNames && m_placement)
        m_placement->skippedLanes.clear();
    NoteBoundsChanged();
}

Point CShape::GetSecondDepartmentOffset() const {
    return m_placement ? m_placement->secondLaneOffset : Point{};
}

void CShape::SetSecondDepartmentOffset(Point offset) {
    if (offset != Point{} || m_placement)
        EditPlacement().secondLaneOffset = offset;
    NoteBoundsChanged();
}

const std::vector<std::string>& CShape::GetDepartmentNames() const {
    return m_placement ? m_placement->skippedLanes : kNoNames;
}

void CShape::SetDepartmentNames(std::vector<std::string> names) {
    if (!names.empty() || m_placement)
        EditPlacement().skippedLanes = std::move(names);
}

void CShape::AddDepartmentName(std::string_view name) {
    // Keeps a name from being added twice; SetDepartmentNames stores its list as given.
    if (!HasDepartmentName(name))
        EditPlacement().skippedLanes.emplace_back(name);
}

bool CShape::RemoveDepartmentName(std::string_view name) {
    if (!m_placement)
        return false;
    std::vector<std::string>& names = m_placement->skippedLanes;
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        return false;
    names.erase(found);
    return true;
}

bool CShape::HasDepartmentName(std::string_view name) const {
    const std::vector<std::string>& names = GetDepartmentNames();
    return std::ranges::find(names, name) != names.end();
}

std::vector<CDepartment*> CShape::GetSpannedDepartments() const {
    std::vector<CDepartment*> lanes;
    if (!m_laneFlags.Has(LaneFlag::InLane))
        return lanes;
    const CDepartment* last = GetStretchLane() ? GetStretchLane() : GetDepartment();
    // Follows GetNextLane and stops after the last lane or at the end of the chain. With lanes A
    // to D and a stretch from B to D it gives B, C and D; without a stretch, B alone.
    for (CDepartment* lane = GetDepartment(); lane; lane = lane == last ? nullptr : lane->GetNextLane())
        lanes.push_back(lane);
    return lanes;
}

std::vector<std::string> CShape::GetActiveDepartmentNames() const {
    std::vector<std::string> names;
    for (const CDepartment* lane : GetSpannedDepartments()) {
        const std::string& name = lane->GetName();
        const bool skipped = m_laneFlags.Has(LaneFlag::Stretched) && HasDepartmentName(name);
        // A second lane that shares its name with an earlier one in the list is not named again.
        // Skipped names count only while the shape is stretched.
        const bool repeated = lane == GetSecondDepartment() && std::ranges::find(names, name) != names.end();
        if (!skipped && !repeated)
            names.push_back(name);
    }
    return names;
}

}  // namespace ledgrove
