// The record of one activity for the activity component: it shares nothing with the lane item that it is made from.
#include "filters/qor/file/activity_fields.h"
#include "filters/qor/file/decoders.h"
#include "filters/qor/handover/handover.h"
#include "filters/qor/handover/string_table.h"
#include "platform/base/exceptions.h"

namespace ledgrove::qor {
namespace {

namespace handed_detail {
// Builds the record of one activity in the chart's own heap, from the lane item that a key names.
// Plain values are copied, texts and the attached block are stored again under new handles, and
// string numbers are mapped, which needs the chart's strings to be merged first. Lists and details
// are appended entry by entry to tables of the new record, and the caller's function turns
// departments into positions. The handle of the finished record is returned and also noted in the
// chart under the key.
constexpr std::size_t kSize = 15;
// These are the last two of the entry's 15 bytes. The fields before them are written at the
// offsets of `activity_detail`.
constexpr Field<std::int16_t> kDepartmentPosition{13};
}  // namespace handed_detail

namespace activity_record {
constexpr std::size_t kSize = 103;
constexpr Field<std::uint32_t> kIdentifier{0x00};
constexpr Field<std::uint32_t> kSerial{0x04};
constexpr Field<std::uint8_t> kInputFlags{0x08};
constexpr Field<std::int16_t> kValue{0x17};
constexpr Bits kFlags{0x19, 0, 6};
constexpr Flag kExtraFlag{0x19, 7};
constexpr Bits kMoreFlags{0x1A, 0, 6};
constexpr Bits kDetailFlags{0x1B, 0, 2};
constexpr auto kListA = TableAt(0x34, activity_list_entry::kSize);
constexpr auto kListB = TableAt(0x3E, activity_list_entry::kSize);
constexpr Field<std::uint16_t> kListValue{0x50};
constexpr auto kDetails = TableAt(0x53, handed_detail::kSize);
constexpr HandleField kAttachedBlock{0x59};
constexpr Bits kCompletionCode{0x5D, 0, 1};
// The highest value that the two bits of `kCompletionCode` can hold. It is written for an item
// without a link.
constexpr int kCompletedByText = 3;
constexpr Bits kCompletionBits{0x5E, 0, 4};
constexpr HandleField kCompletionText{0x5F};
}  // namespace activity_record

/// From the item to the record.
constexpr std::pair<HandleField, HandleField> kActivityTexts[] = {
    {item_activity::kInputText, {0x09}}, {item_activity::kInputCondition, {0x13}}, {item_activity::kTaskText, {0x1C}},
    {item_activity::kSpanText, {0x20}},  {item_activity::kOutputText, {0x28}},     {item_activity::kAnswerSet, {0x30}},
    {item_activity::kListText, {0x48}},
};
// These are one-byte string numbers and not handles, so they go through `QorMapChartString`
// instead of being duplicated.
constexpr std::pair<Field<std::uint8_t>, Field<std::uint8_t>> kActivityStrings[] = {
    {item_activity::kInputStrings[0], {0x11}},
    {item_activity::kInputStrings[1], {0x12}},
    {item_activity::kDetailString, {0x52}},
};

// Null stays null, so a missing text does not turn into a stored empty one.
QorHandle QorDupString(QorHeap& heap, QorHandle text) {
    return text == QorHandle::Null ? text : heap.StoreText(heap.Text(text));
}

QorHandle QorCopyBlock(QorHeap& heap, QorHandle block) {
    return block == QorHandle::Null ? block : heap.Store(heap.At(block).GetBytes());
}

// Both sides use the same field names. The unqualified ones are the new record's, and the item's
// are written with their namespace; mixing them up would read or write at the wrong offset.
void CopyActivityValues(const QorRecord& item, const QorRecord& record) {
    using namespace activity_record;
    record.Set(kIdentifier, item.Get(lane_item::kIdentifier));
    record.Set(kSerial, item.Get(lane_item::kSerial));
    record.Set(kInputFlags, item.Get(item_activity::kInputFlags));
    record.Set(kValue, item.Get(item_activity::kValue));
    record.Set(kFlags, item.Get(item_activity::kFlags));
    record.Set(kExtraFlag, item.Get(item_activity::kExtraFlag));
    record.Set(kMoreFlags, item.Get(item_activity::kMoreFlags));
    record.Set(kDetailFlags, item.Get(item_activity::kDetailFlags));
    record.Set(kListValue, item.Get(item_activity::kListValue));
}

// Entries have the same layout on both sides, so one set of fields serves for reading and writing.
// `list` picks the table of the record that grows, which lets both lists share this code.
void CopyActivityList(QorHeap& heap, const QorArray& entries, const QorRecord& record, Table<> list) {
    using namespace activity_list_entry;
    for (const QorRecord entry : entries) {
        const QorRecord copy = heap.Append(record, list);
        copy.Set(kFlags, entry.Get(kFlags));
        // The text needs a copy of its own, since copying the handle would leave two entries with
        // one text.
        copy.Set(kText, QorDupString(heap, entry.Get(kText)));
    }
}

void CopyDetails(QorHeap& heap, const QorRecord& item, const QorRecord& record, const DepartmentPosition& positionOf) {
    using namespace activity_detail;
    for (const QorRecord detail : heap.Entries(item, item_activity::kDetails)) {
        const QorRecord copy = heap.Append(record, activity_record::kDetails);
        copy.Set(kFlags, detail.Get(kFlags));
        copy.Set(kMoreFlags, detail.Get(kMoreFlags));
        copy.Set(kText, QorDupString(heap, detail.Get(kText)));
        copy.Set(kLaneList, detail.Get(kLaneList));
        const int department = detail.Get(kDepartment);
        // `positionOf` is called only for a real department of an item that has the flag set. In
        // the other cases the position is -1, so with the flag off even department 4 is handed
        // over as -1.
        const bool named = department != -1 && item.Get(item_activity::kDetailsNameDepartments);
        copy.Set(handed_detail::kDepartmentPosition, static_cast<std::int16_t>(named ? positionOf(department) : -1));
    }
}

void CopyCompletion(QorHeap& heap, const QorRecord& item, const QorRecord& record) {
    using namespace activity_record;
    // With a link, the item's own code is copied and the completion bits and text are not written.
    // Without one, the code is fixed at 3 and the bits and the text come from the item.
    if (item.Get(lane_item::kHasLink)) {
        record.Set(kCompletionCode, item.Get(item_activity::kCompletionCode));
        return;
    }
    record.Set(kCompletionCode, kCompletedByText);
    record.Set(kCompletionBits, item.Get(item_activity::kCompletionBits));
    record.Set(kCompletionText, QorDupString(heap, item.Get(item_activity::kCompletionText)));
}

}  // namespace

QorHandle QorMakeActivityRecord(QorDocEntry& document, QorChartEntry& chart, ItemKey key,
                                const DepartmentPosition& departmentPosition) {
    const std::optional<QorRecord> item = QorGetLaneItem(chart, key);
    // An unknown key throws before a record is allocated or noted.
    if (!item)
        ThrowArchiveException();
    // This has to come before the calls of `QorMapChartString` below. The flag skips it for a
    // chart whose strings are merged already.
    if (!chart.stringsMerged)
        QorMergeChartStrings(document, chart);

    QorHeap& heap = chart.heap;
    const QorHandle handle = heap.Alloc(activity_record::kSize);
    const QorRecord record = heap.At(handle);
    CopyActivityValues(*item, record);
    // The answer set is handled as a text like the others, so the record gets its own copy of it.
    for (const auto& [from, to] : kActivityTexts)
        record.Set(to, QorDupString(heap, item->Get(from)));
    for (const auto& [from, to] : kActivityStrings)
        record.Set(to, static_cast<std::uint8_t>(QorMapChartString(document, chart, item->Get(from))));
    CopyActivityList(heap, heap.Entries(*item, item_activity::kListA), record, activity_record::kListA);
    CopyActivityList(heap, heap.Entries(*item, item_activity::kListB), record, activity_record::kListB);
    CopyDetails(heap, *item, record, departmentPosition);
    record.Set(activity_record::kAttachedBlock, QorCopyBlock(heap, item->Get(item_activity::kAttachedBlock)));
    CopyCompletion(heap, *item, record);
    // The handle is noted last, when every part is in place, so a failure on the way leaves no
    // entry for a half-built record. A second call for the same key builds another record, and the
    // map then holds the newer handle.
    return chart.activities[key] = handle;
}

}  // namespace ledgrove::qor
