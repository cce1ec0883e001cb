// Where the run commands of a chart's menus, bars and keys go.
#include "ui/simulation/runplan_commands.h"

#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "ui/simulation/entity_manager.h"
#include "ui/simulation/run_control.h"

namespace ledgrove {
namespace {

namespace ids {
using cmd::kEntityManager;
using cmd::kExecuteRunplan;
using cmd::kPauseRunplan;
using cmd::kRunRunplan;
using cmd::kStepRunplan;
using cmd::kStopRunplan;
}  // namespace ids

}  // namespace

bool CRunplanCmdTarget::OnCmdMsg(const CommandMessage& message) {
    using Self = CRunplanCmdTarget;
    // Run and Execute have no update handler; whether they can do anything is settled when they
    // are carried out.
    static constexpr CommandEntry<Self> kCommands[] = {
        {ids::kRunRunplan, &Self::OnRunRunplan},
        {ids::kExecuteRunplan, &Self::OnExecuteRunplan},
        {ids::kPauseRunplan, &Self::OnPauseRunplan, &Self::OnUpdatePauseRunplan},
        {ids::kStepRunplan, &Self::OnStepRunplan, &Self::OnUpdateStepRunplan},
        {ids::kStopRunplan, &Self::OnStopRunplan, &Self::OnUpdateStopRunplan},
        {ids::kEntityManager, &Self::OnEntityManager, &Self::OnUpdateEntityManager},
    };
    return Dispatch<Self>(*this, kCommands, message);
}

void CRunplanCmdTarget::OnRunRunplan() {
    const CRunplanData& data = m_chart.GetSimulationData();
    // Without this, ExecuteRunplan() would open the start dialog for a document without entities.
    if (data.GetEntityCount() == 0)
        return;
    // Just the entities already Running are handed on. With three entities and one of them
    // Running, that one is run; with none Running the list is empty, which ExecuteRunplan() takes
    // to mean all three.
    EntityRefs running;
    for (const Ref<CEntity>& entity : data.GetEntityList()) {
        if (entity->GetState() == EntityState::Running)
            running.push_back(entity);
    }
    ExecuteRunplan(m_chart.GetDocument(), running);
}

void CRunplanCmdTarget::OnExecuteRunplan() {
    ExecuteRunplan(m_chart.GetDocument());
}

void CRunplanCmdTarget::OnPauseRunplan() {
    PauseRunplan(m_chart.GetDocument());
}

void CRunplanCmdTarget::OnStepRunplan() {
    StepRunplan(m_chart.GetDocument());
}

void CRunplanCmdTarget::OnStopRunplan() {
    StopRunplan(m_chart.GetDocument());
}

void CRunplanCmdTarget::OnEntityManager() {
    CEntityManagerDlg::Toggle();
}

void CRunplanCmdTarget::OnUpdateEntityManager(CCmdUI& ui) {
    ui.SetCheck(CEntityManagerDlg::IsShown());
}

void CRunplanCmdTarget::OnUpdatePauseRunplan(CCmdUI& ui) {
    const CRunControl* run = CRunControl::Of(m_chart.GetDocument());
    // A current run may still be firing its start events, when a pause is refused, so IsRunning()
    // is asked as well. The check mark stands while the run is paused, as the same command then
    // sets it going again.
    ui.Enable(run && run->IsRunning());
    ui.SetCheck(run && run->IsPaused());
}

void CRunplanCmdTarget::OnUpdateStepRunplan(CCmdUI& ui) {
    const CRunControl* run = CRunControl::Of(m_chart.GetDocument());
    // Without a run the command starts one that pauses after its first tick; during a run it is
    // enabled just while that run is paused.
    ui.Enable(!run || run->IsPaused());
}

void CRunplanCmdTarget::OnUpdateStopRunplan(CCmdUI& ui) {
    const CRunControl* run = CRunControl::Of(m_chart.GetDocument());
    ui.Enable(run && run->IsRunning());
}

}  // namespace ledgrove
