// What users are told about field types: the names of formats, families and methods, and why a text was refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/values/field_value.h"

namespace ledgrove {

/// The name or sample of a type, in the locale's separators and patterns. Empty for an unknown type.
std::string GetFieldFormatName(FieldType type, const FieldLocale& locale = CurrentFieldSettings().locale);

/// Empty for a type without a family.
std::string GetFieldFamilyName(FieldType type);

/// The first type of the family that has exactly this name.
std::optional<FieldType> FieldTypeFromFamilyName(std::string_view name);

/// Empty for an unset or unknown method.
std::string GetAccumulationMethodName(AccumulationMethod method);

/// Empty when the text was accepted.
std::string BuildParseErrorMessage(const FieldParseResult& result, std::string_view typed,
                                   const FieldSettings& settings = CurrentFieldSettings());

}  // namespace ledgrove
