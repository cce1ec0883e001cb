// Comparing, advancing and storing the counters of shape numbers.
#include "core/model/numbering/number_counters.h"

#include <algorithm>

#include "platform/base/io/archive.h"

namespace ledgrove {
namespace {

std::span<const std::uint32_t> WithoutTrailingZeros(std::span<const std::uint32_t> counters) {
    // Only the view shrinks; the counters behind it stay as they are. 2, 0, 0 becomes 2, and a row
    // of zeros becomes empty.
    while (!counters.empty() && counters.back() == 0)
        counters = counters.first(counters.size() - 1);
    return counters;
}

}  // namespace

std::uint32_t CounterAt(std::span<const std::uint32_t> counters, int level) {
    // The test for a negative level comes first, as the cast would turn -1 into a huge index.
    return level >= 0 && level < std::ssize(counters) ? counters[static_cast<std::size_t>(level)] : 0;
}

void IncrementLevel(NumberCounters& counters, int level) {
    if (level < 0)
        return;
    const auto index = static_cast<std::size_t>(level);
    // The larger of the two sizes is taken so that deeper levels are never cut off. Added levels
    // start at 0: level 2 of the counters 1 gives 1, 0, 1.
    counters.resize(std::max(counters.size(), index + 1));
    ++counters[index];
}

int LastNonZeroLevel(std::span<const std::uint32_t> counters) {
    return static_cast<int>(WithoutTrailingZeros(counters).size()) - 1;
}

bool CountersEqual(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
    return std::ranges::equal(WithoutTrailingZeros(a), WithoutTrailingZeros(b));
}

bool CountersLess(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
    // With the zeros trimmed, 1 and 1, 0 are neither less nor greater than each other, which
    // agrees with `CountersEqual`.
    return std::ranges::lexicographical_compare(WithoutTrailingZeros(a), WithoutTrailingZeros(b));
}

void WriteCounters(CArchive& ar, std::span<const std::uint32_t> counters) {
    // Trailing zeros are stored as well, so the length survives a round trip.
    ar.WriteCount(counters.size());
    for (const std::uint32_t value : counters)
        ar.Write<std::uint32_t>(value);
}

NumberCounters ReadCounters(CArchive& ar) {
    return ar.ReadArray<std::uint32_t>(ar.ReadCount());
}

}  // namespace ledgrove
