// Reads the system's locale, and keeps the work time that is installed.
#include "core/data/values/field_settings.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/base/system/win32.h"

namespace ledgrove {
namespace {

// When the system gives no answer, the value keeps what it held, which for a fresh FieldLocale is
// its default.
void ReadLocaleItem(LCTYPE item, std::string& value) {
    std::array<char, 128> text{};
    if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, item, text.data(), text.size()) > 0)
        value = text.data();
}

void ReadLocaleItem(LCTYPE item, int& value) {
    std::string text;
    ReadLocaleItem(item, text);
    // Reading stops at the first character that is not part of a number, so a grouping of "3;0"
    // gives 3. A text without a number, also the empty one after a failed read, leaves the value
    // alone.
    std::from_chars(text.data(), text.data() + text.size(), value);
}

FieldSettings& InstalledSettings() {
    // The locale is read once, at the first call. The work time starts with the defaults of 8
    // hours and 5 days and is the part that changes later.
    static FieldSettings settings{ReadSystemFieldLocale(), {}};
    return settings;
}

}  // namespace

FieldLocale ReadSystemFieldLocale() {
    FieldLocale locale;
    ReadLocaleItem(LOCALE_SDECIMAL, locale.decimalSeparator);
    ReadLocaleItem(LOCALE_STHOUSAND, locale.thousandsSeparator);
    ReadLocaleItem(LOCALE_SGROUPING, locale.groupSize);
    ReadLocaleItem(LOCALE_SCURRENCY, locale.currencySymbol);
    ReadLocaleItem(LOCALE_ICURRENCY, locale.positiveCurrencyFormat);
    ReadLocaleItem(LOCALE_INEGCURR, locale.negativeCurrencyFormat);
    ReadLocaleItem(LOCALE_ICURRDIGITS, locale.currencyDigits);
    ReadLocaleItem(LOCALE_STIME, locale.timeSeparator);
    ReadLocaleItem(LOCALE_SDATE, locale.dateSeparator);
    ReadLocaleItem(LOCALE_SSHORTDATE, locale.shortDatePicture);
    ReadLocaleItem(LOCALE_SLONGDATE, locale.longDatePicture);
    // The flag is read through a number, and stays off when the item cannot be read.
    int leadingZero = 0;
    ReadLocaleItem(LOCALE_ITLZERO, leadingZero);
    locale.hoursLeadingZero = leadingZero != 0;
    return locale;
}

const FieldSettings& CurrentFieldSettings() {
    return InstalledSettings();
}

double SetFieldsHoursPerDay(double hours) {
    // A negative number or a NaN also fails the comparison and installs the default.
    return std::exchange(InstalledSettings().workTime.hoursPerDay, hours > 0 ? hours : WorkTime{}.hoursPerDay);
}

double SetFieldsDaysPerWeek(double days) {
    return std::exchange(InstalledSettings().workTime.daysPerWeek, days > 0 ? days : WorkTime{}.daysPerWeek);
}

// The setters answer the old values while they install the new ones, so m_previous is filled in
// the same step.
ScopedWorkTime::ScopedWorkTime(const WorkTime& workTime)
    : m_previous{SetFieldsHoursPerDay(workTime.hoursPerDay), SetFieldsDaysPerWeek(workTime.daysPerWeek)} {}

// Both parts go back at once. Nested scopes must end in reverse order, or an outer work time would
// be replaced by an inner one.
ScopedWorkTime::~ScopedWorkTime() {
    InstalledSettings().workTime = m_previous;
}

}  // namespace ledgrove
