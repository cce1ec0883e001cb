// The document's records, from version 20 to version 23.
#include "filters/qor/heap/relayout.h"
#include "filters/qor/upgrade/formats.h"
#include "filters/qor/upgrade/steps.h"

namespace ledgrove::qor {
namespace {

// Brings the tables hanging off the document's info record to a newer layout, then adapts its
// formats. The step to 21 gives up the use held by a retired format index and rebuilds four tables
// with larger entries. The step to 23 recodes the arrowheads of the formats and replaces three
// format indices by ones without arrowheads.
constexpr IndexField kRetiredFormat{0x3C};
constexpr auto kTemplates20 = WithEntrySize(doc_info::kTemplates, 36);
constexpr auto kNamedEntries20 = WithEntrySize(doc_info::kNamedEntries, 8);
constexpr auto kPairs20 = TableAt(0x9C, 8);
constexpr std::size_t kPairSize21 = 9;
constexpr auto kDataFields20 = WithEntrySize(doc_info::kDataFields, 18);

void TemplateTo21(const QorRecord& old, const QorRecord& entry) {
    // The fill comes first, so that the bytes added behind the old entry end up as 0xFF instead of
    // zero.
    entry.Fill(0xFF);
    CopyAll(old, entry);
}

void NamedEntryTo21(const QorRecord& old, const QorRecord& entry) {
    CopyFields(old, entry, {{0, named_entry::kFirstUses.offset, 4}, {4, named_entry::kName.offset, 4}});
}

void DataFieldTo21(const QorRecord& old, const QorRecord& entry) {
    // Old byte 9 is dropped, and the last eight bytes move from 10 to 12.
    CopyFields(old, entry, {{0, 0, 8}, {8, 10, 1}, {10, 12, 8}});
    entry.Set(WordField{data_field::kValue.offset}, 7);
}

void RecodeArrowhead(const QorRecord& format) {
    constexpr Bits kArrowhead22{3, 0, 3};
    constexpr int kArrowheads[] = {1, 2, 3, 4, 5, 6, 16, 0, 9, 10, 11, 12, 13, 14, 15, 16};
    // The old code is read before its bits are cleared: 0 becomes 1, 6 becomes 16 and 7 becomes 0.
    // A second run would read 0 and set 1, so each format may pass here only once.
    format.Set(format_entry::kEndArrowhead, kArrowheads[format.Get(kArrowhead22)]);
    format.Set(kArrowhead22, 0);
}

}  // namespace

void UpgradeDocumentTo21(QorDocEntry& document) {
    const QorRecord info = document.GetInfo();
    AddFormatUses(document, info.Get(kRetiredFormat), -1);
    info.Set(kRetiredFormat, 0);
    RebuildTable(document.heap, info, kTemplates20, template_entry::kSize, TemplateTo21);
    RebuildTable(document.heap, info, kNamedEntries20, named_entry::kSize, NamedEntryTo21);
    RebuildTable(document.heap, info, kPairs20, kPairSize21);
    RebuildTable(document.heap, info, kDataFields20, data_field::kSize, DataFieldTo21);
}

void UpgradeDocumentTo23(QorDocEntry& document) {
    using namespace doc_info;
    const QorRecord info = document.GetInfo();
    // All formats are recoded before the first split, because QorSplitStyle tests the new end
    // arrowhead and may add formats that must not be recoded.
    for (const QorRecord& format : document.heap.Records(info, kFormats))
        RecodeArrowhead(format);
    for (const IndexField field : {kTextStyle.format, kLineTextStyle.format, kGraphicFormat})
        info.Set(field, QorSplitStyle(document, info.Get(field)));
}

}  // namespace ledgrove::qor
