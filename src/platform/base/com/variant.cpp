// Making and converting automation values.
#include "platform/base/com/variant.h"

#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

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
    result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

Variant Variant::FromText(std::string_view text) {
    Variant result;
    result.bstrVal = MakeBstr(text).release();
    result.vt = VT_BSTR;
    return result;
}

std::string Variant::ToText() const {
    Variant text;
    if (FAILED(::VariantChangeType(&text, const_cast<Variant*>(this), 0, VT_BSTR)))
        return {};
    return BstrToAnsi(text.bstrVal);
}

VARIANT* Variant::Put() noexcept {
    ::VariantClear(this);
    return this;
}

}  // namespace ledgrove
