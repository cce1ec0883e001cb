// Macro projects as a document carries them: module texts, sound and damaged, with the expressions of the fields that
// they serve, and documents whose stored projects are damaged. Their code may loop, so each input runs in a process of
// its own, as a script text does.
#pragma once

#include <string>
#include <string_view>

namespace ledgrove::fuzz {

/// A module's text.
inline constexpr const char* kModuleExtension = "bas";
/// A document that carries macro projects.
inline constexpr const char* kProjectExtension = "project";
/// In a module's text, a comment line that starts so gives a field's expression: "'= Twice(21)".
inline constexpr std::string_view kExpressionMark = "'=";
/// In a corpus module, the name by which the procedures of the chart's first shape start.
inline constexpr std::string_view kCodeNameMark = "ShapeN";

bool IsMacroInput(const std::string& path);

/// What the child does with one, the person allowing the document's code: a module's text becomes the document's
/// module, its chart's and a global one, its expressions the fields of its shapes' texts, and the events of many kinds
/// are fired at it; a document is opened, its fields shown and its events fired. Either is saved, and read again.
void RunMacroInput(const std::string& path);

void WriteMacroCorpus(const std::string& folder);

}  // namespace ledgrove::fuzz
