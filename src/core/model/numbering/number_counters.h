// The counters of a hierarchical shape number: one value a level, the outermost first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ledgrove {

/// Trailing zeros do not count: 2, 0, 0 and 2 are the same number.
using NumberCounters = std::vector<std::uint32_t>;

/// The counter of a level, 0 for a level that the counters do not reach.
[[nodiscard]] std::uint32_t CounterAt(std::span<const std::uint32_t> counters, int level);

/// Adds one to a level, growing the counters to reach it. A format without levels has the level -1: nothing counts.
void IncrementLevel(NumberCounters& counters, int level);

/// -1 when every counter is 0.
[[nodiscard]] int LastNonZeroLevel(std::span<const std::uint32_t> counters);

[[nodiscard]] bool CountersEqual(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b);

/// Lexicographic order: 1 comes before 1.1, and 1.2 before 2.
[[nodiscard]] bool CountersLess(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b);

class CArchive;

/// The stored form: a short count, then the values.
void WriteCounters(CArchive& ar, std::span<const std::uint32_t> counters);
[[nodiscard]] NumberCounters ReadCounters(CArchive& ar);

}  // namespace ledgrove
