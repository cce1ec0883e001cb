// The macro host with what documents reach it through, installed for as long as the object lives: for a program that
// runs documents' code without the library's start-up.
#pragma once

#include "automation/macros/macro_host.h"
#include "automation/macros/macro_pass.h"
#include "automation/objectmodel/wrapper_port.h"
#include "automation/scripting/event_pass.h"
#include "core/ports/port.h"

namespace ledgrove {

/// The models' wrappers, the event pass that gives the host its share of each event, and the host, which also counts
/// its code for the consent question.
struct InstalledMacroHost {
    InstalledMacroHost();
    ~InstalledMacroHost();

    OmWrapperPort wrappers;
    ScopedPort<WrapperPort> wrapperPort{wrappers};
    CEventPass pass;
    ScopedPort<EventPort> eventPort{pass};
    CMacroHost host;
    ScopedPort<MacroPort> macroPort{host};
    CMacroPass macroPass{host};
};

}  // namespace ledgrove
