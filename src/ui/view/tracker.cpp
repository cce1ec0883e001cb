// The trackers' registry of stacks, and the stack's order.
#include "ui/view/tracker.h"

#include <algorithm>

#include "core/ports/port.h"
#include "core/ports/view_port.h"

namespace ledgrove {
namespace {

// Keeps a process-wide list of tracker stacks, looked up by frame window, and the order of the
// trackers within each. A stack joins the list when constructed and leaves it when destroyed. A
// tracker is bound to a stack by its constructor but lies on it only after Push, and the back of
// the vector is the top.
std::vector<CTrackerStack*>& Stacks() {
    static std::vector<CTrackerStack*> stacks;
    return stacks;
}

}  // namespace

CTracker::CTracker(Flags<TrackerOption> options, CTrackerStack* stack)
    : m_options(options), m_stack(stack ? stack : CTrackerStack::FromMainWindow()) {}

CTracker::~CTracker() {
    // The stack must outlive its trackers, as it is used here. False keeps a destructor from
    // activating another tracker.
    if (m_stack)
        m_stack->Remove(*this, false);
}

CTracker* CTracker::GetCurrent(HWND frame) {
    const CTrackerStack* stack = frame ? CTrackerStack::FromWindow(frame) : CTrackerStack::FromMainWindow();
    return stack ? stack->GetTop() : nullptr;
}

CTrackerStack::CTrackerStack(HWND frame) : m_frame(frame) {
    Stacks().push_back(this);
}

CTrackerStack::~CTrackerStack() {
    std::erase(Stacks(), this);
}

CTrackerStack* CTrackerStack::FromWindow(HWND frame) {
    const auto& stacks = Stacks();
    const auto found = std::ranges::find(stacks, frame, &CTrackerStack::m_frame);
    return found == stacks.end() ? nullptr : *found;
}

CTrackerStack* CTrackerStack::FromMainWindow() {
    return FromWindow(Port<ViewPort>::Get().GetMainWindow());
}

CTool* CTrackerStack::FindTool() const {
    for (auto tracker = m_trackers.rbegin(); tracker != m_trackers.rend(); ++tracker) {
        // The cast relies on this flag being set only for CTool objects.
        if ((*tracker)->IsTool())
            return static_cast<CTool*>(*tracker);
    }
    return nullptr;
}

void CTrackerStack::Push(CTracker& tracker) {
    // Erasing first keeps a tracker from being listed twice: pushing A onto A, B, C gives B, C, A.
    std::erase(m_trackers, &tracker);
    m_trackers.push_back(&tracker);
}

void CTrackerStack::Remove(CTracker& tracker, bool activate) {
    std::erase(m_trackers, &tracker);
    if (activate)
        ActivateTop();
}

void CTrackerStack::ActivateTop() {
    if (CTracker* top = GetTop())
        top->OnActivate();
}

bool CTrackerStack::RouteCommand(const CommandMessage& message, CGrovView* view) const {
    // A tracker may end itself on a command, so walk a copy.
    const std::vector<CTracker*> trackers = m_trackers;
    // Runs from the top down and stops at the first tracker that takes the command; an empty stack
    // answers false.
    return std::any_of(trackers.rbegin(), trackers.rend(),
                       [&](CTracker* tracker) { return tracker->OnCmdMsg(message, view); });
}

}  // namespace ledgrove
