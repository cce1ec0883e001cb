// What every host answers alike, from its mapping.
#include "ui/tools/trackers/tracker_host.h"

#include <algorithm>

#include "core/document/windows/active_view_tracker.h"
#include "ui/tools/trackers/xor_draw.h"

namespace ledgrove {

int CTrackerHost::HandleUnits() const {
    return std::max(1, ToLogical({kHandleHalfSize, 0}).x - ToLogical({0, 0}).x);
}

CTrackerHost* HostOfView(const TrackedView* view) {
    // The tracker of active views watches them without changing them; a view that hosts trackers is not itself const.
    return view ? dynamic_cast<CTrackerHost*>(const_cast<TrackedView*>(view)) : nullptr;
}

}  // namespace ledgrove
