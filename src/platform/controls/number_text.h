// Numbers as the user writes them: with the user's thousands and decimal separators, a percent sign after them, and
// lengths shown to the nearest twentieth of a unit when they are that close to one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ledgrove {

/// The separators of a number; by default the user's, read afresh each time.
struct NumberSeparators {
    std::string thousands;
    std::string decimal = ".";

    static NumberSeparators FromUserLocale();
};

/// The number at the start of the text (after white space); `end` is where it ends in the text. 0 with nothing read
/// when there is no number. An exponent letter without digits counts as exponent 1, and a closing "%" is passed over.
double StrToDoubleLocale(std::string_view text, std::size_t* end, const NumberSeparators& separators);
double StrToDoubleLocale(std::string_view text, std::size_t* end = nullptr);

/// True when the whole text is one number, with blanks around it and a "%" after it allowed. A zero needs the digit
/// 0 as its first character; a number beyond the range of a double is refused. `value` is set in any case.
bool SimpleFloatParseLocale(std::string_view text, double& value, const NumberSeparators& separators);
bool SimpleFloatParseLocale(std::string_view text, double& value);

/// At most ten significant digits, with the user's decimal separator.
std::string DoubleToStrLocale(double value, const NumberSeparators& separators);
std::string DoubleToStrLocale(double value);

/// A length in inches or centimetres as a field shows it: snapped to the nearest twentieth when within a tenth of a
/// twentieth of it, and rounded to thousandths.
double RoundLengthForDisplay(double length);

}  // namespace ledgrove
