// Editing, applying, parsing and storing number formats.
#include "core/model/numbering/shape_number.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "platform/base/system/win32.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

// A format is one text in which a single character stands for each level, together with an
// ascending list of where those characters sit. What lies between them is literal text, reached as
// numbered segments. Parse splits typed text into such a format and separate counters, and Format
// joins them again by walking segments and levels in turn. Styles, widths and segments are worked
// out from the text and the list when asked for, so an edit that changes the length of the text
// must move the positions behind it.
constexpr int kMaxLevelWidth = 9;
constexpr std::string_view kDigits = "0123456789";

/// Level positions are stored in 16 bits.
constexpr std::size_t kMaxTextLength = std::numeric_limits<std::uint16_t>::max();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The run of digits that a text starts with, else its first character.
std::string_view FirstToken(std::string_view text) {
    return IsDigit(text.front()) ? text.substr(0, text.find_first_not_of(kDigits)) : CharAt(text, 0);
}

/// Saturates where the digits exceed what a level can show.
std::uint32_t ValueOfDigits(std::string_view digits) {
    // from_chars leaves the value untouched when the digits overflow, so the maximum set here
    // becomes the result: "99999999999" gives 2147483647.
    std::int32_t value = std::numeric_limits<std::int32_t>::max();
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<std::uint32_t>(value);
}

// Takes a zero-based number and writes the leading letters first, by recursion. No letter stands
// for zero, hence the - 1: with 26 letters, n = 27 gives 27 / 26 - 1 = 0 for "a", then 27 % 26 = 1
// for "b", so "ab".
void AppendLetters(std::uint32_t n, std::string& text) {
    static const std::string alphabet = LoadResString(IDS_NUMBER_ALPHABET);
    const auto base = static_cast<std::uint32_t>(alphabet.size());
    if (base < 2)
        return;
    if (n >= base)
        AppendLetters(n / base - 1, text);
    text += alphabet[n % base];
}

}  // namespace

char LevelCharOf(LevelStyle style, int width) {
    switch (style) {
    case LevelStyle::Digits:
        return static_cast<char>('0' + std::clamp(width, 1, kMaxLevelWidth));
    case LevelStyle::UpperCase:
        return 'A';
    case LevelStyle::LowerCase:
        return 'a';
    default:
        return '\0';
    }
}

std::string FormatLevelValue(std::uint32_t value, LevelStyle style, int width) {
    std::string text;
    if (style == LevelStyle::Digits) {
        text = std::to_string(static_cast<std::int32_t>(value));
        if (std::ssize(text) < width)
            text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    } else if (style == LevelStyle::UpperCase || style == LevelStyle::LowerCase) {
        if (value == 0)
            return "0";
        AppendLetters(value - 1, text);
        if (style == LevelStyle::UpperCase)
            CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    }
    return text;
}

bool IsLevelSeparator(char c) {
    constexpr std::string_view kPunctuation = R"( -.,:/\'"[]{}()<>|~)";
    // Parse passes '\0' for the end of the text. Digits count as well, which makes the A in "A1" a
    // level.
    return c == '\0' || IsDigit(c) || kPunctuation.find(c) != std::string_view::npos;
}

void CShapeNumber::Clear() {
    m_text.clear();
    m_positions.clear();
    m_displayStyle = kLastLevelCounts;
}

void CShapeNumber::InitLevels(int count) {
    Clear();
    AppendLevel(LevelStyle::Digits, 1);
    for (int level = 1; level < count; ++level) {
        m_text += '.';
        AppendLevel(LevelStyle::Digits, 1);
    }
}

bool CShapeNumber::IsInitial(int count) const {
    CShapeNumber initial;
    initial.InitLevels(count);
    return *this == initial;
}

