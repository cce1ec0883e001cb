// The command state of a tab bar's tabs.
#include "ui/common/tab_command_ui.h"

namespace ledgrove {

void UpdateTabCmdUI(CCmdTarget* frame, TabCommandHost& bar, int index, CommandId id) {
    if (!frame)
        return;
    const CCmdUI ui = frame->QueryCommand(id);
    bar.EnableTab(index, ui.IsEnabled());
    if (ui.IsRadio() && ui.GetCheck() == CheckState::Checked)
        bar.SelectTab(index, true);
}

}  // namespace ledgrove
