// Unit conversion, formatting and clock-form parsing of durations.
#include "core/data/values/durations.h"

#include <cmath>
#include <initializer_list>

#include "core/data/values/numbers.h"
#include "core/data/values/text_scanner.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Converts durations between milliseconds and the unit or clock form in which they are shown.
// DurationToUnit and DurationFromUnit share GetUnit and GetScale, so both directions apply the
// same work time. FormatDuration writes either an amount with its unit label or groups such as
// hours and minutes, and ParseClockDuration reads the latter back. The choices by range depend on
// the order of the FieldType values, in which weeks, days and hours come first.
constexpr double kSixty = 60;

/// The inverse is deliberately not exact: the amounts in stored files were computed with these constants.
struct Unit {
    double milliseconds;
    double inverse;
};
constexpr Unit kHour{3'600'000, 2.777777777e-7};
constexpr Unit kMinute{60'000, 1.666666667e-5};
constexpr Unit kSecond{1'000, 0.001};
constexpr Unit kTmu{36, 0.02777777778};

/// Days and weeks count in hours, and are scaled by the work time afterwards.
Unit GetUnit(FieldType type) {
    using enum FieldType;
    if (IsBetween(type, WeeksShort, Hours) || type == ClockHoursMinutes || type == ClockHoursMinutesSeconds)
        return kHour;
    if (IsBetween(type, MinutesLetter, Minutes) || type == ClockMinutesSeconds)
        return kMinute;
    if (IsBetween(type, SecondsLetter, Seconds))
        return kSecond;
    // Types without a unit of their own pass through as plain milliseconds.
    return type == Tmus ? kTmu : Unit{1, 1};
}

// The factors between an hour and a working day or week; 1 leaves a step out. At 8 hours and 5
// days, one working week is 3,600,000 × 8 × 5 = 144,000,000 milliseconds, and a working day
// 28,800,000.
WorkTime GetScale(FieldType type, const WorkTime& workTime) {
    if (!IsWorkDuration(type))
        return {1, 1};
    return {workTime.hoursPerDay, type <= FieldType::Weeks ? workTime.daysPerWeek : 1};
}

std::string FormatAmount(FieldType type, double milliseconds, const FieldSettings& settings) {
    const double amount = DurationToUnit(type, milliseconds, settings.workTime);
    std::string text = FormatNumber(amount, 1, {.sign = SignPosition::Leading, .leadingZero = true}, settings.locale);
    // One decimal is written and dropped again when it is zero, so 2 hours show as "2" and 1.5
    // keeps its fraction. The separator is part of the test, so that the 0 of a number like "10"
    // cannot be cut alone.
    const std::string zeroFraction = settings.locale.decimalSeparator + '0';
    if (text.ends_with(zeroFraction))
        text.resize(text.size() - zeroFraction.size());
    // The labels must follow the order of the types from WeeksShort on.
    const int labelIndex = static_cast<int>(type) - static_cast<int>(FieldType::WeeksShort);
    return text + ' ' + LoadResString(IDS_FIELD_UNIT_FIRST + labelIndex);
}

/// Joins whole numbers with the time separator. Only the first may have a single digit.
std::string JoinClockGroups(std::initializer_list<double> groups, const FieldLocale& locale) {
    std::string text;
    for (const double group : groups) {
        const bool first = text.empty();
        if (!first)
            text += locale.timeSeparator;
        // The locale's setting governs the first group alone: 5 and 7 give "5:07" or "05:07" with
        // a colon as separator.
        if (group < 10 && (!first || locale.hoursLeadingZero))
            text += '0';
        text += FormatNumber(group, 0, {}, locale);
    }
    return text;
}

std::string FormatClock(FieldType type, double milliseconds, const FieldLocale& locale) {
    // Rounds to whole seconds before anything is split, so that no group can show 60. The sign is
    // set aside and put back at the end.
    const double allSeconds = std::floor(std::abs(milliseconds) * kSecond.inverse + 0.5);
    const double seconds = std::fmod(allSeconds, kSixty);
    double allMinutes = (allSeconds - seconds) / kSixty;
    // Without a seconds group, half a minute rounds up, and it must do so before the hours are
    // split off: 3,570,000 milliseconds are 59 minutes and 30 seconds, which become 60 minutes and
    // show as 1:00.
    if (type == FieldType::ClockHoursMinutes && seconds >= kSixty / 2)
        ++allMinutes;
    const double minutes = std::fmod(allMinutes, kSixty);
    const double hours = (allMinutes - minutes) / kSixty;

    // A value that shows as zero gets no minus: -20,000 milliseconds is 0:00 in hours and minutes,
    // but -0:20 in minutes and seconds.
    const bool showsZero = (type == FieldType::ClockHoursMinutes ? allMinutes : allSeconds) == 0;
    const std::string sign = milliseconds < 0 && !showsZero ? "-" : "";
    switch (type) {
    case FieldType::ClockHoursMinutes:
        return sign + JoinClockGroups({hours, minutes}, locale);
    case FieldType::ClockMinutesSeconds:
        // Minutes are not folded into hours here, so an hour and a half shows as 90:00.
        return sign + JoinClockGroups({allMinutes, seconds}, locale);
    case FieldType::ClockHoursMinutesSeconds:
        return sign + JoinClockGroups({hours, minutes, seconds}, locale);
    default:
        return {};
    }
}

/// The time separator, then one or two digits below 60.
std::optional<double> ScanClockGroup(TextScanner& scanner, const FieldLocale& locale) {
    if (!scanner.SkipMark(locale.timeSeparator))
        return std::nullopt;
    // The whole run of digits is taken, so a group of three is refused and not read as two. The
    // scanner has moved on even on failure, and the caller must then give up.
    const std::string_view digits = scanner.TakeDigits();
    const double number = DigitsToNumber(digits);
    return !digits.empty() && digits.size() <= 2 && number < kSixty ? std::optional{number} : std::nullopt;
}

}  // namespace

double DurationToUnit(FieldType type, double milliseconds, const WorkTime& workTime) {
    const WorkTime scale = GetScale(type, workTime);
    // Both factors divide, so neither may be zero. Through the rounded inverse, a duration may
    // come back from DurationFromUnit very slightly changed.
    return milliseconds * GetUnit(type).inverse / scale.hoursPerDay / scale.daysPerWeek;
}

double DurationFromUnit(FieldType type, double amount, const WorkTime& workTime) {
    const WorkTime scale = GetScale(type, workTime);
    return GetUnit(type).milliseconds * scale.hoursPerDay * (scale.daysPerWeek * amount);
}

std::string FormatDuration(FieldType type, double milliseconds, const FieldSettings& settings) {
    return IsUnitDuration(type) ? FormatAmount(type, milliseconds, settings)
                                : FormatClock(type, milliseconds, settings.locale);
}

std::optional<double> ParseClockDuration(std::string_view text, FieldType type, const FieldLocale& locale) {
    TextScanner scanner{Trim(text, kBlanks)};
    scanner.Skip('+');
    scanner.SkipBlanks();
    // A plus sign may lead, but a minus leaves no digit here and the text is refused.
    if (!scanner.AtDigit())
        return std::nullopt;
    // The first group has no limit of length or size, so "100:30" is read.
    const double first = DigitsToNumber(scanner.TakeDigits());
    const auto second = ScanClockGroup(scanner, locale);
    if (!second)
        return std::nullopt;
    // Two groups depend on the type: "5:30" is 330,000 milliseconds as minutes and seconds, and
    // 19,800,000 as hours and minutes.
    if (scanner.AtEnd() && type == FieldType::ClockMinutesSeconds)
        return first * kMinute.milliseconds + *second * kSecond.milliseconds;
    // Three groups are hours, minutes and seconds for any type; a third that is absent counts as
    // 0, while a malformed one refuses the text.
    const auto third = scanner.AtEnd() ? 0.0 : ScanClockGroup(scanner, locale);
    if (!third || !scanner.AtEnd())
        return std::nullopt;
    return first * kHour.milliseconds + *second * kMinute.milliseconds + *third * kSecond.milliseconds;
}

std::string_view CutUnitLabel(std::string_view text) {
    TextScanner scanner{Truncate(text, kMaxParsedLength)};
    const std::string_view amount = scanner.TakeWhile([&] { return !scanner.AtLetter(); });
    // "3.5 days" leaves "3.5 ", with its blank. A text that begins with a letter has no amount to
    // cut out and comes back whole, without the length limit.
    return amount.empty() ? text : amount;
}

}  // namespace ledgrove