void CShapeNumber::SetLevelCount(int count) {
    if (count == GetLevelCount())
        return;
    if (count <= 0) {
        Clear();
    } else if (count < GetLevelCount()) {
        m_positions.resize(static_cast<std::size_t>(count));
        m_text.resize(m_positions.back() + 1u);
    } else {
        for (int level = GetLevelCount(); level < count; ++level)
            AppendLevel(LevelStyle::Digits, 1);
    }
}

void CShapeNumber::AppendLevel(LevelStyle style, int width) {
    if (m_text.size() >= kMaxTextLength)
        return;
    m_positions.push_back(static_cast<std::uint16_t>(m_text.size()));
    m_text += LevelCharOf(style, width);
}

void CShapeNumber::SetLevelChar(int level, LevelStyle style, int width) {
    if (HasLevel(level))
        m_text[m_positions[level]] = LevelCharOf(style, width);
}

LevelStyle CShapeNumber::GetLevelStyle(int level) const {
    const char c = HasLevel(level) ? m_text[m_positions[level]] : '\0';
    if (c >= '1' && c <= '9')
        return LevelStyle::Digits;
    if (c == 'A')
        return LevelStyle::UpperCase;
    return c == 'a' ? LevelStyle::LowerCase : LevelStyle::None;
}

int CShapeNumber::GetLevelWidth(int level) const {
    return GetLevelStyle(level) == LevelStyle::Digits ? m_text[m_positions[level]] - '0' : 1;
}

int CShapeNumber::GetDisplayStyle() const {
    return m_displayStyle == kLastLevelCounts ? GetLevelCount() - 1 : m_displayStyle;
}

void CShapeNumber::SetDisplayStyle(std::optional<int> level) {
    m_displayStyle = static_cast<std::uint16_t>(level.value_or(kLastLevelCounts));
}

// In "Step 1-a" the levels sit at 5 and 7: segment 0 runs from 0 to 4, segment 1 from 6 to 6, and
// segment 2 starts at 8 with last 7, which means empty. A format without levels has one segment,
// the whole text.
std::optional<CShapeNumber::SegmentRange> CShapeNumber::GetSegmentRange(int segment) const {
    if (segment < 0 || segment > GetLevelCount())
        return std::nullopt;
    const int first = segment == 0 ? 0 : m_positions[segment - 1] + 1;
    const int end = HasLevel(segment) ? m_positions[segment] : static_cast<int>(m_text.size());
    return SegmentRange{first, end - 1};
}

std::string CShapeNumber::GetSegment(int segment) const {
    const auto range = GetSegmentRange(segment);
    return range ? m_text.substr(range->first, range->last + 1 - range->first) : std::string{};
}

void CShapeNumber::SetSegment(int segment, std::string_view text) {
    const auto range = GetSegmentRange(segment);
    if (!range)
        return;
    const std::size_t oldLength = range->last + 1 - range->first;
    // Checked before anything changes, so the positions below still fit 16 bits and a refused text
    // leaves the format as it was.
    if (m_text.size() - oldLength + text.size() > kMaxTextLength)
        return;
    m_text.replace(range->first, oldLength, text);
    // The level behind the segment and those after it move by the change in length. Putting " / "
    // for "-" in "Step 1-a" moves the second level from 7 to 7 - 1 + 3 = 9. For the suffix the
    // subspan is empty.
    for (std::uint16_t& position : std::span{m_positions}.subspan(segment))
        position = static_cast<std::uint16_t>(position - oldLength + text.size());
}

std::string CShapeNumber::Format(std::span<const std::uint32_t> counters) const {
    std::string text = GetSegment(0);
    for (int level = 0; level < GetLevelCount(); ++level) {
        text += FormatLevel(level, counters);
        text += GetSegment(level + 1);
    }
    return text;
}

std::string CShapeNumber::FormatLevel(int level, std::span<const std::uint32_t> counters) const {
    return FormatLevelValue(CounterAt(counters, level), GetLevelStyle(level), GetLevelWidth(level));
}

