// Which objects lie in each lane and how far they reach, so that no edit has to ask all objects of the chart.
#include "core/diagramtypes/lanes/lane_members.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace ledgrove {

// Keeps an index from lanes to their objects and reaches that is brought up to date only when
// queried. Refresh takes each changed object out of its recorded place, measures it anew and
// enters it again. The recorded place is what makes this possible, as the object itself may
// already point to another lane. Objects are held by plain pointer, so one must be passed to
// Remove before it is destroyed.
CDepartment* GetLaneOf(const CDiagramObject& object) {
    if (const CShape* const shape = object.AsShape()) {
        return shape->GetDepartment();
    }
    const CTextBlock* const block = object.AsTextBlock();
    return block ? block->GetDepartment() : nullptr;
}

void LaneMembers::NoteChanged(CDiagramObject& object) {
    // The second test catches an object that has just left its lane and must still be taken out of
    // the index.
    if (GetLaneOf(object) || m_places.contains(&object)) {
        m_changed.insert(&object);
    }
}

void LaneMembers::NoteAllChanged() {
    for (CDiagramObject* object : m_places | std::views::keys) {
        m_changed.insert(object);
    }
}

void LaneMembers::Remove(CDiagramObject& object) {
    m_changed.erase(&object);
    Leave(object);
}

void LaneMembers::Leave(CDiagramObject& object) {
    const auto node = m_places.extract(&object);
    if (!node) {
        return;
    }
    const Place& place = node.mapped();
    if (place.reach) {
        std::multiset<int>& reaches = m_lanes[place.last].reaches;
        // Erasing by iterator removes one entry. Erasing by value would drop all equal ones,
        // although another shape may reach just as far.
        reaches.erase(reaches.find(*place.reach));
    }
    // Both may be the same lane. The second pass then creates an empty entry and erases it again,
    // which does no harm.
    for (const CDepartment* lane : {place.first, place.last}) {
        if (auto& objects = m_lanes[lane].objects; objects.erase(&object), objects.empty()) {
            m_lanes.erase(lane);
        }
    }
}

LaneMembers::Place LaneMembers::Measure(const CDiagramObject& object) const {
    const CDepartment* const first = GetLaneOf(object);
    const CShape* const shape = object.AsShape();
    if (!shape) {
        return {first, first, std::nullopt};
    }
    if (const CDepartment* const last = shape->GetCurrentDepartment(); last && last != first) {
        return {first, last, m_owner.Across(shape->GetSecondDepartmentOffset())};
    }
    // Relative to the object's own lane, like the offset above, so that reaches within a lane can
    // be compared.
    return {first, first, m_owner.Across(shape->GetRawPosition().GetRectBounds().BottomRight())};
}

void LaneMembers::Refresh() {
    if (m_changed.empty()) {
        return;
    }
    for (CDiagramObject* object : std::exchange(m_changed, {})) {
        Leave(*object);
        const Place place = Measure(*object);
        if (!place.first) {
            continue;
        }
        m_places.emplace(object, place);
        m_lanes[place.first].objects.insert(object);
        m_lanes[place.last].objects.insert(object);
        if (place.reach) {
            m_lanes[place.last].reaches.insert(*place.reach);
        }
    }
}

std::vector<CDiagramObject*> LaneMembers::GetObjects(const CDepartment& lane) {
    Refresh();
    std::vector<CDiagramObject*> objects;
    if (const auto found = m_lanes.find(&lane); found != m_lanes.end()) {
        objects.assign(found->second.objects.begin(), found->second.objects.end());
        // The set is unordered, so sorting by id is what makes the order repeatable.
        std::ranges::sort(objects, {}, &CDiagramObject::GetId);
    }
    return objects;
}

std::optional<int> LaneMembers::GetReach(const CDepartment& lane) {
    Refresh();
    const auto found = m_lanes.find(&lane);
    if (found == m_lanes.end() || found->second.reaches.empty()) {
        return std::nullopt;
    }
    return *found->second.reaches.rbegin();
}

}  // namespace ledgrove
