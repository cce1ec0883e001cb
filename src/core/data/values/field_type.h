// The types a custom data field can have, their families, and the ways its values are accumulated.
#pragma once

#include <cstdint>
#include <span>

namespace ledgrove {

/// What a field holds and how it is shown. The codes are stored in files, which may hold others as well.
enum class FieldType : std::int32_t {
    None = 0,
    Text = 1,

    // Durations of work time. The codes of one unit differ only in the label that follows the amount.
    WeeksShort = 100,
    Weeks = 101,
    DaysShort = 102,
    Days = 103,
    HoursLetter = 104,
    HoursShort = 105,
    Hours = 106,
    MinutesLetter = 107,
    MinutesShort = 108,
    Minutes = 109,
    SecondsLetter = 110,
    SecondsShort = 111,
    Seconds = 112,
    Tmus = 113,  ///< Time measurement units of 36 milliseconds.
    ClockHoursMinutes = 114,
    ClockMinutesSeconds = 115,
    ClockHoursMinutesSeconds = 116,

    DateShort = 200,
    DateLong = 201,
    DateDashed = 202,
    DateMonthYearShort = 203,
    DateMonthYearLong = 204,

    Currency = 300,
    CurrencyGrouped = 301,
    CurrencyWhole = 302,
    CurrencyWholeGrouped = 303,

    PercentWhole = 400,
    PercentTwoDecimals = 401,

    NumberWhole = 500,
    NumberTwoDecimals = 501,
    NumberFourDecimals = 502,
    NumberWholeGrouped = 503,
    NumberTwoDecimalsGrouped = 504,
    NumberFourDecimalsGrouped = 505,
};

/// A family's code is that of its first type.
enum class FieldFamily : std::int32_t {
    None = 0,
    Text = 1,
    Duration = 100,
    Date = 200,
    Currency = 300,
    Percent = 400,
    Number = 500,
};

/// How the values that many objects hold for a field combine into one.
enum class AccumulationMethod : std::uint16_t {
    Unset = 0,  ///< Gives a zero of the field's type.
    None = 1,   ///< Gives an empty text.
    Sum = 2,
    Mean = 3,
    Median = 4,
    Minimum = 5,
    Maximum = 6,
    Range = 7,
    ObjectCount = 8,
    ValueCount = 9,
};

FieldFamily GetFieldTypeFamily(FieldType type);

/// 0 for no family, then 1 (text) to 6 (number).
int GetFieldTypeFamilyIndex(FieldType type);
FieldFamily GetFamilyByIndex(int index);

constexpr FieldType GetFirstType(FieldFamily family) {
    return static_cast<FieldType>(family);
}

constexpr bool IsBetween(FieldType type, FieldType first, FieldType last) {
    return first <= type && type <= last;
}

/// Weeks and days, whose length depends on the work time.
constexpr bool IsWorkDuration(FieldType type) {
    return IsBetween(type, FieldType::WeeksShort, FieldType::Days);
}

/// The durations that are written as an amount and the label of its unit.
constexpr bool IsUnitDuration(FieldType type) {
    return IsBetween(type, FieldType::WeeksShort, FieldType::Tmus);
}

/// Every valid type, in the order in which users are offered them.
std::span<const FieldType> GetFieldTypes();

constexpr bool IsCount(AccumulationMethod method) {
    return method == AccumulationMethod::ObjectCount || method == AccumulationMethod::ValueCount;
}

constexpr bool Accumulates(AccumulationMethod method) {
    return method != AccumulationMethod::Unset && method != AccumulationMethod::None;
}

/// The methods that make sense for a family of types.
struct FamilyMethods {
    AccumulationMethod initial = AccumulationMethod::None;  ///< What a new field of the family receives.
    std::span<const AccumulationMethod> allowed;
};

FamilyMethods FindFamilyMethods(FieldType type);
bool IsMethodAllowed(const FamilyMethods& methods, AccumulationMethod method);
bool FamilyMethodsEqual(const FamilyMethods& a, const FamilyMethods& b);

}  // namespace ledgrove
