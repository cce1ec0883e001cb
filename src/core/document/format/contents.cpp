// A document's contents: the two forms of header, and the choice of reader and writer by version.
#include "core/app/messages.h"
#include "core/document/format/contents_header.h"
#include "core/document/format/document_body.h"
#include "core/document/grov_doc.h"
#include "core/document/protection.h"
#include "core/model/chart/chart.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/filter_port.h"
#include "core/ports/status_bar_port.h"
#include "core/ports/view_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/paths/paths.h"
#include "platform/base/scope.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

// Reads and writes the header at the start of a document's contents, then hands the body to the
// code for its version. Reading peeks at the first bytes, tells the current header from the older
// one by where a signature stands, and sets the archive's version before any body is read. A
// current body goes to DocumentBody, an older one to the filter port. Writing makes the same
// choice from the document's own format version.
constexpr std::string_view kSignature = "GRO";
constexpr std::size_t kSignatureSize = 4;
// Four bytes of signature, one of version and one of sub-version.
constexpr std::size_t kHeaderSize = 6;
constexpr int kHighestSubVersion = 0x20;

constexpr int kOldestVersion = 2;
/// From this version on the body is made of records; before it, of tagged items.
constexpr int kFirstRecordVersion = 5;

// The older header: a tag and a length, then the block.
constexpr std::size_t kTagSize = 3;
// Counted from the signature on, without the tag and length; together with those three bytes the
// older header takes 27.
constexpr std::uint16_t kBlockSize = 24;
constexpr std::size_t kPasswordFieldSize = CProtection::kMaxPasswordLength + 1;

struct OldGeneration {
    std::string_view signature;
    std::uint8_t mark;
};
constexpr OldGeneration kTaggedGeneration{"KXV", 0x12};
constexpr OldGeneration kRecordGeneration{"TAM", 0x13};

// Takes the fields in the order in which WriteOldContentsHeader puts them. The tag and length are
// passed over unchecked, so the signature alone decides whether this is an older header.
std::optional<DocSettingsBlock> ParseOldHeader(ByteSpan header) {
    ByteReader block{header.subspan(kTagSize)};
    const std::string signature = block.ReadFixedString(kSignatureSize);
    if (signature != kTaggedGeneration.signature && signature != kRecordGeneration.signature)
        return std::nullopt;
    DocSettingsBlock settings;
    // The field is one byte longer than the longest password, so the text is cut back to the
    // permitted length.
    settings.password = block.ReadFixedString(kPasswordFieldSize).substr(0, CProtection::kMaxPasswordLength);
    block.Skip(sizeof(OldGeneration::mark));
    settings.version = block.Read<std::uint8_t>();
    // The version is written as a 16-bit word whose high byte is zero: version 5 is stored as 05
    // 00, and this skips the 00.
    block.Skip(sizeof(std::uint8_t));
    settings.kind = block.Read<DocSettingsBlock::Kind>();
    block.Skip(sizeof(std::uint16_t));
    settings.isProtected = block.ReadBool<std::uint8_t>();
    return settings;
}

bool IsReadable(const DocSettingsBlock& header) {
    using enum DocSettingsBlock::Kind;
    if (header.version < kOldestVersion || header.version > kCurrentFormatVersion)
        return false;
    // The kind is only checked for versions 2 to 4; from version 5 on, any kind is accepted.
    return header.version >= kFirstRecordVersion || header.kind == Document || header.kind == Template;
}

void ReadOlderBody(CGrovDoc& document, CMemoryArchive& ar, const DocSettingsBlock& header) {
    FilterPort& filters = Port<FilterPort>::Get();
    const std::string fileName = SplitPathComponents(document.GetOpenPath()).name;
    // Here the filter reads the whole document with its charts, and the first chart is then
    // renamed after the file. Any other older version yields a single chart, so the document is
    // emptied and given one with that name beforehand.
    if (header.version == kFirstCompoundVersion) {
        filters.ReadVersion7(document, ar);
        if (document.GetChartCount() > 0 && !fileName.empty())
            document.GetChart(0).SetName(fileName);
    } else {
        document.RemoveAllCharts();
        filters.ReadOlderChart(document.AddChart(fileName), ar, header);
    }
    // The count is tested first, since GetChart(0) needs a chart. The user is only asked when
    // there are default links to import.
    if (document.GetChartCount() > 0 && filters.HasDefaultLinks(document.GetChart(0)) &&
        ShowMessageById(IDS_IMPORT_LINKED_FILES, MessageIcon::None, MessageButtons::YesNo) == Answer::Yes)
        filters.ImportLinks(document.GetChart(0), ar, header);
}

