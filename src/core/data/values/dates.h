// The day numbers that date fields hold, and the pictures by which they are shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/data/values/field_settings.h"
#include "core/data/values/field_type.h"

namespace ledgrove {

inline constexpr int kFirstYear = 1900;
inline constexpr int kMonthsPerYear = 12;
inline constexpr double kMillisecondsPerDay = 86'400'000;
/// Slightly below the true inverse, so that rounding up gives the exact day of a whole-day value.
inline constexpr double kDaysPerMillisecond = 1.157407407e-8;

struct CalendarDate {
    int day = 0;
    int month = 0;  ///< 1 to 12.
    int year = 0;

    bool operator==(const CalendarDate&) const = default;
};

enum class DateOrder { MonthFirst = 0, DayFirst = 1, YearFirst = 2 };

bool IsLeapYear(int year);
int GetDaysInMonth(int month, int year);
CalendarDate GetToday();

/// The date's serial: 1 for 1 January 1900.
double DMYToDateSerial(const CalendarDate& date);
/// Whether the serial stands for a day that the calendar has, from 1 January 1900 on.
bool IsDateSerial(double serial);
/// The date whose serial is `value` × `scale`, rounded up. Day and month are 0 when there is none.
CalendarDate DateSerialToDMY(double value, double scale);

/// The first three words of a date or of a date picture.
std::vector<std::string_view> SplitDateText(std::string_view text, const FieldLocale& locale);

/// Turns the picture of a date type into one of the letters d, m and y. The keyword "short" asks for the locale's short
/// date and its absence for the long one, a leading '-' for hyphens and month names, and "myOnly" for no day.
std::string ResolveDatePicture(std::string_view picture, const FieldLocale& locale);
DateOrder GetDateOrder(const FieldLocale& locale);

std::string FillDatePicture(std::string_view picture, const CalendarDate& date);

/// The text of a date's base value; empty for 0 and below.
std::string FormatDate(FieldType type, double baseValue, const FieldLocale& locale);

}  // namespace ledgrove
