// Texts in the ANSI code page. Where it matters, a lead byte and its trail byte count as one character.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/system/win32.h"

namespace ledgrove {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kWhiteSpace = " \t\r\n";

std::wstring ToWide(std::string_view text);
std::string ToAnsi(std::wstring_view text);

/// "{xxxxxxxx-…}" and back.
std::string GuidToText(const GUID& guid);
std::optional<GUID> GuidFromText(std::string_view text);

bool HasDoubleByteSupport();
/// Whether the byte opens a double-byte character of the code page.
bool IsLeadByte(char c);

/// The character that starts at `offset`: one byte or two, and empty at the end.
std::string_view CharAt(std::string_view text, std::size_t offset);
/// Empty for an empty text.
std::string_view LastChar(std::string_view text);
std::size_t StrCharCount(std::string_view text);
bool IsCharInSet(std::string_view character, std::string_view set);

/// The byte offsets at which characters of a set stand in a text, in order.
using CCharOffsetIndex = std::vector<std::size_t>;
CCharOffsetIndex IndexChars(std::string_view text, std::string_view set);
/// The offset of the first or last character that is in the set.
std::optional<std::size_t> FindFirstChar(std::string_view text, std::string_view set);
std::optional<std::size_t> FindLastChar(std::string_view text, std::string_view set);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// Below, equal to or above 0, comparing the lower-case bytes.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool CharEqualNoCase(std::string_view a, std::string_view b);
/// The offset of the first match. An empty pattern is found nowhere.
std::optional<std::size_t> StrFindNoCase(std::string_view text, std::string_view pattern);
/// As EqualsNoCase, but full-width letters of different case differ.
bool IsSameNameNoCase(std::string_view a, std::string_view b);
bool IsStringInArray(std::span<const std::string> array, std::string_view text);

/// The text after its leading spaces and tabs.
std::string_view SkipBlanks(std::string_view text);
void TrimLeadingBlanks(std::string& text);
std::string_view Trim(std::string_view text, std::string_view set = kWhiteSpace);
/// The whole characters that fit in `maxBytes`.
std::string_view Truncate(std::string_view text, std::size_t maxBytes);
/// Appends the whole characters that keep `buffer` and a terminator within `bufferSize` bytes.
void StrCatN(std::string& buffer, std::string_view text, std::size_t bufferSize);
/// Answers how many were removed.
std::size_t RemoveChar(std::string& text, char character);
/// Replaces a single-byte character wherever it is not half of a double-byte one.
std::string ReplaceChar(std::string_view text, char character, std::string_view replacement);
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);
/// Each line ends in CR LF, as an edit control's lines do: a CR goes before each LF that has none.
std::string WithWindowsLineEnds(std::string_view text);
/// Each CR LF becomes LF.
std::string WithPlainLineEnds(std::string_view text);

std::string IntToText(std::int64_t number);
/// The decimal number at the start of the text, after any blanks; 0 without one, the nearest limit when too large.
std::int32_t TextToInt(std::string_view text);

/// Splits a text at runs of delimiters.
class CStringTokenizer {
public:
    explicit CStringTokenizer(std::string_view text, std::string_view delimiters = kWhiteSpace)
        : m_text(text), m_delimiters(delimiters) {}

    std::optional<std::string> GetNextToken();

private:
    std::string m_text;
    std::string m_delimiters;
    std::size_t m_position = 0;
};

/// All tokens of a text; none for an empty set of delimiters.
std::vector<std::string> DbcsStrTok(std::string_view text, std::string_view delimiters);

/// Between the Windows character set and the spelling engine's, the same either way. Nothing for a character-set code
/// that has no table.
std::optional<std::string> TranslateSpellerChars(std::string_view text, int characterSetCode);

}  // namespace ledgrove
