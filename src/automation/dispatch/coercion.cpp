// Reading VARIANT arguments, converting lengths, and the bounds of one-dimensional arrays.
#include "automation/dispatch/coercion.h"

#include "core/app/lengths.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {
namespace {

/// The value converted to `type`, by-reference forms looked through; nothing when it is VT_EMPTY or does not
/// convert.
std::optional<Variant> ConvertTo(const VARIANT& value, VARTYPE type) {
    const VARIANT& unwrapped = AutoUnwrapVariant(value);
    // A reference to nothing counts as missing and is turned away before VariantCopyInd would
    // follow it.
    if ((unwrapped.vt & VT_BYREF) && !unwrapped.byref)
        return std::nullopt;
    Variant direct;
    // VT_EMPTY has to be caught here because it converts without error, to 0 or false, and a
    // missing argument would then pass for a real one.
    if (FAILED(::VariantCopyInd(&direct, const_cast<VARIANT*>(&unwrapped))) || direct.vt == VT_EMPTY)
        return std::nullopt;
    Variant converted;
    if (FAILED(ChangeVariantType(&converted, &direct, 0, type)) || converted.vt != type)
        return std::nullopt;
    return converted;
}

}  // namespace

VARIANT AutoUnwrapVariant(const VARIANT& value) {
    // A shallow copy: its text or object still belongs to the caller's VARIANT, so the result must
    // not be cleared, or used after that is gone.
    VARIANT current = value;
    // A chain of links ends; a cycle of them cannot be built by a caller that owns its VARIANTs, but is cut all the
    // same.
    for (int depth = 0; current.vt == (VT_VARIANT | VT_BYREF) && current.pvarVal && depth < 16; ++depth)
        current = ReadReferencedVariant(current.pvarVal);
    return current;
}

std::string AutoVariantPeekString(const VARIANT& value) {
    const VARIANT& direct = AutoUnwrapVariant(value);
    if (direct.vt == VT_BSTR)
        return BstrToAnsi(direct.bstrVal);
    if (direct.vt == (VT_BSTR | VT_BYREF) && direct.pbstrVal)
        return BstrToAnsi(*direct.pbstrVal);
    return {};
}

std::int32_t AutoVariantPeekLong(const VARIANT& value) {
    const std::optional<Variant> converted = ConvertTo(value, VT_I4);
    return converted ? converted->lVal : kMissingLong;
}

std::int16_t AutoVariantPeekShort(const VARIANT& value) {
    // The range is that of 16 bits: 40000 does not fit VT_I2 and yields kMissingShort, while
    // AutoVariantPeekLong answers 40000.
    const std::optional<Variant> converted = ConvertTo(value, VT_I2);
    return converted ? converted->iVal : kMissingShort;
}

std::int32_t AutoVariantPeekBool(const VARIANT& value) {
    const std::optional<Variant> converted = ConvertTo(value, VT_BOOL);
    // Reduced to -1 or 0, so that a real flag, unlike a real number, can never equal kMissingBool.
    return converted ? (converted->boolVal != VARIANT_FALSE ? -1 : 0) : kMissingBool;
}

double AutoVariantToDouble(const VARIANT& value) {
    const std::optional<Variant> converted = ConvertTo(value, VT_R8);
    return converted ? converted->dblVal : kMissingDouble;
}

std::string AutoVariantToString(const VARIANT& value, const std::string& fallback) {
    std::string text = AutoVariantPeekString(value);
    // A text is taken as it is; other types arrive here with nothing and are converted, so a VT_I4
    // of 7 becomes "7".
    if (text.empty()) {
        if (const std::optional<Variant> converted = ConvertTo(value, VT_BSTR))
            text = BstrToAnsi(converted->bstrVal);
    }
    return text.empty() ? fallback : text;
}

std::int32_t AutoVariantToLong(const VARIANT& value, std::int32_t fallback) {
    const std::int32_t result = AutoVariantPeekLong(value);
    return result == kMissingLong ? fallback : result;
}

std::int16_t AutoVariantToShort(const VARIANT& value, std::int16_t fallback) {
    const std::int16_t result = AutoVariantPeekShort(value);
    return result == kMissingShort ? fallback : result;
}

std::int32_t AutoVariantToBool(const VARIANT& value, std::int32_t fallback) {
    const std::int32_t result = AutoVariantPeekBool(value);
    // The fallback is passed on as given, not reduced to -1 or 0.
    return result == kMissingBool ? fallback : result;
}

IDispatch* AutoVariantToDispatch(const VARIANT& value) {
    // The pointer read from this copy is the caller's own, good only while the VARIANT passed in
    // keeps its object.
    const VARIANT& direct = AutoUnwrapVariant(value);
    if (direct.vt == VT_DISPATCH)
        return direct.pdispVal;
    if (direct.vt == (VT_DISPATCH | VT_BYREF) && direct.ppdispVal)
        return *direct.ppdispVal;
    return nullptr;
}

double AutoInternalToUserUnits(std::int32_t units, bool metric) {
    // Both branches divide as double, which keeps fractions: half of kUnitsPerInch gives 0.5
    // inches or 1.27 centimetres.
    return metric ? units * 2.54 / kUnitsPerInch : static_cast<double>(units) / kUnitsPerInch;
}

std::optional<std::int32_t> AutoUserUnitsToInternal(double value, bool metric) {
    return LengthToUnits(value, metric ? LengthUnit::Centimeters : LengthUnit::Inches);
}

std::int32_t AutoSafeArrayCount(SAFEARRAY* array) {
    // Without this test the two bounds of -1 for a null array would give -1 - (-1) + 1 = 1. An
    // empty array from AutoCreateDispatchArray runs from 1 to 0 and gives 0.
    if (!array)
        return 0;
    return AutoSafeArrayUBound(array) - AutoSafeArrayLBound(array) + 1;
}

std::int32_t AutoSafeArrayLBound(SAFEARRAY* array) {
    LONG bound = -1;
    if (!array || FAILED(::SafeArrayGetLBound(array, 1, &bound)))
        return -1;
    return bound;
}

std::int32_t AutoSafeArrayUBound(SAFEARRAY* array) {
    LONG bound = -1;
    if (!array || FAILED(::SafeArrayGetUBound(array, 1, &bound)))
        return -1;
    return bound;
}

UniqueSafeArray AutoCreateDispatchArray(std::int32_t count) {
    // A negative count becomes 0, since the cast to ULONG would make it huge. The 1 is the lower
    // bound.
    SAFEARRAYBOUND bounds{static_cast<ULONG>(std::max(count, 0)), 1};
    UniqueSafeArray array{::SafeArrayCreate(VT_DISPATCH, 1, &bounds)};
    if (!array)
        throw CMemoryException{};
    return array;
}

}  // namespace ledgrove
