// The storages in which a document's macro projects lie, and their way from one file into the next.
#pragma once

#include "platform/base/system/win32.h"

#include <string_view>

namespace ledgrove {

class CGrovDoc;

/// With a diagram class's template number, the name of its project's storage.
inline constexpr std::string_view kTemplateProjectPrefix = "Template";
inline constexpr std::string_view kShapeProjectPrefix = "Formlet";

/// Whether the root storage holds a project of the document's own.
bool HasVbaProjectStorage(IStorage& root);
/// Whether a shape class of the document keeps its project under that name.
bool IsShapeProjectName(const CGrovDoc& document, std::string_view name);

/// Replaces `targetName` in `target` by a copy of the storage `name`. Does nothing when `source` has none.
void CopySubStorage(IStorage& source, std::string_view name, IStorage& target, std::string_view targetName);
/// Copies the project storages that `target` lacks from the document's root storage.
void CarryProjectStorages(const CGrovDoc& document, IStorage& target);

}  // namespace ledgrove
