// Reading and writing numbers in the user's format.
#include "platform/controls/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/base/system/win32.h"

namespace ledgrove {
namespace {

std::string LocaleText(LCTYPE type, const char* fallback) {
    char text[16]{};
    const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof(text));
    return length > 1 ? std::string{text} : std::string{fallback};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The length of the longest prefix of the form: sign, digits with a point (one digit at least), exponent.
std::size_t NumberLength(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            while (exponent < text.size() && IsDigit(text[exponent]))
                ++exponent;
            at = exponent;
        }
    }
    return at;
}

}  // namespace

NumberSeparators NumberSeparators::FromUserLocale() {
    return {LocaleText(LOCALE_STHOUSAND, ""), LocaleText(LOCALE_SDECIMAL, ".")};
}

double StrToDoubleLocale(std::string_view text, std::size_t* end, const NumberSeparators& separators) {
    std::string copy{text};
    std::size_t removed = 0;
    if (!separators.thousands.empty()) {
        for (std::size_t at = copy.find(separators.thousands); at != std::string::npos;
             at = copy.find(separators.thousands, at)) {
            copy.erase(at, separators.thousands.size());
            removed += separators.thousands.size();
        }
    }
    if (!separators.decimal.empty() && separators.decimal != ".") {
        if (const std::size_t at = copy.find(separators.decimal); at != std::string::npos) {
            copy[at] = '.';
            copy.erase(at + 1, separators.decimal.size() - 1);
            removed += separators.decimal.size() - 1;
        }
    }
    if (copy.ends_with('%'))
        copy.pop_back();
    bool added = false;
    if (copy.ends_with('e') || copy.ends_with('E') || copy.ends_with("e-") || copy.ends_with("E-")) {
        copy += '1';
        added = true;
    }
    std::size_t start = 0;
    while (start < copy.size() && std::isspace(static_cast<unsigned char>(copy[start])))
        ++start;
    const std::size_t length = NumberLength(std::string_view{copy}.substr(start));
    double value = 0;
    std::size_t consumed = 0;
    if (length > 0) {
        std::string_view number{copy.data() + start, length};
        const bool negative = number.front() == '-';
        if (number.front() == '+' || number.front() == '-')
            number.remove_prefix(1);
        const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        static_cast<void>(rest);
        if (error == std::errc::result_out_of_range)
            value = std::numeric_limits<double>::infinity();
        if (negative)
            value = -value;
        consumed = start + length;
    }
    if (end)
        *end = consumed == 0 ? 0 : consumed - (added && consumed == copy.size() ? 1 : 0) + removed;
    return value;
}

double StrToDoubleLocale(std::string_view text, std::size_t* end) {
    return StrToDoubleLocale(text, end, NumberSeparators::FromUserLocale());
}

bool SimpleFloatParseLocale(std::string_view text, double& value, const NumberSeparators& separators) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    const char first = start < text.size() ? text[start] : '\0';
    std::size_t end = 0;
    value = StrToDoubleLocale(text, &end, separators);
    if ((value == 0 && first != '0') || std::isinf(value) || std::isnan(value))
        return false;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return end >= text.size() || text[end] == '%';
}

bool SimpleFloatParseLocale(std::string_view text, double& value) {
    return SimpleFloatParseLocale(text, value, NumberSeparators::FromUserLocale());
}

std::string DoubleToStrLocale(double value, const NumberSeparators& separators) {
    char formatted[32]{};
    std::snprintf(formatted, sizeof(formatted), "%1.10g", value);
    std::string text;
    for (const char c : std::string_view{formatted})
        text += c == '.' ? separators.decimal : std::string(1, c);
    return text;
}

std::string DoubleToStrLocale(double value) {
    return DoubleToStrLocale(value, NumberSeparators::FromUserLocale());
}

double RoundLengthForDisplay(double length) {
    const double magnitude = std::fabs(length);
    const double twentieths = 20 * magnitude;
    const double whole = std::floor(twentieths);
    const double fraction = twentieths - whole;
    double shown = magnitude;
    if (fraction < 0.1)
        shown = whole * 0.05;
    else if (fraction > 0.9)
        shown = (whole + 1) * 0.05;
    const double thousandths = 1000 * shown;
    double rounded = std::floor(thousandths);
    if (thousandths - rounded >= 0.5)
        rounded += 1;
    return std::copysign(rounded * 0.001, length);
}

}  // namespace ledgrove
