// Paths as roots and folders, and their relative forms.
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/strings.h"

#include <algorithm>

namespace ledgrove {
namespace {

constexpr std::string_view kThisFolder = ".\\";
constexpr std::string_view kParentFolder = "..\\";
constexpr std::string_view kUncPrefix = "\\\\";
constexpr std::size_t kDriveLength = 2;   // "C:"
constexpr std::size_t kSchemeLength = 5;  // "http:"

bool IsRootAlone(std::string_view path) {
    return (path.size() == kDriveLength || path.size() == kSchemeLength) && path.find(':') == path.size() - 1;
}

/// The folders of a directory, each with its backslash.
std::vector<std::string> SplitFolders(std::string directory) {
    std::vector<std::string> folders;
    for (std::string folder; !(folder = PopFirstPathComponent(directory)).empty();)
        folders.push_back(folder);
    return folders;
}

RelativePath MakeBothForms(std::string_view givenPath, std::string_view givenBase) {
    if (givenPath.empty() || givenBase.empty())
        return {.relative = std::string{givenPath}};
    std::string path{Trim(givenPath)};
    const std::string base = SlashesToBackslashes(Trim(givenBase));
    if (path.starts_with(kThisFolder) || path.starts_with(kParentFolder)) {
        path = MakeAbsolutePath(std::move(path), base);
        if (path.empty())
            return {};
    }
    path = SlashesToBackslashes(path);
    if (ArePathKindsIncompatible(path, base))
        return {path, path};

    const RootedPath target = SplitPathRootDirName(path);
    const RootedPath from = SplitPathRootDirName(base);
    if (!target.root.empty() && !EqualsNoCase(target.root, from.root))
        return {path, path};
    if (target.shape == PathShape::NameAlone)
        return {std::string{kThisFolder} + target.name, path};
    if (target.shape == PathShape::RootAlone || target.shape == PathShape::Empty)
        return {.absolute = path};
    return {MakeRelativeDirectory(target.directory, from.directory) + target.name, path};
}

}  // namespace

bool IsUrl(std::string_view text) {
    return StartsWithNoCase(text, "http:") || StartsWithNoCase(text, "file:");
}

bool IsUncPath(std::string_view text) {
    return text.starts_with(kUncPrefix);
}

std::string SlashesToBackslashes(std::string_view path) {
    return ReplaceChar(path, '/', "\\");
}

std::string BackslashesToSlashes(std::string_view path) {
    return ReplaceChar(path, '\\', "/");
}

std::size_t CountBackslashes(std::string_view text) {
    return IndexChars(text, "\\").size();
}

std::string PopFirstPathComponent(std::string& path) {
    if (path.starts_with('\\'))
        path.erase(0, 1);
    const auto backslash = FindFirstChar(path, "\\");
    if (!backslash)
        return {};
    std::string component = path.substr(0, *backslash + 1);
    path.erase(0, component.size());
    return component;
}

bool ArePathKindsIncompatible(std::string_view path, std::string_view basePath) {
    return CountBackslashes(path) != 0 && (IsUrl(path) != IsUrl(basePath) || IsUncPath(path) != IsUncPath(basePath));
}

RootedPath SplitPathRootDirName(std::string_view path) {
    if (path.empty())
        return {PathShape::Empty};
    if (IsRootAlone(path))
        return {PathShape::RootAlone};
    const CCharOffsetIndex at = IndexChars(path, "\\");
    if (at.empty())
        return {.shape = PathShape::NameAlone, .name = std::string{path}};

    RootedPath parts{.root = std::string{path.substr(0, at.front())}, .name = std::string{path.substr(at.back() + 1)}};
    if (IsUncPath(path) || IsUrl(path))
        parts.root += kUncPrefix;
    if (at.size() == 1) {
        parts.shape = parts.name.empty() ? PathShape::RootFolder : PathShape::NameInRoot;
        parts.directory = "\\";
    } else {
        parts.shape = PathShape::Full;
        parts.directory = path.substr(at.front(), at.back() - at.front() + 1);
        parts.directory.erase(0, parts.directory.find_first_not_of('\\'));
    }
    return parts;
}

RootedPath SplitPathNameExt(std::string_view path) {
    RootedPath parts = SplitPathRootDirName(path);
    if (parts.shape == PathShape::Empty || parts.shape == PathShape::RootAlone)
        return parts;
    const std::size_t point = parts.name.find('.');
    parts.shape = point == std::string::npos ? PathShape::NoExtension : PathShape::Full;
    if (point != std::string::npos) {
        parts.extension = parts.name.substr(point);
        parts.name.resize(point);
    }
    return parts;
}

bool IsRelativePath(std::string_view path) {
    return !path.empty() && path.find(':') == std::string_view::npos && !IsUncPath(path);
}

std::string MakeAbsolutePath(std::string path, std::string_view basePath) {
    const RootedPath base = SplitPathNameExt(basePath);
    std::vector<std::string> folders = SplitFolders(base.directory);
    while (path.starts_with(kThisFolder) || path.starts_with(kParentFolder)) {
        if (PopFirstPathComponent(path) == kThisFolder)
            continue;
        if (folders.empty())
            return {};
        folders.pop_back();
    }
    std::string folder = base.root;
    if (folder.size() == kDriveLength && folder.back() == ':')
        folder += '\\';
    for (const std::string& name : folders)
        folder += name;
    return folder.empty() ? "\\" + path : JoinPath(folder, path);
}

bool ResolveRelativePath(std::string& path, std::string_view basePath) {
    path = MakeAbsolutePath(std::move(path), basePath);
    return !path.empty() && FileSearchFinds(path);
}

std::string MakeRelativeDirectory(std::string_view directory, std::string_view baseDirectory) {
    const std::vector<std::string> target = SplitFolders(std::string{directory});
    const std::vector<std::string> base = SplitFolders(std::string{baseDirectory});
    const auto [targetRest, baseRest] = std::ranges::mismatch(target, base, EqualsNoCase);

    std::string result{baseRest == base.end() ? kThisFolder : ""};
    for (auto folder = baseRest; folder != base.end(); ++folder)
        result += kParentFolder;
    for (auto folder = targetRest; folder != target.end(); ++folder)
        result += *folder;
    return result;
}

std::string MakeRelativePath(std::string_view path, std::string_view basePath) {
    return MakeBothForms(path, basePath).relative;
}

RelativePath MakeRelativePathEx(std::string_view path, std::string_view basePath) {
    RelativePath forms = MakeBothForms(path, basePath);
    for (std::string* form : {&forms.relative, &forms.absolute}) {
        if (IsUrl(*form))
            *form = BackslashesToSlashes(*form);
    }
    return forms;
}

}  // namespace ledgrove
