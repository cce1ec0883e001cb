// The names, folders and extensions of paths.
#include "platform/base/paths/paths.h"

#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

constexpr std::string_view kFolderSeparators = ":\\/";
constexpr std::string_view kPathSeparators = ":\\/.";

/// The text after the separator at that offset; all of it without one.
std::string_view After(std::string_view text, std::optional<std::size_t> separator) {
    return separator ? text.substr(*separator + 1) : text;
}

std::string_view WithoutPoint(std::string_view extension) {
    return extension.substr(extension.starts_with('.') ? 1 : 0);
}

/// Cuts the path where the directory, the name and the extension start.
PathParts Cut(std::string_view path, std::size_t directory, std::size_t name, std::size_t extension) {
    return {std::string{path.substr(0, directory)}, std::string{path.substr(directory, name - directory)},
            std::string{path.substr(name, extension - name)}, std::string{path.substr(extension)}};
}

}  // namespace

std::string_view GetFileNameFromPath(std::string_view path) {
    return After(path, FindLastChar(path, kFolderSeparators));
}

std::string_view GetFileNamePart(std::string_view path) {
    return After(path, FindLastChar(path.substr(0, path.size() - LastChar(path).size()), "\\:"));
}

std::string CopyFileNamePart(std::string_view path, std::size_t bufferSize) {
    const auto separator = FindLastChar(path, "\\:");
    std::string name;
    StrCatN(name, separator == 0u ? path : After(path, separator), bufferSize);
    return name;
}

std::string GetFileNameString(std::string_view path) {
    const auto backslash = FindLastChar(path, "\\");
    return std::string{After(path, backslash ? backslash : FindLastChar(path, ":"))};
}

std::string GetFileTitleString(std::string_view path) {
    const std::string name = GetFileNameString(path);
    return name.substr(0, name.find('.'));
}

std::string_view GetDirectoryPart(std::string_view path) {
    const auto last = FindLastChar(path, kFolderSeparators);
    if (!last)
        return {};
    const bool keepsSeparator = *last == 0 || path[*last] == ':' || path[*last - 1] == ':' || path[*last - 1] == '.';
    return path.substr(0, *last + (keepsSeparator ? 1 : 0));
}

bool RemoveTrailingBackslash(std::string& path) {
    if (path.size() < 2 || LastChar(path) != "\\")
        return false;
    if (IsCharInSet(LastChar(std::string_view{path}.substr(0, path.size() - 1)), kFolderSeparators))
        return false;
    path.pop_back();
    return true;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path{folder};
    if (!folder.empty() && LastChar(folder) != "\\")
        path += '\\';
    return path.append(name);
}

std::string TrimFileNameBlanks(std::string_view path) {
    const PathParts parts = SplitPathComponents(path);
    return parts.drive + parts.directory + std::string{SkipBlanks(parts.name)} + parts.extension;
}

std::optional<std::size_t> FindFileExtension(std::string_view path) {
    const auto last = FindLastChar(path, kPathSeparators);
    return last && path[*last] == '.' ? last : std::nullopt;
}

std::string GetFileExtensionString(std::string_view path) {
    return std::string{path.substr(FindFileExtension(path).value_or(path.size()))};
}

std::string_view GetExtensionPart(std::string_view path) {
    return WithoutPoint(path.substr(FindFileExtension(path).value_or(path.size())));
}

bool HasFileExtension(std::string_view path) {
    return FindFileExtension(path).has_value();
}

bool HasFileExtension(std::string_view path, std::string_view extension) {
    return HasFileExtension(path) && EqualsNoCase(GetExtensionPart(path), WithoutPoint(extension));
}

bool SetFileExtension(std::string& path, std::string_view extension) {
    const auto point = FindFileExtension(path);
    if (point)
        path.resize(*point);
    if (!extension.empty())
        path.append(".").append(WithoutPoint(extension));
    return point.has_value();
}

bool AddFileExtension(std::string& path, std::string_view extension) {
    if (WithoutPoint(extension).empty() || HasFileExtension(path, extension))
        return false;
    path.append(".").append(WithoutPoint(extension));
    return true;
}

FolderAndName SplitPath(std::string_view path) {
    const auto backslash = FindLastChar(path, "\\");
    return {std::string{path.substr(0, backslash.value_or(0))}, std::string{After(path, backslash)}};
}

PathParts SplitPathParts(std::string_view path) {
    const CCharOffsetIndex at = IndexChars(path, kPathSeparators);
    if (at.empty())
        return {.name = std::string{path}};
    const char first = path[at.front()];
    const char last = path[at.back()];
    const std::size_t driveEnd = first == ':' ? at.front() + 1 : 0;

    if (first == '/')
        return {};
    if (last == '\\' || (last == ':' && at.size() == 1))
        return Cut(path, driveEnd, at.back() + 1, path.size());
    if (last != '.' || (first == '.' && at.size() == 2))
        return {.drive = std::string{path.substr(0, driveEnd)}};

    const std::size_t nameStart = at.size() == 1 ? 0 : at[at.size() - 2] + 1;
    PathParts parts = Cut(path, driveEnd, nameStart, at.back());
    if (first == ':' && at.size() > 2)
        parts.directory.erase(0, at[1] - driveEnd);
    return parts;
}

PathParts SplitPathComponents(std::string_view path) {
    const std::size_t driveEnd = path.size() > 1 && path[1] == ':' ? 2 : 0;
    const std::string_view rest = path.substr(driveEnd);
    const std::string_view file = After(rest, FindLastChar(rest, "\\/"));
    const std::size_t nameStart = path.size() - file.size();
    return Cut(path, driveEnd, nameStart, nameStart + FindLastChar(file, ".").value_or(file.size()));
}

}  // namespace ledgrove
