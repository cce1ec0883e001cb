// Blinking markers and their timers; the registry of scroll-safe feedback.
#include "ui/tools/trackers/feedback.h"

#include <algorithm>
#include <cstring>

#include "ui/tools/trackers/tracker.h"

namespace ledgrove {
namespace {

struct BlinkTimers {
    std::vector<CBlinkingFeedback*> members;
    UINT_PTR nextId = CBlinkTimerList::kFirstTimerId;
};

// The list is a local static, built on first use, so it is ready whichever code registers first.
BlinkTimers& Blinking() {
    static BlinkTimers timers;
    return timers;
}

std::vector<CScrollSafeFeedback*>& ScrollSafe() {
    static std::vector<CScrollSafeFeedback*> members;
    return members;
}

}  // namespace

CBlinkingFeedback::CBlinkingFeedback(CTrackerHost& view, UINT interval, std::size_t dataSize)
    : m_view(view), m_interval(interval), m_data(dataSize) {}

// A marker already blinking with the same data is left alone, which keeps its rhythm. Different
// data, or null, stops it and starts it again.
void CBlinkingFeedback::Start(const void* data) {
    if (m_active) {
        if (data && IsSameData(m_data.data(), data))
            return;
        Stop();
    }
    // Registering comes first: without a timer the marker stays inactive and nothing is drawn that
    // no tick would ever hide.
    if (!CBlinkTimerList::Register(*this))
        return;
    // The copy takes the full size given to the constructor, so the caller's block must be at
    // least that long.
    if (data && !m_data.empty())
        std::memcpy(m_data.data(), data, m_data.size());
    m_active = true;
    m_drawn = false;
    DrawPhase(m_view, BlinkPhase::Prepare, m_data.data());
    DrawPhase(m_view, BlinkPhase::Show, m_data.data());
    m_drawn = true;
}

void CBlinkingFeedback::Stop() {
    if (!m_active)
        return;
    EndShowing();
    CBlinkTimerList::Unregister(*this);
    m_active = false;
}

// This leaves m_active and the timer alone. A marker ended around a scroll therefore counts as
// hidden, and its next tick shows it again, without a new Prepare phase. Hide is sent only when
// the marker is drawn, End in either case.
void CBlinkingFeedback::EndShowing() {
    if (m_drawn) {
        DrawPhase(m_view, BlinkPhase::Hide, m_data.data());
        m_drawn = false;
    }
    DrawPhase(m_view, BlinkPhase::End, m_data.data());
}

void CBlinkingFeedback::Tick() {
    DrawPhase(m_view, m_drawn ? BlinkPhase::Hide : BlinkPhase::Show, m_data.data());
    m_drawn = !m_drawn;
}

bool CBlinkTimerList::Register(CBlinkingFeedback& feedback) {
    BlinkTimers& timers = Blinking();
    if (!feedback.m_view.StartTimer(timers.nextId, feedback.m_interval, OnTimer))
        return false;
    // The id moves on only after the timer has started. With 400 and 401 running, stopping 400
    // makes the next marker 402, and 400 returns only when the list is empty.
    feedback.m_timerId = timers.nextId++;
    timers.members.push_back(&feedback);
    return true;
}

void CBlinkTimerList::Unregister(CBlinkingFeedback& feedback) {
    BlinkTimers& timers = Blinking();
    feedback.m_view.StopTimer(feedback.m_timerId);
    std::erase(timers.members, &feedback);
    // A new list starts its ids again.
    if (timers.members.empty())
        timers.nextId = kFirstTimerId;
}

CBlinkingFeedback* CBlinkTimerList::FindByTimer(UINT_PTR id) {
    const auto& members = Blinking().members;
    const auto found = std::ranges::find(members, id, &CBlinkingFeedback::m_timerId);
    return found == members.end() ? nullptr : *found;
}

// The loop runs over a copy of the list, so a marker that is registered or removed while drawing
// does not upset the iteration.
void CBlinkTimerList::EndAllShowing() {
    for (CBlinkingFeedback* feedback : std::vector{Blinking().members})
        feedback->EndShowing();
}

// The callback is given only a timer id, so the marker is found through the list. A tick for an id
// no longer listed is ignored.
void CBlinkTimerList::OnTimer(CTrackerHost& view, UINT_PTR id) {
    CBlinkingFeedback* feedback = FindByTimer(id);
    if (!feedback)
        return;
    if (feedback->m_active)
        feedback->Tick();
    else
        view.StopTimer(id);
}

CScrollSafeFeedback::CScrollSafeFeedback(CTrackerHost& view) : m_view(view) {
    ScrollSafe().push_back(this);
}

CScrollSafeFeedback::~CScrollSafeFeedback() {
    std::erase(ScrollSafe(), this);
}

// Each feedback keeps its own answer from Hide, which ShowAll hands back and then clears to 0. The
// two calls therefore belong in pairs around a scroll.
void CScrollSafeFeedbackList::HideAll() {
    for (CScrollSafeFeedback* feedback : ScrollSafe())
        feedback->m_savedState = feedback->Hide();
}

void CScrollSafeFeedbackList::ShowAll() {
    for (CScrollSafeFeedback* feedback : ScrollSafe()) {
        feedback->Show(feedback->m_savedState);
        feedback->m_savedState = 0;
    }
}

CDrawInfo* GetDrawInfoOfCurrentTracker() {
    CTracker* tracker = CTracker::GetCurrent();
    return tracker ? &tracker->GetDrawInfo() : nullptr;
}

}  // namespace ledgrove
