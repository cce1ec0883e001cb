// Writes and reads amounts of money in the manner of a locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/values/field_settings.h"

namespace ledgrove {

/// Puts the currency symbol and the sign around a number that is written without either.
/// Empty when the locale's format code is unknown.
std::string ApplyCurrencyPattern(std::string_view number, bool negative, const FieldLocale& locale);

std::string FormatCurrency(double amount, int decimals, bool grouped, const FieldLocale& locale);

/// Reads an amount in any of the patterns of any locale, with this locale's symbol and separators, or a bare number.
std::optional<double> ParseCurrencyText(std::string_view text, const FieldLocale& locale);

}  // namespace ledgrove
