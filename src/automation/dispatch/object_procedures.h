// The procedures of an event script's text, found, replaced and removed by name: what scripts need to add, read and
// remove one event's handler without an editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

/// Where a procedure lies in a text: from its first character to the end of its last line.
struct ProcedureSpan {
    std::size_t first = 0;
    std::size_t end = 0;
};

/// The procedure of that name, in any case: a VBScript Sub or Function up to its End line, or a JScript function up
/// to its closing brace. Nothing when there is none.
std::optional<ProcedureSpan> FindProcedure(std::string_view text, std::string_view name);
/// The name of the first procedure of the code; empty when it has none.
std::string FirstProcedureName(std::string_view code);
/// The text with the code's first procedure in place of the one of its name, or appended.
std::string MergeProcedure(std::string_view text, std::string_view code);
/// The text without the procedure; nothing when it has none of that name.
std::optional<std::string> RemoveProcedure(std::string_view text, std::string_view name);

}  // namespace ledgrove
