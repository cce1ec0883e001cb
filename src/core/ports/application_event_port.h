// The port through which the program's own events reach the object model's Application and the sinks advised on it.
#pragma once

#include <cstdint>

#include "core/ports/port.h"

namespace ledgrove {

class CGrovDoc;

/// While bulk operations switch the events off (`ScopedEventsOff`), nobody hears these either.
[[nodiscard]] bool AreEventsOff();

/// Without an object model nobody hears them.
class ApplicationEventPort {
public:
    virtual ~ApplicationEventPort() = default;

    /// The person chose the other unit of measure.
    virtual void OnUnitsChange() {}
    /// A workspace file has opened the document.
    virtual void OnWorkspaceDocumentOpen(CGrovDoc&) {}
    /// The person acted on a line of the output window: its id, and whether the window offered a flag to set.
    virtual void OnOutputWindowNotify(std::int32_t /*lineId*/, bool /*hasFlag*/) {}
};

// Each sends nothing while events are switched off.

inline void RaiseUnitsChange() {
    if (!AreEventsOff())
        Port<ApplicationEventPort>::Get().OnUnitsChange();
}

inline void RaiseWorkspaceDocumentOpen(CGrovDoc& document) {
    if (!AreEventsOff())
        Port<ApplicationEventPort>::Get().OnWorkspaceDocumentOpen(document);
}

inline void RaiseOutputWindowNotify(std::int32_t lineId, bool hasFlag) {
    if (!AreEventsOff())
        Port<ApplicationEventPort>::Get().OnOutputWindowNotify(lineId, hasFlag);
}

}  // namespace ledgrove
