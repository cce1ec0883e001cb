// The entities of a document, in the order in which they were added, and grouped by where they stand.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/model/objects/object_types.h"

namespace ledgrove {

class CEntity;

class CEntityList {
public:
    CEntityList();
    CEntityList(const CEntityList&) = delete;
    CEntityList& operator=(const CEntityList&) = delete;
    ~CEntityList();

    int GetCount() const { return static_cast<int>(m_entities.size()); }
    auto begin() const { return m_entities.begin(); }
    auto end() const { return m_entities.end(); }
    /// The system's tick count at the last addition or removal.
    std::uint32_t GetChangeTick() const { return m_changeTick; }

    /// Those that stand at the object, in the order in which they arrived. Valid until an entity comes, goes or moves.
    std::span<CEntity* const> GetEntitiesAt(ObjectId place) const;

    void Add(CEntity& entity);
    void Remove(const CEntity& entity);
    /// An entity of the list has left `from` for where it stands now.
    void NoteMove(CEntity& entity, ObjectId from);

private:
    void Enter(CEntity& entity);
    void Leave(const CEntity& entity, ObjectId place);

    std::vector<Ref<CEntity>> m_entities;
    std::unordered_map<ObjectId, std::vector<CEntity*>> m_byPlace;
    std::uint32_t m_changeTick = 0;
};

}  // namespace ledgrove
