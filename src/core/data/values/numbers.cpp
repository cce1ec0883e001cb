// Number formatting and the syntax of typed numbers.
#include "core/data/values/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/data/values/field_value.h"
#include "core/data/values/text_scanner.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// The digits of magnitude × 10^decimals rounded to a whole number, without leading zeros: none for zero.
/// The rounding works on the decimal expansion, where a half is exactly a half.
std::string RoundedDigits(double magnitude, int decimals) {
    // Scientific precision counts only the digits after the point, so 16 here gives 17 in all,
    // enough to tell any two doubles apart.
    constexpr int kPrecision = std::numeric_limits<double>::max_digits10 - 1;
    std::array<char, 32> buffer{};
    char* const end =
        std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::scientific, kPrecision).ptr;
    char* const exponentMark = std::find(buffer.begin(), end, 'e');
    int exponent = 0;
    // from_chars refuses a leading plus, so "e+01" is read from its digits but "e-01" from its
    // minus.
    std::from_chars(exponentMark + (exponentMark[1] == '+' ? 2 : 1), end, exponent);

    // How many digits stay in front of the rounding digit. A negative count means less than a
    // tenth of the last place, which rounds to zero.
    const int kept = exponent + 1 + decimals;
    if (kept < 0)
        return {};
    // The zero in front takes a carry out of the first digit.
    std::string digits{'0', buffer[0]};
    digits.append(buffer.begin() + 2, exponentMark);
    // Leaves the front zero, the kept digits and the one that decides the rounding. 9.96 with one
    // decimal keeps 2: "0996" carries through both nines and becomes "100", shown as 10.0.
    digits.resize(kept + 2, '0');
    bool carry = digits.back() >= '5';
    digits.pop_back();
    for (auto digit = digits.rbegin(); carry; ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    return digits.erase(0, digits.find_first_not_of('0'));
}

// The group size is a divisor here, so it must not be 0; FormatNumber checks that first.
void AppendGrouped(std::string& text, std::string_view digits, const FieldLocale& locale) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % locale.groupSize == 0)
            text += locale.thousandsSeparator;
        text += digits[i];
    }
}

/// Copies the digits before the decimal separator. Every group that follows a thousands separator must be full.
bool ScanWholePart(TextScanner& scanner, const FieldLocale& locale, std::string& plain) {
    plain += scanner.TakeDigits();
    // Marks are recognised by their first character, so the decimal separator is tested first and
    // wins when both begin alike.
    while (!scanner.AtMark(locale.decimalSeparator) && scanner.SkipMark(locale.thousandsSeparator)) {
        const std::string_view group = scanner.TakeDigits();
        // The test for an empty group still refuses a lone separator when the locale's group size
        // is 0.
        if (group.empty() || std::ssize(group) != locale.groupSize)
            return false;
        plain += group;
    }
    return true;
}

// Reached only behind a decimal separator: with a point as separator "2.5e3" is read, but "2e3" is
// refused.
bool ScanExponent(TextScanner& scanner, std::string& plain) {
    if (!scanner.SkipAnyOf("eE"))
        return true;
    if (!scanner.AtAnyOf("+-") && !scanner.AtDigit())
        return false;
    // Written in lower case whatever was typed, because PlainTextToNumber searches for "e-".
    plain += 'e';
    if (!scanner.AtDigit())
        plain += scanner.TakeCharacter();
    plain += scanner.TakeDigits();
    return true;
}

// Out of range, from_chars leaves the number untouched, so the sign of the exponent tells too
// large from too small: "1e400" gives infinity, "1e-400" gives 0. A text without a number at its
// start also gives 0.
double PlainTextToNumber(const std::string& plain) {
    double number = 0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), number).ec == std::errc::result_out_of_range)
        return plain.find("e-") == std::string::npos ? HUGE_VAL : 0;
    return number;
}

std::optional<double> ParseDecimal(TextScanner scanner, const FieldLocale& locale) {
    scanner.SkipBlanks();
    std::string plain;
    const bool hasWholePart = scanner.AtDigit();
    if (hasWholePart && !ScanWholePart(scanner, locale, plain))
        return std::nullopt;
    if (scanner.SkipMark(locale.decimalSeparator)) {
        // "5." and ".5" are numbers, a separator alone is not.
        if (!hasWholePart && !scanner.AtDigit())
            return std::nullopt;
        plain += '.';
        plain += scanner.TakeDigits();
        if (!ScanExponent(scanner, plain))
            return std::nullopt;
    }
    if (plain.empty() || !scanner.AtEnd())
        return std::nullopt;
    return PlainTextToNumber(plain);
}

