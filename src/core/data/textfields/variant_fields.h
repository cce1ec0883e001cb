// Makes text fields from the values that scripts pass.
#pragma once

#include "core/data/textfields/text_field.h"

namespace ledgrove {

/// The value is a date's format, a data field's name or id, an expression, or a component. Null for an unknown kind,
/// a value of the wrong type, and a data field that the chart does not have.
std::unique_ptr<CTextField> CreateTextFieldFromVariant(TextFieldKind kind, const VARIANT& value, const CChart* chart);

}  // namespace ledgrove
