// Tells a click from a drag: after a press, a tracker waits until the pointer leaves the double-click rectangle or
// half the double-click time has passed, and only then begins to track.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CClickDetector : NonCopyable {
public:
    /// `logical` is the press point; the detector keeps it in client pixels.
    CClickDetector(ClickMode mode, CTracker& tracker, Point logical);
    ~CClickDetector();

    /// A move while the tracker waits: lets go of the tracker once the pointer leaves the rectangle.
    void OnMove(Point logical);
    const CTrackerHost* GetHost() const { return m_host; }
    /// The detector of the process whose time-out runs, or null.
    static CClickDetector* GetCurrent();

private:
    void Stop();
    static void TimeOut(CTrackerHost& host, UINT_PTR id);

    ClickMode m_mode;
    CTracker& m_tracker;
    /// The tracker's view at the press; null without one.
    CTrackerHost* m_host;
    Point m_press;
    Rect m_doubleClickRect;
    bool m_armed = false;
};

}  // namespace ledgrove
