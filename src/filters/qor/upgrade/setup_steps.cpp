// A setup chart's records, from version 20 to version 23. Only the sibling application knows what most of them mean,
// so tables are named by where they lie in version 21.
#include "filters/qor/heap/relayout.h"
#include "filters/qor/upgrade/steps.h"

namespace ledgrove::qor {
namespace {

// Rebuilds the info record of a setup chart and the tables it names, one version at a time. In the
// steps to 21 and 22, ReplaceRecord puts a zeroed record in place and answers a copy of the old
// one, from which the fields are moved. Only then can the tables be found, as their offsets are
// those of the new layout. The generators' items grow in the steps to 21 and 23.
constexpr std::size_t kSetupInfoSize20 = 142;
constexpr std::size_t kSetupInfoSize21 = 139;
constexpr std::size_t kSetupInfoSize22 = 143;
constexpr std::string_view kStandardSetup = "Standard";

constexpr auto kGenerators21 = TableAt(0x3D, 19);
constexpr auto kGenerators22 = TableAt(0x41, 19);
constexpr auto kGeneratorItems20 = TableAt(5, 48);
constexpr auto kGeneratorItems21 = TableAt(5, 52);
constexpr std::size_t kGeneratorItemSize23 = 58;

void SetupInfoTo21(const QorRecord& old, const QorRecord& info) {
    // The targets leave gaps at 0x19 and 0x35, which the lines below fill, and four zeros at the
    // end.
    CopyFields(old, info,
               {{0x00, 0x00, 3},
                {0x36, 0x03, 4},
                {0x03, 0x07, 12},
                {0x2F, 0x13, 6},
                {0x11, 0x1D, 8},
                {0x1B, 0x25, 8},
                {0x25, 0x2D, 8},
                {0x3A, 0x37, 0x50}});
    info.Set(LongField{0x19}, 345600);
    info.Set(Bits{0x35, 0, 6}, old.Get(Bits{0x35, 0, 6}));
    // The top bit of byte 0x35 moves into the next byte; the seven bits under it stay.
    info.Set(Flag{0x36, 3}, old.Get(Flag{0x35, 7}));
    info.Set(Flag{0x36, 4}, true);
    info.Set(Flag{0x36, 6}, old.Get(Flag{0x36, 6}));
}

void SetupTablesTo21(QorHeap& heap, const QorRecord& info) {
    RebuildTable(heap, info, TableAt(0x13, 9), 13, [](const QorRecord& old, const QorRecord& entry) {
        CopyAll(old, entry);
        entry.Set(Bits{8, 5, 7}, 0);
    });
    RebuildTable(heap, info, TableAt(0x61, 13), 21, [&](const QorRecord& old, const QorRecord& entry) {
        CopyAll(old, entry);
        entry.Set(Bits{0, 2, 7}, 0);
        // The nested table is found through the count and handle just copied into the new entry,
        // so CopyAll has to run first.
        RebuildTable(heap, entry, TableAt<std::int32_t>(5, 8), 9);
    });
    RebuildTable(heap, info, TableAt(0x5B, 15), 23, [](const QorRecord& old, const QorRecord& entry) {
        CopyAll(old, entry);
        entry.Set(Flag{6, 7}, false);
    });
    for (const QorRecord entry : heap.Entries(info, TableAt(0x55, 19))) {
        entry.Set(Bits{0, 2, 4}, 0);
        // These entries keep their size. The nested table's count and handle lie in bytes 5 to 10,
        // just in front of the cleared part.
        entry.From(11).Fill(0);
        RebuildTable(heap, entry, TableAt(5, 9), 13);
    }
}

void GeneratorItemTo21(const QorRecord& old, const QorRecord& item) {
    // Opens four zero bytes at 0x1E and moves the last 18 bytes behind them, from 48 bytes to 52.
    CopyFields(old, item, {{0, 0, 0x1E}, {0x1E, 0x22, 0x12}});
}

void GeneratorItemTo23(const QorRecord& old, const QorRecord& item) {
    // Three gaps of two zero bytes, at 0x14, 0x18 and 0x1C, make 58 bytes out of 52.
    CopyFields(old, item, {{0, 0, 0x14}, {0x14, 0x16, 2}, {0x16, 0x1A, 2}, {0x18, 0x1E, 0x1C}});
    item.Set(Flag{1, 7}, false);
}

void CountStandardSetupUse(QorDocEntry& document, bool secondUseToo) {
    for (const QorRecord entry : document.heap.Entries(document.GetInfo(), doc_info::kNamedEntries)) {
        // Only the first entry of that name is counted; without one, nothing changes. The use
        // fields are those of the version 21 layout, so the document's own step to 21 must have
        // run.
        if (document.heap.Text(entry.Get(named_entry::kName)) == kStandardSetup) {
            entry.Add(named_entry::kFirstUses, 1);
            entry.Add(named_entry::kSecondUses, secondUseToo ? 1 : 0);
            return;
        }
    }
}

}  // namespace

void UpgradeSetupChartTo21(QorDocEntry&, QorChartEntry& chart) {
    QorHeap& heap = chart.heap;
    const QorRecord old = ReplaceRecord(heap, chart.record, chart_record::kInfo, kSetupInfoSize20, kSetupInfoSize21);
    // Fetched after the replacement, so that it is the new record.
    const QorRecord info = chart.GetInfo();
    SetupInfoTo21(old, info);
    SetupTablesTo21(heap, info);
    for (const QorRecord generator : heap.Entries(info, kGenerators21))
        RebuildTable(heap, generator, kGeneratorItems20, kGeneratorItems21.entrySize, GeneratorItemTo21);
}

void UpgradeSetupChartTo22(QorDocEntry& document, QorChartEntry& chart) {
    constexpr HandleField kSetupName{0x13};
    QorHeap& heap = chart.heap;
    const QorRecord old = ReplaceRecord(heap, chart.record, chart_record::kInfo, kSetupInfoSize21, kSetupInfoSize22);
    const QorRecord info = chart.GetInfo();
    CopyStart(old, info, kSetupName.offset);
    info.Set(kSetupName, heap.StoreText(kStandardSetup));
    // The new handle at 0x13 pushes the rest back by four bytes: the 120 bytes from 0x13 on now
    // start at 0x17, and the generators' table goes from 0x3D to 0x41.
    CopyAll(old.From(kSetupName.offset), info.From(kSetupName.offset + kHandleSize));
    // This is the field that lay at 0x19 in version 21. The 345600 set by the step to 21 becomes
    // 374400.
    info.Add(LongField{0x1D}, 28800);
    CountStandardSetupUse(document, info.Get(Flag{0x3A, 5}));
}

void UpgradeSetupChartTo23(QorDocEntry&, QorChartEntry& chart) {
    // The generators are looked up at their offset after the step to 22, while their items still
    // have the size from the step to 21.
    for (const QorRecord generator : chart.heap.Entries(chart.GetInfo(), kGenerators22))
        RebuildTable(chart.heap, generator, kGeneratorItems21, kGeneratorItemSize23, GeneratorItemTo23);
}

}  // namespace ledgrove::qor
