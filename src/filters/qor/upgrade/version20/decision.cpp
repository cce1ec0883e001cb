// An old decision has two branches. They become outcomes in reverse order, and their names become graphics.
#include "filters/qor/file/activity_fields.h"
#include "filters/qor/upgrade/formats.h"
#include "filters/qor/upgrade/version20/item.h"
#include "filters/qor/upgrade/version20/shared.h"
#include "platform/base/text/strings.h"

namespace ledgrove::qor {
namespace {

// Turns the two branches of an old decision into outcomes, outcome routes and label graphics of
// the new item. UpgradeDecision drives it: it looks for a matching answer set, adds the outcomes
// with the second branch first, and then reorders the route references to agree. All of these read
// the old branch array, so it is freed last. Each branch name's handle passes to its outcome,
// while the graphic stores a copy of the text.
enum class BranchSide : std::int16_t { Top, Left, Bottom, Right };

namespace old_branch {
constexpr std::size_t kSize = 11;
constexpr HandleField kName{0};
constexpr Field<BranchSide> kSide{4};
constexpr Field<std::int16_t> kLabelWidth{6};
constexpr Field<std::int16_t> kLabelHeight{8};
constexpr ByteField kRouteCount{10};
}  // namespace old_branch

constexpr int kBranchCount = 2;
constexpr HandleField kOldCondition{0x33};
constexpr HandleField kOldBranches{0x3B};
/// Of the first branch; negative when the condition decides.
constexpr Field<std::int8_t> kOldPercentage{0x3F};
constexpr Flag kDecidesByChance{item_activity::kFlags.offset, 6};

struct BranchLabel {
    /// Where the branch leaves the item.
    Point anchor;
    Rect frame;
};

/// On the page. A side that is none of the four counts as the right one.
BranchLabel QorPlaceBranchLabel(const ItemUpgrade& upgrade, const QorRecord& branch) {
    constexpr int kGap = 90;
    const Size item{upgrade.item.Get(lane_item::kWidth), upgrade.item.Get(lane_item::kHeight)};
    const Size label{branch.Get(old_branch::kLabelWidth), branch.Get(old_branch::kLabelHeight)};
    // The anchor comes in relative to the item's corner and is moved onto the page before the
    // label's offset is applied. For an item of 1000 by 600 at (2000, 3000) and a label of 400 by
    // 200 on the right side, the anchor is (3000, 3300) and the label's corner (3000, 3010), which
    // leaves the gap of 90 below the label.
    const auto place = [&](Point anchor, Point offset) {
        anchor += upgrade.origin + GetPoint(upgrade.item, lane_item::kTopLeft);
        return BranchLabel{anchor, Rect::FromSize(anchor + offset, label)};
    };
    switch (branch.Get(old_branch::kSide)) {
    case BranchSide::Top:
        return place({item.cx / 2, 0}, {-label.cx - kGap, -label.cy});
    case BranchSide::Left:
        return place({0, item.cy / 2}, {-label.cx, -label.cy - kGap});
    case BranchSide::Bottom:
        return place({item.cx / 2, item.cy}, {-label.cx - kGap, 0});
    default:
        return place({item.cx, item.cy / 2}, {0, -label.cy - kGap});
    }
}

/// Answers the index of the graphic that labels the branch.
std::int16_t QorAddBranchLink(const ItemUpgrade& upgrade, const QorRecord& branch, int outcome) {
    using namespace graphic_record;
    constexpr int kBranchLabelKind = 4;
    constexpr PointField kFromAnchor{{8}, {12}};
    QorHeap& heap = upgrade.chart.heap;
    const QorRecord info = upgrade.chart.GetInfo();
    const QorRecord graphic = heap.Append(info, WithEntrySize(chart_info::kGraphics, kSize));

    const auto [anchor, frame] = QorPlaceBranchLabel(upgrade, branch);
    SetPoint(graphic, kTopLeft, frame.TopLeft());
    // Kept relative to the anchor, whereas kTopLeft above is a position on the page.
    SetPoint(graphic, kFromAnchor, frame.TopLeft() - anchor);
    graphic.Set(kWidth, frame.Width());
    graphic.Set(LengthField{20}, frame.Height());
    graphic.Set(kHeight, frame.Height());

    graphic.Set(kFont, upgrade.item.Get(lane_item::kFont));
    // SetDefaultStyles fills this style, so the document's own records must be upgraded before its
    // charts.
    graphic.Set(kFormat, upgrade.document.GetInfo().Get(doc_info::kLineTextStyle.format));
    // The graphic is a further holder of these shared entries, so their uses are recorded with it.
    AddFontUses(upgrade.document, graphic.Get(kFont));
    AddFormatUses(upgrade.document, graphic.Get(kFormat));
    AddSymbolUse(upgrade.document, graphic.Get(kSymbol));

    graphic.Set(ByteField{kInFront.offset}, 0x2B);  // in front, with a text, on an item
    graphic.Set(kKind, kBranchLabelKind);
    // The lane takes a whole word here, as the item does.
    graphic.Set(Field<std::int16_t>{kHostItem.lane.offset}, static_cast<std::int16_t>(upgrade.key.lane));
    graphic.Set(kHostItem.item, static_cast<std::int16_t>(upgrade.key.item));
    graphic.Set(Field<BranchSide>{39}, branch.Get(old_branch::kSide));
    SetPoint(graphic, kAttachPosition, {-1, -1});
    // Stores a second copy, because the outcome already owns the handle in the branch. A branch
    // without a name leaves the field alone.
    if (const std::optional<QorRecord> name = heap.Find(branch.Get(old_branch::kName)))
        graphic.Set(kData, heap.StoreText(name->GetText()));
    graphic.Set(LongField{54}, 2);
    SetPoint(graphic, {{58}, {62}}, {-1, -1});
    graphic.Set(WordField{74}, 1);
    // The new position, 0 or 1, and not the old branch number, which is the opposite one.
    graphic.Set(WordField{76}, static_cast<std::uint16_t>(outcome));
    // The graphic was appended at the end, so its index is the count less one.
    return static_cast<std::int16_t>(info.Get(chart_info::kGraphics.count) - 1);
}

void AddOutcome(const ItemUpgrade& upgrade, const QorRecord& branch, int index, int percent) {
    QorHeap& heap = upgrade.chart.heap;
    const QorRecord outcome = heap.Append(upgrade.item, lane_item::kOutcomes, upgrade.GetPartsChain());
    // Hands over the text itself; freeing the branch array later does not free it.
    outcome.Set(outcome_entry::kName, branch.Get(old_branch::kName));
    outcome.Slice(4, 6).Fill(0xFF);
    outcome.Set(ByteField{0x22}, 1);
    // Stored in hundredths of a percent: 30 becomes 3000.
    outcome.Set(outcome_entry::kProbability, static_cast<std::int16_t>(percent * 100));
    outcome.Set(ByteField{0x26}, 1);
    upgrade.AddStatistics(outcome, {0x27});

    const std::uint8_t routeCount = branch.Get(old_branch::kRouteCount);
    // Each call adds one entry here and one to the outcomes, which keeps the two lists parallel.
    const QorRecord routes = heap.Append(upgrade.item, lane_item::kOutcomeRoutes, upgrade.GetPartsChain());
    routes.Set(outcome_routes::kRouteCount, routeCount);
    // A branch without routes gets no graphic, and -1 stands for the missing label.
    routes.Set(outcome_routes::kLabel, routeCount != 0 ? QorAddBranchLink(upgrade, branch, index) : -1);
    routes.Set(HandleField{3}, heap.Store({&routeCount, 1}, upgrade.GetPartsChain()));
}

/// Only the document's first two sets of answers have two answers.
void NameAnswerSet(const ItemUpgrade& upgrade, const QorArray& branches) {
    const QorDocEntry& document = upgrade.document;
    const QorArray sets = document.heap.Entries(document.GetInfo(), doc_info::kAnswerSets);
    const auto nameOf = [&](int branch) { return upgrade.chart.heap.Text(branches[branch].Get(old_branch::kName)); };
    for (int set = 0; set < 2 && sets.Has(set); ++set) {
        const std::vector<std::string> lines =
            DbcsStrTok(document.heap.Text(sets[set].Get(string_entry::kText)), "\r\n");
        if (lines.size() > kBranchCount && lines[1] == nameOf(1) && lines[2] == nameOf(0))
            return upgrade.item.Set(item_activity::kAnswerSet, upgrade.StoreText(lines[0]));
    }
}

// The references of both branches lie in one array, the first branch's ahead. With 2 and 3 routes,
// the last three entries move to the front and the first two go behind them, as the outcomes now
// stand. The item must already hold the array's handle, which CopyCommonFields copies.
void SwapBranchRoutes(const ItemUpgrade& upgrade, const QorArray& branches) {
    const auto sizeOf = [&](int branch) {
        return branches[branch].Get(old_branch::kRouteCount) * route_reference::kSize;
    };
    const std::size_t first = sizeOf(0);
    const std::size_t second = sizeOf(1);
    // With one side empty, the other side's entries are the whole array and are already in place.
    if (first == 0 || second == 0)
        return;
    const QorRecord references = upgrade.chart.heap.At(upgrade.item.Get(lane_item::kRouteReferences.entries));
    // Reads from a clone, since the first copy overwrites entries that the second still needs.
    CopyFields(references.Clone(), references, {{first, 0, second}, {0, second, first}});
}

}  // namespace

void UpgradeDecision(const ItemUpgrade& upgrade) {
    QorHeap& heap = upgrade.chart.heap;
    const int percentage = upgrade.old.Get(kOldPercentage);
    upgrade.item.Set(lane_item::kKind, lane_item::kDecisionKind);
    upgrade.item.Set(kDecidesByChance, percentage >= 0);
    upgrade.item.Set(item_activity::kOutputText, upgrade.old.Get(kOldCondition));

    const QorArray branches = heap.Array(upgrade.old.Get(kOldBranches), kBranchCount, old_branch::kSize);
    // Without branches the item stays a decision that has no outcomes.
    if (branches.empty())
        return;
    // When the condition decides, both outcomes get 50. A percentage of 30 belongs to the first
    // branch, so outcome 0 gets 70 and outcome 1 gets 30.
    const int firstBranchPercent = percentage >= 0 ? percentage : 50;
    NameAnswerSet(upgrade, branches);
    AddOutcome(upgrade, branches[1], 0, 100 - firstBranchPercent);
    AddOutcome(upgrade, branches[0], 1, firstBranchPercent);
    SwapBranchRoutes(upgrade, branches);
    heap.Free(upgrade.old.Get(kOldBranches));
}

}  // namespace ledgrove::qor
