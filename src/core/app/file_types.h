// The kinds of file that the application knows by their extensions.
#pragma once

#include <string>
#include <string_view>

#include "resources/app_ids.h"

namespace ledgrove {

/// Each value is the resource string that holds the extension.
enum class FileType : unsigned {
    Document = IDS_EXT_DOCUMENT,
    DocumentVariant = IDS_EXT_DOCUMENT_VARIANT,
    Version7 = IDS_EXT_VERSION_7,
    Version5 = IDS_EXT_VERSION_5,
    Version3 = IDS_EXT_VERSION_3,
    Version2 = IDS_EXT_VERSION_2,
    Workspace = IDS_EXT_WORKSPACE,
    Template = IDS_EXT_TEMPLATE,
    LegacyDrawing = IDS_EXT_LEGACY_DRAWING,
};

/// Without its point.
std::string GetFileTypeExtension(FileType type);
bool HasFileType(std::string_view path, FileType type);

inline bool HasDefaultExtension(std::string_view path) {
    return HasFileType(path, FileType::Template);
}
inline bool IsLegacyDrawingFile(std::string_view path) {
    return HasFileType(path, FileType::LegacyDrawing);
}
/// A document of any version of our own format.
bool IsKnownDocumentFile(std::string_view path);

enum class NewFileKind { Document = 1, Template = 2, Workspace = 3 };

/// Appends the kind's extension to a file name that has none.
void AddDefaultExtension(std::string& path, NewFileKind kind);

/// A full path, in the folder last used, for a new document: no file and no open document has it.
std::string MakeUniqueFileName();

}  // namespace ledgrove
