// Date serials, and the resolving and filling of date pictures.
#include "core/data/values/dates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/data/values/text_scanner.h"
#include "platform/base/system/win32.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Converts between calendar dates and day serials, and writes dates by pictures made of the
// letters d, m and y. FormatDate joins the two halves: ResolveDatePicture turns a type's stored
// picture and the locale's settings into a plain picture, DateSerialToDMY finds the date, and
// FillDatePicture puts it in. The serials count years of 365.25 days, so both conversions must
// correct for leap years in matching ways. SplitDateText serves typed dates and locale pictures
// alike.
constexpr std::array kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kFebruary = 2;
// 29 February is day 31 + 29 = 60 of its year.
constexpr int kLeapDayOfYear = 60;
constexpr double kDaysPerYear = 365.25;
// Below the largest 32-bit int, so that a serial which passes IsDateSerial can be cast to int.
constexpr double kLastSerial = 2e9;

constexpr std::string_view kDateSeparators = "-,./ \t";
constexpr std::string_view kDayLetters = "dD";
constexpr std::string_view kMonthLetters = "mM";
constexpr std::string_view kYearLetters = "yY";
constexpr std::string_view kPictureLetters = "dDmMyY";

bool BeginsWithAnyOf(std::string_view text, std::string_view letters) {
    return TextScanner{text}.AtAnyOf(letters);
}

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

std::string ResolveDashedPicture(bool withoutDay, const FieldLocale& locale) {
    auto parts = SplitDateText(locale.shortDatePicture, locale);
    const bool complete = parts.size() == 3;
    if (withoutDay) {
        // The year keeps its side: "yyyy/MM/dd" becomes "yyyy-mmm", and "M/d/yyyy" becomes
        // "mmm-yyyy".
        if (!parts.empty() && BeginsWithAnyOf(parts[0], kYearLetters))
            return std::string{parts[0]} + "-mmm";
        return "mmm-" + std::string{complete ? parts[2] : "yy"};
    }
    if (!complete)
        return "d-mmm-yy";
    // Whatever the length of the locale's month part, it becomes the short name: "M/d/yyyy" ends
    // as "mmm-d-yyyy". The parts are views into the locale's own string, which outlives them.
    std::ranges::replace_if(
        parts, [](std::string_view part) { return BeginsWithAnyOf(part, kMonthLetters); }, "mmm");
    return std::string{parts[0]}.append("-").append(parts[1]).append("-").append(parts[2]);
}

// Puts one blank in place of each quoted literal, so that the d of 'de' in "d 'de' MMMM" is not
// taken for a day. A quote that is not closed runs to the end of the picture.
std::string ReplaceQuotedLiterals(std::string_view picture) {
    std::string result;
    for (TextScanner scanner{picture}; !scanner.AtEnd();) {
        const auto beforeQuote = [&] { return !scanner.AtAnyOf("'"); };
        result += scanner.TakeWhile(beforeQuote);
        if (scanner.Skip('\'')) {
            scanner.TakeWhile(beforeQuote);
            scanner.Skip('\'');
            result += ' ';
        }
    }
    return result;
}

std::string ResolveLongPicture(bool withoutDay, const FieldLocale& locale) {
    constexpr std::string_view kWeekday = "dddd";
    const std::string unquoted = ReplaceQuotedLiterals(locale.longDatePicture);
    TextScanner scanner{Trim(unquoted, kBlanks)};
    // A leading weekday goes, along with the marks after it: "dddd, MMMM d, yyyy" leaves "MMMM d,
    // yyyy".
    if (scanner.Rest().starts_with(kWeekday)) {
        scanner.SkipMark(kWeekday);
        scanner.TakeWhile([&] { return scanner.AtAnyOf(" ,.\t-") || scanner.AtMark(locale.dateSeparator); });
    }

    std::string picture;
    std::size_t endOfLastLetter = 0;
    while (!scanner.AtEnd()) {
        // Drops the first day and all up to the next month or year letter, so "MMMM d, yyyy"
        // becomes "MMMM yyyy". Clearing the flag limits this to one run.
        if (withoutDay && scanner.AtAnyOf(kDayLetters)) {
            scanner.TakeWhile([&] { return !scanner.AtAnyOf(kMonthLetters) && !scanner.AtAnyOf(kYearLetters); });
            withoutDay = false;
        }
        const bool isLetter = scanner.AtAnyOf(kPictureLetters);
        picture += scanner.TakeCharacter();
        if (isLetter)
            endOfLastLetter = picture.size();
    }
    // Cuts what follows the last picture letter, such as the final full stop of "yyyy. MMMM d.".
    return picture.erase(endOfLastLetter);
}

std::string ZeroPadded(int number, std::size_t width) {
    const std::string digits = std::to_string(number);
    // The minimum keeps the unsigned subtraction from wrapping when the number is wider than the
    // width; such a number is written in full.
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::string FormatMonth(int month, std::size_t letters) {
    // Month 0, which stands for no date, is written as digits even in a picture with names,
    // because the name's id would lie before the first month's.
    if (letters <= 2 || month == 0)
        return ZeroPadded(month, std::min<std::size_t>(letters, 2));
    return LoadResString((letters == 3 ? IDS_MONTH_SHORT_FIRST : IDS_MONTH_FIRST) + month - 1);
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int GetDaysInMonth(int month, int year) {
    // The table's thirteenth entry gives December its length, 365 - 334 = 31. The month must be 1
    // to 12; others make at() throw.
    return kDaysBeforeMonth.at(month) - kDaysBeforeMonth.at(month - 1) + (month == kFebruary && IsLeapYear(year));
}

CalendarDate GetToday() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wDay, now.wMonth, now.wYear};
}

