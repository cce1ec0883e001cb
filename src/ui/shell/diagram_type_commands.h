// The commands of the registered diagram types: a New command for each type that may be made, after File New.
#pragma once

#include <vector>

#include "platform/framework/dynamic_command.h"

namespace ledgrove {

/// Reads the types of the registry and puts their commands into the frame's menu; the commands stay registered.
/// Answers the ids of the New commands.
std::vector<CommandId> BuildDiagramTypeCommands(HWND frame);

}  // namespace ledgrove
