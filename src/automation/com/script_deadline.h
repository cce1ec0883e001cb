// The time that a script has for each call into it. Past it every call of the script into the object models fails,
// which ends a script that does not swallow the error; a script that never calls the models runs to its end.
#pragma once

#include <cstdint>

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The model's error for a call of a script past its time (its text is in the model's message table).
inline constexpr HRESULT kScriptTimedOut = static_cast<HRESULT>(0x8005068AUL);

/// The setting's default, in milliseconds.
inline constexpr std::uint32_t kDefaultScriptDeadlineMs = 5000;

/// While the outermost of them lives, its call into a script runs against the clock; inner ones join it.
class ScopedScriptDeadline {
public:
    ScopedScriptDeadline();
    ~ScopedScriptDeadline();
    ScopedScriptDeadline(const ScopedScriptDeadline&) = delete;
    ScopedScriptDeadline& operator=(const ScopedScriptDeadline&) = delete;

    /// Whether this call ran past its time: every call into the models failed from then on.
    [[nodiscard]] bool HasPassed() const;

private:
    bool m_outermost;
};

/// While a script waits for the person (a message box of its own), its clock stands still: the time of the call is its
/// own work. Pauses nest; each pause is ended by one resume.
void PauseScriptDeadline();
void ResumeScriptDeadline();

/// Whether a script call is running past its time now. The models' entries ask it first.
[[nodiscard]] bool IsScriptDeadlinePassed();
/// The time a call has; read from the settings ("Settings", "ScriptTimeLimit", in milliseconds) by the host.
[[nodiscard]] std::uint32_t GetScriptDeadlineMs();
void SetScriptDeadlineMs(std::uint32_t milliseconds);

}  // namespace ledgrove
