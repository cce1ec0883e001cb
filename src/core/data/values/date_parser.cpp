// Decides which of a typed date's words is the day, which the month and which the year.
#include "core/data/values/date_parser.h"

#include <algorithm>
#include <array>

#include "core/data/values/text_scanner.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Turns a typed date into the milliseconds that a date field holds. ParseDateText cuts the text
// into at most three words, ReadWord sorts each by its form, and DateReader assigns day, month and
// year from the first word's kind, narrowing the choice word by word. The locale's order is
// consulted only where the numbers fit more than one reading. DateReader may answer an impossible
// date or a year without its century, so ParseDateText completes and checks the result before
// converting it.
constexpr int kLastDay = 31;
constexpr int kYearLimit = 8000;
constexpr int kYearsPerCentury = 100;

using MaybeDate = std::optional<CalendarDate>;

// One word of the date, sorted by form and not yet by role: a short 7 passes as day and as month.
// The digit count is kept because the value alone cannot tell "07" from "7".
struct Word {
    enum class Kind {
        Missing,
        Short,  ///< One or two digits.
        Long,   ///< Three or four digits.
        MonthName,
        Today,
        Unusable,
    };
    Kind kind = Kind::Missing;
    int value = 0;
    std::size_t digits = 0;

    bool IsMissing() const { return kind == Kind::Missing; }
    bool IsShort() const { return kind == Kind::Short; }
    bool IsLong() const { return kind == Kind::Long; }
    // Zero passes here and in IsMonth; ParseDateText turns it down at the end.
    bool IsDay() const { return IsShort() && value <= kLastDay; }
    bool IsMonth() const { return kind == Kind::MonthName || (IsShort() && value <= kMonthsPerYear); }
};

// Compares the whole word, regardless of case, with the twelve full names and then the twelve
// short ones, whose string ids must run from January on. Answers 0 when none fits.
int FindMonth(std::string_view name) {
    for (const unsigned firstId : {IDS_MONTH_FIRST, IDS_MONTH_SHORT_FIRST}) {
        for (int month = 1; month <= kMonthsPerYear; ++month) {
            if (EqualsNoCase(name, LoadResString(firstId + month - 1)))
                return month;
        }
    }
    return 0;
}

Word ReadWord(std::string_view text) {
    // Only the leading digits count, so "3rd" reads as 3. A run of more than four, as in
    // "20240105", is refused and not split.
    const std::string_view digits = TextScanner{text}.TakeDigits();
    if (digits.size() > 4)
        return {Word::Kind::Unusable};
    if (!digits.empty()) {
        const auto kind = digits.size() <= 2 ? Word::Kind::Short : Word::Kind::Long;
        const int value = static_cast<int>(DigitsToNumber(digits));
        // Three or four digits are a year as it stands, which takes no century: "0099" is no year of the calendar.
        if (kind == Word::Kind::Long && value < kYearsPerCentury)
            return {Word::Kind::Unusable};
        return {kind, value, digits.size()};
    }
    if (const int month = FindMonth(text))
        return {Word::Kind::MonthName, month};
    return {EqualsNoCase(text, LoadResString(IDS_DATE_TODAY)) ? Word::Kind::Today : Word::Kind::Unusable};
}

class DateReader {
public:
    DateReader(const std::array<Word, 3>& words, DateOrder order, const CalendarDate& today)
        : m_first{words[0]}, m_second{words[1]}, m_third{words[2]}, m_order{order}, m_today{today} {}

    /// The year may still lack its century, and the day may not exist.
    MaybeDate Read() const {
        switch (m_first.kind) {
        // Words after the one for today are not looked at.
        case Word::Kind::Today:
            return m_today;
        case Word::Kind::MonthName:
            return AfterMonthName();
        case Word::Kind::Long:
            return m_first.value < kYearLimit ? AfterYear() : std::nullopt;
        case Word::Kind::Short:
            if (m_first.IsMonth())
                return AfterDayOrMonth();
            // The number is above 12 here. Up to 31 it must be a day; beyond that it can only be a
            // year, so "85-3-7" is 7 March 1985 in every locale.
            return m_first.IsDay() ? AfterDay() : AfterYear();
        default:
            return std::nullopt;
        }
    }

private:
    // Year, month and an optional day: "1999-5" gives 1 May 1999.
    MaybeDate AfterYear() const {
        if (!m_second.IsMonth() || !(m_third.IsMissing() || m_third.IsDay()))
            return std::nullopt;
        return CalendarDate{m_third.IsMissing() ? 1 : m_third.value, m_second.value, m_first.value};
    }

