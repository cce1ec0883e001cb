// The tables and messages of one pass over a diagram's records.
#include "core/model/records/memory_archive.h"

#include "core/app/messages.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/chart/chart.h"
#include "core/ports/status_bar_port.h"
#include "platform/base/exceptions.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// The header of the files before version 8: a tag and a length, then a block that opens with the signature.
constexpr std::size_t kOldHeaderSize = 27;
// Before it come one byte of tag and two of length, the same prefix that SeekTaggedItem steps
// over.
constexpr std::size_t kOldSignatureOffset = 3;
// Counted from the start of the file, not from the signature.
constexpr std::size_t kOldVersionOffset = 17;

constexpr int kTaggedItemVersion = 3;
constexpr int kFirstRecordFileVersion = 5;

// GetTable finds a table by its type, so the list has a type of its own.
struct UnresolvedConnections {
    std::vector<StoredConnection> connections;
};

struct ShapeEntry {
    CObjectRef shape;  ///< Held, so that no later shape gets its address and with that its entry.
    Ref<CShapeLibEntry> entry;
};

}  // namespace

CMemoryArchive::CMemoryArchive(CFile& file, ArchiveMode mode, CGrovDoc* document, int version)
    : CArchiveEx{file, mode, version}, m_document{document} {}

CMemoryArchive::CMemoryArchive(CArchiveEx& outer, CGrovDoc* document, int version)
    : CArchiveEx{outer, version}, m_document{document} {}

CMemoryArchive::~CMemoryArchive() = default;

void CMemoryArchive::OnFatalError() {
    // The message must come before the base class's handler, which throws. Without a document the
    // path is empty.
    const std::string path = m_document ? m_document->GetOpenPath() : std::string{};
    ShowMessage({FormatResString(IDS_FILE_NOT_READABLE, path), IDS_FILE_NOT_READABLE, MessageIcon::Stop});
    CArchiveEx::OnFatalError();
}

void CMemoryArchive::ConfirmWarning() const {
    if (m_warning == 0)
        return;
    const std::string path = m_document ? m_document->GetOpenPath() : std::string{};
    const UserMessage question{.text = FormatResString(m_warning, path),
                               .id = m_warning,
                               .icon = MessageIcon::Question,
                               .buttons = MessageButtons::YesNo};
    // Any answer but Yes, not only No, ends the operation.
    if (ShowMessage(question) != Answer::Yes)
        throw CUserException{};
}

bool CMemoryArchive::ShowProgress() {
    // In milliseconds, the unit of GetTickCount: 1000 / 40 = 25 times a second.
    constexpr std::uint32_t kProgressInterval = 40;
    return ShowProgress(
        {.clock = [] { return static_cast<std::uint32_t>(::GetTickCount()); }, .interval = kProgressInterval});
}

bool CMemoryArchive::ShowProgress(ProgressPace pace) {
    const std::uint64_t total = GetFile().GetLength();
    // An empty file must stop here, since the callback divides by the length.
    if (total == 0 || !Port<ViewPort>::IsInstalled())
        return false;
    SetProgressCallback(
        [total, shown = std::uint64_t{0}](std::uint64_t position) mutable {
            // Rounded to the nearest percent by adding half the total: at 200 of 300 bytes, (20000
            // + 150) / 300 = 67.
            const std::uint64_t percent = (position * 100 + total / 2) / total;
            // The last percentage told is kept in the callback, so an unchanged one costs no
            // message. It starts at 0, so 0 itself is not shown.
            if (percent != std::exchange(shown, percent))
                Port<StatusBarPort>::Get().ShowStatusText(FormatResString(IDS_READING_PROGRESS, percent));
        },
        std::move(pace));
    return true;
}

CShapeLibEntry& CMemoryArchive::GetShapeLibEntry(CDiagramObject& shape) {
    if (!FindShapeLibEntry(shape))
        SetShapeLibEntry(shape, *MakeRef<CShapeLibEntry>());
    // Looked up again, so that the entry returned is the attached one, whether it was found or
    // just made.
    return *FindShapeLibEntry(shape);
}

CShapeLibEntry* CMemoryArchive::FindShapeLibEntry(const CDiagramObject& shape) {
    const ShapeEntry* found = FindAttachment<ShapeEntry>(&shape);
    return found ? found->entry.Get() : nullptr;
}

void CMemoryArchive::SetShapeLibEntry(CDiagramObject& shape, CShapeLibEntry& entry) {
    // Replaces an entry that the shape already had, and holds both the shape and the entry.
    GetAttachment<ShapeEntry>(&shape) = {&shape, &entry};
}

bool CMemoryArchive::DetectOldHeader() {
    CFile& file = GetFile();
    // Puts the position back on every way out, also when a read throws.
    const ScopeExit restorePosition{[&file, position = file.GetPosition()] { file.SeekTo(position); }};
    file.SeekToBegin();
    Bytes header(kOldHeaderSize);
    // A file shorter than the header cannot be an old one. Here, as with a foreign signature, the
    // version stays as it was.
    if (file.Read(header) != header.size())
        return false;
    const std::string signature =
        ByteReader{header}.SeekTo(kOldSignatureOffset).ReadFixedString(kOldHeaderSize - kOldSignatureOffset);
    if (signature != "TAM" && signature != "KXV")
        return false;
    SetVersion(header[kOldVersionOffset]);
    return true;
}

// The try covers the whole body, so a failure while the header is looked at also ends in false.
bool CMemoryArchive::SeekTaggedItem(std::uint8_t tag) try {
    // Versions 3 and 5 are taken as settled. For any other number the header is asked, and may
    // turn it into 3.
    if (GetVersion() != kTaggedItemVersion && GetVersion() != kFirstRecordFileVersion)
        DetectOldHeader();
    if (GetVersion() != kTaggedItemVersion)
        return false;
    // A match is only looked at, not read: the archive stays in front of the tag, and the caller
    // reads tag and length itself. An item of length 10 that does not match is passed in 1 + 2 +
    // 10 = 13 bytes.
    while (!AtEnd()) {
        if (View(1).front() == tag)
            return true;
        Skip(sizeof tag);
        Skip(Read<std::uint16_t>());
    }
    return false;
} catch (const CException&) {
    // An item that runs past the end of the data: the file was cut short.
    OnBadRecord();
    return false;
}

void CMemoryArchive::AddUnresolvedConnection(const StoredConnection& connection) {
    GetTable<UnresolvedConnections>().connections.push_back(connection);
}

void CMemoryArchive::ResolveConnections() {
    // The connections stay in the table when there is no chart yet, and a later call can still
    // hand them over.
    if (!m_document || m_document->GetChartCount() == 0)
        return;
    // The table is emptied as its content is taken, so a second call does not add the same
    // connections twice.
    for (const StoredConnection& connection : std::exchange(GetTable<UnresolvedConnections>().connections, {}))
        m_document->GetChart(0).GetConnections().AddUnresolved(connection);
}

void WriteLengthPrefixedString(CArchive& ar, std::string_view text) {
    // The length counts bytes, and no end mark follows: "abcde" takes 4 + 5 = 9 bytes.
    ar.Write<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
    ar.WriteChars(text);
}

std::string ReadLengthPrefixedString(CArchive& ar) {
    // The count is checked at one byte a character before the string is allocated.
    return ar.ReadChars(ar.ReadCheckedCount<std::uint32_t>(1));
}

}  // namespace ledgrove
