// Questions to the file system. None throws, and none lets the system show a box for a drive that is not ready.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

/// Whether a file or folder matches the path, which may be quoted.
bool FileSearchFinds(std::string_view path);
/// Whether the path exists or a file could be made there. Leaves nothing behind.
bool CanFindOrCreateFile(std::string_view path);
/// The full form of a name; nothing when it is not a valid one.
std::optional<std::string> ParseFileName(std::string_view path);
bool IsExistingFolder(std::string_view path);
/// False for a file that is missing or in use.
bool CanOpenFileExclusively(const std::string& path);
/// 0 for a file that is missing or in use.
std::uint64_t GetFileSizeByName(const std::string& path);
/// A free name in the folder of `path`; empty when no file can be made there.
std::string MakeTempFileName(std::string_view path);

}  // namespace ledgrove
