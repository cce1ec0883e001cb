// Making and converting automation values.
#include "platform/base/com/variant.h"

#include <cmath>

#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

// The length is passed along with the characters, so zeros inside the text are kept; BstrToAnsi
// asks for that same length when it reads a string back.
UniqueBstr MakeBstr(std::string_view text) {
    const std::wstring wide = ToWide(text);
    UniqueBstr result{::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()))};
    if (!result)
        throw CMemoryException{};
    return result;
}

std::string BstrToAnsi(BSTR text) {
    return text ? ToAnsi({text, ::SysStringLen(text)}) : std::string{};
}

bool IsNotANumber(const VARIANT& value) {
    const bool byReference = (value.vt & VT_BYREF) != 0;
    // A reference that points nowhere counts as no NaN, which leaves the conversion itself to deal
    // with it.
    if (byReference && !value.byref)
        return false;
    double number = 0;
    switch (value.vt & VT_TYPEMASK) {
    case VT_R4: {
        float single = 0;
        // The bytes are copied rather than read through a float pointer, because a referenced
        // value may not be aligned.
        std::memcpy(&single, byReference ? value.byref : &value.fltVal, sizeof single);
        number = single;
        break;
    }
    case VT_R8:
    case VT_DATE:
        std::memcpy(&number, byReference ? value.byref : &value.dblVal, sizeof number);
        break;
    case VT_VARIANT:
        // VT_VARIANT is followed only as a reference: VT_BYREF | VT_VARIANT pointing to a VT_R8
        // that holds NaN answers true.
        return byReference && IsNotANumber(ReadReferencedVariant(value.byref));
    default:
        return false;
    }
    return std::isnan(number);
}

bool HoldsOnlyWholeNumbers(VARTYPE type) {
    switch (type) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_CY:
    case VT_DECIMAL:
        return true;
    default:
        return false;
    }
}

HRESULT ChangeVariantType(VARIANT* converted, const VARIANT* value, USHORT flags, VARTYPE wanted) {
    // This comes before the system call, so `converted` is left untouched on this failure. A NaN
    // wanted as VT_I4 stops here; wanted as VT_R4 it goes on to the system.
    if (HoldsOnlyWholeNumbers(wanted) && IsNotANumber(*value))
        return DISP_E_OVERFLOW;
    return ::VariantChangeType(converted, const_cast<VARIANT*>(value), flags, wanted);
}

// The base starts as VT_EMPTY because VariantCopy first clears its target, and would otherwise
// free whatever the raw memory seemed to hold.
Variant::Variant(const VARIANT& value) : VARIANT{} {
    ThrowIfFailed(::VariantCopy(this, const_cast<VARIANT*>(&value)));
}

Variant Variant::FromShort(std::int16_t value) {
    Variant result;
    result.vt = VT_I2;
    result.iVal = value;
    return result;
}

Variant Variant::FromInt(std::int32_t value) {
    Variant result;
    result.vt = VT_I4;
    result.lVal = value;
    return result;
}

Variant Variant::FromDouble(double value) {
    Variant result;
    result.vt = VT_R8;
    result.dblVal = value;
    return result;
}

Variant Variant::FromBool(bool value) {
    Variant result;
    result.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the bool cannot be assigned directly.
    result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

Variant Variant::FromText(std::string_view text) {
    Variant result;
    // The type is set only after the string exists: if MakeBstr throws, `result` is still
    // VT_EMPTY. After release() the string belongs to the variant, whose destructor frees it.
    result.bstrVal = MakeBstr(text).release();
    result.vt = VT_BSTR;
    return result;
}

std::string Variant::ToText() const {
    Variant text;
    // The conversion goes into a second variant, so this one keeps its type and value.
    if (FAILED(::VariantChangeType(&text, const_cast<Variant*>(this), 0, VT_BSTR)))
        return {};
    return BstrToAnsi(text.bstrVal);
}

VARIANT* Variant::Put() noexcept {
    ::VariantClear(this);
    return this;
}

}  // namespace ledgrove
