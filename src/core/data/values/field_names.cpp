// Builds names and messages about field types from the resource strings.
#include "core/data/values/field_names.h"

#include <algorithm>
#include <functional>

#include "core/data/values/currency.h"
#include "core/data/values/dates.h"
#include "core/data/values/text_scanner.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// The text with each character replaced by what `translate` makes of it.
std::string Translate(std::string_view text, const std::function<std::string_view(std::string_view)>& translate) {
    std::string result;
    // The scanner moves on by one character each round, and only the source text is scanned, so a
    // replacement is never itself translated.
    for (TextScanner scanner{text}; !scanner.AtEnd();)
        result += translate(scanner.TakeCharacter());
    return result;
}

// Both separators are swapped in a single pass. With "." for thousands and "," for decimals,
// "1,234.50" becomes "1.234,50"; two replacements one after the other would mix up the two signs.
std::string LocaliseSeparators(std::string_view sample, const FieldLocale& locale) {
    // The stated return type makes the branches agree: the locale's strings are handed out as
    // views, which stay valid because the locale outlives the call.
    return Translate(sample, [&](std::string_view character) -> std::string_view {
        if (character == ",")
            return locale.thousandsSeparator;
        if (character == ".")
            return locale.decimalSeparator;
        return character == ":" ? locale.timeSeparator : character;
    });
}

/// Spells a date picture in the user's language, by a map such as "d=T;y=J".
std::string SpellDatePicture(std::string_view picture) {
    const std::string letterMap = LoadResString(IDS_DATE_LETTER_MAP);
    return Translate(picture, [&](std::string_view character) {
        // The map is read again from its start for each character of the picture. One round takes
        // the letter, drops the "=", and reads the spelling up to the ";", which the loop header
        // then skips. With "d=T;y=J", "d" gives "T" and "y" gives "J".
        for (TextScanner scanner{letterMap}; !scanner.AtEnd(); scanner.Skip(';')) {
            const std::string_view letter = scanner.TakeCharacter();
            scanner.TakeCharacter();
            const std::string_view spelling = scanner.TakeWhile([&] { return !scanner.AtAnyOf(";"); });
            // The returned view points into letterMap, which must therefore live until Translate
            // is done.
            if (letter == character)
                return spelling;
        }
        // A character without an entry, such as a separator, stays as it is.
        return character;
    });
}

std::string GetCurrencySample(FieldType type, std::string sample, const FieldLocale& locale) {
    constexpr int kDigitsOfSample = 2;
    // Only the two currency types with decimals have their sample adjusted. The check for an empty
    // sample matters because the size change can be -1, which would turn a size of 0 into a huge
    // one.
    if (type <= FieldType::CurrencyGrouped && !sample.empty()) {
        // The sample is taken to have two decimals. A locale with three currency digits gives 1,
        // so one "0" is appended.
        const int extraDigits = std::max(locale.currencyDigits - kDigitsOfSample, -1);
        sample.resize(std::ssize(sample) + extraDigits, '0');
    }
    return ApplyCurrencyPattern(sample, false, locale) + ';' + ApplyCurrencyPattern(sample, true, locale);
}

/// The text of a bound of the range, with zeros for all digits after the third.
std::string FormatBound(FieldType type, double baseValue, const FieldSettings& settings) {
    constexpr int kSignificantDigits = 3;
    // The constructor derives unit and text from the base value, so the bound of a duration, given
    // in milliseconds, reads in the unit of its type.
    std::string text = FieldValue{type, baseValue, settings}.text;
    int digits = 0;
    for (char& c : text) {
        // The counter moves only on digits, so signs, separators and labels neither count nor
        // change: "1,234,567" becomes "1,230,000".
        if (IsAsciiDigit(c) && ++digits > kSignificantDigits)
            c = '0';
    }
    return text;
}

