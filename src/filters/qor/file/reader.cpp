// The reader of Qor files: the header, the document's heap, the charts, the attachments, then each chart's heap.
#include "filters/qor/file/reader.h"

#include <array>

#include "filters/qor/file/packing.h"
#include "filters/qor/file/report_records.h"
#include "filters/qor/file/stream_format.h"
#include "filters/qor/upgrade/upgrade.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/framework/ole_client_item.h"

namespace ledgrove::qor {
namespace {

// Turns the bytes of a whole file into a document whose records have the current layout. The order
// is fixed: the header gives the version and the counts, then the document's heap is read and
// upgraded, then the chart and attachment records are read one after the other. Only after that
// are the chart heaps loaded, by seeking to the offsets in the chart records. Attachment data
// stays where it is in the document's bytes, and the two load functions find it there through the
// stored offsets.
constexpr int kFirstWithLongHeader = 15;
constexpr int kFirstWithAttachmentChart = 20;
constexpr int kFirstWithWholeChartHeap = 21;

constexpr std::size_t kShortHeaderSize = 18;
constexpr std::size_t kShortHeaderPadding = 30;
constexpr std::size_t kLongHeaderPadding = 24;

// The size is tested first, so anything shorter than 6 bytes, 2 for the tag and 4 for the
// signature, gives false without a read.
bool QorCheckSignature(ByteSpan file) {
    ByteReader reader{file};
    return file.size() >= sizeof(StreamTag) + sizeof kFileSignature && reader.Read<StreamTag>() == StreamTag::Header &&
           reader.Read<std::uint32_t>() == kFileSignature;
}

void ReadHeader(ByteReader& reader, QorDocEntry& document) {
    if (!QorCheckSignature(document.file))
        ThrowArchiveException(CArchiveException::Cause::BadClass);
    // The version is read ahead of the rest because it decides how long the header is. It lies at
    // 6 in the file: 2 bytes of tag, then offset 4 of the header.
    const int version = reader.SeekTo(sizeof(StreamTag) + file_header::kVersion.offset).Read<std::uint16_t>();
    if (version < kOldestVersion || version > kCurrentVersion)
        ThrowArchiveException(CArchiveException::Cause::BadSchema);

    const bool isLong = version >= kFirstWithLongHeader;
    // Version 14 fills only the first 18 bytes of the record, and the other 8 stay zero. With tag
    // and padding the heap then starts at 2 + 18 + 30 = 50, and in later versions at 2 + 26 + 24 =
    // 52.
    document.header.SetBytes(0, reader.SeekTo(sizeof(StreamTag)).Take(isLong ? file_header::kSize : kShortHeaderSize));
    reader.Skip(isLong ? kLongHeaderPadding : kShortHeaderPadding);
}

/// Leaves the reader at the tag that follows the heap.
void QorReadHeap(ByteReader& reader, QorHeap& heap, StreamTag tag) {
    if (reader.Read<StreamTag>() != tag)
        ThrowArchiveException();
    // The tag is peeked at through a copy of the reader, so one that is not a segment's stays
    // unread for the caller. The end of the file ends the heap too.
    while (reader.BytesLeft() >= sizeof(StreamTag) && ByteReader{reader}.Read<StreamTag>() == StreamTag::Segment) {
        reader.Skip(sizeof(StreamTag));
        const auto slot = reader.Read<std::int16_t>();
        const auto size = reader.Read<std::uint16_t>();
        // The packed length comes after the slot and the unpacked size. A segment that does not
        // expand to exactly that size makes the whole load fail.
        heap.SetSegment(slot, QorSegment{QorRleExpand(reader.Take(reader.Read<std::uint32_t>()), size)});
    }
}

void ReadChartRecords(ByteReader& reader, QorDocEntry& document) {
    reader.Skip(sizeof(StreamTag));
    const int count = document.header.Get(file_header::kChartCount);
    // A document without charts is rejected.
    if (count == 0)
        ThrowArchiveException();
    for (int index = 0; index < count; ++index) {
        QorChartEntry& chart = document.charts.emplace_back();
        chart.index = index;
        chart.record.SetBytes(0, reader.Take(chart_record::kSize));
        // The name follows its record directly, so the next record can be found only once this
        // name's size is known.
        chart.name = reader.ReadFixedString(chart.record.Get(chart_record::kNameSize));
        QorUpgradeChartRecord(document, chart);
    }
}

void ReadAttachmentRecords(ByteReader& reader, QorDocEntry& document) {
    reader.Skip(sizeof(StreamTag));
    for (int left = document.header.Get(file_header::kAttachmentCount); left > 0; --left) {
        QorAttachment& attachment = document.attachments.emplace_back();
        attachment.offset = reader.Read<std::uint32_t>();
        attachment.size = reader.Read<std::int32_t>();
        // Before version 20 an entry has 8 bytes instead of 10, and `chart` keeps its -1 here.
        if (document.GetVersion() >= kFirstWithAttachmentChart)
            attachment.chart = reader.Read<std::int16_t>();
    }
}

void QorLoadChart(ByteReader& reader, QorDocEntry& document, QorChartEntry& chart) {
    QorReadHeap(reader.SeekTo(chart.record.Get(chart_record::kHeapOffset)), chart.heap, StreamTag::ChartHeap);
    // Up to version 20 a chart's heap claims its main chain from the document's heap. This comes
    // before the upgrade, which works on the chart's records.
    if (document.GetVersion() < kFirstWithWholeChartHeap)
        chart.heap.ClaimMainChain(document.heap);
    QorUpgradeChart(document, chart);
    if (chart.GetKind() != ChartKind::Report)
        return;
    // This waits for the upgrade of the chart. A section without elements keeps the flag that it
    // was read with.
    for (const QorRecord section : GetReportSections(chart.GetInfo())) {
        if (section.Get(report_section::kElements.count) != 0)
            section.Set(report_section::kFilled, true);
    }
}

const QorAttachment* FindAttachment(const QorDocEntry& document, int index) {
    return index >= 0 && index < std::ssize(document.attachments) ? &document.attachments[index] : nullptr;
}

/// From the attachment's data to the end of the file; nothing when it has none.
std::optional<ByteSpan> StoredFrom(const QorDocEntry& document, const QorAttachment& attachment) {
    // The sum is made in 64 bits, because an offset near the top of the 32-bit range would
    // otherwise wrap to a small number and pass the check below. The two bytes added skip the tag
    // in front of the data.
    const std::uint64_t start = std::uint64_t{attachment.offset} + sizeof(StreamTag);
    if (attachment.offset == 0 || start > document.file.size())
        return std::nullopt;
    return ByteSpan{document.file}.subspan(static_cast<std::size_t>(start));
}

}  // namespace

bool QorProbeFile(const std::string& path) {
    try {
        std::array<std::uint8_t, sizeof(StreamTag) + sizeof kFileSignature> start;
        const std::size_t read = CDiskFile{path, CDiskFile::Access::Read}.Read(start);
        // A short file fills only part of the array, so just the bytes that were read are checked.
        return QorCheckSignature(ByteSpan{start}.first(read));
    } catch (const CFileException&) {
        return false;
    }
}

QorDocEntry QorOpenDocument(const std::string& path) {
    return QorReadDocument(ReadWholeFile(path));
}

QorDocEntry QorReadDocument(Bytes file) {
    QorDocEntry document;
    document.file = std::move(file);
    // The reader views the bytes in place, so they have to be in the document before it is made.
    ByteReader reader{document.file};
    ReadHeader(reader, document);
    QorReadHeap(reader, document.heap, StreamTag::DocumentHeap);
    QorUpgradeDocument(document);
    document.GetInfo().Set(doc_info::kStalePointer, 0);
    ReadChartRecords(reader, document);
    ReadAttachmentRecords(reader, document);

    std::size_t chartsSize = 0;  // any number of charts may name one stored heap
    for (QorChartEntry& chart : document.charts) {
        // An empty chart has no heap to load, but it keeps its entry so that the indexes of the
        // charts after it still hold.
        if (chart.GetKind() != ChartKind::Empty)
            QorLoadChart(reader, document, chart);
        chartsSize += chart.heap.GetSize();
        if (chartsSize > QorHeap::kMaxSize)
            throw CMemoryException{};
    }
    return document;
}

std::optional<ByteSpan> QorLoadAttachment(const QorDocEntry& document, int index) {
    const QorAttachment* attachment = FindAttachment(document, index);
    if (!attachment || attachment->size < 0)
        return std::nullopt;
    const std::optional<ByteSpan> stored = StoredFrom(document, *attachment);
    const auto size = static_cast<std::size_t>(attachment->size);
    // A size equal to what is left in the file is accepted; one byte more gives nothing.
    return stored && size <= stored->size() ? std::optional{stored->first(size)} : std::nullopt;
}

std::unique_ptr<COleClientItem> QorLoadEmbeddedItem(const QorDocEntry& document, int index, CDocument* owner) {
    const QorAttachment* attachment = FindAttachment(document, index);
    // Sizes from 0 up are raw data and -1 is no data, so only -2 and below go on from here.
    if (!attachment || attachment->size >= QorAttachment::kNoData)
        return nullptr;
    const int chart = attachment->chart;
    if (chart < 0 || chart >= std::ssize(document.charts) || document.charts[chart].GetKind() != ChartKind::Process)
        return nullptr;
    const std::optional<ByteSpan> stored = StoredFrom(document, *attachment);
    if (!stored)
        return nullptr;
    try {
        // The negative size gives no length, so the archive gets everything up to the end of the
        // file and the item reads its part from the front.
        CMemFile file{*stored};
        CArchive ar{file, ArchiveMode::Load};
        auto item = std::make_unique<COleClientItem>(owner);
        item->Read(ar);
        return item;
    } catch (const CException&) {
        // When reading throws, the half-read item is destroyed on the way here.
        return nullptr;
    }
}

}  // namespace ledgrove::qor
