// Makes the insertion and the deletion of an entity undoable, a change of its name or look, and its way in a run.
#pragma once

#include <functional>
#include <span>

#include "core/data/simulation/entity.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

enum class EntityEdit { Insert = 0, Delete = 1 };

class CEntityListAction final : public CUndoAction {
public:
    CEntityListAction(CChart& chart, CEntity& entity, EntityEdit edit)
        : m_chart{chart}, m_entity{&entity}, m_edit{edit} {}

    void Undo() override { SetListed(m_edit == EntityEdit::Delete); }
    void Redo() override { SetListed(m_edit == EntityEdit::Insert); }

private:
    void SetListed(bool listed);

    CChart& m_chart;
    Ref<CEntity> m_entity;
    EntityEdit m_edit;
};

/// It only records the edit: between `Begin` and `End` the caller adds or clears the entity.
class CEntityTransaction final : public CChartTransaction {
public:
    CEntityTransaction(CChart& chart, UndoLabel label, EntityEdit edit, CEntity& entity)
        : CChartTransaction{chart, label}, m_edit{edit}, m_entity{&entity} {}

    [[nodiscard]] bool Begin() override;
    void End() override;

private:
    EntityEdit m_edit;
    Ref<CEntity> m_entity;
};

/// The name and the look of one entity before a change.
class CEntityLookAction final : public CExchangeUndo {
public:
    explicit CEntityLookAction(CEntity& entity) : m_entity{&entity}, m_look{entity.GetLook()} {}

private:
    void Exchange() override;

    Ref<CEntity> m_entity;
    EntityLook m_look;
};

/// Where an entity stood, and how far it had come, before a run.
class CEntityRunAction final : public CExchangeUndo {
public:
    explicit CEntityRunAction(CEntity& entity) : m_entity{&entity}, m_state{entity.GetRunState()} {}

private:
    void Exchange() override;

    Ref<CEntity> m_entity;
    CEntity::RunState m_state;
};

/// A change of the entities' names or looks as one undo step. False, with nothing changed, when no edit can begin.
bool ChangeEntities(CChart& chart, UndoLabel label, std::span<const Ref<CEntity>> entities,
                    const std::function<void()>& change);

}  // namespace ledgrove
