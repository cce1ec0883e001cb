// The characters of a rich text, and their conversion from and to bytes of the code page.
#pragma once

#include "core/text/model/text_range.h"
#include "platform/base/flags.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

struct CRTChar {
    CharCode code = 0;
    FormatIndex format = 0;

    bool operator==(const CRTChar&) const = default;
};

/// Without options a tab comes out as a space and a paragraph end as a carriage return.
enum class PlainTextOption : std::uint32_t {
    ParagraphsAsSpaces = 1,
    ParagraphsAsLineBreaks = 2,  ///< Carriage return and line feed.
    KeepTabs = 4,
    DropParagraphs = 8,
};
using PlainTextOptions = Flags<PlainTextOption>;

class CRTCharTable {
public:
    CRTCharTable() = default;
    explicit CRTCharTable(std::vector<CRTChar> chars) : m_chars(std::move(chars)) {}

    int GetCount() const { return static_cast<int>(m_chars.size()); }
    const CRTChar& operator[](int position) const { return m_chars[static_cast<std::size_t>(position)]; }

    /// The part of `range` that the table has.
    std::span<const CRTChar> GetRange(TextRange range = kWholeText) const;
    std::span<CRTChar> GetRange(TextRange range = kWholeText);

    std::string GetText(TextRange range = kWholeText, PlainTextOptions options = {}) const;

    /// Puts `chars`, which must lie outside the table, in place of a range.
    void Replace(TextRange range, std::span<const CRTChar> chars);

    bool operator==(const CRTCharTable&) const = default;

private:
    std::vector<CRTChar> m_chars;
};

/// Appends the characters of `bytes`. A lead byte and its trail byte make one character; line feeds and zero bytes
/// none.
void AppendChars(std::vector<CRTChar>& chars, std::string_view bytes, FormatIndex format);
std::vector<CRTChar> MakeChars(std::string_view bytes, FormatIndex format);

/// Appends the one or two bytes of a character.
void AppendCharBytes(std::string& bytes, CharCode code);

constexpr bool IsDoubleByte(CharCode code) {
    return code > 0xFF;
}

/// Words are the runs of characters between these.
constexpr bool IsWordSeparator(CharCode code) {
    return code == ' ' || code == kTabChar || code == kParagraphEnd;
}

}  // namespace ledgrove
