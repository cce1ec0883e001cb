// Keeps the list of entities and its grouping by place in step.
#include "core/data/simulation/entity_list.h"

#include <algorithm>

#include "core/data/simulation/entity.h"

namespace ledgrove {

// Holds the entities twice: in a list that owns them, in order of addition, and in groups by place
// id, which hold plain pointers sorted by arrival. Add, Remove and NoteMove keep the two in step
// through Enter and Leave.
CEntityList::CEntityList() = default;

CEntityList::~CEntityList() = default;

std::span<CEntity* const> CEntityList::GetEntitiesAt(ObjectId place) const {
    const auto found = m_byPlace.find(place);
    return found == m_byPlace.end() ? std::span<CEntity* const>{} : found->second;
}

void CEntityList::Add(CEntity& entity) {
    m_entities.emplace_back(&entity);
    Enter(entity);
    m_changeTick = GetTickCount();
}

void CEntityList::Remove(const CEntity& entity) {
    // The group goes first: erasing the list's reference may destroy the entity, whose place is
    // still needed here.
    Leave(entity, entity.GetPlaceId());
    std::erase(m_entities, &entity);
    m_changeTick = GetTickCount();
}

void CEntityList::NoteMove(CEntity& entity, ObjectId from) {
    Leave(entity, from);
    Enter(entity);
}

void CEntityList::Enter(CEntity& entity) {
    std::vector<CEntity*>& group = m_byPlace[entity.GetPlaceId()];
    // The entity must already have its new place and arrival number, as both decide where it is
    // inserted.
    group.insert(std::ranges::upper_bound(group, entity.GetArrival(), {}, &CEntity::GetArrival), &entity);
}

void CEntityList::Leave(const CEntity& entity, ObjectId place) {
    std::vector<CEntity*>& group = m_byPlace[place];
    std::erase(group, &entity);
    if (group.empty())
        m_byPlace.erase(place);
}

}  // namespace ledgrove