// Below version 5 the password goes into the header, when the protection has an older form of it.
// From version 5 on the header tells a template from a document and its password stays empty.
DocSettingsBlock MakeOldHeader(const CGrovDoc& document) {
    DocSettingsBlock settings;
    settings.version = document.GetFormatVersion();
    if (settings.version >= kFirstRecordVersion) {
        settings.kind = document.IsTemplate() ? DocSettingsBlock::Kind::Template : DocSettingsBlock::Kind::Document;
    } else if (const std::optional<std::string> password = document.GetProtection().GetOlderForm()) {
        settings.isProtected = true;
        settings.password = *password;
    }
    return settings;
}

}  // namespace

void WriteContentsHeader(CArchiveEx& ar) {
    ar.WriteFixedString(kSignature, kSignatureSize);
    ar.Write<std::uint8_t>(kCurrentFormatVersion);
    ar.Write<std::uint8_t>(0);
}

void WriteOldContentsHeader(CArchiveEx& ar, const DocSettingsBlock& settings) {
    const bool tagged = settings.version < kFirstRecordVersion;
    const OldGeneration& generation = tagged ? kTaggedGeneration : kRecordGeneration;
    ar.Write<std::uint8_t>(0);
    // Only the tagged generation states its block's length; the other has zero here, though the
    // fields that follow are the same.
    ar.Write<std::uint16_t>(tagged ? kBlockSize : 0);
    ar.WriteFixedString(generation.signature, kSignatureSize);
    ar.WriteFixedString(settings.password, kPasswordFieldSize);
    ar.Write<std::uint8_t>(generation.mark);
    ar.Write<std::uint16_t>(static_cast<std::uint8_t>(settings.version));
    ar.Write<DocSettingsBlock::Kind>(settings.kind);
    ar.Write<std::uint16_t>(1);
    ar.WriteBool<std::uint8_t>(settings.isProtected);
    ar.WriteZeros(2 * sizeof(std::uint16_t));  // the read-only flag, and a word without use
}

std::optional<DocSettingsBlock> ReadContentsHeader(CArchiveEx& ar) {
    // View only looks ahead. The bytes are consumed by the Skip calls below, once the header has
    // been recognised, so data without a header is left untouched.
    const Bytes header = ar.View(kTagSize + kBlockSize);
    if (ByteReader current{header}; current.ReadFixedString(kSignatureSize) == kSignature) {
        DocSettingsBlock settings;
        settings.version = current.Read<std::uint8_t>();
        const int subVersion = current.Read<std::uint8_t>();
        // A sub-version up to 0x20 is accepted and 0x21 is refused.
        if (settings.version < kCurrentFormatVersion || subVersion > kHighestSubVersion)
            ar.OnFatalError();
        ar.Skip(kHeaderSize);
        ar.SetVersion(settings.version, subVersion);
        return settings;
    }
    const std::optional<DocSettingsBlock> settings = ParseOldHeader(header);
    if (settings) {
        ar.Skip(header.size());
        ar.SetVersion(settings->version);
    }
    return settings;
}

void CGrovDoc::ReadContents(CMemoryArchive& ar) {
    // The message bar shows its idle prompt again when the read ends, however it ends.
    const ScopeExit endProgress{[shown = ar.ShowProgress()] {
        if (shown)
            Port<StatusBarPort>::Get().ShowStatusText({});
    }};
    const std::optional<DocSettingsBlock> header = ReadContentsHeader(ar);
    // The lines below dereference the header, so they count on OnFatalError not returning.
    if (!header || !IsReadable(*header))
        ar.OnFatalError();
    m_formatVersion = header->version;
    m_isTemplate = header->kind == DocSettingsBlock::Kind::Template;
    if (m_formatVersion == kCurrentFormatVersion)
        DocumentBody{*this, ar}.ReadBodyV8();
    else
        ReadOlderBody(*this, ar, *header);
}

void CGrovDoc::WriteContents(CMemoryArchive& ar) {
    // The writers below choose their record forms by the archive's version, so it is set before
    // any of them runs.
    ar.SetVersion(m_formatVersion);
    if (m_formatVersion == kCurrentFormatVersion) {
        WriteContentsHeader(ar);
        DocumentBody{*this, ar}.WriteBodyV8();
        return;
    }
    // Version 2 can be read but not written, and an older file needs a first chart to hold. Both
    // are refused before a byte goes out.
    if (m_formatVersion <= kOldestVersion || m_charts.empty())
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
    WriteOldContentsHeader(ar, MakeOldHeader(*this));
    // An older file takes the first chart only; further charts are not written.
    Port<FilterPort>::Get().WriteOlderChart(GetChart(0), ar);
}

}  // namespace ledgrove
