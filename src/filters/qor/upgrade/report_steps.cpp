// A report chart's records, from version 20 to version 22.
#include <algorithm>

#include "filters/qor/file/report_records.h"
#include "filters/qor/upgrade/run_relayout.h"
#include "filters/qor/upgrade/steps.h"
#include "platform/base/exceptions.h"

namespace ledgrove::qor {
namespace {

// Widens the records behind a report chart: the elements of its sections, and the items, results
// and totals of its scenario runs. RunsOf first gathers the runs of all scenarios, and each step
// then replaces the blocks below them. Nested blocks are rebuilt from within the conversion of the
// entry that owns them, through the handle already copied into the new entry. The step to 22
// expects the item size that the step to 21 leaves.
constexpr std::size_t kScenarioItemSize21 = 55;
constexpr std::size_t kScenarioItemSize22 = 63;
constexpr std::size_t kResultSize21 = 68;
/// What one segment holds.
constexpr std::uint16_t kMostResults = 963;

std::vector<ScenarioRun> RunsOf(QorChartEntry& chart) {
    const QorRecord info = chart.GetInfo();
    std::vector<ScenarioRun> runs;
    for (const QorRecord scenario : chart.heap.Entries(info, report_info::kScenarios)) {
        for (const QorRecord run : chart.heap.Entries(scenario, scenario_entry::kRuns))
            runs.push_back({chart.heap, info.Get(report_info::kScenarioChain), scenario, run});
        // Runs that do not overlap cannot take more bytes than the heap has. Checking after each
        // scenario also bounds the list when many scenarios name the same block.
        if (runs.size() * scenario_run::kSize > chart.heap.GetSize())
            ThrowArchiveException();  // the scenarios share their runs
    }
    return runs;
}

int RecodeElement(int kind, int code) {
    // These two codes move to 44 and 45 whatever the kind. Otherwise only kind 0 shifts, so its
    // code 3 becomes 10.
    if (code == 29 || code == 30)
        return code + 15;
    return kind == 0 ? code + 7 : code;
}

void ElementTo21(QorHeap& heap, const QorRecord& old, const QorRecord& element) {
    const int kind = old.Get(report_element::kKind20);
    // The two words at 0 and 4 are left out, as they shrink to four bits and one byte below. From
    // byte 6 on, nothing moves.
    CopyFields(old, element, {{2, 4, 2}, {6, 6, report_element::kSize20 - 6}});
    element.Set(Bits{0, 0, 3}, kind);
    element.Set(ByteField{2}, static_cast<std::uint8_t>(RecodeElement(kind, old.Get(WordField{4}))));

    constexpr Table<> kCachedBlocks{{0}, {8}, kHandleSize};
    if (const std::optional<QorRecord> graph = heap.Find(element.Get(report_element::kGraph))) {
        // The cached blocks are freed before the table that holds their handles.
        for (const QorRecord entry : heap.Entries(*graph, kCachedBlocks))
            heap.Free(entry.Get(kHandleEntry));
        heap.Free(graph->Get(kCachedBlocks.entries));
        graph->Set(kCachedBlocks.entries, QorHandle::Null);
    }
}

void ResultTo21(const QorRecord& old, const QorRecord& result) {
    // The 52 old bytes spread over 68, with four zeros at 4, four at 20 and eight at the end.
    CopyFields(old, result, {{0, 0, 4}, {4, 8, 12}, {16, 24, 36}});
}

void TotalTo21(const QorRecord& old, const QorRecord& total) {
    CopyFields(old, total, {{0, 0, 4}, {4, 0x14, 8}, {12, 0x44, 8}});
    // The new field is the difference of the two values: 5 and 2 are kept at 0x14 and 0x44, and 3
    // goes to 0x2C.
    total.Set(DoubleField{0x2C}, old.Get(DoubleField{4}) - old.Get(DoubleField{12}));
}

/// A total with one more value in front.
void TripleTo21(const QorRecord& old, const QorRecord& triple) {
    // Skipping eight bytes lines the last two values up with those of a total, but fills the first
    // four bytes from the middle of the front value. The second copy has to follow, to put the
    // right ones there.
    TotalTo21(old.From(sizeof(double)), triple);
    CopyFields(old, triple, {{0, 0, 4}, {4, 0x104, 8}});
}

void RunTo21(const ScenarioRun& run) {
    using scenario_item::kResults20;
    const auto convertItem = [&](const QorRecord& old, const QorRecord& item) {
        CopyAll(old, item);
        // The limit must be set before RebuildResults reads the count. At 68 bytes, 963 results
        // take 65484, and with size word and segment header 65498, just within kMaxSize; one more
        // would not fit.
        item.Set(kResults20.count, std::min(item.Get(kResults20.count), kMostResults));
        item.Set(LongField{10}, run.run.Get(scenario_run::kId));
        item.Set(ByteField{54}, 2);
        RebuildResults(run, item, {kResults20.entrySize, kResultSize21, ResultTo21});
    };
    for (const QorRecord list : run.GetItemLists())
        RebuildCountedArray(run.heap, list, kHandleEntry,
                            {scenario_item::kSize20, kScenarioItemSize21, convertItem, run.chain});
    RebuildTotals(run, {24, 244, TotalTo21}, {28, 268, TripleTo21});
}

void ScenarioItemTo22(const QorRecord& old, const QorRecord& item) {
    // Four zero bytes open up at 18 and four more at 30; 18 + 8 + 29 carries over all 55 old
    // bytes.
    CopyFields(old, item, {{0, 0, 18}, {18, 22, 8}, {26, 34, 29}});
}

}  // namespace

void UpgradeReportChartTo21(QorDocEntry&, QorChartEntry& chart) {
    using report_section::kElements;
    for (const QorRecord section : GetReportSections(chart.GetInfo())) {
        // The heap is bound by reference, since the conversion frees blocks in the chart's own
        // heap.
        RebuildTable(chart.heap, section, WithEntrySize(kElements, report_element::kSize20), kElements.entrySize,
                     std::bind_front(ElementTo21, std::ref(chart.heap)));
    }
    for (const ScenarioRun& run : RunsOf(chart))
        RunTo21(run);
}

void UpgradeReportChartTo22(QorDocEntry&, QorChartEntry& chart) {
    for (const ScenarioRun& run : RunsOf(chart)) {
        for (const QorRecord list : run.GetItemLists())
            RebuildCountedArray(chart.heap, list, kHandleEntry,
                                {kScenarioItemSize21, kScenarioItemSize22, ScenarioItemTo22, run.chain});
    }
}

}  // namespace ledgrove::qor
