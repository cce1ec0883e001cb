// The format of a shape number, such as "1.1", "A.1" or "Step 3-a": literal text with one character for each level.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/numbering/number_counters.h"

namespace ledgrove {

class CArchive;

enum class LevelStyle : std::int32_t { None = -1, Digits = 0, UpperCase = 1, LowerCase = 2 };

/// The character that stands for a level in a format: '1' to '9' (the least number of digits), 'A' or 'a'.
[[nodiscard]] char LevelCharOf(LevelStyle style, int width);

/// One level's value as text; letters count a, b, ... z, aa, ab.
[[nodiscard]] std::string FormatLevelValue(std::uint32_t value, LevelStyle style, int width);

/// Whether a lone 'A' or 'a' next to this character is a level rather than part of a word.
[[nodiscard]] bool IsLevelSeparator(char c);

class CShapeNumber {
public:
    /// The characters between two levels; `last` is `first - 1` when there are none.
    struct SegmentRange {
        int first = 0;
        int last = -1;

        bool operator==(const SegmentRange&) const = default;
    };

    /// The format "1".
    CShapeNumber() = default;

    bool operator==(const CShapeNumber&) const = default;

    [[nodiscard]] const std::string& GetText() const { return m_text; }
    void Clear();

    /// Makes this "1.1. ... .1", with at least one level.
    void InitLevels(int count);
    [[nodiscard]] bool IsInitial(int count) const;

    [[nodiscard]] int GetLevelCount() const { return static_cast<int>(m_positions.size()); }
    /// New levels follow without a separator; cutting levels off loses the suffix.
    void SetLevelCount(int count);
    void AppendLevel(LevelStyle style, int width);
    void SetLevelChar(int level, LevelStyle style, int width);
    [[nodiscard]] LevelStyle GetLevelStyle(int level) const;
    [[nodiscard]] int GetLevelWidth(int level) const;

    /// The level that counts up from one shape to the next: the last one unless another is chosen.
    [[nodiscard]] int GetDisplayStyle() const;
    void SetDisplayStyle(std::optional<int> level);

    /// Segment 0 is the prefix, segment `GetLevelCount()` the suffix.
    [[nodiscard]] std::optional<SegmentRange> GetSegmentRange(int segment) const;
    [[nodiscard]] std::string GetSegment(int segment) const;
    void SetSegment(int segment, std::string_view text);

    [[nodiscard]] std::string Format(std::span<const std::uint32_t> counters) const;
    [[nodiscard]] std::string FormatLevel(int level, std::span<const std::uint32_t> counters) const;

    /// Takes the format of a number as a user types it ("2.10", "A-3", "Step 007") and returns its counters.
    NumberCounters Parse(std::string_view text);

    [[nodiscard]] NumberCounters GetInitialCounters() const;
    [[nodiscard]] std::string GetSampleText() const;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    static constexpr std::uint16_t kLastLevelCounts = 0xFFFF;

    [[nodiscard]] bool HasLevel(int level) const { return level >= 0 && level < GetLevelCount(); }

    std::string m_text = "1";
    std::vector<std::uint16_t> m_positions{0};  ///< Of the level characters in the text, ascending.
    std::uint16_t m_displayStyle = kLastLevelCounts;
};

struct StoredShapeNumber {
    CShapeNumber format;
    NumberCounters counters;
};

/// Older documents keep a number as plain text: its last run of digits becomes the one level.
[[nodiscard]] StoredShapeNumber ParseStoredShapeNumber(std::string_view text);

}  // namespace ledgrove
