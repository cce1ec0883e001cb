// Checks of a typed path that do not touch the disk.
#pragma once

#include <string_view>

namespace ledgrove {

enum class PathSyntax { Invalid = 0, Directory = 1, File = 2 };

/// The path ends with the text or at a delimiter.
PathSyntax ValidatePathSyntax(std::string_view path, std::string_view delimiters = "\t");
/// Also demands that a name with an extension has at most 12 characters, at most 3 of them after the point.
PathSyntax ValidateShortPathSyntax(std::string_view path, std::string_view delimiters = " \t");

/// Whether the text is free of `\`, `:`, `?` and `*`.
bool IsValidFileName(std::string_view text);
/// The end of the text, an empty character, is a delimiter of every set.
bool IsDelimiterChar(std::string_view character, std::string_view delimiters);

}  // namespace ledgrove
