// Installs the macro host and its share of the events.
#include "automation/macros/installed_macro_host.h"

#include "automation/scripting/script_consent.h"

namespace ledgrove {

InstalledMacroHost::InstalledMacroHost() {
    pass.SetMacroReceiver(&macroPass);
    SetMacroHoldingsCounter(
        [this](const CGrovDoc& document, ScriptHoldings& holdings) { host.CountHoldings(document, holdings); });
}

InstalledMacroHost::~InstalledMacroHost() {
    SetMacroHoldingsCounter({});
}

}  // namespace ledgrove
