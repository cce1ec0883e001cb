// The format commands: the dialogs of fills, lines, line ends and shadows, and the buttons of the format toolbar.
#include "ui/commands/chart_window_cmd_target.h"

bool ledgrove::CChartWindowCmdTarget::OnFormatCmdMsg(const CommandMessage&) {
    return false;
}
