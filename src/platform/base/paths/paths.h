// Taking file paths and links apart and putting them together. Only ResolveRelativePath looks at the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

// --- Names and folders ---

/// After the last `:`, `\` or `/`; empty when the path ends in one.
std::string_view GetFileNameFromPath(std::string_view path);
/// After the last `\` or `:` that is not the path's last character.
std::string_view GetFileNamePart(std::string_view path);
/// After the last `\` or `:` that is not the path's first character, cut to fit a buffer of `bufferSize` bytes.
std::string CopyFileNamePart(std::string_view path, std::size_t bufferSize);
/// After the last `\`, else after the last `:`.
std::string GetFileNameString(std::string_view path);
/// The same, before its first point.
std::string GetFileTitleString(std::string_view path);
/// Before the last separator, which is kept where the folder needs it (`C:\`, `\`, `.\`). Empty without a separator.
std::string_view GetDirectoryPart(std::string_view path);
/// Removes a final backslash unless it is all of a root. Answers whether it did.
bool RemoveTrailingBackslash(std::string& path);
/// Puts a backslash between the two unless the folder is empty or ends in one.
std::string JoinPath(std::string_view folder, std::string_view name);
std::string TrimFileNameBlanks(std::string_view path);

// --- Extensions: an argument may come with or without its point ---

/// The offset of the point that starts the extension.
std::optional<std::size_t> FindFileExtension(std::string_view path);
/// With its point; empty when there is none.
std::string GetFileExtensionString(std::string_view path);
/// Without its point.
std::string_view GetExtensionPart(std::string_view path);
bool HasFileExtension(std::string_view path);
bool HasFileExtension(std::string_view path, std::string_view extension);
/// An empty extension only removes the present one. Answers whether there was one.
bool SetFileExtension(std::string& path, std::string_view extension);
/// Appends the extension unless it is empty or the path has it already. Answers whether it did.
bool AddFileExtension(std::string& path, std::string_view extension);

// --- Splitting ---

struct FolderAndName {
    std::string folder;
    std::string name;
};
/// At the last backslash, which goes to neither.
FolderAndName SplitPath(std::string_view path);

struct PathParts {
    std::string drive;
    std::string directory;
    std::string name;
    std::string extension;
    bool operator==(const PathParts&) const = default;
};
/// Knows only backslashes; a path that it cannot make sense of gives empty parts.
PathParts SplitPathParts(std::string_view path);
/// As the C library splits a path.
PathParts SplitPathComponents(std::string_view path);

enum class PathShape {
    Full = 0,
    Empty = 1,
    RootAlone = 2,  ///< a drive or a scheme and nothing else
    NameAlone = -1,
    RootFolder = -2,
    NameInRoot = -3,
    NoExtension = -4,
};
struct RootedPath {
    PathShape shape = PathShape::Empty;
    std::string root;
    std::string directory;
    std::string name;
    std::string extension;
    bool operator==(const RootedPath&) const = default;
};
/// The extension stays in the name.
RootedPath SplitPathRootDirName(std::string_view path);
/// The name is cut at its first point.
RootedPath SplitPathNameExt(std::string_view path);

// --- Links and relative paths ---

bool IsUrl(std::string_view text);
bool IsUncPath(std::string_view text);
/// Whether a path names neither a drive, a scheme nor a server, and so stands for a place seen from another file.
bool IsRelativePath(std::string_view path);
std::string SlashesToBackslashes(std::string_view path);
std::string BackslashesToSlashes(std::string_view path);
std::size_t CountBackslashes(std::string_view text);
/// Takes the first folder, with its backslash, off the path; empty when there is none.
std::string PopFirstPathComponent(std::string& path);
/// Whether one is a URL or a UNC path and the other is not.
bool ArePathKindsIncompatible(std::string_view path, std::string_view basePath);

/// A relative path made absolute against the file `basePath`; empty when it climbs above the root. Looks at no disk.
std::string MakeAbsolutePath(std::string path, std::string_view basePath);
/// Makes a relative path absolute as MakeAbsolutePath does, and answers whether the result exists.
bool ResolveRelativePath(std::string& path, std::string_view basePath);
std::string MakeRelativeDirectory(std::string_view directory, std::string_view baseDirectory);
/// The path as seen from the file `basePath`, where it can be; else the path itself.
std::string MakeRelativePath(std::string_view path, std::string_view basePath);

struct RelativePath {
    std::string relative;
    std::string absolute;
};
/// Both forms, with URLs given their slashes back.
RelativePath MakeRelativePathEx(std::string_view path, std::string_view basePath);

}  // namespace ledgrove
