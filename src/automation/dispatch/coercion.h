// The loosely typed arguments of the dispatch model: VARIANTs read as numbers, flags, texts and objects, lengths in
// the user's unit, and the one-dimensional arrays that collections keep their elements in.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/com/variant.h"

namespace ledgrove {

/// What the helpers answer for a missing or unusable value. A real argument equal to a marker cannot be told from a
/// missing one.
constexpr std::int32_t kMissingLong = INT32_MIN;
constexpr std::int16_t kMissingShort = INT16_MIN;
constexpr std::int32_t kMissingBool = -32768;
constexpr double kMissingDouble = HUGE_VAL;

/// Follows VT_VARIANT|VT_BYREF links to a VARIANT of another type, which it answers as a copy that owns nothing.
VARIANT AutoUnwrapVariant(const VARIANT& value);

/// The text of a VT_BSTR, direct or by reference; empty for any other type (nothing is converted).
std::string AutoVariantPeekString(const VARIANT& value);
/// The value converted; the marker when it is VT_EMPTY or does not convert.
std::int32_t AutoVariantPeekLong(const VARIANT& value);
std::int16_t AutoVariantPeekShort(const VARIANT& value);
/// -1 for true, 0 for false.
std::int32_t AutoVariantPeekBool(const VARIANT& value);
double AutoVariantToDouble(const VARIANT& value);

/// The value as text; the fallback when it has none or it is the empty text.
std::string AutoVariantToString(const VARIANT& value, const std::string& fallback);
/// The value converted; the fallback when it is missing (VT_EMPTY, or VT_ERROR for an argument left out) or does
/// not convert. A number given as text converts.
std::int32_t AutoVariantToLong(const VARIANT& value, std::int32_t fallback);
std::int16_t AutoVariantToShort(const VARIANT& value, std::int16_t fallback);
/// -1, 0 or the fallback.
std::int32_t AutoVariantToBool(const VARIANT& value, std::int32_t fallback);
/// The object held, direct or by reference; null for any other type. No reference is added.
IDispatch* AutoVariantToDispatch(const VARIANT& value);

/// A length in logical units in the user's unit: inches, or centimetres when `metric`. Not rounded.
double AutoInternalToUserUnits(std::int32_t units, bool metric);
/// A length in the user's unit in logical units, rounded up; nothing for a length beyond the drawing bounds, which a
/// setter then ignores.
std::optional<std::int32_t> AutoUserUnitsToInternal(double value, bool metric);

/// Of dimension 1: the number of elements (0 for a null array), and the bounds (-1 for a null array).
std::int32_t AutoSafeArrayCount(SAFEARRAY* array);
std::int32_t AutoSafeArrayLBound(SAFEARRAY* array);
std::int32_t AutoSafeArrayUBound(SAFEARRAY* array);
/// A new array of `count` null objects, numbered from 1. Throws CMemoryException.
UniqueSafeArray AutoCreateDispatchArray(std::int32_t count);

}  // namespace ledgrove
