// Puts entities back into the list, and takes them out again.
#include "core/data/simulation/entity_undo.h"

#include "core/data/simulation/runplan_data.h"
#include "core/model/chart/chart.h"

namespace ledgrove {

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

}  // namespace ledgrove
