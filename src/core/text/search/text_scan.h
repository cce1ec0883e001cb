// Finding words and patterns among characters, wherever these are kept.
#pragma once

#include "core/text/model/char_table.h"

#include <optional>

namespace ledgrove {

enum class WordOption : std::uint32_t {
    StripPunctuation = 2,  ///< None begins a word, and one mark is taken off its end.
    EndAtFullStop = 4,
};
using WordOptions = Flags<WordOption>;

struct ScannedWord {
    std::string text;  ///< Empty when there is no further word.
    TextRange range;   ///< Longer than the text where a hyphenated word runs over a paragraph end.
};

/// The next word at or after `from`, of at most `maxLength` characters. Double-byte characters belong to no word.
ScannedWord ScanWord(const CRTCharTable& chars, int from, int maxLength, WordOptions options);

enum class FindOption : std::uint32_t { MatchCase = 1, WholeWord = 8 };
using FindOptions = Flags<FindOption>;

/// The first match at or after `from`; an empty pattern is found nowhere. With either option, a space in the pattern
/// also matches a tab or a paragraph end.
std::optional<TextRange> FindPattern(const CRTCharTable& chars, int from, std::string_view pattern,
                                     FindOptions options);

/// The replacement, capitalised unless the match begins with a small letter.
std::string FollowCase(std::string_view replacement, CharCode firstOfMatch);

}  // namespace ledgrove
