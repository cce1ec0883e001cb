// What all lane items have in common, and the activity that each old kind of item becomes.
#include "filters/qor/upgrade/version20/item.h"

#include <algorithm>

#include "filters/qor/file/activity_fields.h"
#include "filters/qor/upgrade/version20/shared.h"
#include "platform/base/text/strings.h"

namespace ledgrove::qor {
namespace {

// Converts one old lane item into the new activity layout. UpgradeItem copies the common fields,
// numbers the item, gives it a default detail and then lets the old kind decide which further
// fields are filled. The old records reuse the same bytes for different purposes, so offsets from
// 0x33 on mean something only together with the kind. Texts mostly change owner by copying their
// handle; arrays and compiled expressions that nothing takes over are freed. QorItemRowCount is
// separate and works on an item in the new layout.
enum class OldItemKind : std::uint8_t { Work, Decision, Acquire, Release, Task, Batch, Output, Gate, Link, Split };

constexpr Field<OldItemKind> kOldItemKind{0};
constexpr HandleField kOldExpression{0x33};
/// The expression in compiled form.
constexpr HandleField kOldCompiled{0x37};
constexpr WordField kOldNumber{0x3C};

constexpr std::size_t kOldOptions = 0x3B;
// Only for kinds that keep options in this byte. In a decision it is the start of the handle to
// the branches.
bool OldOption(const ItemUpgrade& upgrade, int bit) {
    return upgrade.old.Get(Flag{kOldOptions, bit});
}
int OldOptions(const ItemUpgrade& upgrade, int first, int last) {
    return upgrade.old.Get(Bits{kOldOptions, first, last});
}

constexpr Bits kInputMode{item_activity::kInputFlags.offset, 2, 4};
constexpr int kInputByText = 3;

// An expression wins over the number. Its handle is passed on and not copied, so the caller's new
// field becomes the owner; a number such as 12 is stored as the text "12".
QorHandle ExpressionOr(const ItemUpgrade& upgrade, int number) {
    const QorHandle expression = upgrade.old.Get(kOldExpression);
    return expression != QorHandle::Null ? expression : upgrade.StoreText(IntToText(number));
}

void CopyCommonFields(const ItemUpgrade& upgrade) {
    using namespace lane_item;
    const QorRecord& item = upgrade.item;
    // The text, font, format, symbol and left edge lie together; the other lengths had 16 bits.
    CopyFields(upgrade.old, item,
               {{0x2C, kRouteReferences.count.offset, 5},
                {0x17, kText.offset, 14},
                {0x25, kTopLeft.y.offset, 2},
                {0x27, kWidth.offset, 2},
                {0x29, 0x60, 2},
                {0x31, kHeight.offset, 2}});
    // Works on the index that the copy above has just put in place.
    RecodeSymbolField(upgrade.document, item, kSymbol);
    item.Slice(0x68, 10).Fill(0xFF);
    item.Set(item_activity::kValue, -1);
    // Writes the whole field, so it must come before the steps that set single bits in it, as
    // UpgradeDecision and UpgradeTask do.
    item.Set(item_activity::kFlags, 1);
    item.Set(ByteField{0x97}, 1);
    upgrade.AddStatistics(item, {0x98});
}

void NumberItem(const ItemUpgrade& upgrade) {
    constexpr std::uint32_t kSeedFactor = 22695477;
    constexpr LongField kItemCounter{0x28};
    const QorRecord documentInfo = upgrade.document.GetInfo();
    // The arithmetic is unsigned with 32 bits and wraps on overflow. A seed of 1 gives the
    // identifier 22695478 and leaves 22695479 as the next seed.
    const std::uint32_t identifier = documentInfo.Get(doc_info::kIdentifierSeed) * kSeedFactor + 1;
    upgrade.item.Set(lane_item::kIdentifier, identifier);
    documentInfo.Set(doc_info::kIdentifierSeed, identifier + 1);
    // The serial runs on through all charts of the document and is used before it is raised.
    upgrade.item.Set(lane_item::kSerial, documentInfo.Get(doc_info::kNextSerial));
    documentInfo.Add(doc_info::kNextSerial, 1);

    const QorRecord info = upgrade.chart.GetInfo();
    // This counter belongs to the chart and is raised before it is read, so from 0 the first item
    // gets the levels 1, 1, 1.
    info.Add(kItemCounter, 1);
    upgrade.item.Set(lane_item::kNumberLevels[0], static_cast<std::int32_t>(info.Get(kItemCounter)));
    upgrade.item.Set(lane_item::kNumberLevels[1], 1);
    upgrade.item.Set(lane_item::kNumberLevels[2], 1);
}

QorRecord AddDetail(const ItemUpgrade& upgrade, QorHandle text) {
    const QorRecord detail = upgrade.chart.heap.Append(upgrade.item, item_activity::kDetails, upgrade.GetPartsChain());
    detail.Set(Flag{1, 2}, true);
    // -1 names no department.
    detail.Set(activity_detail::kDepartment, -1);
    // The detail takes over the handle, so a caller must not free the text or store it elsewhere.
    detail.Set(activity_detail::kText, text);
    return detail;
}

void QorAddDefaultDetail(const ItemUpgrade& upgrade, OldItemKind kind) {
    using enum OldItemKind;
    // The flag sits in option bit 2 for two kinds and in bit 3 for a batch. For all other kinds it
    // is false and the option byte is not read.
    const bool flag = kind == Acquire || kind == Task ? OldOption(upgrade, 2) : kind == Batch && OldOption(upgrade, 3);
    // Every kind gets this detail with the text "1". For an acquire or a release,
    // UpgradeResourceItem appends its own as the second.
    AddDetail(upgrade, upgrade.StoreText("1")).Set(Flag{0, 3}, flag);
}

/// Of its assignments, the one to the duration becomes the completion text.
void UpgradeWork(const ItemUpgrade& upgrade) {
    using namespace activity_list_entry;
    constexpr auto kOldAssignments = TableAt(0x34, kSize);
    constexpr HandleField kOldCompiledAssignments{0x3A};
    QorHeap& heap = upgrade.chart.heap;
    const QorRecord& item = upgrade.item;
    item.Set(item_activity::kCompletionBits, upgrade.old.Get(ByteField{0x33}));
    for (const QorRecord assignment : heap.Entries(upgrade.old, kOldAssignments)) {
        const std::string text = heap.Text(assignment.Get(kText));
        // The first word must be exactly "Duration": "Duration = 5" matches, but "Duration=5" has
        // no space, is compared whole and stays an assignment. Only the first match is taken, and
        // its full text is kept; later ones go to the list.
        if (item.Get(item_activity::kCompletionText) == QorHandle::Null &&
            text.substr(0, text.find(' ')) == "Duration") {
            item.Set(item_activity::kCompletionText, assignment.Get(kText));
            continue;
        }
        const QorRecord entry = heap.Append(item, item_activity::kListA, upgrade.GetPartsChain());
        // The meaning is turned round: a set flag becomes 0 and a clear one 2.
        entry.Set(kFlags, assignment.Get(Flag{0, 0}) ? 0 : 2);
        entry.Set(kText, assignment.Get(kText));
    }
    // The array goes, but its texts live on in the new item.
    heap.Free(upgrade.old.Get(kOldAssignments.entries));
    // Freed here because the compiled data of this kind has its own offset, which UpgradeItem does
    // not cover.
    heap.Free(upgrade.old.Get(kOldCompiledAssignments));
}

void UpgradeResourceItem(const ItemUpgrade& upgrade, bool releases) {
    // A release with option 2 set has the amount 1 whatever the old field says. An expression, if
    // there is one, still takes precedence in the next line.
    const int amount = releases && OldOption(upgrade, 2) ? 1 : upgrade.old.Get(WordField{0x42});
    const QorRecord detail = AddDetail(upgrade, ExpressionOr(upgrade, amount));
    // The shifts bind before the ors. A release whose two option bits give 3 gets 4 | 96 = 100; an
    // acquire with bit 3 set gets 10 | 16 = 26.
    detail.Set(activity_detail::kFlags,
               releases ? 4 | OldOptions(upgrade, 2, 3) << 5 : 10 | OldOptions(upgrade, 3, 3) << 4);
    detail.Set(activity_detail::kLaneList, upgrade.old.Get(ByteField{0x3D}));
    upgrade.item.Set(item_activity::kDetailFlags, OldOptions(upgrade, 1, 1));
    upgrade.item.Set(item_activity::kDetailString, upgrade.old.Get(ByteField{0x3C}));
}

void UpgradeTask(const ItemUpgrade& upgrade) {
    using namespace item_activity;
    upgrade.item.Set(Bits{kFlags.offset, 1, 2}, OldOptions(upgrade, 0, 1));
    upgrade.item.Set(kTaskText, upgrade.old.Get(HandleField{0x3C}));
    // Sets the input mode and its neighbouring bits in one write, where batches and gates set them
    // one by one.
    upgrade.item.Set(kInputFlags, 0x16);
    upgrade.item.Set(kInputText, upgrade.old.Get(kOldExpression));
}

void UpgradeBatch(const ItemUpgrade& upgrade) {
    using namespace item_activity;
    const QorRecord& item = upgrade.item;
    item.Set(Flag{kInputFlags.offset, 1}, true);
    item.Set(kInputMode, OldOption(upgrade, 1) ? 2 : kInputByText);
    item.Set(Flag{kInputFlags.offset, 6}, OldOption(upgrade, 0));
    item.Set(Flag{kInputFlags.offset, 7}, OldOption(upgrade, 2));
    CopyFields(upgrade.old, item, {{0x3E, kInputStrings[0].offset, 2}});
    // Reads back the mode set above, so the order matters. In the other mode no text is stored.
    if (item.Get(kInputMode) == kInputByText)
        item.Set(kInputText, ExpressionOr(upgrade, upgrade.old.Get(kOldNumber)));
}

void UpgradeOutput(const ItemUpgrade& upgrade) {
    const QorRecord& old = upgrade.old;
    // Option 0 makes this an item of kind 3 with an answer text. Otherwise the source decides: 0
    // turns the count into text, 1 leaves kind and text untouched, and 2 or 3 take the expression.
    if (OldOption(upgrade, 0)) {
        upgrade.item.Set(lane_item::kKind, 3);
        upgrade.item.Set(item_activity::kAnswerSet, old.Get(HandleField{0x3D}));
    } else if (const int source = OldOptions(upgrade, 1, 2); source != 1) {
        const int count = old.Get(Field<std::int8_t>{0x3C});
        upgrade.item.Set(lane_item::kKind, 2);
        upgrade.item.Set(item_activity::kOutputText,
                         source == 0 ? upgrade.StoreText(IntToText(count)) : old.Get(kOldExpression));
    }
}

void UpgradeGate(const ItemUpgrade& upgrade) {
    using namespace item_activity;
    const QorRecord& item = upgrade.item;
    const int source = OldOptions(upgrade, 2, 3);
    // Indexed by a two-bit value, so 0 to 3 covers the array. Only choice 0 can need a text, and
    // not when the source is 1, which gives mode 0.
    const int modes[] = {source == 1 ? 0 : kInputByText, 6, 1, 0};
    item.Set(Flag{kInputFlags.offset, 0}, true);
    item.Set(kInputMode, modes[OldOptions(upgrade, 0, 1)]);
    item.Set(Flag{kInputFlags.offset, 5}, OldOption(upgrade, 4));
    if (item.Get(kInputMode) == kInputByText) {
        const QorRecord& old = upgrade.old;
        // With source 0 and the number 5 the text is "5"; any other source that gets here uses the
        // expression.
        item.Set(kInputText, source == 0 ? upgrade.StoreText(IntToText(old.Get(kOldNumber))) : old.Get(kOldExpression));
    }
    // Carried over in every mode, unlike the text.
    item.Set(kInputCondition, upgrade.old.Get(HandleField{0x3E}));
}

void UpgradeLink(const ItemUpgrade& upgrade) {
    const QorRecord& item = upgrade.item;
    item.Set(lane_item::kHasLink, true);
    CopyFields(upgrade.old, item, {{0x33, item_activity::kCompletionCode.offset, 5}});  // and the chart's name
    // The same name that UpgradeItem gives to a start item, so the link leads to the start of the
    // other chart.
    item.Set(lane_item::kLinkObject, upgrade.StoreText(kStartName));
    item.Set(IndexField{0xF5}, -1);
}

void UpgradeActivity(const ItemUpgrade& upgrade, OldItemKind kind) {
    switch (kind) {
    case OldItemKind::Work:
        return UpgradeWork(upgrade);
    case OldItemKind::Decision:
        return UpgradeDecision(upgrade);
    case OldItemKind::Acquire:
    case OldItemKind::Release:
        return UpgradeResourceItem(upgrade, kind == OldItemKind::Release);
    case OldItemKind::Task:
        return UpgradeTask(upgrade);
    case OldItemKind::Batch:
        return UpgradeBatch(upgrade);
    case OldItemKind::Output:
        return UpgradeOutput(upgrade);
    case OldItemKind::Gate:
        return UpgradeGate(upgrade);
    case OldItemKind::Link:
        return UpgradeLink(upgrade);
    case OldItemKind::Split:
        upgrade.item.Set(lane_item::kKind, 4);
        upgrade.item.Set(item_activity::kMoreFlags, 2);
        return;
    }
}

/// The lanes between the first and the second of the span that the item does not name as passed. Only an item whose
/// details name departments counts them.
std::uint32_t CountLanesLeftOut(const QorHeap& heap, const QorRecord& item) {
    // Without a span, or when the details name no departments, nothing counts as left out.
    const std::optional<QorRecord> span = heap.Find(item.Get(lane_item::kSpan));
    if (!span || !item.Get(item_activity::kDetailsNameDepartments))
        return 0;
    const int first = span->Get(lane_span::kFirstLane);
    const int second = span->Get(lane_span::kSecondLane);
    std::vector<int> passed;
    for (const QorRecord& entry : heap.Entries(*span, lane_span::kFurtherLanes))
        passed.push_back(entry.Get(lane_span::kFurtherLaneEntry));
    std::uint32_t leftOut = 0;
    // Both ends are excluded, and the span may run either way. From lane 6 to lane 2 with 3 and 5
    // passed, lanes 3, 4 and 5 are looked at and only 4 is left out, so the result is 1.
    for (int lane = std::min(first, second) + 1; lane < std::max(first, second); ++lane)
        leftOut += std::ranges::count(passed, lane) == 0 ? 1 : 0;
    return leftOut;
}

}  // namespace

// Allocates a fresh record in the chart's heap and links it to the owner's field. Its leading
// index starts at -1, as 0 would be a valid one.
void ItemUpgrade::AddStatistics(const QorRecord& owner, HandleField field) const {
    constexpr std::size_t kStatisticsSize = 15;
    chart.heap.NewRecord(owner, field, kStatisticsSize, GetPartsChain()).Set(IndexField{0}, -1);
}

void UpgradeItem(const ItemUpgrade& upgrade, bool isStartItem) {
    const OldItemKind kind = upgrade.old.Get(kOldItemKind);
    // Comes first: it sets defaults that the steps for the single kinds then change.
    CopyCommonFields(upgrade);
    NumberItem(upgrade);
    if (isStartItem)
        upgrade.item.Set(lane_item::kSnapSheetName, upgrade.StoreText(kStartName));
    QorAddDefaultDetail(upgrade, kind);
    UpgradeActivity(upgrade, kind);
    // Relies on the order of OldItemKind, which puts all kinds with a compiled expression at this
    // offset between Acquire and Gate. In a link the same offset belongs to the bytes that
    // UpgradeLink carries over, so freeing there would release the wrong thing.
    if (kind >= OldItemKind::Acquire && kind <= OldItemKind::Gate)
        upgrade.chart.heap.Free(upgrade.old.Get(kOldCompiled));
}

// The longest of the item's lists sets the number of rows, and an empty item still has one. With
// three leaving routes, two details and nothing else the answer is 3.
std::uint32_t QorItemRowCount(const QorHeap& heap, const QorRecord& item) {
    std::uint32_t leaving = 0;
    // References marked as the end of a route are arrivals and take no row here.
    for (const QorRecord reference : heap.Entries(item, lane_item::kRouteReferences))
        leaving += reference.Get(route_reference::kIsEnd) ? 0 : 1;
    return std::max<std::uint32_t>({1, leaving, item.Get(item_activity::kDetails.count),
                                    item.Get(item_activity::kListA.count), item.Get(item_activity::kListB.count),
                                    item.Get(lane_item::kOutcomes.count), item.Get(lane_item::kLabels.count),
                                    CountLanesLeftOut(heap, item)});
}

}  // namespace ledgrove::qor
