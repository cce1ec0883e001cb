// Character codes, positions and ranges of a rich text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ledgrove {

/// A byte of the code page, or a double-byte character with its lead byte in the high byte.
using CharCode = std::uint16_t;

inline constexpr CharCode kTabChar = '\t';
inline constexpr CharCode kParagraphEnd = '\r';

/// An index into a text's format table.
using FormatIndex = std::uint32_t;

/// No text grows longer, so positions and their sums fit an int.
inline constexpr int kMaxTextLength = 1 << 24;

/// The characters from `first` up to, but without, `end`.
struct TextRange {
    int first = 0;
    int end = 0;

    constexpr int Count() const { return end - first; }
    constexpr bool IsEmpty() const { return end <= first; }
    constexpr bool Contains(int position) const { return first <= position && position < end; }

    /// The part that lies inside a text of `length` characters.
    constexpr TextRange ClampedTo(int length) const {
        const int from = std::clamp(first, 0, length);
        return {from, std::clamp(end, from, length)};
    }

    /// The part that lies in both; empty when they do not meet.
    constexpr TextRange Intersected(const TextRange& other) const {
        return {std::max(first, other.first), std::min(end, other.end)};
    }

    constexpr bool operator==(const TextRange&) const = default;
};

inline constexpr TextRange kWholeText{0, std::numeric_limits<int>::max()};

}  // namespace ledgrove
