// Parses, formats and converts field values, by handing each family of types to its own routines.
#include "core/data/values/field_value.h"

#include <cmath>
#include <optional>

#include "core/data/values/currency.h"
#include "core/data/values/date_parser.h"
#include "core/data/values/dates.h"
#include "core/data/values/durations.h"
#include "core/data/values/numbers.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

constexpr double kHoursPerCalendarWeek = kCalendarTime.hoursPerDay * kCalendarTime.daysPerWeek;

// The two numbers of a value. Durations have milliseconds as base and the amount in their type's
// unit as unit; for the other types both are the same.
struct Numbers {
    double base = 0;
    double unit = 0;
};

void Assign(FieldValue& value, const Numbers& numbers) {
    value.baseValue = numbers.base;
    value.unitValue = numbers.unit;
}

Numbers PlainNumbers(double number) {
    return {number, number};
}

// The length is kept exactly and the amount derived from it; DurationOfAmount goes the other way.
// For an hours type, 5,400,000 milliseconds and an amount of 1.5 belong together.
Numbers DurationOfLength(FieldType type, double milliseconds, const WorkTime& workTime) {
    return {milliseconds, DurationToUnit(type, milliseconds, workTime)};
}

Numbers DurationOfAmount(FieldType type, double amount, const WorkTime& workTime) {
    return {DurationFromUnit(type, amount, workTime), amount};
}

std::optional<Numbers> ParseDuration(FieldType type, std::string_view text, const FieldSettings& settings) {
    // "3 hours" is reduced to "3 ", which the number parser can then read.
    if (IsUnitDuration(type))
        text = CutUnitLabel(text);
    // The clock form is tried first and is open to unit types as well: "1:30" for an hours type is
    // 5,400,000 milliseconds, an amount of 1.5. A plain number counts as an amount of the type's
    // own unit, and must not be negative.
    if (const auto milliseconds = ParseClockDuration(text, type, settings.locale))
        return DurationOfLength(type, *milliseconds, settings.workTime);
    if (const auto amount = ParseNumberText(text, NegativeNumbers::Reject, settings.locale))
        return DurationOfAmount(type, *amount, settings.workTime);
    return std::nullopt;
}

std::optional<Numbers> ParseNumbers(FieldType type, std::string_view text, const FieldSettings& settings) {
    std::optional<double> number;
    switch (GetFieldTypeFamily(type)) {
    case FieldFamily::None:
        break;
    case FieldFamily::Text:
        // Any text is valid for a text field and has zeros for numbers. An empty result, by
        // contrast, means that the text was refused.
        return Numbers{};
    case FieldFamily::Duration:
        return ParseDuration(type, text, settings);
    case FieldFamily::Date:
        number = ParseDateText(text, settings.locale);
        break;
    case FieldFamily::Currency:
        number = ParseCurrencyText(text, settings.locale);
        break;
    case FieldFamily::Percent:
        number = ParsePercentText(text, settings.locale);
        break;
    case FieldFamily::Number:
        number = ParseNumberText(text, NegativeNumbers::Accept, settings.locale);
        break;
    }
    return number ? std::optional{PlainNumbers(*number)} : std::nullopt;
}

FieldParseError GetSyntaxError(FieldType type) {
    struct Row {
        FieldType first;
        FieldParseError error;
    };
    // The first row whose type is not above the given one decides, so the rows must descend.
    // SecondsShort (111) passes over Tmus (113) and stops at SecondsLetter (110). HoursMinutes
    // appears twice because ClockMinutesSeconds lies between the two other clock types.
    static constexpr Row kDescending[] = {
        {FieldType::NumberWhole, FieldParseError::Number},
        {FieldType::PercentWhole, FieldParseError::Percent},
        {FieldType::Currency, FieldParseError::Currency},
        {FieldType::DateShort, FieldParseError::Date},
        {FieldType::ClockHoursMinutesSeconds, FieldParseError::HoursMinutes},
        {FieldType::ClockMinutesSeconds, FieldParseError::MinutesSeconds},
        {FieldType::ClockHoursMinutes, FieldParseError::HoursMinutes},
        {FieldType::Tmus, FieldParseError::Tmus},
        {FieldType::SecondsLetter, FieldParseError::Seconds},
        {FieldType::MinutesLetter, FieldParseError::Minutes},
        {FieldType::HoursLetter, FieldParseError::Hours},
        {FieldType::DaysShort, FieldParseError::Days},
        {FieldType::WeeksShort, FieldParseError::Weeks},
    };
    for (const Row& row : kDescending) {
        if (type >= row.first)
            return row.error;
    }
    return FieldParseError::General;
}