    MaybeDate AfterDay() const {
        if (!m_second.IsMonth() || !(m_third.IsShort() || m_third.IsLong()))
            return std::nullopt;
        // A third number above 31 must be the year, so "15/3/85" reads alike everywhere. "15/3/07"
        // is open: day first gives 15 March 1907, year first 7 March 1915, and month first refuses
        // it, as 15 is no month.
        if (!m_third.IsDay() || m_order == DateOrder::DayFirst)
            return DayMonthYear();
        return m_order == DateOrder::YearFirst ? YearMonthDay() : std::nullopt;
    }

    MaybeDate AfterMonthName() const {
        if (!m_third.IsMissing())
            return m_second.IsDay() ? AfterMonthAndDay() : std::nullopt;
        // A number up to 31 after a month name is a day of the current year; a larger one is a
        // year. "March 5" is the 5th, while "March 85" is 1 March 1985.
        if (m_second.IsDay())
            return CalendarDate{m_second.value, m_first.value, m_today.year};
        return m_second.IsShort() || (m_second.IsLong() && m_second.value < kYearLimit) ? MonthYear() : std::nullopt;
    }

    MaybeDate AfterMonthAndDay() const {
        // A one-digit or three-digit year is refused: "March 5 07" is read, "March 5 7" is not.
        const bool isYear = (m_third.digits == 2 || m_third.digits == 4) && m_third.value < kYearLimit;
        return isYear ? MonthDayYear() : std::nullopt;
    }

    /// The first number is at most 12.
    MaybeDate AfterDayOrMonth() const {
        if (m_second.kind == Word::Kind::MonthName)
            return AfterDay();
        if (m_second.IsLong())
            return m_third.IsMissing() ? MonthYear() : std::nullopt;
        if (!m_second.IsShort())
            return std::nullopt;
        if (m_third.IsMissing())
            return OfTwoShortNumbers();
        if (m_second.IsMonth())
            return InLocaleOrder();
        // The second number is above 12, so the first must be the month: "3/15/99" is 15 March
        // 1999 in any order.
        return m_second.IsDay() ? AfterMonthAndDay() : std::nullopt;
    }

    // For "3/4", day first gives 3 April and month first 4 March of the current year, while year
    // first gives 1 March 1904. "3/15" has no month 15, so it is 15 March even with the day first.
    // "3/85" is 1 March 1985.
    MaybeDate OfTwoShortNumbers() const {
        if (!m_second.IsDay() || m_order == DateOrder::YearFirst)
            return MonthYear();
        if (m_second.IsMonth() && m_order == DateOrder::DayFirst)
            return CalendarDate{m_first.value, m_second.value, m_today.year};
        return CalendarDate{m_second.value, m_first.value, m_today.year};
    }

    // All sizes fit here, so the locale decides: "3/4/99" is 3 April 1999 with the day first and 4
    // March 1999 with the month first. With the year first the last number must be a day, and 99
    // is refused.
    MaybeDate InLocaleOrder() const {
        if (m_order == DateOrder::YearFirst)
            return m_third.IsDay() ? YearMonthDay() : std::nullopt;
        if (!m_third.IsShort() && !m_third.IsLong())
            return std::nullopt;
        return m_order == DateOrder::DayFirst ? DayMonthYear() : MonthDayYear();
    }

    MaybeDate DayMonthYear() const { return CalendarDate{m_first.value, m_second.value, m_third.value}; }
    MaybeDate MonthDayYear() const { return CalendarDate{m_second.value, m_first.value, m_third.value}; }
    MaybeDate YearMonthDay() const { return CalendarDate{m_third.value, m_second.value, m_first.value}; }
    MaybeDate MonthYear() const { return CalendarDate{1, m_first.value, m_second.value}; }

    Word m_first;
    Word m_second;
    Word m_third;
    DateOrder m_order;
    CalendarDate m_today;
};

}  // namespace

std::optional<double> ParseDateText(std::string_view text, const FieldLocale& locale, const CalendarDate& today) {
    std::array<Word, 3> words;
    // SplitDateText answers three words at most, so the array cannot overflow; places without a
    // word stay Missing.
    std::ranges::transform(SplitDateText(Truncate(text, kMaxParsedLength), locale), words.begin(), ReadWord);
    MaybeDate date = DateReader{words, GetDateOrder(locale), today}.Read();
    if (!date)
        return std::nullopt;
    // This must come before the check below, which would refuse 99 as a year before 1900.
    if (date->year < kYearsPerCentury)
        date->year += kFirstYear;
    // Month 0 must be ruled out before GetDaysInMonth, whose table lookup throws for it. The last
    // test catches days such as 30 February.
    if (date->year < kFirstYear || date->month == 0 || date->day == 0 ||
        date->day > GetDaysInMonth(date->month, date->year))
        return std::nullopt;
    return DMYToDateSerial(*date) * kMillisecondsPerDay;
}

}  // namespace ledgrove
