// The frames' tracker stacks: each stack's order and ownership of its trackers.
#include "ui/tools/trackers/tracker.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {

namespace {

/// Every live stack, for a view that goes: a tracker of any frame may hold it, one that dragged into it from a view
/// of another frame among them.
std::vector<CTrackerStack*>& Stacks() {
    static std::vector<CTrackerStack*> stacks;
    return stacks;
}

}  // namespace

CTrackerStack::CTrackerStack() {
    Stacks().push_back(this);
}

CTrackerStack::~CTrackerStack() {
    RemoveAll();
    std::erase(Stacks(), this);
    if (GetInPlaceStack() == this)
        SetInPlaceStack(nullptr);
}

namespace {
CTrackerStack* g_inPlaceStack = nullptr;
}  // namespace

CTrackerStack* CTrackerStack::FromMainWindow() {
    if (g_inPlaceStack)
        return g_inPlaceStack;
    const CToolManager* tools = MainWindowTools();
    return tools ? &tools->GetTrackerStack() : nullptr;
}

void CTrackerStack::SetInPlaceStack(CTrackerStack* stack) {
    g_inPlaceStack = stack;
}

CTrackerStack* CTrackerStack::GetInPlaceStack() {
    return g_inPlaceStack;
}

bool CTrackerStack::Contains(const CTracker& tracker) const {
    return std::ranges::find(m_trackers, &tracker) != m_trackers.end();
}

CTool* CTrackerStack::FindTool() const {
    for (auto tracker = m_trackers.rbegin(); tracker != m_trackers.rend(); ++tracker) {
        if ((*tracker)->IsTool())
            return static_cast<CTool*>(*tracker);
    }
    return nullptr;
}

void CTrackerStack::Push(CTracker& tool) {
    PutOnTop(tool);
}

CTracker& CTrackerStack::Push(std::unique_ptr<CTracker> gesture) {
    CTracker& pushed = *gesture;
    m_gestures.push_back(std::move(gesture));
    PutOnTop(pushed);
    return pushed;
}

void CTrackerStack::PutOnTop(CTracker& tracker) {
    if (CTracker* top = GetTop(); top && top != &tracker)
        top->StopAutoScroll();
    std::erase(m_trackers, &tracker);
    m_trackers.push_back(&tracker);
    tracker.OnActivate();
}

std::unique_ptr<CTracker> CTrackerStack::Take(CTracker& tracker, bool activate) {
    std::erase(m_trackers, &tracker);
    std::unique_ptr<CTracker> taken;
    if (const auto found = std::ranges::find(m_gestures, &tracker, &std::unique_ptr<CTracker>::get);
        found != m_gestures.end()) {
        taken = std::move(*found);
        m_gestures.erase(found);
    }
    if (activate)
        ActivateTop();
    return taken;
}

void CTrackerStack::Forget(CTracker& tracker) {
    std::erase(m_trackers, &tracker);
    // Its destruction is under way already, by whoever holds it.
    if (const auto found = std::ranges::find(m_gestures, &tracker, &std::unique_ptr<CTracker>::get);
        found != m_gestures.end()) {
        static_cast<void>(found->release());
        m_gestures.erase(found);
    }
}

void CTrackerStack::ForgetHost(CTrackerHost& host) {
    for (const CTrackerStack* stack : Stacks()) {
        for (CTracker* tracker : std::vector{stack->m_trackers}) {
            if (!stack->Contains(*tracker))
                continue;  // it ended with one before it
            // A gesture cannot go on without its view, and its feedback holds the view: it ends cancelled while the
            // view is still there to take its feedback, capture and timers back. One inside a loop of its own (a
            // drag out of the window) ends there.
            if (!tracker->IsTool() && tracker->m_host == &host && !tracker->m_runningOwnLoop) {
                tracker->Cancel();
                host.EndTracking(tracker);
            } else {
                tracker->OnHostGone(host);
            }
        }
    }
}

void CTrackerStack::ActivateTop() {
    if (CTracker* top = GetTop())
        top->OnActivate();
}

void CTrackerStack::RemoveAll() {
    while (CTracker* top = GetTop()) {
        // A tool stays with its frame's tool manager, which destroys it; the stack lets a gesture go here.
        const std::unique_ptr<CTracker> gesture = Take(*top, false);
        top->m_stack = nullptr;
        top->Finish();
    }
}

bool CTrackerStack::RouteCommand(const CommandMessage& message) const {
    // A tracker may end itself on a command, so walk a copy.
    const std::vector<CTracker*> trackers = m_trackers;
    return std::any_of(trackers.rbegin(), trackers.rend(),
                       [&](CTracker* tracker) { return Contains(*tracker) && tracker->OnCmdMsg(message); });
}

}  // namespace ledgrove
