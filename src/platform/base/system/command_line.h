// Command lines as they are handed to the shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/system/win32.h"

namespace ledgrove {

/// Drops a leading double quote, and everything from the next one on.
std::string StripQuotes(std::string_view text);

struct CommandLine {
    std::string program;  ///< with its quotes, if it has any
    std::string arguments;
    bool operator==(const CommandLine&) const = default;
};
/// Nothing when the line names no program.
std::optional<CommandLine> SplitCommandLine(std::string_view line);

/// Whether ShellExecute or FindExecutable succeeded: their results up to 32 are error codes.
bool IsShellSuccess(HINSTANCE result);

/// Whether the shell knows a program that opens the file.
bool HasAssociatedProgram(std::string_view file);
bool CanLaunchCommandLine(std::string_view line);

}  // namespace ledgrove
