// Walking, comparing and converting ANSI texts.
#include "platform/base/text/strings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ledgrove {
namespace {

// Walks ANSI text one character at a time, so that the trail byte of a double-byte character is
// not taken for a character of its own. Most searches rest on CharAt, which asks IsLeadByte
// whether to step one byte or two, and on ForEachChar, which repeats that step from the front.
// Offsets are byte offsets, and the returned views point into the caller's text, which must
// outlive them. Case-blind comparisons go through the system's in-place case mapping, which keeps
// the byte length, so offsets in a mapped copy fit the original.
constexpr std::size_t kByteValues = 256;

/// Calls `visit(offset, character)` for each character in turn.
template <class Visitor>
void ForEachChar(std::string_view text, Visitor&& visit) {
    // Ends for any text: within the loop the offset is below the size, so CharAt gives at least
    // one byte.
    for (std::size_t offset = 0; offset < text.size();) {
        const std::string_view character = CharAt(text, offset);
        visit(offset, character);
        offset += character.size();
    }
}

WORD CharType(std::string_view character, DWORD kind) {
    // Two entries, because a double-byte character is passed as two bytes; the first holds its
    // type. Zeroed, so that a failed call reads as no type flags.
    std::array<WORD, 2> type{};
    ::GetStringTypeA(LOCALE_USER_DEFAULT, kind, character.data(), static_cast<int>(character.size()), type.data());
    return type[0];
}

}  // namespace

bool IsLeadByte(char c) {
    // Filled once, on the first call, so that walking a text costs a table lookup for each
    // character and not a system call.
    static const auto table = [] {
        std::array<bool, kByteValues> leads{};
        for (std::size_t i = 0; i < kByteValues; ++i)
            leads[i] = ::IsDBCSLeadByte(static_cast<BYTE>(i));
        return leads;
    }();
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    return table[static_cast<unsigned char>(c)];
}

std::wstring ToWide(std::string_view text) {
    const int length = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    // One wide unit per byte is room enough, as a double-byte character shrinks to one unit. The
    // resize cuts the rest: a single-byte and a double-byte character take 3 bytes and leave 2
    // units. Empty text makes the call return 0 and stays empty.
    wide.resize(::MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string ToAnsi(std::wstring_view text) {
    const auto convert = [&](char* target, std::size_t size) {
        return ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), target,
                                     static_cast<int>(size), nullptr, nullptr);
    };
    // The first call, with size 0, writes nothing and answers the length needed; the second fills
    // the string.
    std::string ansi(convert(nullptr, 0), '\0');
    convert(ansi.data(), ansi.size());
    return ansi;
}

std::string GuidToText(const GUID& guid) {
    // The braced form takes 38 characters and a terminator, so 40 is enough. ToAnsi then reads up
    // to that terminator.
    std::array<wchar_t, 40> text{};
    ::StringFromGUID2(guid, text.data(), text.size());
    return ToAnsi(text.data());
}

std::optional<GUID> GuidFromText(std::string_view text) {
    GUID guid{};
    if (text.empty() || FAILED(::IIDFromString(ToWide(text).c_str(), &guid)))
        return std::nullopt;
    return guid;
}

bool HasDoubleByteSupport() {
    return ::GetSystemMetrics(SM_DBCSENABLED) != 0;
}

std::string_view CharAt(std::string_view text, std::size_t offset) {
    // An offset at or past the end gives an empty view, where substr could throw. A lead byte that
    // ends the text comes back alone, because substr clips the 2 to what is left. The offset must
    // be the start of a character, or a trail byte may be read as a lead byte.
    return offset < text.size() ? text.substr(offset, IsLeadByte(text[offset]) ? 2 : 1) : std::string_view{};
}

std::string_view LastChar(std::string_view text) {
    std::string_view last;
    // Walks from the front, because the last byte alone does not tell whether it is a trail byte.
    ForEachChar(text, [&](std::size_t, std::string_view character) { last = character; });
    return last;
}

std::size_t StrCharCount(std::string_view text) {
    std::size_t count = 0;
    ForEachChar(text, [&](std::size_t, std::string_view) { ++count; });
    return count;
}

