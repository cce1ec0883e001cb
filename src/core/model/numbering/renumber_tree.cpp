// Building, sorting and numbering the renumbering tree.
#include "core/model/numbering/renumber_tree.h"

#include <algorithm>
#include <tuple>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/numbering/renumber.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {
namespace {

/// Bounds the depth of the tree, whatever level a file says counts up.
constexpr int kDeepestLevel = 63;

int GetLaneIndex(const CShape& shape) {
    const CDepartment* lane = shape.GetDepartment();
    // A shape without a lane gets -1 and so sorts ahead of lane 0.
    return lane && lane->GetOwner() ? lane->GetOwner()->IndexOf(*lane).value_or(-1) : -1;
}

bool ComesBefore(CRenumberNode::Order order, const RenumberEntry& a, const RenumberEntry& b) {
    if (order == CRenumberNode::Order::Value)
        return std::pair{a.value, !a.selected} < std::pair{b.value, !b.selected};
    if (order == CRenumberNode::Order::Visit)
        return a.visitOrder < b.visitOrder;
    return std::tie(a.lane, a.position.x, a.position.y, a.value) <
           std::tie(b.lane, b.position.x, b.position.y, b.value);
}

}  // namespace

RenumberEntry& CRenumberNode::FindOrAdd(std::uint32_t value) {
    // The map holds an index, which stays right while `m_entries` grows. It leads to the first
    // entry of a value; further shapes with that value are not in it.
    const auto [found, isNew] = m_firstByValue.try_emplace(value, m_entries.size());
    if (isNew)
        m_entries.emplace_back().value = value;
    return m_entries[found->second];
}

void CRenumberNode::AddShape(CShape& shape, int visitOrder, bool selected) {
    if (!shape.IsNumberShown())
        return;
    const NumberCounters& counters = shape.GetNumberValue();
    // A format without levels has the level -1 and is treated as counting at level 0.
    const int countingLevel = std::clamp(shape.GetNumberFormat().GetDisplayStyle(), 0, kDeepestLevel);

    CRenumberNode* node = this;
    // Each level above the counting one is a step down the tree. 2, 3, 1 counting at level 2
    // passes the prefixes 2 and 3, and its shape lands as value 1 in the node below them.
    for (int level = 0; level < countingLevel; ++level) {
        RenumberEntry& prefix = node->FindOrAdd(CounterAt(counters, level));
        if (!prefix.child)
            prefix.child = std::make_unique<CRenumberNode>(level + 1);
        // A prefix without a shape of its own takes the earliest visit among the shapes below it,
        // which is its place in visit order.
        if (!prefix.shape)
            prefix.visitOrder = std::min(prefix.visitOrder, visitOrder);
        node = prefix.child.get();
    }

    const std::uint32_t value = CounterAt(counters, countingLevel);
    RenumberEntry& first = node->FindOrAdd(value);
    // A second shape with the same number gets an entry of its own. A mere prefix is filled in
    // instead and keeps its child, as when 2, 1 was added before 2.
    RenumberEntry& entry = first.shape ? node->m_entries.emplace_back() : first;
    entry = {&shape,     value,    shape.GetPosition().TopLeft(), GetLaneIndex(shape),
             visitOrder, selected, std::move(entry.child)};
    node->m_placeholdersOnly = false;
}

void CRenumberNode::Sort(Order order) {
    std::ranges::stable_sort(m_entries, [order](const auto& a, const auto& b) { return ComesBefore(order, a, b); });
    // Sorting moves the entries, so the stored indexes no longer fit. Shapes have to be added
    // before the sort.
    m_firstByValue.clear();
    for (const RenumberEntry& entry : m_entries) {
        if (entry.child)
            entry.child->Sort(order);
    }
}

void CRenumberNode::AssignNumbers(NumberCounters& counters) {
    // Each node keeps the counters it was entered with, because `counters` changes as numbers are
    // given and the deeper levels are refilled from this copy. From a start of 1, 1, the shapes 1,
    // then 1.1 and 1.2 below it, then 2 get just these numbers. If instead only 1.5 and 3.2 take
    // part, the top node holds mere prefixes and they become 1.1 and 1.2.
    const NumberCounters start = counters;
    const auto depth = static_cast<std::size_t>(m_level) + 1;
    for (RenumberEntry& entry : m_entries) {
        if (entry.shape)
            SetShapeNumberCounters(*entry.shape, counters, CutToFormat::Yes);
        entry.value = CounterAt(counters, m_level);
        if (entry.child) {
            // Below a shape the deeper levels start again; below mere prefixes they run on.
            if (!m_placeholdersOnly || entry.value == 0) {
                counters.resize(depth);
                if (start.size() > depth)
                    counters.insert(counters.end(), start.begin() + depth, start.end());
            }
            entry.child->AssignNumbers(counters);
        }
        if (!m_placeholdersOnly) {
            // The deeper counters are dropped after the step: 1, 3 becomes 2, 3 and then 2.
            IncrementLevel(counters, m_level);
            counters.resize(depth);
        }
    }
}

void CRenumberNode::ShiftFollowingNumbers(NumberCounters& counters) {
    bool collided = false;
    std::optional<std::uint32_t> previous;
    for (RenumberEntry& entry : m_entries) {
        // The first pair of equal neighbours sets this for the rest of the node. Say the chosen
        // shape took 2 among the others 1, 2, 3, and the counter is at 3: the other 2 becomes 3,
        // and the old 3 becomes 4. An old 5 would stay, as it is not below the counter.
        collided = collided || entry.value == previous;
        // The old value is kept for the comparison, before the entry may get a new one.
        previous = entry.value;
        const bool moves = collided && entry.shape && !entry.selected && entry.value < CounterAt(counters, m_level);
        if (moves) {
            entry.value = CounterAt(counters, m_level);
            SetShapeNumberCounters(*entry.shape, counters, CutToFormat::Yes);
        }
        if (entry.child)
            entry.child->ShiftFollowingNumbers(counters);
        // Stepped only after the child, so that shapes shifted below this entry still get its new
        // number as their prefix.
        if (moves)
            IncrementLevel(counters, m_level);
    }
}

}  // namespace ledgrove
