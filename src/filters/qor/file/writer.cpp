// The writer of heaps and documents.
#include "filters/qor/file/writer.h"

#include "filters/qor/file/packing.h"

namespace ledgrove::qor {

// Puts a document into one tagged stream, heap by heap and segment by segment. Chart records come
// before the chart heaps but must hold their offsets, so the heaps gather in a second buffer that
// is appended once all records are written.
void QorWriteHeap(ByteSink& sink, const QorHeap& heap, StreamTag tag) {
    heap.ClearFreeBlocks();
    sink.Write<StreamTag>(tag);
    for (const auto& [slot, segment] : heap.GetSegments()) {
        sink.Write<StreamTag>(StreamTag::Segment);
        sink.Write<std::int16_t>(static_cast<std::int16_t>(slot));
        sink.Write<std::uint16_t>(static_cast<std::uint16_t>(segment.GetSize()));
        sink.WriteArray<std::uint8_t>(QorRleCompress(segment.GetImage()));
    }
}

Bytes QorWriteDocument(const QorDocEntry& document, std::uint16_t version) {
    // The version is set in a clone, so the loaded document keeps its own.
    const QorRecord header = document.header.Clone();
    header.Set(file_header::kVersion, version);

    ByteWriter stream;
    stream.Write<StreamTag>(StreamTag::Header);
    stream.WriteBytes(header.GetBytes());
    QorWriteHeap(stream, document.heap, StreamTag::DocumentHeap);
    stream.Write<StreamTag>(StreamTag::Charts);

    // Records have a fixed size here, so with 3 charts the heaps start 75 bytes after the charts'
    // tag. Offsets count from the start of the stream.
    const std::size_t heapsStart = stream.GetSize() + document.charts.size() * chart_record::kSize;
    ByteWriter heaps;
    for (const QorChartEntry& chart : document.charts) {
        const QorRecord record = chart.record.Clone();
        // With no name written, the size must be 0 for the next record to follow directly.
        record.Set(chart_record::kNameSize, 0);
        if (chart.GetKind() != ChartKind::Empty) {
            record.Set(chart_record::kHeapOffset, static_cast<std::uint32_t>(heapsStart + heaps.GetSize()));
            QorWriteHeap(heaps, chart.heap, StreamTag::ChartHeap);
        }
        stream.WriteBytes(record.GetBytes());
    }
    stream.WriteBytes(heaps.GetBytes());
    return stream.TakeBytes();
}

}  // namespace ledgrove::qor