// The old text is cleared first, so the argument must not be a view of it. The chosen display
// style stays. "Step 007" becomes "Step 3" with counter 7.
NumberCounters CShapeNumber::Parse(std::string_view text) {
    m_text.clear();
    m_positions.clear();
    NumberCounters counters;
    char previous = ' ';
    while (!text.empty()) {
        const std::string_view token = FirstToken(text);
        text.remove_prefix(token.size());
        const char next = text.empty() ? '\0' : text.front();
        if (IsDigit(token.front())) {
            // Only a leading zero sets a least width: "007" asks for 3 digits but "10" for 1, so a
            // 9 is not padded to "09".
            AppendLevel(LevelStyle::Digits, token.front() == '0' ? static_cast<int>(token.size()) : 1);
            counters.push_back(ValueOfDigits(token));
        } else if ((token == "A" || token == "a") && IsLevelSeparator(previous) && IsLevelSeparator(next)) {
            // Other letters stay literal, so the counter here is 1. In "Step A-3" the A stands
            // between a space and '-'; in "Area" the r behind it keeps it literal.
            AppendLevel(token == "A" ? LevelStyle::UpperCase : LevelStyle::LowerCase, 1);
            counters.push_back(1);
        } else {
            m_text += token;
        }
        previous = token.front();
    }
    return counters;
}

NumberCounters CShapeNumber::GetInitialCounters() const {
    NumberCounters counters;
    for (int level = 0; level < GetLevelCount(); ++level) {
        const LevelStyle style = GetLevelStyle(level);
        const bool isLetter = style == LevelStyle::UpperCase || style == LevelStyle::LowerCase;
        // Letters have no zero and start at 1, so "1.1" gives 1 and 0, but "1.a" gives 1 and 1.
        counters.push_back(level == 0 || isLetter ? 1 : 0);
    }
    return counters;
}

std::string CShapeNumber::GetSampleText() const {
    return Format(GetInitialCounters());
}

void CShapeNumber::Write(CArchive& ar) const {
    ar.WriteString(m_text);
    ar.WriteCount(m_positions.size());
    for (const std::uint16_t position : m_positions)
        ar.Write<std::uint16_t>(position);
    ar.Write<std::uint16_t>(m_displayStyle);
}

void CShapeNumber::Read(CArchive& ar) {
    std::string text = ar.ReadString();
    std::vector<std::uint16_t> positions = ar.ReadArray<std::uint16_t>(ar.ReadCount());
    // Looks for a neighbouring pair that is equal or falling. Once the positions strictly ascend,
    // checking the last one against the text length covers them all.
    const bool ascending = std::ranges::adjacent_find(positions, std::greater_equal{}) == positions.end();
    if (!ascending || (!positions.empty() && positions.back() >= text.size()))
        ThrowArchiveException();
    // The last read comes before the first change to a member, so a read that throws leaves the
    // object as it was.
    m_displayStyle = ar.Read<std::uint16_t>();
    m_text = std::move(text);
    m_positions = std::move(positions);
}

StoredShapeNumber ParseStoredShapeNumber(std::string_view text) {
    // An empty view at the end of the text, because the subtraction below needs a pointer into it.
    // Without digits the whole text then becomes the prefix, and the suffix is empty.
    std::string_view digits = text.substr(text.size());
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view token = FirstToken(rest);
        if (IsDigit(token.front()))
            digits = token;
        rest.remove_prefix(token.size());
    }
    const auto start = static_cast<std::size_t>(digits.data() - text.data());

    StoredShapeNumber number{{}, {digits.empty() ? 0 : ValueOfDigits(digits)}};
    // The default format "1" is built out: "Fig 12b" gives "Fig 1b" with counter 12. This call
    // moves the level, and the next finds the suffix behind it.
    number.format.SetSegment(0, text.substr(0, start));
    number.format.SetSegment(1, text.substr(start + digits.size()));
    return number;
}

}  // namespace ledgrove
