// The regional settings and the work time under which field values are read and shown.
#pragma once

#include <string>

namespace ledgrove {

/// The defaults are those of the United States.
struct FieldLocale {
    std::string decimalSeparator = ".";
    std::string thousandsSeparator = ",";
    int groupSize = 3;  ///< 0: digits are not grouped.
    std::string currencySymbol = "$";
    int positiveCurrencyFormat = 0;  ///< LOCALE_ICURRENCY, 0 to 3.
    int negativeCurrencyFormat = 0;  ///< LOCALE_INEGCURR, 0 to 15.
    int currencyDigits = 2;
    std::string timeSeparator = ":";
    bool hoursLeadingZero = false;
    std::string dateSeparator = "/";
    std::string shortDatePicture = "M/d/yyyy";
    std::string longDatePicture = "dddd, MMMM dd, yyyy";
};

/// How long a day and a week of work are. Each chart has its own.
struct WorkTime {
    double hoursPerDay = 8;
    double daysPerWeek = 5;

    bool operator==(const WorkTime&) const = default;
};

inline constexpr WorkTime kCalendarTime{24, 7};

struct FieldSettings {
    FieldLocale locale;
    WorkTime workTime;
};

/// The system's default locale.
FieldLocale ReadSystemFieldLocale();

/// The system's locale as it was at first use, with the work time that is installed now.
const FieldSettings& CurrentFieldSettings();

/// Each installs a part of the work time and answers the previous value. 0, "never set", stands for the default.
double SetFieldsHoursPerDay(double hours);
double SetFieldsDaysPerWeek(double days);

/// Installs a work time for the length of a scope.
class ScopedWorkTime {
public:
    explicit ScopedWorkTime(const WorkTime& workTime);
    ScopedWorkTime(const ScopedWorkTime&) = delete;
    ScopedWorkTime& operator=(const ScopedWorkTime&) = delete;
    ~ScopedWorkTime();

private:
    WorkTime m_previous;
};

}  // namespace ledgrove
