// Names a path after what the user wrote on it.
#pragma once

#include <string>
#include <unordered_set>

#include "core/data/simulation/run_path.h"

namespace ledgrove {

/// The label nearest to the destination that belongs to this path and not to a branch, else the destination's text,
/// else its name. `linesOnPaths` are the lines of all paths from the same origin.
std::string GetPathName(const CRunPath& path, const std::unordered_set<ObjectId>& linesOnPaths);

}  // namespace ledgrove
