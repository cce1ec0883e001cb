// The number by which objects refer to a custom data field, and its translation between documents.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ledgrove {

using FieldId = std::uint16_t;
inline constexpr FieldId kNoFieldId = 0;

struct FieldIdPair {
    FieldId oldId = kNoFieldId;
    FieldId newId = kNoFieldId;

    bool operator==(const FieldIdPair&) const = default;
};

using FieldIdPairs = std::vector<FieldIdPair>;

/// The new id of the first pair that has `oldId`.
inline std::optional<FieldId> LookupFieldIdPair(std::span<const FieldIdPair> pairs, FieldId oldId) {
    const auto pair = std::ranges::find(pairs, oldId, &FieldIdPair::oldId);
    return pair == pairs.end() ? std::nullopt : std::optional{pair->newId};
}

}  // namespace ledgrove
