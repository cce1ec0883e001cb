// A process chart's records, from version 20 to version 23.
#include "filters/qor/heap/relayout.h"
#include "filters/qor/upgrade/formats.h"
#include "filters/qor/upgrade/steps.h"

namespace ledgrove::qor {
namespace {

// Moves a process chart's data out of the document's heap and into its own, then gives each
// graphic a block of its own. The steps build on each other: the one to 21 reads graphics that lie
// inside their table, the one to 22 turns the entries into handles, and the one to 23 follows
// those handles.
constexpr ByteField kRetiredChartByte{0x44};
constexpr auto kInlineGraphics = WithEntrySize(chart_info::kGraphics, graphic_record::kSize);

// The slot in the handle tells the heaps apart: slots below Chain::Chart belong to the document.
bool IsDocumentHandle(QorHandle handle) {
    return handle != QorHandle::Null && SlotOf(handle) < static_cast<int>(Chain::Chart);
}

}  // namespace

void UpgradeProcessChartTo21(QorDocEntry& document, QorChartEntry& chart) {
    using chart_info::kData;
    const QorRecord info = chart.GetInfo();
    info.Set(kRetiredChartByte, 0);
    if (const QorHandle data = info.Get(kData.entries); IsDocumentHandle(data)) {
        // The size is computed from the entries because a block can be longer than its data: 15
        // bytes lie in a block that offers 16.
        const std::size_t size = document.heap.Entries(info, kData).size() * kData.entrySize;
        info.Set(kData.entries, chart.heap.Store(document.heap.At(data).GetBytes().first(size)));
        document.heap.Free(data);
    }
    for (const QorRecord graphic : chart.heap.Entries(info, kInlineGraphics)) {
        const QorHandle text = graphic.Get(graphic_record::kData);
        // The handle is taken for a text only if the flag says so. Texts already in the chart's
        // heap stay where they are.
        if (graphic.Get(graphic_record::kHasText) && IsDocumentHandle(text))
            graphic.Set(graphic_record::kData, chart.heap.StoreText(document.heap.Text(text)));
    }
}

void UpgradeProcessChartTo22(QorDocEntry&, QorChartEntry& chart) {
    const auto storeApart = [&](const QorRecord& graphic, const QorRecord& entry) {
        entry.Set(kHandleEntry, chart.heap.Store(graphic.GetBytes()));
    };
    RebuildTable(chart.heap, chart.GetInfo(), kInlineGraphics, kHandleSize, storeApart);
}

void UpgradeProcessChartTo23(QorDocEntry& document, QorChartEntry& chart) {
    // QorSplitStyle tests the recoded end arrowhead, so UpgradeDocumentTo23 has to come before
    // this.
    for (const QorRecord& graphic : chart.heap.Records(chart.GetInfo(), chart_info::kGraphics))
        graphic.Set(graphic_record::kFormat, QorSplitStyle(document, graphic.Get(graphic_record::kFormat)));
}

}  // namespace ledgrove::qor
