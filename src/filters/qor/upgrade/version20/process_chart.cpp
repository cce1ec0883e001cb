// A process chart's info block, texts, routes, graphics and lanes, from the versions before 20.
#include <set>

#include "filters/qor/file/activity_fields.h"
#include "filters/qor/file/decoders.h"
#include "filters/qor/upgrade/formats.h"
#include "filters/qor/upgrade/steps.h"
#include "filters/qor/upgrade/version20/item.h"
#include "filters/qor/upgrade/version20/shared.h"

namespace ledgrove::qor {
namespace {

// Converts a process chart in place, with a function for each kind of record and
// `UpgradeProcessChartTo20` at the end fixing their order. The info block is replaced first,
// because the new one carries the handles and counts through which the later steps find their
// lists. Texts move from the chart's heap to the document's, while graphics go the other way.
// Lanes must have their new size before items are converted, since items are reached through them
// and add to row counts that the lane and info steps began.
constexpr std::size_t kOldProcessInfoSize = 126;
constexpr KeyField kOldStartItem{{0}, {1}};
constexpr int kNoStartLane = -1;
constexpr auto kOldChartTexts = TableAt(0x58, text_entry::kSize);
constexpr auto kOldLanes = WithEntrySize(chart_info::kLanes, 29);
/// In the document's heap.
constexpr auto kOldGraphics = WithEntrySize(chart_info::kGraphics, 53);

constexpr auto kDocumentTexts = TableAt(0xC6, text_entry::kSize);
constexpr HandleField kPageSetups[] = {chart_info::kPageSetup, {0x08}};
constexpr auto kStartItems = TableAt(0x3E, activity_reference::kSize);
constexpr LongField kChartRowCount{0x55};

// Must run before the steps that look up routes, graphics or lanes through `chart.GetInfo()`,
// because the copied ranges bring in the handles and counts of those lists.
void FillProcessInfo(QorDocEntry& document, QorChartEntry& chart, const QorRecord& old) {
    using namespace chart_info;
    const QorRecord info = chart.GetInfo();
    // Each triple is the old offset, the new offset and the size. The old word at 0x03 goes to two
    // fields, which therefore start out equal.
    CopyFields(old, info,
               {{0x03, kLanesLeft.offset, 2},
                {0x03, kCrossOffset.offset, 2},
                {0x09, kPageSetup.offset, 8},
                {0x11, 0x44, 0x11},
                {0x26, kLanesTop.offset, 0x2C},
                {0x5E, 0x85, 0x0A},
                {0x74, kGraphics.count.offset, 0x0A}});
    for (const HandleField setup : kPageSetups)
        UpgradePageSetup(chart.heap, info, setup);
    for (const IndexField field : {kOffPageLabelFont, kOffPageMarkerFont, kOffPageFormat})
        info.Set(field, -1);
    for (const ByteField field : {kOffPageSharedNumbers, kHeaderPlacement, ByteField{0xA1}})
        info.Set(field, 1);
    // Both fields take the base style's format, and each registers its own use of it.
    for (const IndexField field : {kLaneAreaFormat, kLaneNameFormat}) {
        info.Set(field, document.GetInfo().Get(doc_info::kBaseStyle.format));
        AddFormatUses(document, info.Get(field));
    }
    info.Set(kInvertedOptions, 0x67);
    // The total starts at the lane count less one, and `UpgradeItems` adds the rows of the lanes
    // to it. Three lanes of 2, 1 and 4 rows give 2 + 7 = 9.
    info.Set(kChartRowCount, info.Get(kLanes.count) - 1u);

    // Straight into the chart's heap, where version 21 wants it: its slot could not tell in a large document's.
    constexpr std::uint32_t kValueCount = 37;
    info.Set(kData.count, kValueCount);
    chart.heap.NewRecord(info, kData.entries, kValueCount * kData.entrySize).Fill(0xFF);
}

void AddStartItem(QorChartEntry& chart, ItemKey start) {
    using namespace activity_reference;
    const QorRecord entry = chart.heap.Append(chart.GetInfo(), kStartItems);
    entry.Set(kChartName, chart.heap.StoreText(kStartName));
    SetKey(entry, {kLane, kItem}, start);
}

// Adds the chart's texts to the document's list, except those it already has, and then frees the
// chart's list. With "B" in the document and "A", "B", "A" in the chart, one "A" is added.
void MoveTextsToDocument(QorDocEntry& document, QorHeap& heap, const QorRecord& old) {
    std::set<std::string> known;
    for (const QorRecord entry : document.heap.Entries(document.GetInfo(), kDocumentTexts))
        known.insert(GetEntryText(document.heap, entry));
    for (const QorRecord entry : heap.Entries(old, kOldChartTexts)) {
        if (const std::string text = GetEntryText(heap, entry); known.insert(text).second) {
            const QorRecord copy = document.heap.Append(document.GetInfo(), kDocumentTexts);
            CopyAll(entry, copy);
            // The copied handle belongs to the chart's heap, so the text is stored again and the
            // handle replaced. An inline text came over whole with `CopyAll`.
            if (!entry.Get(text_entry::kIsInline))
                copy.Set(text_entry::kText, document.heap.StoreText(text));
        }
        // Duplicates are freed too, as the whole list goes away. `text` is a string of its own, so
        // it had to be read before this.
        FreeEntryText(heap, entry);
    }
    heap.Free(old.Get(kOldChartTexts.entries));
}

void UpgradeRoutes(QorChartEntry& chart) {
    using namespace route_record;
    const auto convert = [&](const QorRecord& old, const QorRecord& route) {
        CopyAll(old, route);
        QorComputeRouteBounds(chart.heap, route);
    };
    // The old route ended where `kFreeStart` begins, so that offset serves as the old size. The
    // bounds come after the copy because they are computed from the new record.
    const Relayout change{kFreeStart.offset, kSize, convert, GetChain(chart, DrawingChain::Routes)};
    for (const QorRecord entry : chart.heap.Entries(chart.GetInfo(), chart_info::kRoutes))
        RebuildArray(chart.heap, entry, kHandleEntry, 1, change);
}

void UpgradeGraphics(QorDocEntry& document, QorChartEntry& chart) {
    using namespace graphic_record;
    const QorRecord info = chart.GetInfo();
    // A clone is needed because the block is freed before the conversion. The free must also come
    // before `NewRecord`, which overwrites the handle in the same field.
    const QorArray old = document.heap.Entries(info, kOldGraphics).Clone();
    if (!old.empty())
        document.heap.Free(info.Get(kOldGraphics.entries));
    const QorArray graphics{chart.heap.NewRecord(info, kOldGraphics.entries, old.size() * kSize), old.size(), kSize};
    info.Set(kOldGraphics.count, static_cast<std::uint16_t>(old.size()));

    for (int index = 0; old.Has(index); ++index) {
        const QorRecord graphic = graphics[index];
        CopyAll(old[index], graphic);
        // Width and height stay where `CopyAll` put them and are repeated at 58 and 62, beyond the
        // 53 bytes of the old record.
        CopyFields(old[index], graphic, {{kWidth.offset, 58, 4}, {kHeight.offset, 62, 4}});
        RecodeSymbolField(document, graphic, kSymbol);
        graphic.Set(Bits{kHasText.offset, 5, 7}, 0);
        graphic.Set(kKind, graphic.Get(kHasText) ? 0 : 1);  // a text or a picture
        graphic.Set(LongField{54}, 2);
        graphic.From(66).Fill(0xFF);
    }
}

void LaneTo20(const QorRecord& old, const QorRecord& lane) {
    using namespace lane_entry;
    CopyFields(old, lane,
               {{0, kName.offset, 6},
                {8, kMinimumHeight.offset, 2},
                {10, 14, 1},
                {11, kHeight.offset, 2},
                {13, 19, 4},
                {21, kItems.count.offset, 8}});
    const std::int16_t format = old.Get(IndexField{6});
    lane.Set(kAreaFormat, -1);
    // A format of 3 stays 3, while 0 and negative values become -1.
    lane.Set(kNameFormat, format > 0 ? format : -1);
    // This is the base to which `UpgradeItems` adds the rows of the lane's items, so a lane
    // without items keeps one row.
    lane.Set(kRowCount, 1);
}

// Keeps one entry per chart and lane in the list. A second detail that refers to the same lane
// raises `kUses` to 2 instead of appending another entry.
void CountLaneReference(QorDocEntry& document, const QorRecord& list, int chart, int lane) {
    using namespace lane_reference;
    for (const QorRecord reference : document.heap.Entries(list, reference_list::kLanes)) {
        if (reference.Get(kChart) == chart && reference.Get(kLane) == lane)
            return reference.Add(kUses, 1);
    }
    const QorRecord reference = document.heap.Append(list, reference_list::kLanes);
    reference.Set(kUses, 1);
    reference.Set(kChart, static_cast<std::int16_t>(chart));
    reference.Set(kLane, static_cast<std::int8_t>(lane));
}

void CountLaneReferences(const ItemUpgrade& upgrade) {
    QorDocEntry& document = upgrade.document;
    const QorArray lists = document.heap.Entries(document.GetInfo(), doc_info::kLaneReferenceLists);
    // The details are read from the new item, so `UpgradeItem` has to fill it first.
    for (const QorRecord detail : upgrade.chart.heap.Entries(upgrade.item, item_activity::kDetails)) {
        if (const int list = detail.Get(activity_detail::kLaneList); lists.Has(list))
            CountLaneReference(document, lists[list], upgrade.chart.index, upgrade.key.lane);
    }
}

// Walks the lanes from the top, keeping `key` and `origin` in step with the item being converted.
// Both are captured by reference, so the lambda made for a lane sees the item number advance.
void UpgradeItems(QorDocEntry& document, QorChartEntry& chart, ItemKey start) {
    const QorRecord info = chart.GetInfo();
    Point origin = QorGetLaneOrigin(chart, 0);
    ItemKey key;
    for (const QorRecord lane : chart.heap.Entries(info, chart_info::kLanes)) {
        const auto convert = [&](const QorRecord& old, const QorRecord& item) {
            const ItemUpgrade upgrade{document, chart, key, origin, old, item};
            UpgradeItem(upgrade, key == start);
            lane.Add(lane_entry::kRowCount, QorItemRowCount(chart.heap, item));
            CountLaneReferences(upgrade);
        };
        const Relayout change{old_item::kSize, lane_item::kSize, convert, GetChain(chart, DrawingChain::Items)};
        for (const QorRecord entry : chart.heap.Entries(lane, lane_entry::kItems)) {
            RebuildArray(chart.heap, entry, kHandleEntry, 1, change);
            ++key.item;
        }
        // Waits for the lane's last item, when the lane's row count is final.
        info.Add(kChartRowCount, lane.Get(lane_entry::kRowCount));
        origin += {0, lane.Get(lane_entry::kHeight)};
        key = {key.lane + 1, 0};
    }
}

}  // namespace

void UpgradeProcessChartTo20(QorDocEntry& document, QorChartEntry& chart) {
    const QorRecord old =
        ReplaceRecord(chart.heap, chart.record, chart_record::kInfo, kOldProcessInfoSize, chart_info::kSize);
    // The start item is kept as lane and item numbers, which `UpgradeItems` compares with its
    // running key.
    const ItemKey start = GetKey(old, kOldStartItem);
    FillProcessInfo(document, chart, old);
    if (start.lane != kNoStartLane)
        AddStartItem(chart, start);
    MoveTextsToDocument(document, chart.heap, old);
    UpgradeRoutes(chart);
    UpgradeGraphics(document, chart);
    RebuildTable(chart.heap, chart.GetInfo(), kOldLanes, lane_entry::kSize, LaneTo20,
                 GetChain(chart, DrawingChain::Lanes));
    UpgradeItems(document, chart, start);
}

}  // namespace ledgrove::qor
