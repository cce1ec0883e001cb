// The procedures of a script's text, found by name: what the script editor lists, merges, fetches and removes, and
// what tells which events a script handles.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/scripting/script_site.h"

namespace ledgrove {

/// One procedure of a text: a VBScript `Sub` or `Function` to its `End`, a JScript `function` to its closing brace.
struct ScriptProcedure {
    /// As written: "Object12_OnMove", or JScript's "Object12::OnMove".
    std::string name;
    /// From the first character of its first line to the end of its last line, its line break included.
    std::size_t begin = 0;
    std::size_t end = 0;
};

[[nodiscard]] std::optional<ScriptLanguage> LanguageOfEngine(const CLSID& engine);

/// In the order of the text. A procedure left open runs to the end of the text.
[[nodiscard]] std::vector<ScriptProcedure> FindScriptProcedures(std::string_view text, ScriptLanguage language);

/// The event that a procedure handles for the item: "OnMove" for "Object12_OnMove" or "Object12::OnMove" with the
/// item "Object12" (in any case); nothing for another procedure.
[[nodiscard]] std::optional<std::string> HandledEventName(std::string_view procedure, std::string_view itemName);

/// The procedure of the item's event, found as either form; nothing when the text has none.
[[nodiscard]] std::optional<ScriptProcedure> FindEventProcedure(std::string_view text, ScriptLanguage language,
                                                                std::string_view itemName, std::string_view event);

/// The text with each procedure of the code in place of the text's procedure of the same name (or the same item's
/// event), and appended after the text where it has none. Code outside procedures is appended.
[[nodiscard]] std::string MergeScriptCode(std::string_view text, std::string_view code, ScriptLanguage language,
                                          std::string_view itemName);

/// The text without the procedure of the item's event; nothing when it has none.
[[nodiscard]] std::optional<std::string> RemoveEventProcedure(std::string_view text, ScriptLanguage language,
                                                              std::string_view itemName, std::string_view event);

}  // namespace ledgrove
