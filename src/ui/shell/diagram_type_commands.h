// The commands of the registered diagram types: a New command for each type that may be made, after File New.
#pragma once

#include <optional>
#include <vector>

#include "platform/framework/dynamic_command.h"

namespace ledgrove {

struct CDiagramType;

/// The type's small image, in one list that the program keeps; none at index -1.
std::optional<CommandImage> GetDiagramTypeImage(const CDiagramType& type);

/// Reads the types of the registry and puts their commands into the frame's menu; the commands stay registered.
/// Answers the ids of the New commands.
std::vector<CommandId> BuildDiagramTypeCommands(HWND frame);

}  // namespace ledgrove
