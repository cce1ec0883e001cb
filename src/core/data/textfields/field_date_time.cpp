// Formats dates and times through the system, by fixed pictures.
#include "core/data/textfields/field_date_time.h"

#include <array>
#include <cmath>

#include "core/data/values/field_settings.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// "%s" stands for the system's date or time separator.
struct Pictures {
    std::string_view date;
    std::string_view time;
};

// The row index is the format number that date fields keep as their parameter and write to files,
// so rows must not be reordered. Each "%s" sits between single quotes, so the system copies the
// separator as literal text: row 2 with "." becomes dd'.'MM'.'yyyy and gives 07.03.2024.
constexpr std::array<Pictures, kDateTimeFormatCount> kFormats{{
    {"dddd', 'MMMM' 'dd', 'yyyy", ""},
    {"MMMM' 'dd','yyyy", ""},
    {"dd'%s'MM'%s'yyyy", ""},
    {"yyyy'%s'MM'%s'dd", ""},
    {"dd'%s'MMM'%s'y", ""},
    {"MM'.'dd'.'y", ""},
    {"MMM'. 'dd', 'y", ""},
    {"dd' 'MMMM', 'yyyy", ""},
    {"MMMM', 'y", ""},
    {"MMM'-'y", ""},
    {"MM'%s'dd'%s'y' '", "hh'%s'mm'%s'tt"},
    {"MM'%s'dd'%s'y' '", "hh'%s'mm'%s'ss' 'tt"},
    {"", "hh'%s'mm' 'tt"},
    {"", "hh'%s'mm'%s'ss' 'tt"},
    {"", "HH'%s'mm"},
    {"", "HH'%s'mm'%s'ss"},
}};

std::string FormatPart(decltype(&GetDateFormatA) formatter, std::string_view picture, std::string_view separator,
                       const SYSTEMTIME& time) {
    // A row may lack one half; row 12, for example, has only a time, and its date half must add
    // nothing.
    if (picture.empty())
        return {};
    std::array<char, MAX_PATH> text{};
    const std::string filled = ReplaceAll(picture, "%s", separator);
    // The formatter returns 0 on failure, which gives an empty text.
    return formatter(LOCALE_USER_DEFAULT, 0, &time, filled.c_str(), text.data(), text.size()) > 0 ? text.data() : "";
}

}  // namespace

std::string FormatFieldDateTime(int format, const SYSTEMTIME& time) {
    // Guards the index into kFormats, since the number can come from a file.
    if (format < 0 || format >= kDateTimeFormatCount)
        return {};
    const FieldLocale& locale = CurrentFieldSettings().locale;
    return FormatPart(GetDateFormatA, kFormats[format].date, locale.dateSeparator, time) +
           FormatPart(GetTimeFormatA, kFormats[format].time, locale.timeSeparator, time);
}

std::string FormatFieldDateTime(int format, DATE date, unsigned invalidId) {
    SYSTEMTIME time{};
    // Zero is tested first because the conversion would accept it as 30 December 1899. A valid
    // date with a format out of range still gives an empty text, not the `invalidId` string.
    const bool valid = date != 0 && std::isfinite(date) && VariantTimeToSystemTime(date, &time);
    return valid ? FormatFieldDateTime(format, time) : LoadResString(invalidId);
}

std::string FormatFieldDateTime(int format) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return FormatFieldDateTime(format, now);
}

}  // namespace ledgrove
