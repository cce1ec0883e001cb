// Splitting command lines, and asking the shell who would run them.
#include "platform/base/system/command_line.h"

#include <array>

#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/win32.h"

#include <shellapi.h>

namespace ledgrove {

std::string StripQuotes(std::string_view text) {
    if (text.starts_with('"'))
        text.remove_prefix(1);
    return std::string{text.substr(0, text.find('"'))};
}

std::optional<CommandLine> SplitCommandLine(std::string_view line) {
    const bool quoted = line.starts_with('"');
    const std::size_t found = quoted ? line.find('"', 1) : line.find(' ');
    const std::size_t programEnd = found == line.npos ? line.size() : found + (quoted ? 1 : 0);
    if (programEnd == 0)
        return std::nullopt;
    return CommandLine{std::string{line.substr(0, programEnd)},
                       std::string{line.substr(std::min(programEnd + 1, line.size()))}};
}

bool IsShellSuccess(HINSTANCE result) {
    constexpr INT_PTR kLastShellError = 32;
    return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}

bool HasAssociatedProgram(std::string_view file) {
    const std::string path = StripQuotes(file);
    // No file is named by a path longer than a path holds, and the shell's own buffers hold no more.
    if (path.size() >= MAX_PATH)
        return false;
    const std::string folder{GetDirectoryPart(path)};
    if (!folder.empty() && !IsExistingFolder(folder))
        return false;
    std::array<char, 2 * MAX_PATH> program{};
    return IsShellSuccess(::FindExecutableA(std::string{GetFileNameFromPath(path)}.c_str(),
                                            folder.empty() ? nullptr : folder.c_str(), program.data()));
}

bool CanLaunchCommandLine(std::string_view line) {
    const auto command = SplitCommandLine(line);
    return command && HasAssociatedProgram(command->program);
}

}  // namespace ledgrove
