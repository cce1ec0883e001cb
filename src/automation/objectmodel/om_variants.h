// The conversions by which the model's methods read a VARIANT argument, a text or a whole number, and write a whole
// number into one that the caller passed for an answer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/system/win32.h"

namespace ledgrove {

/// True for a VT_BSTR, whose text (in the ANSI code page) goes to `text`; false for any other type, a string held
/// by reference among them, and then `text` stays as it was.
bool VariantToCString(const VARIANT& value, std::string& text);
/// True for VT_I4 and VT_I2 (sign-extended); false for any other type, with no conversion from strings, numbers
/// with a fraction or references, and then `number` stays as it was.
bool VariantToLong(const VARIANT& value, std::int32_t& number);
/// A caller's variable, which a script passes by reference and which may not be aligned, takes the number; a
/// variable that holds a reference to another variant writes that one.
void WriteNumber(VARIANT* target, std::int32_t value);

}  // namespace ledgrove