bool IsCharInSet(std::string_view character, std::string_view set) {
    bool found = false;
    // Compares whole characters, so a single byte does not match half of a double-byte member. An
    // empty character is in no set, since no empty member is visited.
    ForEachChar(set, [&](std::size_t, std::string_view member) { found = found || member == character; });
    return found;
}

CCharOffsetIndex IndexChars(std::string_view text, std::string_view set) {
    CCharOffsetIndex offsets;
    ForEachChar(text, [&](std::size_t offset, std::string_view character) {
        if (IsCharInSet(character, set))
            offsets.push_back(offset);
    });
    return offsets;
}

std::optional<std::size_t> FindFirstChar(std::string_view text, std::string_view set) {
    // Has its own loop because ForEachChar cannot stop at the first hit.
    for (std::size_t offset = 0; offset < text.size(); offset += CharAt(text, offset).size()) {
        if (IsCharInSet(CharAt(text, offset), set))
            return offset;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindLastChar(std::string_view text, std::string_view set) {
    // Indexes the whole text and takes the last hit, since character boundaries are found from the
    // front.
    const CCharOffsetIndex offsets = IndexChars(text, set);
    return offsets.empty() ? std::nullopt : std::optional{offsets.back()};
}

std::string ToUpper(std::string_view text) {
    std::string result{text};
    ::CharUpperBuffA(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result{text};
    ::CharLowerBuffA(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    // Where one text is the start of the other, the shorter sorts first: "ab" comes before "ABC".
    return ToLower(a).compare(ToLower(b));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Case mapping keeps the length, so different sizes settle the answer, and identical bytes
    // spare the two lower-case copies.
    return a.size() == b.size() && (a == b || CompareNoCase(a, b) == 0);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix yields a shorter piece and fails on size. An empty prefix
    // fits any text.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool CharEqualNoCase(std::string_view a, std::string_view b) {
    // Case is ignored for single-byte characters; a double-byte character must match byte for
    // byte.
    return a.size() == 1 ? EqualsNoCase(a, b) : a == b;
}

std::optional<std::size_t> StrFindNoCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty())
        return std::nullopt;
    const std::string upperText = ToUpper(text);
    const std::string upperPattern = ToUpper(pattern);
    // Steps through the original text by whole characters, so a match cannot begin on a trail
    // byte. The bound is written as a sum because text.size() - pattern.size() would wrap for a
    // pattern longer than the text.
    for (std::size_t offset = 0; offset + pattern.size() <= text.size(); offset += CharAt(text, offset).size()) {
        if (upperText.compare(offset, pattern.size(), upperPattern) == 0)
            return offset;
    }
    return std::nullopt;
}

bool IsSameNameNoCase(std::string_view a, std::string_view b) {
    if (!EqualsNoCase(a, b))
        return false;
    if (!HasDoubleByteSupport())
        return true;
    bool same = true;
    ForEachChar(a, [&](std::size_t offset, std::string_view character) {
        // Upper and lower case are flags of CT_CTYPE1, so full-width letters of different case
        // differ here. The same offset is valid in b because EqualsNoCase has already required
        // equal sizes.
        if (CharType(character, CT_CTYPE3) & C3_FULLWIDTH)
            same = same && CharType(character, CT_CTYPE1) == CharType(CharAt(b, offset), CT_CTYPE1);
    });
    return same;
}

bool IsStringInArray(std::span<const std::string> array, std::string_view text) {
    return std::ranges::find(array, text) != array.end();
}

std::string_view SkipBlanks(std::string_view text) {
    // For a text of blanks alone the search gives npos, which substr would reject; the size gives
    // an empty view instead.
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

void TrimLeadingBlanks(std::string& text) {
    // With no other character the search gives npos, and erase then empties the text.
    text.erase(0, text.find_first_not_of(kBlanks));
}

std::string_view Trim(std::string_view text, std::string_view set) {
    const std::size_t first = text.find_first_not_of(set);
    // Once a first character to keep exists, a last one does too. In " ab " they stand at 1 and 2,
    // giving a length of 2.
    return first == text.npos ? std::string_view{} : text.substr(first, text.find_last_not_of(set) - first + 1);
}

std::string_view Truncate(std::string_view text, std::size_t maxBytes) {
    std::size_t length = 0;
    // Stops before a character that would cross the limit: with 2 bytes allowed, a single-byte
    // character followed by a double-byte one gives 1 byte.
    while (length < text.size() && length + CharAt(text, length).size() <= maxBytes)
        length += CharAt(text, length).size();
    return text.substr(0, length);
}

void StrCatN(std::string& buffer, std::string_view text, std::size_t bufferSize) {
    // The check keeps the unsigned subtraction from wrapping. With 3 bytes in a buffer of 8, 8 - 3
    // - 1 leaves 4 for the text and one for the terminator.
    if (buffer.size() < bufferSize)
        buffer += Truncate(text, bufferSize - buffer.size() - 1);
}

std::size_t RemoveChar(std::string& text, char character) {
    const std::size_t before = text.size();
    text = ReplaceChar(text, character, {});
    // Each removed character is one byte, so the loss in size is the count.
    return before - text.size();
}

std::string ReplaceChar(std::string_view text, char character, std::string_view replacement) {
    std::string result;
    ForEachChar(text, [&](std::size_t, std::string_view present) {
        result += present == std::string_view{&character, 1} ? replacement : present;
    });
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    std::string result;
    while (!text.empty()) {
        // An empty pattern must not match, or nothing would be taken off the text and the loop
        // would not end. Replacements are not searched again, so "a" can become "aa".
        const bool matches = !pattern.empty() && text.starts_with(pattern);
        result += matches ? replacement : CharAt(text, 0);
        text.remove_prefix(matches ? pattern.size() : CharAt(text, 0).size());
    }
    return result;
}

std::string WithWindowsLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

std::string WithPlainLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR without an LF right after it stays, so CR CR LF becomes CR LF.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    }
    return result;
}

std::string IntToText(std::int64_t number) {
    return std::to_string(number);
}

std::int32_t TextToInt(std::string_view text) {
    // The copy supplies the terminator that strtoll needs and a view may lack. Clamping after the
    // wide read turns "3000000000" into 2147483647.
    const long long value = std::strtoll(std::string{text}.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::optional<std::string> CStringTokenizer::GetNextToken() {
    std::string token;
    while (m_position < m_text.size()) {
        const std::string_view character = CharAt(m_text, m_position);
        m_position += character.size();
        // Delimiters before a token are skipped while it is empty; the first one after it is
        // consumed and ends it. With a comma as delimiter, "a,,b" gives "a", "b" and then nothing.
        if (!IsCharInSet(character, m_delimiters)) {
            token += character;
        } else if (!token.empty()) {
            break;
        }
    }
    return token.empty() ? std::nullopt : std::optional{token};
}

std::vector<std::string> DbcsStrTok(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> tokens;
    if (delimiters.empty())
        return tokens;
    CStringTokenizer tokenizer{text, delimiters};
    while (auto token = tokenizer.GetNextToken())
        tokens.push_back(std::move(*token));
    return tokens;
}

std::optional<std::string> TranslateSpellerChars(std::string_view text, int characterSetCode) {
    constexpr int kLastCode = 16;
    constexpr std::array kCodesWithoutTable{1, 2, 4, 15};
    // Neighbours in this list stand for each other.
    constexpr std::string_view kExchangedPairs = "\x8C\xD7\x9C\xF7\x9F\xDD\xA4\xA8\xFD\xFF";

    if (characterSetCode < 0 || characterSetCode > kLastCode ||
        std::ranges::count(kCodesWithoutTable, characterSetCode))
        return std::nullopt;
    std::string result{text};
    for (char& c : result) {
        // Flipping the lowest bit of the index leads to the neighbour, 4 to 5 and 5 to 4, so a
        // second call undoes the first. The list must keep an even length.
        if (const std::size_t index = kExchangedPairs.find(c); index != kExchangedPairs.npos)
            c = kExchangedPairs[index ^ 1];
    }
    return result;
}

}  // namespace ledgrove