// The first digits are the numerator until a blank or hyphen follows them; then they become the
// whole part. "1-1/2" gives 1 + 1 / 2 = 1.5, and for "3/4" the empty whole part counts as 0.
std::optional<double> ParseFraction(TextScanner scanner) {
    std::string_view whole;
    std::string_view numerator = scanner.TakeDigits();
    if (!numerator.empty() && scanner.SkipAnyOf(" \t-")) {
        whole = numerator;
        numerator = scanner.TakeDigits();
    }
    if (numerator.empty() || !scanner.Skip('/'))
        return std::nullopt;
    const std::string_view denominator = scanner.TakeDigits();
    // Refusing a leading zero rules out division by zero, and "1/04" with it.
    if (denominator.empty() || denominator.front() == '0' || !scanner.AtEnd())
        return std::nullopt;
    return DigitsToNumber(whole) + DigitsToNumber(numerator) / DigitsToNumber(denominator);
}

}  // namespace

std::string FormatNumber(double number, int decimals, const NumberStyle& style, const FieldLocale& locale) {
    if (!std::isfinite(number))
        return {};
    const std::size_t fractionLength = std::max(decimals, 0);
    std::string digits = RoundedDigits(std::abs(number), static_cast<int>(fractionLength));
    // Judged after rounding: -0.004 with two decimals leaves no digits and so gets no minus.
    const bool negative = number < 0 && !digits.empty();
    // Zeros in front make up for the digits that RoundedDigits leaves out. 0.05 with two decimals
    // yields "5", which grows to "05" for ".05" or to "005" for "0.05".
    const std::size_t leastLength = fractionLength + (style.leadingZero || fractionLength == 0 ? 1 : 0);
    if (digits.size() < leastLength)
        digits.insert(0, leastLength - digits.size(), '0');
    const std::string_view whole = std::string_view{digits}.substr(0, digits.size() - fractionLength);

    std::string text;
    if (negative && style.sign == SignPosition::Leading)
        text += '-';
    if (style.grouped && locale.groupSize > 0)
        AppendGrouped(text, whole, locale);
    else
        text += whole;
    if (fractionLength > 0)
        text.append(locale.decimalSeparator).append(digits, whole.size());
    if (negative && style.sign == SignPosition::Trailing)
        text += '-';
    return text;
}

std::optional<double> ParseNumberText(std::string_view text, NegativeNumbers negatives, const FieldLocale& locale) {
    text = Trim(text, kBlanks);
    TextScanner scanner{text};
    const bool negative = scanner.Skip('-');
    if (negative && negatives == NegativeNumbers::Reject)
        return std::nullopt;
    if (!negative)
        scanner.Skip('+');

    // Each parser gets its own copy of the scanner, so the fraction starts right behind the sign
    // again after the decimal reading has failed.
    auto magnitude = ParseDecimal(scanner, locale);
    // A number this long is answered with a value just above the limit instead of a refusal, so
    // that it counts as out of range and not as bad syntax.
    if (magnitude && text.size() >= kMaxParsedLength)
        return kFieldValueLimit + 1;
    if (!magnitude)
        magnitude = ParseFraction(scanner);
    return magnitude && negative ? -*magnitude : magnitude;
}

// Drops what cannot belong to a number, so "$1,234.50" becomes "1234.50" where the point is the
// decimal separator. A plus is kept only behind other characters, since from_chars accepts none in
// front.
double ExtractNumber(std::string_view text, const FieldLocale& locale) {
    std::string plain;
    for (TextScanner scanner{text}; !scanner.AtEnd();) {
        if (scanner.SkipMark(locale.decimalSeparator))
            plain += '.';
        else if (scanner.AtDigit() || scanner.AtAnyOf("-eE") || (scanner.AtAnyOf("+") && !plain.empty()))
            plain += ToLower(scanner.TakeCharacter());
        else
            scanner.TakeCharacter();
    }
    return PlainTextToNumber(plain);
}

std::optional<double> ParsePercentText(std::string_view text, const FieldLocale& locale) {
    text = Trim(text, kBlanks);
    if (text.ends_with('%'))
        text.remove_suffix(1);
    // Trims once more, so "12.5 %" is read too.
    return ParseNumberText(text, NegativeNumbers::Accept, locale);
}

}  // namespace ledgrove
