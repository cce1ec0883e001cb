// One typed value of a custom data field, with the text that shows it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/values/field_settings.h"
#include "core/data/values/field_type.h"

namespace ledgrove {

inline constexpr std::size_t kMaxFieldTextLength = 255;

/// Parsed values stay below this base value, so that whole numbers are exact.
inline constexpr double kFieldValueLimit = 1.125e15;

/// Why a text was refused. The codes are the ids of the messages.
enum class FieldParseError : std::uint16_t {
    None = 0,
    OutOfRange = 2718,
    General = 2985,
    Tmus = 2986,
    Seconds = 2987,
    Minutes = 2988,
    Hours = 2989,
    Days = 2990,
    Weeks = 2991,
    MinutesSeconds = 2993,
    HoursMinutes = 2994,
    Date = 2995,
    Currency = 2996,
    Percent = 2997,
    Number = 2998,
};

struct FieldParseResult {
    FieldType type = FieldType::None;  ///< The type that was asked for.
    FieldParseError error = FieldParseError::None;

    explicit operator bool() const { return error == FieldParseError::None; }
};

struct FieldValue {
    /// An empty text.
    FieldValue() = default;
    /// A text that does not parse leaves an empty value of the type.
    FieldValue(FieldType valueType, std::string_view typed, const FieldSettings& settings = CurrentFieldSettings());
    FieldValue(FieldType valueType, double base, const FieldSettings& settings = CurrentFieldSettings());

    /// Reads a typed text as a value of `newType`. A refused text empties the value and leaves its type.
    FieldParseResult ParseText(FieldType newType, std::string_view typed,
                               const FieldSettings& settings = CurrentFieldSettings());

    /// The value as `format` shows it.
    std::string FormatAs(FieldType format, const FieldSettings& settings = CurrentFieldSettings()) const;
    void UpdateText(FieldType format, const FieldSettings& settings = CurrentFieldSettings());

    /// False, leaving an empty value of the new type, when the value is a text that does not parse in it.
    bool ConvertTo(FieldType newType, const FieldSettings& settings = CurrentFieldSettings());

    /// Derives the amount of a duration again from its milliseconds, after the work time changed.
    void RecalcUnitValue(const FieldSettings& settings = CurrentFieldSettings());

    /// Replaces those parts of a date that are not 0. Other values stay as they are.
    void SetDateParts(int day, int month, int year, const FieldSettings& settings = CurrentFieldSettings());

    /// Gives a value without a text the resource string `stringId`, unless that is 0.
    void SetTextIfEmpty(unsigned stringId);

    /// Whether both mean the same, in whatever format. Texts compare without regard to case.
    bool IsEqual(const FieldValue& other) const;

    /// A zero without a text: what a refused text and an accumulation without a result leave.
    bool IsBlank() const { return text.empty() && (unitValue == 0 || baseValue == 0); }

    FieldFamily GetFamily() const { return GetFieldTypeFamily(type); }

    bool operator==(const FieldValue&) const = default;

    FieldType type = FieldType::Text;
    double baseValue = 0;  ///< Durations and dates in milliseconds; otherwise the number itself, 0 for a text.
    double unitValue = 0;  ///< Durations in the unit of the type; otherwise the base value.
    std::array<std::uint8_t, 15> reserved{};  ///< Carried through files unchanged.
    std::string text;                         ///< The value of a text; for the other types, how the value is shown.
};

/// Checks a text without keeping its value.
FieldParseResult ParseFieldText(FieldType type, std::string_view text,
                                const FieldSettings& settings = CurrentFieldSettings());

}  // namespace ledgrove
