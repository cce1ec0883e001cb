// Runs a program of the machine that Wine runs on, to have an independent reader check our output.
#pragma once

#include <string>

namespace ledgrove::test {

/// Runs the shell command in the test's folder, waits for it, and answers what it printed.
std::string RunUnixCommand(const std::string& command);

}  // namespace ledgrove::test
