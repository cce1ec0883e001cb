// What every host answers alike, from its mapping.
#include "ui/tools/trackers/tracker_host.h"

#include <algorithm>

#include "platform/framework/window.h"
#include "ui/tools/trackers/xor_draw.h"

namespace ledgrove {

int CTrackerHost::HandleUnits() const {
    return std::max(1, ToLogical({kHandleHalfSize, 0}).x - ToLogical({0, 0}).x);
}

CTrackerHost* HostOfWindow(HWND window) {
    return window ? dynamic_cast<CTrackerHost*>(CWnd::FromHandle(window)) : nullptr;
}

}  // namespace ledgrove
