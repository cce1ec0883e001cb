// Workspace files: which documents are open and how their windows stand, the main window and the palettes, so that a
// user can close everything and later bring the whole arrangement back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ledgrove {

class CArchiveEx;
class CGrovDoc;
class CWindowLayout;

namespace workspace_records {
constexpr std::uint32_t kMainWindow = 0x31100;
constexpr std::uint32_t kDocument = 0x31101;
constexpr std::uint32_t kEnd = 0x31FFF;
/// The ids of the family, which a reader may skip: the id with its low 12 bits cleared.
constexpr std::uint32_t kFamily = 0x31000;

// The records of version 6 files.
constexpr std::uint32_t kOldMainWindow = 0x31000;
constexpr std::uint32_t kOldDocumentPath = 0x31005;
constexpr std::uint32_t kOldFrame = 0x31006;
constexpr std::uint32_t kOldCurrentDocument = 0x31007;
constexpr std::uint32_t kOldViewState = 0x3100A;
constexpr std::uint32_t kOldPaneState = 0x3100C;
}  // namespace workspace_records

/// The oldest form: a header of 27 bytes, then items of a tag byte, a 16-bit length and that many bytes; the first item
/// gives the count of documents, each further one a document's path.
namespace old_workspace {
inline constexpr std::size_t kHeaderSize = 27;
inline constexpr std::size_t kItemSize = 133;
inline constexpr std::uint8_t kCountTag = 8;
inline constexpr std::uint8_t kDocumentTag = 17;
/// Where the count lies in its item.
inline constexpr std::size_t kCountOffset = 129;
/// The file kind that the header gives a workspace.
inline constexpr std::uint8_t kWorkspaceKind = 3;
}  // namespace old_workspace

using WorkspaceSignature = std::array<char, 8>;
using WorkspaceVersion = std::array<std::uint8_t, 4>;
inline constexpr WorkspaceSignature kWorkspaceSignature{'T', 'A', 'M', 'S', 'P', 'A', 'C', 'E'};
inline constexpr WorkspaceVersion kWorkspaceVersion8{0, 8, 0, 0};
inline constexpr WorkspaceVersion kWorkspaceVersion6{0, 6, 0, 1};

/// Saves the documents that need it first (one without a file asks for a name); failures are reported to the user.
/// False when the file was not written.
bool SaveWorkspaceFile(const std::string& path);
/// Reads a workspace of any generation. The documents already open stay so and are not asked about; a failure is
/// reported, and what was opened before it stays open. False when the file could not be read whole.
bool OpenWorkspaceFile(const std::string& path);

void WriteWorkspace(CArchiveEx& ar);
void WriteWorkspaceDocument(CArchiveEx& ar, CGrovDoc& document);
void ReadWorkspace(CArchiveEx& ar);
void ReadWorkspaceVersion6(CArchiveEx& ar);
/// The 27 bytes of the oldest form's header, looked at without consuming them.
bool IsOldWorkspaceHeader(CArchiveEx& ar);
/// False when the header is not the oldest form's.
bool ReadOldWorkspace(CArchiveEx& ar);
bool IsWorkspaceVersion6(const WorkspaceSignature& signature, const WorkspaceVersion& version);
bool IsWorkspaceVersion8(const WorkspaceSignature& signature, const WorkspaceVersion& version);

/// Gives the document's windows the layout: the first frame is the one that it has, each further one is opened. The
/// topmost window ends up active.
void RestoreDocumentWindows(CGrovDoc& document, const CWindowLayout& layout);

/// The Save Workspace command: asks for the file's name, then saves it.
void OnSaveWorkspace();

}  // namespace ledgrove
