// The clock of the script call in progress.
#include "automation/com/script_deadline.h"

#include "platform/base/system/win32.h"

namespace ledgrove {
namespace {

// The one clock that nested calls share: the outermost ScopedScriptDeadline starts and stops it,
// and pausing or resuming does nothing while it is stopped.
struct DeadlineState {
    std::uint32_t lengthMs = kDefaultScriptDeadlineMs;
    bool running = false;
    ULONGLONG endsAt = 0;
    /// Once the clock was found past its end, it stays so until the outermost call is over.
    bool passed = false;
    int pauses = 0;
    ULONGLONG pausedAt = 0;
};

DeadlineState& State() {
    static DeadlineState state;
    return state;
}

}  // namespace

ScopedScriptDeadline::ScopedScriptDeadline() : m_outermost(!State().running) {
    if (!m_outermost)
        return;
    DeadlineState& state = State();
    state.running = true;
    state.passed = false;
    state.endsAt = ::GetTickCount64() + state.lengthMs;
}

ScopedScriptDeadline::~ScopedScriptDeadline() {
    if (m_outermost) {
        State().running = false;
        State().passed = false;
        // Drops pauses left without a resume, which would otherwise hold the next call's clock
        // still.
        State().pauses = 0;
    }
}

bool ScopedScriptDeadline::HasPassed() const {
    return IsScriptDeadlinePassed();
}

bool IsScriptDeadlinePassed() {
    DeadlineState& state = State();
    if (!state.running)
        return false;
    // A paused clock cannot run out, but a call already found late stays late through a pause.
    if (!state.passed && state.pauses == 0 && ::GetTickCount64() >= state.endsAt)
        state.passed = true;
    return state.passed;
}

void PauseScriptDeadline() {
    DeadlineState& state = State();
    if (state.running && state.pauses++ == 0)
        state.pausedAt = ::GetTickCount64();
}

void ResumeScriptDeadline() {
    DeadlineState& state = State();
    // Only the last resume moves the end, by the time spent paused. With an end at 6000, a pause
    // at 3000 and a resume at 10000 give 13000, so the 3000 ms left are kept.
    if (state.running && state.pauses > 0 && --state.pauses == 0)
        state.endsAt += ::GetTickCount64() - state.pausedAt;
}

std::uint32_t GetScriptDeadlineMs() {
    return State().lengthMs;
}

void SetScriptDeadlineMs(std::uint32_t milliseconds) {
    // A call in progress keeps its end; the next outermost call takes the new length.
    State().lengthMs = milliseconds;
}

}  // namespace ledgrove
