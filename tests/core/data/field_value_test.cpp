// Tests the value engine: every format, every parser and the conversions between types.
#include "core/data/values/field_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/data/values/currency.h"
#include "core/data/values/date_parser.h"
#include "core/data/values/durations.h"
#include "core/data/values/field_names.h"
#include "core/data/values/numbers.h"

namespace ledgrove {
namespace {

using enum FieldType;

// The base value of a duration is in milliseconds of working time. A day has 8 hours and a week
// 40, which is why 40 * kHour shows as "1 wk" or "5 d".
constexpr double kHour = 3'600'000;
constexpr double kMinute = 60'000;
constexpr std::nullopt_t kRefused = std::nullopt;

const FieldSettings kAmerican;

const FieldSettings kGerman{{.decimalSeparator = ",",
                             .thousandsSeparator = ".",
                             .currencySymbol = "EUR",
                             .positiveCurrencyFormat = 3,
                             .negativeCurrencyFormat = 8,
                             .hoursLeadingZero = true,
                             .dateSeparator = ".",
                             .shortDatePicture = "dd.MM.yyyy",
                             .longDatePicture = "dddd, d. MMMM yyyy"},
                            {}};

const FieldSettings kYearFirst{{.dateSeparator = "-", .shortDatePicture = "yyyy-MM-dd"}, {}};

double Day(int day, int month, int year) {
    return DMYToDateSerial({day, month, year}) * kMillisecondsPerDay;
}

// Values are rounded at the last digit shown, with halves going away from zero, and a result of
// zero loses its minus sign. ClockHoursMinutes rounds to whole seconds first and then to minutes:
// 89,500 ms become 90 s, then 1.5 minutes, then "0:02". A date of 0, a NaN and an unknown type
// number give an empty text.
TEST(FieldFormats, EveryTypeShowsItsValue) {
    const double march4 = Day(4, 3, 1999);
    // The rows with decimals show two further rules. Durations have at most one decimal and drop
    // it when it is zero, so 1.26 hours give "1.3 hrs". A grouped number below one has no leading
    // zero, as in ".50", but a whole 0 stays "0".
    const struct {
        FieldType type;
        double base;
        const char* american;
        const char* german;
    } cases[] = {
        {WeeksShort, 40 * kHour, "1 wk", "1 wk"},
        {Weeks, 60 * kHour, "1.5 weeks", "1,5 weeks"},
        {DaysShort, 40 * kHour, "5 d", "5 d"},
        {Days, 80 * kHour, "10 days", "10 days"},
        {HoursLetter, kHour, "1 h", "1 h"},
        {HoursShort, 1.26 * kHour, "1.3 hrs", "1,3 hrs"},
        {Hours, 0, "0 hours", "0 hours"},
        {MinutesLetter, kHour, "60 m", "60 m"},
        {MinutesShort, 30'000, "0.5 min", "0,5 min"},
        {Minutes, -2 * kMinute, "-2 minutes", "-2 minutes"},
        {SecondsLetter, 1500, "1.5 s", "1,5 s"},
        {SecondsShort, kHour, "3600 sec", "3600 sec"},
        {Seconds, 40, "0 seconds", "0 seconds"},
        {Tmus, 360, "10 TMU", "10 TMU"},
        {ClockHoursMinutes, 1.5 * kHour, "1:30", "01:30"},
        {ClockHoursMinutes, 89'500, "0:02", "00:02"},
        {ClockHoursMinutes, kHour - 30'000, "1:00", "01:00"},
        {ClockHoursMinutes, -1.5 * kHour, "-1:30", "-01:30"},
        {ClockHoursMinutes, -10'000, "0:00", "00:00"},
        {ClockMinutesSeconds, 1.5 * kHour, "90:00", "90:00"},
        {ClockMinutesSeconds, 65'000, "1:05", "01:05"},
        {ClockHoursMinutesSeconds, 125 * kHour + 7'000, "125:00:07", "125:00:07"},
        {DateShort, march4, "3/4/1999", "04.03.1999"},
        {DateLong, march4, "March 04, 1999", "4. March 1999"},
        {DateDashed, march4, "Mar-4-1999", "04-Mar-1999"},
        {DateMonthYearShort, march4, "Mar-1999", "Mar-1999"},
        {DateMonthYearLong, march4, "March 1999", "March 1999"},
        {DateShort, 0, "", ""},
        {Currency, -5, "($5.00)", "-5,00 EUR"},
        {Currency, -0.001, "$0.00", "0,00 EUR"},
        {CurrencyGrouped, 1234.565, "$1,234.57", "1.234,57 EUR"},
        {CurrencyWhole, 1234.5, "$1235", "1235 EUR"},
        {CurrencyWholeGrouped, 999'999.5, "$1,000,000", "1.000.000 EUR"},
        {PercentWhole, -2.5, "-3%", "-3%"},
        {PercentTwoDecimals, 0.125, "0.13%", "0,13%"},
        {NumberWhole, 0.5, "1", "1"},
        {NumberWhole, -0.4, "0", "0"},
        {NumberTwoDecimals, 1.005, "1.00", "1,00"},  // Just below the half, in binary.
        {NumberTwoDecimals, 0.005, "0.01", "0,01"},
        {NumberFourDecimals, 0.00004, "0.0000", "0,0000"},
        {NumberWholeGrouped, 0, "0", "0"},
        {NumberWholeGrouped, -123'456, "-123,456", "-123.456"},
        {NumberTwoDecimalsGrouped, 0.5, ".50", ",50"},
        {NumberFourDecimalsGrouped, 1'234'567.891, "1,234,567.8910", "1.234.567,8910"},
        {NumberWhole, NAN, "", ""},
        {FieldType{117}, kHour, "", ""},
        {FieldType{506}, 1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message{} << "type " << static_cast<int>(c.type) << ", base " << c.base);
        EXPECT_EQ(FieldValue(c.type, c.base, kAmerican).text, c.american);
        EXPECT_EQ(FieldValue(c.type, c.base, kGerman).text, c.german);
    }
    EXPECT_EQ(FormatNumber(-2, 0, {.sign = SignPosition::Trailing}, kAmerican.locale), "2-");
    // A group size of 0 switches grouping off even when the format asks for it.
    EXPECT_EQ(FormatNumber(12345, 0, {.grouped = true}, {.groupSize = 0}), "12345");
    // 1e300 has 301 digits before the decimal point, so the text is cut at its length limit.
    EXPECT_EQ(FieldValue(NumberWhole, 1e300, kAmerican).text.size(), kMaxFieldTextLength);
}

TEST(FieldFormats, WhatATypeShowsParsesBackToTheSameText) {
    for (const FieldSettings* settings : {&kAmerican, &kGerman, &kYearFirst}) {
        for (const FieldType type : GetFieldTypes().subspan(1)) {
            const bool isDate = GetFieldTypeFamily(type) == FieldFamily::Date;
            // The texts are compared, not the base values, because showing a value rounds it:
            // 123,456,789 ms appear as "34.3 hrs" and parse to 123,480,000. Day 25 cannot be taken
            // for a month, so a swap of day and month would not go unnoticed.
            const FieldValue shown{type, isDate ? Day(25, 12, 2005) : 123'456'789.0, *settings};
            EXPECT_EQ(FieldValue(type, shown.text, *settings).text, shown.text) << static_cast<int>(type);
        }
    }
}

TEST(FieldFormats, EveryNegativeCurrencyPatternParsesBack) {
    // The position of a text is its negativeCurrencyFormat, from 0 to 15. The order must stay as
    // it is, because the loop raises the number by one after each text.
    const char* const expected[] = {"($1.50)", "-$1.50",  "$-1.50",   "$1.50-",  "(1.50$)", "-1.50$",
                                    "1.50-$",  "1.50$-",  "-1.50 $",  "-$ 1.50", "1.50 $-", "$ 1.50-",
                                    "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
    FieldLocale locale;
    for (const char* text : expected) {
        EXPECT_EQ(FormatCurrency(-1.5, 2, false, locale), text);
        EXPECT_EQ(ParseCurrencyText(text, locale), -1.5) << text;
        ++locale.negativeCurrencyFormat;
    }
    // The loop leaves the format at 16, one past the last pattern, and such a number gives an
    // empty text.
    EXPECT_EQ(FormatCurrency(-1.5, 2, false, locale), "");
}

TEST(FieldParsing, NumbersAmountsAndDurations) {
    // A thousands separator needs exactly three digits after it, so "12,34" is refused, and so is
    // "1.5" in the German settings, where the point separates thousands. An exponent needs a
    // decimal point before it: "2.5e3" is 2500, but "2e3" is refused. In a mixed fraction the sign
    // covers both parts, so "-2 3/8" is -2.375.
    const struct {
        FieldType type;
        const char* text;
        // Clock texts are read by their number of parts. For ClockMinutesSeconds "1:30" is 90
        // seconds, but "1:30:00" is an hour and a half. Minutes such as 75 are refused and not
        // carried into the hours, and negative durations are refused as well.
        std::optional<double> base;
        const FieldSettings* settings = &kAmerican;
    } cases[] = {
        {NumberWhole, " 1,234.5 ", 1234.5},
        {NumberWhole, "1234,567", 1234567},
        {NumberWhole, "12,34", kRefused},
        {NumberWhole, "12,34 ", kRefused},
        {NumberWhole, "1,2345", kRefused},
        {NumberWhole, "1.234,5", 1234.5, &kGerman},
        {NumberWhole, "1.5", kRefused, &kGerman},
        {NumberWhole, "- 7", -7},
        {NumberWhole, "+.5", 0.5},
        {NumberWhole, "12.", 12},
        {NumberWhole, ".", kRefused},
        {NumberWhole, "-", kRefused},
        {NumberWhole, "2.5e3", 2500},
        {NumberWhole, "2.E-1", 0.2},
        {NumberWhole, "2.5e+", 2.5},
        {NumberWhole, "2.5e", kRefused},
        {NumberWhole, "2e3", kRefused},
        {NumberWhole, "1.0e-999", 0},
        {NumberWhole, "1 1/2", 1.5},
        {NumberWhole, "1-1/2", 1.5},
        {NumberWhole, "-2 3/8", -2.375},
        {NumberWhole, "3/0", kRefused},
        {NumberWhole, "1 2", kRefused},
        {PercentWhole, "50 %", 50},
        {PercentWhole, "12.5", 12.5},
        {PercentWhole, "50%x", kRefused},
        {PercentWhole, "%", kRefused},
        {Currency, "12.50", 12.5},
        {Currency, "-12.50", -12.5},
        {Currency, "\t$ 1,200\tper day", 1200},
        {Currency, "1.200,5 EUR", 1200.5, &kGerman},
        {Currency, "3/4", 0.75},
        {Currency, "(12.50)", kRefused},
        {Currency, "$12.50)", kRefused},
        {Currency, "-$12.50-", kRefused},
        {Currency, "$1,2", kRefused},
        {Currency, "12E", 12, &kGerman},
        {HoursLetter, "1:30", 1.5 * kHour},
        {HoursLetter, "2.5 hrs", 2.5 * kHour},
        {HoursLetter, "hrs", kRefused},
        {HoursLetter, "-2", kRefused},
        {Days, "1 1/2 days", 12 * kHour},
        {Weeks, "2", 80 * kHour},
        {Tmus, "100", 3600},
        {ClockHoursMinutes, "+ 1:5", 65 * kMinute},
        {ClockHoursMinutes, "2", 2 * kHour},
        {ClockHoursMinutes, "2 h", kRefused},
        {ClockHoursMinutes, "1:75", kRefused},
        {ClockHoursMinutes, "1:030", kRefused},
        {ClockHoursMinutes, "-1:30", kRefused},
        {ClockMinutesSeconds, "1:30", 90'000},
        {ClockMinutesSeconds, "1:30:00", 1.5 * kHour},
        {ClockHoursMinutesSeconds, "1:30:", kRefused},
        {ClockHoursMinutesSeconds, "1:30:00:00", kRefused},
    };
    for (const auto& c : cases) {
        // The value starts as text so that a refusal can be told from success: a refused text
        // clears the value but leaves its type as it was.
        FieldValue value{Text, "old"};
        const bool accepted = static_cast<bool>(value.ParseText(c.type, c.text, *c.settings));
        EXPECT_EQ(accepted ? std::optional{value.baseValue} : kRefused, c.base) << c.text;
        EXPECT_EQ(value.type, accepted ? c.type : Text) << c.text;
        EXPECT_EQ(value.IsBlank(), !accepted) << c.text;
    }
}

TEST(FieldParsing, Dates) {
    using Date = std::optional<CalendarDate>;
    // Supplies the year where a text has none, so that "3/4" falls in 2021 whatever day the test
    // runs on.
    constexpr CalendarDate kToday{9, 8, 2021};
    const struct {
        const char* text;
        // One text can have three readings. Year first turns "3/4/05" into 5 April 1903, and "3/4"
        // into a month and a year, March 1904. Two-digit years belong to the 1900s. "3/14" is 14
        // March even with the day first, because there is no month 14.
        Date monthFirst, dayFirst, yearFirst;
    } cases[] = {
        {"3/4/99", {{4, 3, 1999}}, {{3, 4, 1999}}, {}},
        {"3/4/05", {{4, 3, 1905}}, {{3, 4, 1905}}, {{5, 4, 1903}}},
        {"3.4.2005", {{4, 3, 2005}}, {{3, 4, 2005}}, {}},
        {"3/4", {{4, 3, 2021}}, {{3, 4, 2021}}, {{1, 3, 1904}}},
        {"3/14", {{14, 3, 2021}}, {{14, 3, 2021}}, {{1, 3, 1914}}},
        {"25/12/05", {}, {{25, 12, 1905}}, {{5, 12, 1925}}},
        {"5 Dec 05", {}, {{5, 12, 1905}}, {{5, 12, 1905}}},
    };
    const auto parse = [&](const char* text, const FieldSettings& settings) -> Date {
        const auto base = ParseDateText(text, settings.locale, kToday);
        return base ? Date{DateSerialToDMY(*base, kDaysPerMillisecond)} : kRefused;
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.text, kAmerican), c.monthFirst) << c.text;
        EXPECT_EQ(parse(c.text, kGerman), c.dayFirst) << c.text;
        EXPECT_EQ(parse(c.text, kYearFirst), c.yearFirst) << c.text;
    }

    // Apart from "Today", something in each text settles the order for all settings: a four-digit
    // year, a month name, or a number too large for a day or a month. A missing day becomes the
    // first, so "3/45" is 1 March 1945.
    const std::pair<const char*, Date> inAnyOrder[] = {
        {"13/4/99", {{13, 4, 1999}}},   {"25/12/2005", {{25, 12, 2005}}},
        {"12/25/05", {{25, 12, 1905}}}, {"2005/12", {{1, 12, 2005}}},
        {"2005-feb-3", {{3, 2, 2005}}}, {"99/2/3", {{3, 2, 1999}}},
        {"3/2005", {{1, 3, 2005}}},     {"3/45", {{1, 3, 1945}}},
        {"Dec 2005", {{1, 12, 2005}}},  {"DECEMBER 7", {{7, 12, 2021}}},
        {"Dec 45", {{1, 12, 1945}}},    {"May 1st, 2000", {{1, 5, 2000}}},
        {"29/2/2000", {{29, 2, 2000}}}, {"Today", kToday},
    };
    for (const FieldSettings* settings : {&kAmerican, &kGerman, &kYearFirst}) {
        for (const auto& [text, date] : inAnyOrder)
            EXPECT_EQ(parse(text, *settings), date) << text;
        // These fail under all three settings: days that do not exist, such as 29 February in
        // 1900, which was no leap year; years outside the calendar, such as 1899; years written
        // with three or five digits; and a lone number or month name.
        for (const char* text :
             {"29/2/1900", "31/4/2000", "0/0/2000", "2000/13", "3/4/01999", "12/25/5", "1899/1/1", "8000/1", "3/2005/1",
              "13/4", "3", "Dec", "Decem 1", "/", "#1", "0099/12/1", "3/4/0099", "Dec 099"})
            EXPECT_EQ(parse(text, *settings), kRefused) << text;
    }
}

TEST(FieldDates, SerialsCountEveryDay) {
    // Day 1 is 1 January 1900. A hundred years of 365 days and the 24 leap days from 1904 to 1996
    // come before this date: 36,500 + 24 + 1 = 36,525.
    EXPECT_EQ(DMYToDateSerial({1, 1, 2000}), 36525);
    double expected = 0;
    for (int year = kFirstYear; year < 2500; ++year) {
        for (int month = 1; month <= kMonthsPerYear; ++month) {
            for (int day = 1; day <= GetDaysInMonth(month, year); ++day) {
                const CalendarDate date{day, month, year};
                // Up to 2099 each serial must be one more than the one before. From 2100 the first
                // condition is true and expected is no longer raised, so what remains is the check
                // below that a date survives the round trip.
                ASSERT_TRUE(year >= 2100 || DMYToDateSerial(date) == ++expected) << day << '/' << month << '/' << year;
                ASSERT_EQ(DateSerialToDMY(Day(day, month, year), kDaysPerMillisecond), date);
            }
        }
    }

    FieldValue value{DateShort, Day(4, 3, 1999), kAmerican};
    // A zero part means no change, so day 4 stays while the month and year are replaced.
    value.SetDateParts(0, 12, 2001, kAmerican);
    EXPECT_EQ(value.text, "12/4/2001");
    // There is no month 13, and the whole call is dropped: the valid day 1 is not taken over
    // either.
    value.SetDateParts(1, 13, 0, kAmerican);
    EXPECT_EQ(value.text, "12/4/2001");
    value.SetDateParts(0, 0, 1899, kAmerican);
    EXPECT_EQ(value.text, "12/4/2001") << "before the calendar's first day";
}

TEST(FieldDates, PicturesFollowTheLocale) {
    // The picture takes its order and separators from the locale. myOnly removes the day together
    // with its separator, and -short spells the month as mmm, so yyyy-MM-dd becomes yyyy-mmm.
    EXPECT_EQ(ResolveDatePicture("-short myOnly", kYearFirst.locale), "yyyy-mmm");
    EXPECT_EQ(ResolveDatePicture("-short", {.shortDatePicture = "dM"}), "d-mmm-yy");
    EXPECT_EQ(ResolveDatePicture("long", {.longDatePicture = "dddd, d' de 'MMMM' de 'yyyy'.'"}), "d MMMM yyyy");
    EXPECT_EQ(ResolveDatePicture("myOnly", {.longDatePicture = "yyyy. MMMM d."}), "yyyy. MMMM");
    EXPECT_EQ(FillDatePicture("d/m/yy", {4, 3, 2005}), "4/3/05");
}

TEST(FieldConversion, BetweenFamilies) {
    // Between duration types the milliseconds stay. A plain number receives the amount in the unit
    // shown, so 12 hours give 12. Dates count calendar days and durations count working time: 40
    // hours are one week, which becomes day 7, and day 7 gives 40 hours again.
    const struct {
        FieldValue from;
        FieldType to;
        const char* text;
        double base;
    } cases[] = {
        {{Hours, 12 * kHour, kAmerican}, Days, "1.5 days", 12 * kHour},
        {{Hours, 12 * kHour, kAmerican}, Text, "12 hours", 0},
        {{Hours, 12 * kHour, kAmerican}, NumberWhole, "12", 12},
        {{Weeks, 40 * kHour, kAmerican}, DateShort, "1/7/1900", 7 * kMillisecondsPerDay},
        {{DateShort, 7 * kMillisecondsPerDay, kAmerican}, Weeks, "1 weeks", 40 * kHour},
        {{DateShort, kMillisecondsPerDay, kAmerican}, NumberWhole, "3", 3},
        {{NumberTwoDecimals, 2.5, kAmerican}, DaysShort, "2.5 d", 20 * kHour},
        {{NumberWhole, 60.0, kAmerican}, DateShort, "3/1/1900", 60 * kMillisecondsPerDay},
        {{NumberWhole, 2.5, kAmerican}, Currency, "$2.50", 2.5},
        {{Text, "1 1/2", kAmerican}, PercentTwoDecimals, "1.50%", 1.5},
    };
    // Each row is copied because ConvertTo changes the value in place and the table is const.
    for (auto c : cases) {
        EXPECT_TRUE(c.from.ConvertTo(c.to, kAmerican));
        EXPECT_EQ(c.from.type, c.to);
        EXPECT_EQ(c.from.text, c.text);
        EXPECT_NEAR(c.from.baseValue, c.base, 1e-6) << c.text;
    }

    FieldValue word{Text, "many", kAmerican};
    // A failed conversion still takes the new type and leaves the value blank, unlike a refused
    // ParseText, which keeps the old type.
    EXPECT_FALSE(word.ConvertTo(NumberWhole, kAmerican));
    EXPECT_EQ(word.type, NumberWhole);
    EXPECT_TRUE(word.IsBlank());
}

TEST(FieldConversion, EqualityGoesByFamily) {
    EXPECT_TRUE(FieldValue(Text, "Left").IsEqual({Text, "lEFT"}));
    EXPECT_TRUE(FieldValue(Hours, "8").IsEqual({Days, "1"}));
    EXPECT_FALSE(FieldValue(NumberWhole, 5.0).IsEqual({PercentWhole, 5.0}));
    // Both would show as "5", so the comparison must use the base value and not the text.
    EXPECT_FALSE(FieldValue(NumberWhole, 5.0).IsEqual({NumberWhole, 5.1}));
}

TEST(FieldNames, FormatsFamiliesAndMethods) {
    EXPECT_EQ(GetFieldFormatName(CurrencyGrouped, kAmerican.locale), "$#,##0.00;($#,##0.00)");
    EXPECT_EQ(GetFieldFormatName(CurrencyGrouped, kGerman.locale), "#.##0,00 EUR;-#.##0,00 EUR");
    EXPECT_EQ(GetFieldFormatName(Currency, {.currencyDigits = 3}), "$###0.000;($###0.000)");
    EXPECT_EQ(GetFieldFormatName(ClockHoursMinutesSeconds, {.timeSeparator = "."}), "h.mm.ss");
    EXPECT_EQ(GetFieldFormatName(DateShort, kGerman.locale), "dd.mm.yyyy");
    EXPECT_EQ(GetFieldFormatName(NumberFourDecimalsGrouped, kGerman.locale), "#.###,0000");
    EXPECT_EQ(GetFieldFormatName(FieldType{117}), "");
    // A family name leads back to one type for the whole family, so the variant is lost:
    // CurrencyWhole returns as Currency.
    EXPECT_EQ(FieldTypeFromFamilyName(GetFieldFamilyName(CurrencyWhole)), Currency);
    EXPECT_EQ(FieldTypeFromFamilyName("currency"), std::nullopt);
    EXPECT_EQ(GetAccumulationMethodName(AccumulationMethod::ValueCount), "Value count");
    EXPECT_FALSE(IsMethodAllowed(FindFamilyMethods(DateLong), AccumulationMethod::Sum));
    EXPECT_TRUE(IsMethodAllowed(FindFamilyMethods(DateLong), AccumulationMethod::Median));
}

TEST(FieldNames, RefusalsAreExplained) {
    // The table holds views, so this string must outlive it.
    const std::string endless(200, '1');
    // An accepted text gives no message. Long texts are quoted by their first 15 characters and
    // three points, and percent signs are copied as they are. Limits appear in the unit of the
    // type: 1.12e15 ms are 1,120,000,000,000 seconds. A number out of range is not quoted, which
    // keeps the 200 digits out of the message.
    const struct {
        FieldType type;
        std::string_view text;
        const char* message;
    } cases[] = {
        {NumberWhole, "7", ""},
        {NumberWhole, "", "Enter a value for this field."},
        {None, "7", "Enter a value for this field."},
        {Days, "a good many of them", R"("a good many of ..." is not a number of days.)"},
        {ClockHoursMinutes, "1:75", R"("1:75" is not a duration in hours and minutes. Enter it as h:mm.)"},
        {DateShort, "%s%n", R"("%s%n" is not a date. Enter it as m/d/yyyy.)"},
        {NumberWhole, "1.125e15", "Enter a value between -1120000000000000 and 1120000000000000."},
        {NumberWhole, endless, "Enter a value between -1120000000000000 and 1120000000000000."},
        {Seconds, "2000000000000", "Enter a value between 0 seconds and 1120000000000 seconds."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildParseErrorMessage(ParseFieldText(c.type, c.text, kAmerican), c.text, kAmerican), c.message);
}

}  // namespace
}  // namespace ledgrove
