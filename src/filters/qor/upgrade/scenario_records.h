// The results that a report chart keeps: scenarios, their runs, and the items of each run, as of version 20.
#pragma once

#include "filters/qor/heap/heap.h"

namespace ledgrove::qor {

namespace scenario_run {
constexpr std::size_t kSize = 47;
constexpr LongField kId{0};
/// For each of the scenario's `kItemListCount` lists, the handle of a counted array of `scenario_item`.
constexpr HandleField kItemLists{0x0D};
/// A total for each group.
constexpr HandleField kGroupTotals{0x11};
/// For each group, the handle of a total for each member.
constexpr HandleField kMemberTotals{0x15};
constexpr HandleField kTriples{0x19};
constexpr HandleField kMemberMatrix{0x21};
constexpr HandleField kGroupMatrix{0x25};
}  // namespace scenario_run

namespace scenario_item {
constexpr std::size_t kSize20 = 10;
/// For each group: the handle of a result for each member, then the group's own result.
constexpr HandleField kGroupResults{0};
constexpr Table<> kResults20 = TableAt(4, 52);
}  // namespace scenario_item

namespace scenario_entry {
constexpr std::size_t kSize = 72;
/// Indices into the chart's name lists.
constexpr auto kGroups = TableAt(0x00, sizeof(std::uint16_t));
constexpr auto kMembers = TableAt(0x06, sizeof(std::uint16_t));
constexpr WordField kItemListCount{0x0C};
constexpr auto kRuns = TableAt(0x12, scenario_run::kSize);
constexpr WordField kTripleCount{0x18};
}  // namespace scenario_entry

namespace report_element {
constexpr std::size_t kSize20 = 93;
constexpr WordField kKind20{0};
constexpr HandleField kGraph{0x37};
}  // namespace report_element

namespace report_info {
constexpr Field<Chain> kScenarioChain{0x82};
constexpr Field<Chain> kElementChain{0x84};
constexpr auto kScenarios = TableAt(0x86, scenario_entry::kSize);
}  // namespace report_info

/// A run, with what is needed to find and replace its blocks.
struct ScenarioRun {
    QorHeap& heap;
    Chain chain;
    QorRecord scenario;
    QorRecord run;

    int GetGroupCount() const { return scenario.Get(scenario_entry::kGroups.count); }
    int GetMemberCount() const { return scenario.Get(scenario_entry::kMembers.count); }
    QorArray GetItemLists() const {
        return heap.Array(run.Get(scenario_run::kItemLists), scenario.Get(scenario_entry::kItemListCount), kHandleSize);
    }
};

}  // namespace ledgrove::qor
