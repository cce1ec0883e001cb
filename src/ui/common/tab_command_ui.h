// The command state of a tab bar's tabs: each tab carries a command id, and the frame's ordinary command update
// decides whether the tab is enabled and whether it is the selected one.
#pragma once

#include "platform/framework/command_target.h"

namespace ledgrove {

/// What the update does to a tab bar.
class TabCommandHost {
public:
    virtual ~TabCommandHost() = default;
    virtual void EnableTab(int index, bool enable) = 0;
    /// Makes the tab the selected one; `notify` tells the bar's owner.
    virtual void SelectTab(int index, bool notify) = 0;
};

/// Runs the update of the tab's command through `frame` (nothing when there is none) and applies it to the tab: its
/// enabled state (a tab whose command nobody handles is disabled), and selection when a handler set the radio on. A
/// check mark or a text has no effect on a tab, and a tab is never deselected this way.
void UpdateTabCmdUI(CCmdTarget* frame, TabCommandHost& bar, int index, CommandId id);

}  // namespace ledgrove
