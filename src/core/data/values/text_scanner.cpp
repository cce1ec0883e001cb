// Character stepping in the ANSI code page.
#include "core/data/values/text_scanner.h"

#include <algorithm>

#include "platform/base/system/win32.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

// A double-byte character counts as a letter whatever it is; a single byte is judged by the ANSI
// code page.
bool TextScanner::AtLetter() const {
    const std::string_view character = CharAt(m_rest, 0);
    return character.size() > 1 || (!character.empty() && IsCharAlphaA(character.front()));
}

bool TextScanner::AtAnyOf(std::string_view characters) const {
    return !AtEnd() && characters.find(m_rest.front()) != std::string_view::npos;
}

bool TextScanner::AtMark(std::string_view mark) const {
    return !mark.empty() && m_rest.starts_with(CharAt(mark, 0));
}

bool TextScanner::SkipMark(std::string_view mark) {
    if (!AtMark(mark))
        return false;
    // The clamp matters because only the first character was compared: the text may end before the
    // whole mark does.
    m_rest.remove_prefix(std::min(mark.size(), m_rest.size()));
    return true;
}

bool TextScanner::Skip(char c) {
    return SkipAnyOf({&c, 1});
}

bool TextScanner::SkipAnyOf(std::string_view characters) {
    // TakeCharacter does the stepping, and runs only on a match; a failed test leaves the scanner
    // where it was.
    return AtAnyOf(characters) && !TakeCharacter().empty();
}

void TextScanner::SkipBlanks() {
    TakeWhile([this] { return AtAnyOf(kBlanks); });
}

std::string_view TextScanner::TakeCharacter() {
    const std::string_view character = CharAt(m_rest, 0);
    m_rest.remove_prefix(character.size());
    return character;
}

std::string_view TextScanner::TakeDigits() {
    return TakeWhile([this] { return AtDigit(); });
}

// No digits give 0, which ParseFraction relies on when there is no whole part. The caller passes
// nothing but digits, as no character is checked here.
double DigitsToNumber(std::string_view digits) {
    double number = 0;
    for (const char digit : digits)
        number = number * 10 + (digit - '0');
    return number;
}

}  // namespace ledgrove
