// The header with which a document's body, and every block of transfer data, begins.
#pragma once

#include "core/document/doc_settings.h"

#include <optional>

namespace ledgrove {

class CArchiveEx;

/// The current header, whatever the archive's version.
void WriteContentsHeader(CArchiveEx& ar);
/// The header of the version, from 3 to 7, that the block names.
void WriteOldContentsHeader(CArchiveEx& ar, const DocSettingsBlock& settings);

/// Reads either header and leaves its version in the archive; the current one holds nothing else. When there is
/// neither, nothing is consumed. A current header of a version that never had one is a fatal error.
std::optional<DocSettingsBlock> ReadContentsHeader(CArchiveEx& ar);

}  // namespace ledgrove
