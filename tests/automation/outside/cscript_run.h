// The system's script host, run as a person runs it from a command prompt.
#pragma once

#include <string>

#include <windows.h>

namespace ledgrove::test {

/// Runs `cscript //nologo SCRIPT ARGUMENTS` in the test's folder with its output and its errors in "cscript out.txt"
/// there, which `output` receives. Answers the host's exit code, or -1 when it did not start or end within 90 s.
DWORD RunCscript(const std::string& script, const std::string& arguments, std::string& output);

}  // namespace ledgrove::test