// A text of up to 16 bytes is shown whole. A longer one is cut at 15 and followed by three dots.
std::string Abbreviate(std::string_view typed) {
    constexpr std::size_t kLongestShown = 16;
    return typed.size() > kLongestShown ? std::string{Truncate(typed, kLongestShown - 1)} + "..." : std::string{typed};
}

}  // namespace

std::string GetFieldFormatName(FieldType type, const FieldLocale& locale) {
    const auto types = GetFieldTypes();
    const auto found = std::ranges::find(types, type);
    // Type codes come from files too, so one that is not in the list has to be expected here.
    if (found == types.end())
        return {};
    // The string is found by the type's position in GetFieldTypes, not by its code: Text is at 0,
    // WeeksShort at 1, DateShort at 18. The resource strings must keep to that order, and a type
    // added in the middle shifts the ones after it.
    const std::string name = LoadResString(IDS_FIELD_TYPE_FIRST + static_cast<unsigned>(found - types.begin()));
    // These names are plain words. Sent through LocaliseSeparators, a full stop in a label would
    // turn into the decimal separator.
    if (type == FieldType::Text || IsUnitDuration(type))
        return name;
    switch (GetFieldTypeFamily(type)) {
    case FieldFamily::Date:
        // The letters are translated last, so that ResolveDatePicture still sees those of the
        // resource.
        return SpellDatePicture(ResolveDatePicture(name, locale));
    case FieldFamily::Currency:
        return GetCurrencySample(type, LocaliseSeparators(name, locale), locale);
    default:
        return LocaliseSeparators(name, locale);
    }
}

std::string GetFieldFamilyName(FieldType type) {
    const int index = GetFieldTypeFamilyIndex(type);
    // Family strings start with text, which has index 1, hence the -1: text takes the first
    // string, number the sixth.
    return index == 0 ? std::string{} : LoadResString(IDS_FIELD_FAMILY_FIRST + index - 1);
}

std::optional<FieldType> FieldTypeFromFamilyName(std::string_view name) {
    // Index 0 is skipped because it is the None family; the same None, answered for an index past
    // the table, ends the loop.
    for (int index = 1; GetFamilyByIndex(index) != FieldFamily::None; ++index) {
        const FieldType type = GetFirstType(GetFamilyByIndex(index));
        // The comparison is exact, case included, and made with the names of the resources that
        // are loaded now.
        if (name == GetFieldFamilyName(type))
            return type;
    }
    return std::nullopt;
}

std::string GetAccumulationMethodName(AccumulationMethod method) {
    // The check has to precede the subtraction below: Unset is 0 and would lead to the string
    // before the first. None takes the first string, ValueCount the ninth.
    if (method < AccumulationMethod::None || method > AccumulationMethod::ValueCount)
        return {};
    return LoadResString(IDS_ACCUMULATION_FIRST + static_cast<unsigned>(method) - 1);
}

std::string BuildParseErrorMessage(const FieldParseResult& result, std::string_view typed,
                                   const FieldSettings& settings) {
    // The error codes are themselves the ids of the message strings, so the two must be numbered
    // alike.
    const auto messageId = static_cast<unsigned>(result.error);
    switch (result.error) {
    case FieldParseError::None:
        return {};
    case FieldParseError::General:
        return LoadResString(messageId);
    case FieldParseError::OutOfRange: {
        // Currencies, percentages and numbers, whose codes start at 300, may be negative. For the
        // types below them the range is shown from 0.
        const double lowest = result.type >= FieldType::Currency ? -kFieldValueLimit : 0;
        return FormatResString(messageId, FormatBound(result.type, lowest, settings),
                               FormatBound(result.type, kFieldValueLimit, settings));
    }
    // These three messages take a second argument, the sample of the format that was expected.
    case FieldParseError::MinutesSeconds:
    case FieldParseError::HoursMinutes:
    case FieldParseError::Date:
        return FormatResString(messageId, Abbreviate(typed), GetFieldFormatName(result.type, settings.locale));
    default:
        return FormatResString(messageId, Abbreviate(typed));
    }
}

}  // namespace ledgrove
