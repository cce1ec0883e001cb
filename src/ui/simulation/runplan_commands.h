// The commands of a chart's windows that start, pause, step and stop its document's run, and open the Entity
// Manager.
#pragma once

#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;

class CRunplanCmdTarget final : public CCmdTarget {
public:
    explicit CRunplanCmdTarget(CChart& chart) : m_chart{chart} {}

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    void OnRunRunplan();
    void OnExecuteRunplan();
    void OnPauseRunplan();
    void OnStepRunplan();
    void OnStopRunplan();
    void OnEntityManager();
    void OnUpdateEntityManager(CCmdUI& ui);
    void OnUpdatePauseRunplan(CCmdUI& ui);
    void OnUpdateStepRunplan(CCmdUI& ui);
    void OnUpdateStopRunplan(CCmdUI& ui);

    CChart& m_chart;
};

}  // namespace ledgrove
