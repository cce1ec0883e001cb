// The click detector: a rectangle around the press, and a time-out of half the double-click time.
#include "ui/tools/trackers/click_detector.h"

#include <array>

#include "platform/framework/input_state.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

// The timer callback receives just a host and an id, so it finds its detector here. A newer
// detector takes the place of an older one.
CClickDetector* g_current = nullptr;

}  // namespace

CClickDetector::CClickDetector(ClickMode mode, CTracker& tracker, Point logical)
    : m_mode(mode), m_tracker(tracker), m_host(tracker.GetHost()), m_press(tracker.ToClient(logical)) {
    // The system's double-click sizes are in pixels, which is why the press is kept in client
    // coordinates.
    if (mode != ClickMode::TimeOnly)
        m_doubleClickRect = tool_view::PointRect(m_press).Inflated(::GetSystemMetrics(SM_CXDOUBLECLK),
                                                                   ::GetSystemMetrics(SM_CYDOUBLECLK));
    // A double-click time of 500 ms gives a wait of 250 ms. Without a timer, leaving the rectangle
    // is what starts the tracking.
    if (mode != ClickMode::DistanceOnly && m_host) {
        m_armed =
            m_host->StartTimer(tracker_timers::kClickDetector, InputState::Get().GetDoubleClickTime() / 2, TimeOut);
    }
    g_current = this;
}

CClickDetector::~CClickDetector() {
    Stop();
    if (g_current == this)
        g_current = nullptr;
}

CClickDetector* CClickDetector::GetCurrent() {
    return g_current;
}

void CClickDetector::Stop() {
    if (m_armed && m_host)
        m_host->StopTimer(tracker_timers::kClickDetector);
    m_armed = false;
    // A later detector may have registered itself since, and its entry must stay.
    if (g_current == this)
        g_current = nullptr;
}

void CClickDetector::OnMove(Point logical) {
    if (m_mode == ClickMode::TimeOnly)
        return;
    if (m_doubleClickRect.Contains(m_host ? m_host->ToClient(logical) : logical))
        return;
    // The timer is stopped first so that the time-out cannot restart the same tracker a second
    // time. Tracking then starts from the point where the pointer left the rectangle.
    Stop();
    m_tracker.m_point = logical;
    m_tracker.RestartTrack();
}

void CClickDetector::TimeOut(CTrackerHost& host, UINT_PTR id) {
    host.StopTimer(id);
    CClickDetector* detector = g_current;
    // A detector of another host is left waiting.
    if (!detector || detector->m_host != &host)
        return;
    // Stop clears g_current, so the local pointer is needed for the restart.
    detector->Stop();
    detector->m_tracker.RestartTrack();
}

}  // namespace ledgrove
