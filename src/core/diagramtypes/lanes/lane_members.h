// Which objects lie in each lane and how far they reach, so that no edit has to ask all objects of the chart.
#pragma once

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ledgrove {

class CDepartment;
class CDepartments;
class CDiagramObject;

/// The lane to which the stored position of a shape or text block is relative; null for all others.
CDepartment* GetLaneOf(const CDiagramObject& object);

/// An edit only notes which objects changed; they are looked at by the next query.
class LaneMembers {
public:
    explicit LaneMembers(const CDepartments& owner) : m_owner{owner} {}

    void NoteChanged(CDiagramObject& object);
    void NoteAllChanged();
    void Remove(CDiagramObject& object);

    /// The objects that start or end in the lane, by id.
    std::vector<CDiagramObject*> GetObjects(const CDepartment& lane);
    /// How far the shapes that end in the lane reach across it; nothing without any.
    std::optional<int> GetReach(const CDepartment& lane);

private:
    /// The lanes are keys, and are never followed.
    struct Place {
        const CDepartment* first = nullptr;
        const CDepartment* last = nullptr;
        std::optional<int> reach;
    };

    struct Lane {
        std::unordered_set<CDiagramObject*> objects;
        std::multiset<int> reaches;
    };

    Place Measure(const CDiagramObject& object) const;
    void Refresh();
    void Leave(CDiagramObject& object);

    const CDepartments& m_owner;
    std::unordered_map<CDiagramObject*, Place> m_places;
    std::unordered_map<const CDepartment*, Lane> m_lanes;
    std::unordered_set<CDiagramObject*> m_changed;
};

}  // namespace ledgrove
