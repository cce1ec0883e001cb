// The main function of the programs that use the model directly.
#pragma once

#include <string>

namespace ledgrove::samples {

/// Starts the application and calls `run` with the one argument, a folder. Answers the exit code: 0, 1 when `run`
/// throws, 2 for wrong usage.
int RunWithFolder(int argc, char** argv, void (*run)(const std::string& folder));

}  // namespace ledgrove::samples
