// Finding words and patterns among characters, wherever these are kept.
#include "core/text/search/text_scan.h"

#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Reads words and finds patterns in a table of character codes, where a double-byte character
// takes one position. ScanWord skips separators, then collects bytes until a character ends the
// word. FindPattern compares folded codes at each position in turn, ignoring formats, and can
// require word boundaries. FollowCase capitalises a replacement to suit the match.
constexpr CharCode kEllipsis = 0x85;
constexpr CharCode kEnDash = 0x96;
constexpr CharCode kEmDash = 0x97;

bool IsHyphen(CharCode code) {
    return code == '-' || code == kEnDash;
}

bool IsPunctuation(CharCode code) {
    constexpr std::string_view kMarks = "!\"'(),:;<>?[]{}\xA1\xAB\xBB\xBF";
    // Double-byte codes are ruled out first, since the cast to char would keep only their low
    // byte.
    return !IsDoubleByte(code) && kMarks.find(static_cast<char>(code)) != std::string_view::npos;
}

bool SeparatesWords(CharCode code) {
    // A double-byte character counts as a separator, so the words that ScanWord returns hold
    // single-byte characters only.
    return IsWordSeparator(code) || code == '/' || code == kEmDash || IsDoubleByte(code);
}

bool IsSkippedBeforeWord(CharCode code, WordOptions options) {
    return SeparatesWords(code) || code == '.' || code == kEllipsis ||
           (options.Has(WordOption::StripPunctuation) && IsPunctuation(code));
}

// A single full stop stays inside a word, as in "3.5", unless the options end it there. Of two in
// a row the second ends the word, and likewise with hyphens: "a--b" gives "a-".
bool EndsWord(CharCode code, CharCode lastTaken, WordOptions options) {
    if (code == '.') {
        return options.Has(WordOption::EndAtFullStop) || lastTaken == '.';
    }
    return SeparatesWords(code) || (IsHyphen(code) && IsHyphen(lastTaken));
}

CharCode ToUpperChar(CharCode code) {
    std::string bytes;
    AppendCharBytes(bytes, code);
    CharUpperBuffA(bytes.data(), static_cast<DWORD>(bytes.size()));
    const auto first = static_cast<unsigned char>(bytes.front());
    return IsDoubleByte(code) ? MAKEWORD(bytes.back(), first) : CharCode{first};
}

/// The form in which characters are compared.
CharCode Fold(CharCode code, FindOptions options) {
    // Under either option all word separators compare as a space, so a space in the pattern
    // matches any of them.
    if (options.HasAny(FindOptions{FindOption::MatchCase} | FindOption::WholeWord) && IsWordSeparator(code)) {
        return ' ';
    }
    return options.Has(FindOption::MatchCase) ? code : ToUpperChar(code);
}

bool IsInWord(const CRTCharTable& chars, int position) {
    // Positions outside the text are in no word, so a match at either end of the text can be a
    // whole word.
    if (position < 0 || position >= chars.GetCount()) {
        return false;
    }
    const CharCode code = chars[position].code;
    return IsDoubleByte(code) || IsCharAlphaNumericA(static_cast<char>(code));
}

}  // namespace

ScannedWord ScanWord(const CRTCharTable& chars, int from, int maxLength, WordOptions options) {
    int position = std::clamp(from, 0, chars.GetCount());
    while (position < chars.GetCount() && IsSkippedBeforeWord(chars[position].code, options)) {
        ++position;
    }
    const int first = position;
    std::string word;
    CharCode lastTaken = 0;
    for (; position < chars.GetCount() && std::ssize(word) < maxLength; ++position) {
        const CharCode code = chars[position].code;
        // A word broken after a hyphen goes on in the next paragraph: "well-" and "known" give
        // "well-known". The paragraph end is left out of the word but lies within the returned
        // range.
        if (code == kParagraphEnd && IsHyphen(chars[position - 1].code)) {
            continue;
        }
        if (EndsWord(code, lastTaken, options)) {
            break;
        }
        AppendCharBytes(word, code);
        lastTaken = code;
        if (code == kEllipsis) {
            break;
        }
    }
    // For an empty word lastTaken is still 0, which is no mark, so pop_back has a character to
    // remove. Stepping back keeps the range in line with the word.
    if (options.Has(WordOption::StripPunctuation) && IsPunctuation(lastTaken)) {
        word.pop_back();
        --position;
    }
    return {std::move(word), {first, position}};
}

std::optional<TextRange> FindPattern(const CRTCharTable& chars, int from, std::string_view pattern,
                                     FindOptions options) {
    const auto folded = [options](const CRTChar& c) { return Fold(c.code, options); };
    std::vector<CharCode> wanted;
    std::ranges::transform(MakeChars(pattern, 0), std::back_inserter(wanted), folded);
    if (wanted.empty()) {
        return std::nullopt;
    }
    const int length = static_cast<int>(wanted.size());
    // A pattern of 3 in a text of 10 is tried up to position 7. One longer than the rest of the
    // text is never compared.
    for (TextRange match{from, from + length}; match.end <= chars.GetCount(); ++match.first, ++match.end) {
        if (!std::ranges::equal(chars.GetRange(match), wanted, {}, folded)) {
            continue;
        }
        // A rejected hit does not end the search: for the whole word "art" in "chart art", the hit
        // at 2 follows a letter, and the one at 6 is returned.
        if (!options.Has(FindOption::WholeWord) || !(IsInWord(chars, match.first - 1) || IsInWord(chars, match.end))) {
            return match;
        }
    }
    return std::nullopt;
}

std::string FollowCase(std::string_view replacement, CharCode firstOfMatch) {
    // A first character that has no other upper case form counts as a capital, digits included:
    // replacing "3rd" by "third" gives "Third".
    if (ToUpperChar(firstOfMatch) != firstOfMatch) {
        return std::string{replacement};
    }
    const std::string_view initial = CharAt(replacement, 0);
    return ToUpper(initial).append(replacement.substr(initial.size()));
}

}  // namespace ledgrove
