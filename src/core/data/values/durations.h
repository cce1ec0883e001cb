// Durations of work time: their units, and their texts as amounts and in clock form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/values/field_settings.h"
#include "core/data/values/field_type.h"

namespace ledgrove {

/// Milliseconds as an amount of the type's unit, and back. Other types leave the number as it is.
double DurationToUnit(FieldType type, double milliseconds, const WorkTime& workTime);
double DurationFromUnit(FieldType type, double amount, const WorkTime& workTime);

/// "1.5 hours" or "1:30", as the type has it.
std::string FormatDuration(FieldType type, double milliseconds, const FieldSettings& settings);

/// The milliseconds of "h:m:s" or "h:m"; for the minutes-and-seconds type two groups are "m:s".
std::optional<double> ParseClockDuration(std::string_view text, FieldType type, const FieldLocale& locale);

/// What stands before the first letter: "3 " of "3 hours". A text that begins with a letter stays whole.
std::string_view CutUnitLabel(std::string_view text);

}  // namespace ledgrove
