// Which commands change a document, and which work inside a text edit.
#pragma once

#include "platform/framework/command_target.h"

namespace ledgrove {

/// Whether the command is one of those that a protected document does not allow.
[[nodiscard]] bool IsEditingCommand(CommandId id);

/// For the router of something protected. True for an editing command, which is then shown disabled and must go no
/// further.
[[nodiscard]] bool RefuseEditingCommand(const CommandMessage& message);

/// Commits an open text edit, unless the command is one that works inside it.
void EndTextEditForCommand(CommandId id);

}  // namespace ledgrove
