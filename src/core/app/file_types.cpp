// Telling files by their extensions, and naming new ones.
#include "core/app/file_types.h"

#include <algorithm>
#include <array>

#include "core/app/preferences.h"
#include "platform/base/flags.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/document.h"

namespace ledgrove {

std::string GetFileTypeExtension(FileType type) {
    return LoadResString(ToUnderlying(type));
}

bool HasFileType(std::string_view path, FileType type) {
    return HasFileExtension(path, GetFileTypeExtension(type));
}

bool IsKnownDocumentFile(std::string_view path) {
    using enum FileType;
    return std::ranges::any_of(std::array{Document, DocumentVariant, Version5, Version2, Version3, Version7},
                               [&](FileType type) { return HasFileType(path, type); });
}

void AddDefaultExtension(std::string& path, NewFileKind kind) {
    if (HasFileExtension(path))
        return;
    const ResourceId extension = kind == NewFileKind::Document   ? IDS_DEFAULT_EXT_DOCUMENT
                                 : kind == NewFileKind::Template ? IDS_DEFAULT_EXT_TEMPLATE
                                                                 : IDS_DEFAULT_EXT_WORKSPACE;
    SetFileExtension(path, LoadResString(extension));
}

std::string MakeUniqueFileName() {
    const auto& documents = CWinApp::GetDocuments();
    const std::string stem = JoinPath(GetPreferences().lastChartDir, LoadResString(IDS_NEW_FILE_BASE_NAME));
    for (std::size_t number = documents.size() + 1;; ++number) {
        std::string path = stem + std::to_string(number);
        AddDefaultExtension(path, NewFileKind::Document);
        const auto hasPath = [&](const CDocument* document) { return EqualsNoCase(document->GetPathName(), path); };
        if (!FileSearchFinds(path) && std::ranges::none_of(documents, hasPath))
            return ToUpper(path);
    }
}

}  // namespace ledgrove
