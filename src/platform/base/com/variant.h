// Owners of the automation value types and of transfer media.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

using UniqueBstr = UniqueHandle<BSTR, SysFreeString>;
using UniqueSafeArray = UniqueHandle<SAFEARRAY*, SafeArrayDestroy>;

/// Throws CMemoryException.
UniqueBstr MakeBstr(std::string_view text);
/// A null string is empty.
std::string BstrToAnsi(BSTR text);

/// The VARIANT that a reference from a script engine points to, copied bit for bit: an engine may keep its variables
/// where a VARIANT is not aligned, so they are never read in place. The copy owns nothing and lives only as long as
/// the engine's variable keeps its value.
inline VARIANT ReadReferencedVariant(const void* where) {
    VARIANT copy;
    std::memcpy(static_cast<void*>(&copy), where, sizeof copy);
    return copy;
}

/// Whether the value, or the value that it refers to, is a number that is no number (NaN): a float, a double or a date.
bool IsNotANumber(const VARIANT& value);
/// Whether every value of the type is a whole number, a currency or a decimal, to which no NaN converts.
bool HoldsOnlyWholeNumbers(VARTYPE type);
/// VariantChangeType, but a NaN given for a whole number fails with DISP_E_OVERFLOW, as a number beyond the type's
/// range does: the system's own conversion makes it the largest or smallest value of the type.
HRESULT ChangeVariantType(VARIANT* converted, const VARIANT* value, USHORT flags, VARTYPE wanted);

/// A VARIANT that owns what it holds.
class Variant : public VARIANT {
public:
    Variant() noexcept : VARIANT{} {}
    /// Copies deeply. Throws COleException.
    Variant(const VARIANT& value);
    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    ~Variant() { ::VariantClear(this); }

    Variant& operator=(Variant other) noexcept {
        std::swap<VARIANT>(*this, other);
        return *this;
    }

    static Variant FromShort(std::int16_t value);
    static Variant FromInt(std::int32_t value);
    static Variant FromDouble(double value);
    static Variant FromBool(bool value);
    static Variant FromText(std::string_view text);

    VARTYPE GetType() const { return vt; }

    /// The value as a text; empty when it has no such form.
    std::string ToText() const;

    /// Clears the value and answers the address for a call to put a new one in.
    VARIANT* Put() noexcept;
    /// Hands the value to the caller, who must clear it.
    [[nodiscard]] VARIANT Detach() noexcept { return std::exchange<VARIANT>(*this, VARIANT{}); }
};

/// A STGMEDIUM that releases what it holds.
class StorageMedium : public STGMEDIUM {
public:
    StorageMedium() noexcept : STGMEDIUM{} {}
    StorageMedium(StorageMedium&& other) noexcept : STGMEDIUM(other.Detach()) {}
    ~StorageMedium() { ::ReleaseStgMedium(this); }

    StorageMedium& operator=(StorageMedium other) noexcept {
        std::swap<STGMEDIUM>(*this, other);
        return *this;
    }

    [[nodiscard]] STGMEDIUM Detach() noexcept { return std::exchange<STGMEDIUM>(*this, STGMEDIUM{}); }
};

}  // namespace ledgrove