/// The numbers that a value other than a text has in another type.
Numbers ConvertNumbers(const FieldValue& value, FieldType newType, const WorkTime& workTime) {
    const FieldFamily from = value.GetFamily();
    const FieldFamily to = GetFieldTypeFamily(newType);
    const Numbers unchanged{value.baseValue, value.unitValue};
    const double hoursPerWorkWeek = workTime.hoursPerDay * workTime.daysPerWeek;
    if (from == FieldFamily::None || to == FieldFamily::None)
        return unchanged;
    // Between durations the length stays and the amount is worked out anew: 90 minutes become 1.5
    // hours. The other families merely change their format.
    if (from == to)
        return to == FieldFamily::Duration ? DurationOfLength(newType, value.baseValue, workTime) : unchanged;

    switch (to) {
    case FieldFamily::Text:
        return {};
    case FieldFamily::Duration:
        // Dates run in calendar time and durations in work time, so the length is scaled by whole
        // weeks: with 8 hours and 5 days, 168 calendar hours become 40 hours of work. The
        // conversion to a date does the reverse.
        if (from == FieldFamily::Date)
            return DurationOfLength(newType, value.baseValue / kHoursPerCalendarWeek * hoursPerWorkWeek, workTime);
        // A plain number becomes an amount of the new unit: 3 turns into 3 hours, not 3
        // milliseconds.
        return DurationOfAmount(newType, value.unitValue, workTime);
    case FieldFamily::Date:
        if (from == FieldFamily::Duration)
            return PlainNumbers(value.baseValue / hoursPerWorkWeek * kHoursPerCalendarWeek);
        // A plain number is taken as a count of days, so 7 becomes seven times the milliseconds of
        // a day.
        return PlainNumbers(value.baseValue * kMillisecondsPerDay);
    default:
        // The amount is in the unit of the old type, so 90 minutes give 90. It is worked out from
        // the base value because unitValue may stem from another work time.
        if (from == FieldFamily::Duration)
            return PlainNumbers(DurationToUnit(value.type, value.baseValue, workTime));
        if (from == FieldFamily::Date)
            return PlainNumbers(DurationToUnit(FieldType::Days, value.baseValue, workTime));
        return unchanged;
    }
}

std::string FormatPlainNumber(FieldType format, double number, const FieldLocale& locale) {
    constexpr NumberStyle kPlain{.sign = SignPosition::Leading, .leadingZero = true};
    constexpr NumberStyle kGrouped{.sign = SignPosition::Leading, .grouped = true};
    switch (format) {
    case FieldType::Currency:
        return FormatCurrency(number, locale.currencyDigits, false, locale);
    case FieldType::CurrencyGrouped:
        return FormatCurrency(number, locale.currencyDigits, true, locale);
    case FieldType::CurrencyWhole:
        return FormatCurrency(number, 0, false, locale);
    case FieldType::CurrencyWholeGrouped:
        return FormatCurrency(number, 0, true, locale);
    case FieldType::PercentWhole:
        return FormatNumber(number, 0, kPlain, locale) + '%';
    case FieldType::PercentTwoDecimals:
        return FormatNumber(number, 2, kPlain, locale) + '%';
    case FieldType::NumberWhole:
        return FormatNumber(number, 0, kPlain, locale);
    case FieldType::NumberTwoDecimals:
        return FormatNumber(number, 2, kPlain, locale);
    case FieldType::NumberFourDecimals:
        return FormatNumber(number, 4, kPlain, locale);
    case FieldType::NumberWholeGrouped:
        return FormatNumber(number, 0, kGrouped, locale);
    case FieldType::NumberTwoDecimalsGrouped:
        return FormatNumber(number, 2, kGrouped, locale);
    case FieldType::NumberFourDecimalsGrouped:
        return FormatNumber(number, 4, kGrouped, locale);
    // Codes that fall into a family without being one of its types, such as 350, end here and have
    // no text.
    default:
        return {};
    }
}

}  // namespace

// The type is set before parsing, so a refused text leaves a value of the wanted type with zeros
// and no text. The parse result is dropped; a caller that needs the reason uses ParseText.
FieldValue::FieldValue(FieldType valueType, std::string_view typed, const FieldSettings& settings) : type{valueType} {
    ParseText(valueType, typed, settings);
}

// The range is not checked here, unlike in ParseText, which lets FormatBound show the limit
// itself.
FieldValue::FieldValue(FieldType valueType, double base, const FieldSettings& settings)
    : type{valueType}, baseValue{base} {
    RecalcUnitValue(settings);
}

