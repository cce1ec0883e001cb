// A host of a system script engine with nothing of the library in it: no named item, no model, no deadline. A crash
// of a script input that this host shows too is the engine's own.
#pragma once

#include <string_view>

#include "automation/scripting/script_site.h"

namespace ledgrove::fuzz {

/// The text is parsed as global code and the engine started, which runs its statements; then each procedure that the
/// text declares is called with none to a few empty arguments, so that the body of one runs whatever its count of
/// parameters. What fails in the script is passed over. Throws COleException when the engine cannot be made.
void RunInBareHost(std::string_view text, ScriptLanguage language);

}  // namespace ledgrove::fuzz
