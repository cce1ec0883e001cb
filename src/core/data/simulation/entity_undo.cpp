// Puts entities back into the list, and takes them out again; gives them back their names, looks and places.
#include "core/data/simulation/entity_undo.h"

#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"

namespace ledgrove {

// Applies and reverses edits of entities for undo. Adding or deleting an entity goes through
// SetListed, inside a CEntityTransaction that also repaints the entity's home. Changes of look or
// run state are undone by swapping the stored state with the current one. ChangeEntities wraps an
// edit of several entities in one transaction.
void CEntityListAction::SetListed(bool listed) {
    if (listed) {
        m_entity->SetDeleted(false);
        m_entity->SetChart(m_chart, false);
        m_chart.GetSimulationData().AddEntity(*m_entity);
    } else {
        m_chart.GetSimulationData().RemoveEntity(*m_entity);
    }
    if (CDiagramObject* home = m_chart.FindObjectById(m_entity->GetLocationId()))
        home->Redraw();
}

// If it returns false, nothing has been recorded.
bool CEntityTransaction::Begin() {
    if (!CChartTransaction::Begin())
        return false;
    if (CDiagramObject* home = GetChart().FindObjectById(m_entity->GetLocationId()))
        GetChart().InvalidateObjectTree(*home);
    GetUndoManager().Record<CEntityListAction>(GetChart(), *m_entity, m_edit);
    return true;
}

void CEntityTransaction::End() {
    if (CDiagramObject* home = GetChart().FindObjectById(m_entity->GetLocationId())) {
        home->Redraw();
        GetChart().InvalidateObjectAndChildren(*home);
    }
    CChartTransaction::End();
}

void CEntityLookAction::Exchange() {
    // The current look is taken before SetLook overwrites it. After the swap the action holds the
    // opposite state, so the same call serves undo and redo.
    EntityLook now = m_entity->GetLook();
    m_entity->SetLook(m_look);
    m_look = std::move(now);
}

void CEntityRunAction::Exchange() {
    CEntity::RunState now = m_entity->GetRunState();
    m_entity->SetRunState(std::move(m_state));
    m_state = std::move(now);
}

bool ChangeEntities(CChart& chart, UndoLabel label, std::span<const Ref<CEntity>> entities,
                    const std::function<void()>& change) {
    CChartTransaction edit{chart, label};
    if (!edit.Begin())
        return false;
    // Recorded before the change runs, while the old looks still exist. These actions cover name,
    // symbol and size only, so anything else that the callback alters needs an action of its own.
    for (const Ref<CEntity>& entity : entities)
        chart.GetDocument().GetUndoManager().Record<CEntityLookAction>(*entity);
    change();
    edit.End();
    return true;
}

}  // namespace ledgrove
