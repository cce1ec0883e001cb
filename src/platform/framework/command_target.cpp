// The rule that a command runs only when its update test allows it.
#include "platform/framework/command_target.h"

namespace ledgrove {

bool CCmdTarget::ExecuteCommand(CommandId id) {
    return QueryCommand(id).IsEnabled() && OnCmdMsg(CommandMessage::Execute(id));
}

CCmdUI CCmdTarget::QueryCommand(CommandId id) {
    CCmdUI ui{id};
    if (!OnCmdMsg(CommandMessage::Update(ui)))
        ui.Enable(false);
    return ui;
}

}  // namespace ledgrove
