// A Qor document in memory: its heaps, its charts and its attachments.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "filters/qor/file/chart_records.h"

namespace ledgrove::qor {

constexpr int kOldestVersion = 14;
constexpr int kCurrentVersion = 23;

/// Only process charts are drawn; the others are kept for the sibling application's components.
enum class ChartKind : std::uint8_t { Empty = 0, Process = 1, Setup = 2, Report = 3 };

namespace file_header {
constexpr std::size_t kSize = 26;
constexpr Field<std::uint32_t> kSignature{0};
constexpr Field<std::uint16_t> kVersion{4};
constexpr Field<std::uint16_t> kChartCount{6};
constexpr Field<std::uint16_t> kAttachmentCount{8};
constexpr HandleField kInfo{12};
}  // namespace file_header

namespace chart_record {
constexpr std::size_t kSize = 25;
constexpr Field<std::uint16_t> kNameSize{0};
constexpr Field<std::uint32_t> kHeapOffset{2};
constexpr Field<ChartKind> kKind{6};
constexpr HandleField kInfo{7};
/// In the document's heap.
constexpr auto kWindows = TableAt(11, window_record::kSize);
}  // namespace chart_record

struct QorChartEntry {
    ChartKind GetKind() const { return record.Get(chart_record::kKind); }
    /// For a process chart, see `chart_info`.
    QorRecord GetInfo() const { return heap.At(record.Get(chart_record::kInfo)); }

    /// In the document's table of charts.
    int index = 0;
    QorRecord record = QorRecord::Zeroed(chart_record::kSize);
    std::string name;
    QorHeap heap{Chain::Chart};

    // Noted while a process chart is handed to the components, for the references to it that the document holds.
    bool stringsMerged = false;
    std::map<ItemKey, QorHandle> activities;
    /// By lane.
    std::vector<std::uint16_t> departmentNumbers;
};

struct QorAttachment {
    static constexpr std::int32_t kNoData = -1;

    /// In the file; 0 for none.
    std::uint32_t offset = 0;
    /// Of raw data; below `kNoData` for an embedded item.
    std::int32_t size = kNoData;
    /// The chart that an embedded item belongs to.
    std::int16_t chart = -1;
};

struct QorDocEntry {
    /// Of the file. The records are in the layout of the current version all the same.
    int GetVersion() const { return header.Get(file_header::kVersion); }
    /// See `doc_info`.
    QorRecord GetInfo() const { return heap.At(header.Get(file_header::kInfo)); }

    QorRecord header = QorRecord::Zeroed(file_header::kSize);
    QorHeap heap{Chain::Document};
    std::vector<QorChartEntry> charts;
    std::vector<QorAttachment> attachments;
    /// The whole file, in which the attachments lie.
    Bytes file;
};

}  // namespace ledgrove::qor
