// Writes and reads numbers, fractions and percentages in the manner of a locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/values/field_settings.h"

namespace ledgrove {

enum class SignPosition { None, Leading, Trailing };

struct NumberStyle {
    SignPosition sign = SignPosition::None;  ///< Where the minus of a negative number goes.
    bool grouped = false;                    ///< Thousands separators.
    bool leadingZero = false;                ///< "0.5" instead of ".5".
};

/// Rounds half away from zero. A number that rounds to zero has no sign; one that is not finite has no text.
std::string FormatNumber(double number, int decimals, const NumberStyle& style, const FieldLocale& locale);

enum class NegativeNumbers { Accept, Reject };

/// Reads "-1,234.5", "2.5e3", "3/4", "1 1/2" or "1-1/2".
std::optional<double> ParseNumberText(std::string_view text, NegativeNumbers negatives, const FieldLocale& locale);

/// The number that the digits, signs and decimal separator of a text make, whatever else stands in it; 0 without one.
double ExtractNumber(std::string_view text, const FieldLocale& locale);

/// A number with or without a per cent sign: "12.5%" is 12.5.
std::optional<double> ParsePercentText(std::string_view text, const FieldLocale& locale);

}  // namespace ledgrove
