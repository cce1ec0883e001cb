// Finding, adding and mapping the texts of the string tables.
#include "filters/qor/handover/string_table.h"

namespace ledgrove::qor {

// Looks texts up by a linear search of the document's table and appends those that are missing, so
// that a chart's indexes can be translated to the document's. Translation goes by the text, not by
// position, because merging skips null entries and shares equal texts. Merging counts no uses;
// mapping an index counts one.
std::optional<int> QorFindString(const QorDocEntry& document, std::string_view text) {
    const QorArray strings = document.heap.Entries(document.GetInfo(), doc_info::kStrings);
    for (int index = 0; strings.Has(index); ++index) {
        const QorHandle stored = strings[index].Get(string_entry::kText);
        if (stored != QorHandle::Null && document.heap.Text(stored) == text)
            return index;
    }
    return std::nullopt;
}

int QorInternString(QorDocEntry& document, std::string_view text) {
    if (const std::optional<int> index = QorFindString(document, text))
        return *index;
    const QorRecord info = document.GetInfo();
    // Storing the text may add a segment but moves no block, so the view of the new entry stays
    // good.
    document.heap.Append(info, doc_info::kStrings).Set(string_entry::kText, document.heap.StoreText(text));
    return info.Get(doc_info::kStrings.count) - 1;
}

void QorMergeChartStrings(QorDocEntry& document, QorChartEntry& chart) {
    for (const QorRecord entry : chart.heap.Entries(chart.GetInfo(), chart_info::kStrings)) {
        if (const auto text = chart.heap.Find(entry.Get(string_entry::kText)))
            QorInternString(document, text->GetText());
    }
    chart.stringsMerged = true;
}

int QorMapChartString(QorDocEntry& document, const QorChartEntry& chart, int index) {
    const QorArray chartStrings = chart.heap.Entries(chart.GetInfo(), chart_info::kStrings);
    if (!chartStrings.Has(index))
        return index;
    const std::optional<QorRecord> text = chart.heap.Find(chartStrings[index].Get(string_entry::kText));
    // An entry without a text maps to 0, which may lie outside an empty document table; hence the
    // check below.
    const int mapped = text ? QorInternString(document, text->GetText()) : 0;
    // Taken only after the interning, which can move the table and leave older views stale.
    const QorArray strings = document.heap.Entries(document.GetInfo(), doc_info::kStrings);
    if (strings.Has(mapped))
        strings[mapped].Add(string_entry::kUses, 1);
    return mapped;
}

}  // namespace ledgrove::qor