FieldParseResult FieldValue::ParseText(FieldType newType, std::string_view typed, const FieldSettings& settings) {
    // A refusal empties the numbers and the text but leaves the type of the value alone; the
    // result carries the type that was asked for.
    const auto refuse = [&](FieldParseError error) {
        Assign(*this, {});
        text.clear();
        return FieldParseResult{newType, error};
    };
    const bool isText = GetFieldTypeFamily(newType) == FieldFamily::Text;
    // An empty text is valid only for a text field.
    if (typed.empty() && !isText)
        return refuse(FieldParseError::General);
    const auto numbers = ParseNumbers(newType, typed, settings);
    if (!numbers)
        return refuse(GetSyntaxError(newType));
    // The limit itself is already out of range. The comparison is negated so that a NaN, which
    // compares false with everything, is refused too.
    if (!(std::abs(numbers->base) < kFieldValueLimit))
        return refuse(FieldParseError::OutOfRange);

    type = newType;
    Assign(*this, *numbers);
    // Other values show their number in the format of the type, not what was typed: "1:30" in an
    // hours type reads as an amount of hours.
    if (!isText)
        UpdateText(type, settings);
    else if (!typed.empty())
        text = std::string{Truncate(typed, kMaxFieldTextLength)};
    return {newType};
}

// The format may differ from the value's own type, and the value stays as it is. Durations and
// dates are written from the base value, the rest from the unit value.
std::string FieldValue::FormatAs(FieldType format, const FieldSettings& settings) const {
    if (format == FieldType::None || format == FieldType::Text)
        return text;
    if (!std::isfinite(baseValue) || !std::isfinite(unitValue))
        return {};
    switch (GetFieldTypeFamily(format)) {
    case FieldFamily::Duration:
        return FormatDuration(format, baseValue, settings);
    case FieldFamily::Date:
        return FormatDate(format, baseValue, settings.locale);
    default:
        return FormatPlainNumber(format, unitValue, settings.locale);
    }
}

// For a text type FormatAs hands back the stored text, so it survives this call.
void FieldValue::UpdateText(FieldType format, const FieldSettings& settings) {
    text = Truncate(FormatAs(format, settings), kMaxFieldTextLength);
}

bool FieldValue::ConvertTo(FieldType newType, const FieldSettings& settings) {
    if (newType == type)
        return true;
    const FieldFamily newFamily = GetFieldTypeFamily(newType);
    // A text has no numbers to convert, so it is parsed as if typed for the new type. If that
    // fails, the answer is false and the value has the new type, zeros and no text.
    if (GetFamily() == FieldFamily::Text && newFamily != FieldFamily::Text && newFamily != FieldFamily::None) {
        type = newType;
        // The copy keeps the input apart from the member, which ParseText overwrites.
        return static_cast<bool>(ParseText(newType, std::string{text}, settings));
    }
    // The numbers must be converted while the type is still the old one, because ConvertNumbers
    // reads it for the source family and unit. Converting to a text zeroes the numbers, yet the
    // text shown so far remains.
    Assign(*this, ConvertNumbers(*this, newType, settings.workTime));
    type = newType;
    UpdateText(type, settings);
    return true;
}

// Needed after the work time has changed: the length stays and the amount follows. 16 hours are 2
// days at 8 hours a day, but 1.6 days at 10.
void FieldValue::RecalcUnitValue(const FieldSettings& settings) {
    unitValue = DurationToUnit(type, baseValue, settings.workTime);
    UpdateText(type, settings);
}

void FieldValue::SetDateParts(int day, int month, int year, const FieldSettings& settings) {
    if (GetFamily() != FieldFamily::Date)
        return;
    const CalendarDate old = DateSerialToDMY(baseValue, kDaysPerMillisecond);
    // A part given as 0 keeps its old value, so day, month and year can be set one at a time.
    const CalendarDate date{day ? day : old.day, month ? month : old.month, year ? year : old.year};
    // Here and at the other early returns the value stays unchanged.
    if (date.month < 1 || date.month > kMonthsPerYear)
        return;
    // A date before the calendar's first day would have no text and read as none.
    const double serial = DMYToDateSerial(date);
    if (!IsDateSerial(serial))
        return;
    Assign(*this, PlainNumbers(serial * kMillisecondsPerDay));
    UpdateText(type, settings);
}

// Only the text is filled in; the numbers keep their values. An id of 0 stands for no string.
void FieldValue::SetTextIfEmpty(unsigned stringId) {
    if (text.empty() && stringId != 0)
        text = Truncate(LoadResString(stringId), kMaxFieldTextLength);
}

bool FieldValue::IsEqual(const FieldValue& other) const {
    if (GetFamily() != other.GetFamily())
        return false;
    // Texts are equal regardless of case. Other values compare by base value, so 90 minutes equal
    // 1.5 hours although their types and amounts differ.
    return GetFamily() == FieldFamily::Text ? EqualsNoCase(text, other.text) : baseValue == other.baseValue;
}

FieldParseResult ParseFieldText(FieldType type, std::string_view text, const FieldSettings& settings) {
    // The parsing is done on a temporary value, so only the verdict is kept.
    return FieldValue{}.ParseText(type, text, settings);
}

}  // namespace ledgrove
