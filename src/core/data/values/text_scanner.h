// Steps through typed text for the value parsers, without ever splitting a double-byte character.
#pragma once

#include <cstddef>
#include <string_view>

namespace ledgrove {

/// The value parsers look at no more of a text than this.
inline constexpr std::size_t kMaxParsedLength = 127;

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

class TextScanner {
public:
    explicit TextScanner(std::string_view text) : m_rest{text} {}

    bool AtEnd() const { return m_rest.empty(); }
    bool AtDigit() const { return !AtEnd() && IsAsciiDigit(m_rest.front()); }
    bool AtLetter() const;
    bool AtAnyOf(std::string_view characters) const;
    std::string_view Rest() const { return m_rest; }

    /// Separators and currency symbols are recognised by their first character, and never when they are empty.
    bool AtMark(std::string_view mark) const;
    /// Passes over the whole length of a mark that is recognised.
    bool SkipMark(std::string_view mark);

    bool Skip(char c);
    bool SkipAnyOf(std::string_view characters);
    void SkipBlanks();

    /// The one or two bytes of the next character; empty at the end.
    std::string_view TakeCharacter();
    std::string_view TakeDigits();

    /// Takes characters for as long as `condition()` holds at them.
    template <typename Condition>
    std::string_view TakeWhile(Condition condition) {
        const std::string_view start = m_rest;
        while (!AtEnd() && condition())
            TakeCharacter();
        return start.substr(0, start.size() - m_rest.size());
    }

private:
    std::string_view m_rest;
};

/// The number that a run of digits stands for; infinite when it is too long.
double DigitsToNumber(std::string_view digits);

}  // namespace ledgrove
