// The walks over a run's blocks that the upgrades to versions 20 and 21 share.
#pragma once

#include "filters/qor/heap/relayout.h"
#include "filters/qor/upgrade/scenario_records.h"

namespace ledgrove::qor {

/// Changes all results of an item: its own, its groups' and their members'.
inline void RebuildResults(const ScenarioRun& run, const QorRecord& item, Relayout result) {
    result.chain = run.chain;
    const auto convertGroup = [&](const QorRecord& old, const QorRecord& group) {
        CopyStart(old, group, kHandleSize);
        result.convert(old.From(kHandleSize), group.From(kHandleSize));
        RebuildArray(run.heap, group, kHandleEntry, run.GetMemberCount(), result);
    };
    RebuildArray(run.heap, item, scenario_item::kGroupResults, run.GetGroupCount(),
                 {kHandleSize + result.oldSize, kHandleSize + result.newSize, convertGroup, run.chain});
    RebuildArray(run.heap, item, scenario_item::kResults20.entries, item.Get(scenario_item::kResults20.count), result);
}

/// Changes the totals of the groups and of their members, and the triples.
inline void RebuildTotals(const ScenarioRun& run, Relayout total, Relayout triple) {
    using namespace scenario_run;
    total.chain = triple.chain = run.chain;
    RebuildArray(run.heap, run.run, kGroupTotals, run.GetGroupCount(), total);
    for (const QorRecord group : run.heap.Array(run.run.Get(kMemberTotals), run.GetGroupCount(), kHandleSize))
        RebuildArray(run.heap, group, kHandleEntry, run.GetMemberCount(), total);
    RebuildArray(run.heap, run.run, kTriples, run.scenario.Get(scenario_entry::kTripleCount), triple);
}

}  // namespace ledgrove::qor
