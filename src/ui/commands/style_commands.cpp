// The named style commands: adding the selection's format as a style, and the style boxes of the format toolbar.
#include "ui/commands/chart_window_cmd_target.h"

bool ledgrove::CChartWindowCmdTarget::OnStyleCmdMsg(const CommandMessage&) {
    return false;
}
