// The shapes of a chart sorted into a tree by the levels of their numbers, for renumbering.
#pragma once

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/model/numbering/number_counters.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CRenumberNode;
class CShape;

/// A shape, or a placeholder for a prefix that no shape carries: 3, when there are only 3.1 and 3.2.
struct RenumberEntry {
    CShape* shape = nullptr;
    std::uint32_t value = 0;  ///< The counter at the level of the entry's node.
    Point position{-1, -1};
    int lane = -1;
    int visitOrder = std::numeric_limits<int>::max();  ///< For a placeholder, the least of the shapes below it.
    bool selected = false;                             ///< One of the shapes to renumber.
    std::unique_ptr<CRenumberNode> child;
};

/// The entries of one level that share the levels above it.
class CRenumberNode {
public:
    enum class Order { Value, Visit, Position };

    explicit CRenumberNode(int level = 0) : m_level{level} {}

    /// On the root, before sorting. A shape whose number is not shown takes no part.
    void AddShape(CShape& shape, int visitOrder, bool selected);
    void Sort(Order order);

    /// Gives the shapes consecutive numbers from `counters` on, and leaves the next free number there.
    void AssignNumbers(NumberCounters& counters);
    /// From the first number that two shapes share, moves those that are not selected up to `counters` and beyond.
    void ShiftFollowingNumbers(NumberCounters& counters);

private:
    /// The first entry with the value; a new placeholder when there is none.
    RenumberEntry& FindOrAdd(std::uint32_t value);

    std::vector<RenumberEntry> m_entries;
    std::unordered_map<std::uint32_t, std::size_t> m_firstByValue;
    int m_level;
    bool m_placeholdersOnly = true;
};

}  // namespace ledgrove
