// The order in which a chart offers a command to its targets.
#include "core/diagramtypes/diagram_class.h"
#include "core/editing/commands/command_kinds.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/editing/transfer/commands/chart_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/chart/chart_data.h"
#include "core/ports/document_port.h"

namespace ledgrove {

CCommandGroup& CChart::GetCommandGroup() const {
    return m_data->commands;
}

bool CChart::OnCmdMsg(const CommandMessage& message) {
    if (IsProtected() && RefuseEditingCommand(message))
        return true;
    return GetSelection().GetCmdTarget().OnCmdMsg(message) || CChartCmdTarget{*this}.OnCmdMsg(message) ||
           Port<DocumentPort>::Get().OnChartCommand(*this, message) || GetCommandGroup().OnCmdMsg(message) ||
           GetDiagramClass().GetCommandTarget().OnCmdMsg(message);
}

}  // namespace ledgrove
