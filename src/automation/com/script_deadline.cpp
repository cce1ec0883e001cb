// The clock of the script call in progress.
#include "automation/com/script_deadline.h"

#include "platform/base/system/win32.h"

namespace ledgrove {
namespace {

struct DeadlineState {
    std::uint32_t lengthMs = kDefaultScriptDeadlineMs;
    bool running = false;
    ULONGLONG endsAt = 0;
    /// Once the clock was found past its end, it stays so until the outermost call is over.
    bool passed = false;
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
    }
}

bool ScopedScriptDeadline::HasPassed() const {
    return IsScriptDeadlinePassed();
}

bool IsScriptDeadlinePassed() {
    DeadlineState& state = State();
    if (!state.running)
        return false;
    if (!state.passed && ::GetTickCount64() >= state.endsAt)
        state.passed = true;
    return state.passed;
}

std::uint32_t GetScriptDeadlineMs() {
    return State().lengthMs;
}

void SetScriptDeadlineMs(std::uint32_t milliseconds) {
    State().lengthMs = milliseconds;
}

}  // namespace ledgrove