double DMYToDateSerial(const CalendarDate& date) {
    // The days of the years include a leap year's own extra day, which its first two months have not had yet.
    const bool beforeLeapDay = IsLeapYear(date.year) && date.month <= kFebruary;
    // For 1 January 1904 this is 4 × 365.25 = 1461. Adding day 1 and taking off the leap day still
    // to come gives 1461, right after the 1460 of 31 December 1903.
    const double daysOfYears = std::trunc((static_cast<double>(date.year) - kFirstYear) * kDaysPerYear);
    return daysOfYears + kDaysBeforeMonth.at(date.month - 1) + date.day - beforeLeapDay;
}

bool IsDateSerial(double serial) {
    return serial >= 1 && serial <= kLastSerial;
}

CalendarDate DateSerialToDMY(double value, double scale) {
    // A part of a day counts as a whole one: 1.5 at scale 1 becomes serial 2.
    const double serial = std::ceil(value * scale);
    if (!IsDateSerial(serial))
        return {0, 0, kFirstYear};
    const int years = static_cast<int>(serial / kDaysPerYear);
    const int year = kFirstYear + years;
    int dayOfYear = static_cast<int>(serial) - static_cast<int>(years * kDaysPerYear);
    // Undoes the subtraction made in DMYToDateSerial. Serial 1520 is day 59 of 1904, which becomes
    // 60 and so 29 February; 1521 is already day 60, stays as it is, and reads as 1 March.
    if (IsLeapYear(year) && dayOfYear < kLeapDayOfYear && ++dayOfYear == kLeapDayOfYear)
        return {GetDaysInMonth(kFebruary, year), kFebruary, year};
    // Serials keep a leap day for the centuries that have none; it reads as the day before it.
    if (dayOfYear == 0)
        return {GetDaysInMonth(kMonthsPerYear, year - 1), kMonthsPerYear, year - 1};
    // Finds the first entry that is not below the day: for 60 that is 90 at index 3, so March, and
    // 60 - 59 makes it the 1st. Day 0 was handled above, so the index is at least 1.
    const int month =
        static_cast<int>(std::ranges::lower_bound(kDaysBeforeMonth, dayOfYear) - kDaysBeforeMonth.begin());
    return {dayOfYear - kDaysBeforeMonth[month - 1], month, year};
}

// The words are views into the text, which must outlive them. A run of separators counts as one,
// and what follows the third word is ignored.
std::vector<std::string_view> SplitDateText(std::string_view text, const FieldLocale& locale) {
    TextScanner scanner{text};
    const auto atSeparator = [&] { return scanner.AtAnyOf(kDateSeparators) || scanner.AtAnyOf(locale.dateSeparator); };
    std::vector<std::string_view> words;
    while (words.size() < 3) {
        scanner.TakeWhile(atSeparator);
        if (scanner.AtEnd())
            break;
        words.push_back(scanner.TakeWhile([&] { return !atSeparator(); }));
    }
    return words;
}

std::string ResolveDatePicture(std::string_view picture, const FieldLocale& locale) {
    const bool dashed = picture.starts_with('-');
    const bool withoutDay = Contains(picture, "myOnly");
    if (Contains(picture, "short"))
        return dashed ? ResolveDashedPicture(withoutDay, locale) : locale.shortDatePicture;
    return dashed ? std::string{picture} : ResolveLongPicture(withoutDay, locale);
}

// Looks only at the picture's first character; one that is neither a year nor a day letter means
// month first.
DateOrder GetDateOrder(const FieldLocale& locale) {
    if (BeginsWithAnyOf(locale.shortDatePicture, kYearLetters))
        return DateOrder::YearFirst;
    return BeginsWithAnyOf(locale.shortDatePicture, kDayLetters) ? DateOrder::DayFirst : DateOrder::MonthFirst;
}

std::string FillDatePicture(std::string_view picture, const CalendarDate& date) {
    TextScanner scanner{picture};
    const auto takeRun = [&](std::string_view letters) {
        return scanner.TakeWhile([&] { return scanner.AtAnyOf(letters); }).size();
    };
    std::string text;
    while (!scanner.AtEnd()) {
        // Each takeRun consumes its letters and answers 0 without moving when there are none, so
        // the chain falls through to the next kind. "d" writes 5 and "dd" writes 05; "yy" writes
        // 99 for 1999, and any other count of y four digits.
        if (const std::size_t days = takeRun(kDayLetters))
            text += ZeroPadded(date.day, days == 1 ? 1 : 2);
        else if (const std::size_t months = takeRun(kMonthLetters))
            text += FormatMonth(date.month, months);
        else if (const std::size_t years = takeRun(kYearLetters))
            text += years == 2 ? ZeroPadded(date.year % 100, 2) : ZeroPadded(date.year, 4);
        else
            text += scanner.TakeCharacter();
    }
    return text;
}

std::string FormatDate(FieldType type, double baseValue, const FieldLocale& locale) {
    if (baseValue <= 0 || !IsBetween(type, FieldType::DateShort, FieldType::DateMonthYearLong))
        return {};
    // The picture strings must stand in the resources in the order of the date types, beginning
    // with DateShort.
    const int pictureIndex = static_cast<int>(type) - static_cast<int>(FieldType::DateShort);
    const std::string picture = ResolveDatePicture(LoadResString(IDS_DATE_PICTURE_FIRST + pictureIndex), locale);
    return FillDatePicture(picture, DateSerialToDMY(baseValue, kDaysPerMillisecond));
}

}  // namespace ledgrove
