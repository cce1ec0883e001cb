// The currency patterns, in which S stands for the symbol and N for the number.
#include "core/data/values/currency.h"

#include <algorithm>
#include <span>

#include "core/data/values/numbers.h"
#include "core/data/values/text_scanner.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Indexed by the locale's format codes.
constexpr std::string_view kPositivePatterns[] = {"SN", "NS", "S N", "N S"};
// The position is the locale's code, so the order must stay. Each pattern with a blank has a twin
// without one, such as "-N S" at 8 and "-NS" at 5, which lets ParseAmount match texts whose blanks
// are gone.
constexpr std::string_view kNegativePatterns[] = {"(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
                                                  "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)"};

std::string WithoutSpaces(std::string_view text) {
    std::string result{text};
    std::erase(result, ' ');
    return result;
}

bool Holds(std::span<const std::string_view> patterns, std::string_view pattern) {
    return std::ranges::find(patterns, pattern) != patterns.end();
}

/// Reduces a text without blanks to its pattern, and looks that up.
std::optional<double> ParseAmount(std::string_view text, const FieldLocale& locale) {
    // The text comes without blanks, so a symbol that contains some must lose them too, or it
    // would not match.
    const std::string symbol = WithoutSpaces(locale.currencySymbol);
    TextScanner scanner{text};
    const auto atNumber = [&] { return scanner.AtDigit() || scanner.AtMark(locale.decimalSeparator); };
    std::string pattern;
    std::optional<double> number;
    while (!scanner.AtEnd()) {
        // The symbol is tried before signs and digits, so that one holding a decimal mark, say, is
        // taken whole.
        if (scanner.SkipMark(symbol)) {
            pattern += 'S';
        } else if (scanner.AtAnyOf("-()")) {
            pattern += scanner.TakeCharacter();
        } else if (!number && atNumber()) {
            // Only one number is read: a further digit after it falls to the last branch and
            // refuses the text. With a dollar sign as symbol, "($1,250)" gives the pattern "(SN)"
            // and the number 1250.
            const auto run = scanner.TakeWhile([&] { return atNumber() || scanner.AtMark(locale.thousandsSeparator); });
            number = ParseNumberText(run, NegativeNumbers::Accept, locale);
            if (number)
                pattern += 'N';
            else
                scanner.TakeCharacter();
        } else {
            return std::nullopt;
        }
    }
    if (pattern == "N" || Holds(kPositivePatterns, pattern))
        return number;
    // Every negative pattern contains an N, which is added only once the number is set, so it has
    // a value here. "(SN)" with 1250 answers -1250.
    if (Holds(kNegativePatterns, pattern))
        return -*number;
    return std::nullopt;
}

}  // namespace

std::string ApplyCurrencyPattern(std::string_view number, bool negative, const FieldLocale& locale) {
    using Patterns = std::span<const std::string_view>;
    const Patterns patterns = negative ? Patterns{kNegativePatterns} : Patterns{kPositivePatterns};
    const int code = negative ? locale.negativeCurrencyFormat : locale.positiveCurrencyFormat;
    // The code comes from the locale settings and must fall within the chosen table: 0 to 3 for
    // positive amounts, 0 to 15 for negative ones.
    if (code < 0 || code >= std::ssize(patterns))
        return {};
    std::string text;
    for (const char item : patterns[code]) {
        if (item == 'S')
            text += locale.currencySymbol;
        else if (item == 'N')
            text += number;
        else
            text += item;
    }
    return text;
}

std::string FormatCurrency(double amount, int decimals, bool grouped, const FieldLocale& locale) {
    const std::string number = FormatNumber(amount, decimals, {.grouped = grouped, .leadingZero = true}, locale);
    // An amount that shows no digit but zeros takes the positive pattern: -0.004 written as "0.00"
    // gets no minus or brackets.
    const bool roundsToZero = number.find_first_of("123456789") == std::string::npos;
    return ApplyCurrencyPattern(number, amount < 0 && !roundsToZero, locale);
}

std::optional<double> ParseCurrencyText(std::string_view text, const FieldLocale& locale) {
    // The packed copy must stay a named variable, because the trimmed view points into it.
    const std::string packed = WithoutSpaces(Truncate(text, kMaxParsedLength));
    const std::string_view trimmed = Trim(packed, kBlanks);
    // Only what stands before the first tab is read as an amount.
    if (const auto amount = ParseAmount(trimmed.substr(0, trimmed.find('\t')), locale))
        return amount;
    // Plain signed numbers end here: "-5" reduces to "-N", which is in neither table, so the
    // untouched text goes to the number parser.
    return ParseNumberText(text, NegativeNumbers::Accept, locale);
}

}  // namespace ledgrove
