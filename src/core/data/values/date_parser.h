// Reads the dates that users type.
#pragma once

#include <optional>
#include <string_view>

#include "core/data/values/dates.h"

namespace ledgrove {

/// Reads up to three numbers or month names, or the word for today, and answers the date's base value. The locale's
/// date order decides only what the sizes of the numbers leave open. Two-digit years are those from 1900 on.
std::optional<double> ParseDateText(std::string_view text, const FieldLocale& locale,
                                    const CalendarDate& today = GetToday());

}  // namespace ledgrove
