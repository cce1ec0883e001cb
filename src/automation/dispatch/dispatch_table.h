// The dispatch tables of the dispatch model: one ordered table a class, chained to its base class's table, that
// names each member, gives its DISPID and calls the member function behind it with the arguments converted.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

class CDispatchTarget;

/// The parameter code of a text that the member takes as 8-bit text; callers pass it as VT_BSTR.
constexpr VARTYPE kAnsiTextCode = 14;
/// The flag on a parameter code for an argument passed by reference.
constexpr VARTYPE kByReferenceCode = 0x40;
/// The DISPID that marks an entry as automatic: its place in its table gives it its DISPID.
constexpr DISPID kAutomaticDispid = -1;

/// A failure that a member reports to the caller as DISP_E_EXCEPTION, with its code and text.
class DispatchException : public std::exception {
public:
    DispatchException(HRESULT code, std::string description) : m_code(code), m_description(std::move(description)) {}
    HRESULT GetCode() const { return m_code; }
    const std::string& GetDescription() const { return m_description; }
    const char* what() const noexcept override { return m_description.c_str(); }

private:
    HRESULT m_code;
    std::string m_description;
};

/// The caller's arguments in call order: the positional ones first, then the value of a property put.
class DispatchArguments {
public:
    DispatchArguments(DISPPARAMS& parameters, bool put);

    std::size_t GetCount() const { return m_count; }
    /// Null for an argument that was not given.
    VARIANT* Get(std::size_t index) const;
    /// The argument's index in the caller's array, for the argument-error out-parameter.
    UINT GetCallerIndex(std::size_t index) const;

private:
    DISPPARAMS& m_parameters;
    bool m_put;
    std::size_t m_count;
};

using DispatchThunk = HRESULT (*)(CDispatchTarget& object, const DispatchArguments& arguments, VARIANT* result,
                                  UINT* argumentError);

/// One member. A method has `call`; a property has `call` to get and `set` to put (a read-only one
/// `AutoSetNotSupported`); the default-value entry has neither and names another entry of its table.
struct DispatchEntry {
    std::string_view name;
    DISPID dispid = kAutomaticDispid;
    DispatchThunk call = nullptr;
    DispatchThunk set = nullptr;
    /// One code a parameter, in call order: VT codes, kAnsiTextCode, kByReferenceCode.
    std::string_view parameterCodes;
    VARTYPE resultType = VT_EMPTY;
    bool isDefault = false;
};

struct DispatchTable {
    std::span<const DispatchEntry> entries;
    /// Null for a table that sits on the framework's empty one.
    const DispatchTable* base = nullptr;
    /// Where the class is described: the number of the embedded type library, its dispatch interface, and the class
    /// that has it as its default (null for a base that no object is made of).
    int typeLibrary = 0;
    const GUID* interfaceId = nullptr;
    const GUID* classId = nullptr;
};

/// An entry found in a class's tables, with its DISPID.
struct DispatchMember {
    const DispatchEntry* entry;
    DISPID dispid;
};

/// The first entry of that name, without regard to case, in the table and then in its bases; the default-value
/// entry never matches.
std::optional<DispatchMember> FindDispatchMember(const DispatchTable& table, std::string_view name);
/// The entry that a DISPID selects; DISPID_VALUE selects the entry that the most derived default-value entry names.
std::optional<DispatchMember> FindDispatchMember(const DispatchTable& table, DISPID dispid);

/// IDispatch::Invoke served from a table.
HRESULT InvokeDispatchTable(const DispatchTable& table, CDispatchTarget& object, DISPID dispid, WORD flags,
                            DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception, UINT* argumentError);
/// IDispatch::GetIDsOfNames served from a table: the first name is the member, the others its parameters, which the
/// table does not name.
HRESULT FindDispatchIds(const DispatchTable& table, LPOLESTR* names, UINT count, DISPID* ids);

/// The set function of every read-only property: the caller gets DISP_E_EXCEPTION with the framework's text.
HRESULT AutoSetNotSupported(CDispatchTarget& object, const DispatchArguments& arguments, VARIANT* result,
                            UINT* argumentError);

namespace dispatch {

/// How a parameter of a member function is taken from an argument.
template <class T>
struct Parameter;

template <>
struct Parameter<std::int32_t> {
    static constexpr VARTYPE kCode = VT_I4;
    using Held = Variant;
    static std::int32_t From(const Held& held) { return held.lVal; }
};
template <>
struct Parameter<std::int16_t> {
    static constexpr VARTYPE kCode = VT_I2;
    using Held = Variant;
    static std::int16_t From(const Held& held) { return held.iVal; }
};
template <>
struct Parameter<double> {
    static constexpr VARTYPE kCode = VT_R8;
    using Held = Variant;
    static double From(const Held& held) { return held.dblVal; }
};
template <>
struct Parameter<float> {
    static constexpr VARTYPE kCode = VT_R4;
    using Held = Variant;
    static float From(const Held& held) { return held.fltVal; }
};
template <>
struct Parameter<bool> {
    static constexpr VARTYPE kCode = VT_BOOL;
    using Held = Variant;
    static bool From(const Held& held) { return held.boolVal != VARIANT_FALSE; }
};
template <>
struct Parameter<const std::string&> {
    static constexpr VARTYPE kCode = kAnsiTextCode;
    using Held = Variant;
    static std::string From(const Held& held) { return BstrToAnsi(held.bstrVal); }
};
template <>
struct Parameter<IDispatch*> {
    static constexpr VARTYPE kCode = VT_DISPATCH;
    using Held = Variant;
    static IDispatch* From(const Held& held) { return held.pdispVal; }
};
template <>
struct Parameter<IUnknown*> {
    static constexpr VARTYPE kCode = VT_UNKNOWN;
    using Held = Variant;
    static IUnknown* From(const Held& held) { return held.punkVal; }
};
/// A VARIANT as the caller passed it, by-reference forms included; a missing optional one is VT_ERROR.
template <>
struct Parameter<const VARIANT&> {
    static constexpr VARTYPE kCode = VT_VARIANT;
};
/// A VARIANT that the member may write back into (VT_VARIANT|VT_BYREF, or the argument itself).
template <>
struct Parameter<VARIANT*> {
    static constexpr VARTYPE kCode = VT_VARIANT | kByReferenceCode;
};

/// How a member function's result becomes the caller's.
template <class T>
struct Result;
template <>
struct Result<void> {
    static constexpr VARTYPE kType = VT_EMPTY;
};
template <>
struct Result<std::int32_t> {
    static constexpr VARTYPE kType = VT_I4;
    static Variant To(std::int32_t value) { return Variant::FromInt(value); }
};
template <>
struct Result<std::int16_t> {
    static constexpr VARTYPE kType = VT_I2;
    static Variant To(std::int16_t value) { return Variant::FromShort(value); }
};
template <>
struct Result<bool> {
    static constexpr VARTYPE kType = VT_BOOL;
    static Variant To(bool value) { return Variant::FromBool(value); }
};
template <>
struct Result<double> {
    static constexpr VARTYPE kType = VT_R8;
    static Variant To(double value);
};
template <>
struct Result<float> {
    static constexpr VARTYPE kType = VT_R4;
    static Variant To(float value);
};
template <>
struct Result<std::string> {
    static constexpr VARTYPE kType = VT_BSTR;
    static Variant To(const std::string& value) { return Variant::FromText(value); }
};
template <>
struct Result<ComPtr<IDispatch>> {
    static constexpr VARTYPE kType = VT_DISPATCH;
    static Variant To(ComPtr<IDispatch> value);
};
template <>
struct Result<ComPtr<IUnknown>> {
    static constexpr VARTYPE kType = VT_UNKNOWN;
    static Variant To(ComPtr<IUnknown> value);
};
template <>
struct Result<Variant> {
    static constexpr VARTYPE kType = VT_VARIANT;
    static Variant To(Variant value) { return value; }
};

/// Converts an argument to the type of a parameter; false when it cannot be.
bool Convert(VARIANT* argument, VARTYPE code, Variant& converted);
/// A stand-in for an optional VARIANT that was not given: VT_ERROR with DISP_E_PARAMNOTFOUND.
const VARIANT& MissingArgument();
/// Puts the member's result where the caller asked for it.
void StoreResult(Variant value, VARIANT* result);

/// Holds one converted argument for the call.
template <class T>
struct Slot {
    typename Parameter<T>::Held held;
    /// A text is its own copy, which the parameter refers to for the call.
    auto Get() const { return Parameter<T>::From(held); }
};
template <>
struct Slot<const VARIANT&> {
    const VARIANT* value = nullptr;
    const VARIANT& Get() const { return *value; }
};
template <>
struct Slot<VARIANT*> {
    VARIANT* value = nullptr;
    VARIANT* Get() const { return value; }
};

/// Takes the argument at `index` into its slot; S_OK, or the failure that the caller gets.
template <class T>
HRESULT Fill(Slot<T>& slot, const DispatchArguments& arguments, std::size_t index, UINT* argumentError) {
    VARIANT* argument = arguments.Get(index);
    if constexpr (std::is_same_v<T, const VARIANT&>) {
        slot.value = argument ? argument : &MissingArgument();
        return S_OK;
    } else {
        if (!argument)
            return DISP_E_PARAMNOTFOUND;
        if constexpr (std::is_same_v<T, VARIANT*>) {
            slot.value = argument->vt == (VT_VARIANT | VT_BYREF) ? argument->pvarVal : argument;
            return S_OK;
        } else {
            if (Convert(argument, Parameter<T>::kCode, slot.held))
                return S_OK;
            if (argumentError)
                *argumentError = arguments.GetCallerIndex(index);
            return DISP_E_TYPEMISMATCH;
        }
    }
}

/// Binds a member function of `Object` (const for a const member): its parameters' codes, its result's type, and
/// the call with converted arguments.
template <auto Member, class Object, class R, class... Args>
struct MemberBinding {
    static constexpr std::array<char, sizeof...(Args)> kCodes{static_cast<char>(Parameter<Args>::kCode)...};
    static constexpr VARTYPE kResultType = Result<R>::kType;

    static HRESULT Call(CDispatchTarget& target, const DispatchArguments& arguments, VARIANT* result,
                        UINT* argumentError) {
        return CallIndexed(target, arguments, result, argumentError, std::index_sequence_for<Args...>{});
    }

private:
    template <std::size_t... I>
    static HRESULT CallIndexed(CDispatchTarget& target, const DispatchArguments& arguments, VARIANT* result,
                               [[maybe_unused]] UINT* argumentError, std::index_sequence<I...>) {
        if (arguments.GetCount() > sizeof...(Args))
            return DISP_E_BADPARAMCOUNT;
        std::tuple<Slot<Args>...> slots;
        HRESULT failed = S_OK;
        ((failed = SUCCEEDED(failed) ? Fill(std::get<I>(slots), arguments, I, argumentError) : failed), ...);
        if (FAILED(failed))
            return failed;
        auto& object = static_cast<Object&>(target);
        if constexpr (std::is_void_v<R>) {
            (object.*Member)(std::get<I>(slots).Get()...);
            StoreResult(Variant{}, result);
        } else {
            StoreResult(Result<R>::To((object.*Member)(std::get<I>(slots).Get()...)), result);
        }
        return S_OK;
    }
};

template <auto Member, class = decltype(Member)>
struct Binding;
template <auto Member, class Class, class R, class... Args>
struct Binding<Member, R (Class::*)(Args...)> : MemberBinding<Member, Class, R, Args...> {};
template <auto Member, class Class, class R, class... Args>
struct Binding<Member, R (Class::*)(Args...) const> : MemberBinding<Member, const Class, R, Args...> {};

template <auto Member>
constexpr std::string_view CodesOf() {
    return {Binding<Member>::kCodes.data(), Binding<Member>::kCodes.size()};
}

/// A method; its DISPID is automatic unless given.
template <auto Member>
constexpr DispatchEntry Method(std::string_view name, DISPID dispid = kAutomaticDispid) {
    return {name, dispid, &Binding<Member>::Call, nullptr, CodesOf<Member>(), Binding<Member>::kResultType};
}
/// A read-write property: `Get` takes the property's parameters, `Set` the same and then the value.
template <auto Get, auto Set>
constexpr DispatchEntry Property(std::string_view name, DISPID dispid = kAutomaticDispid) {
    return {name, dispid, &Binding<Get>::Call, &Binding<Set>::Call, CodesOf<Get>(), Binding<Get>::kResultType};
}
template <auto Get>
constexpr DispatchEntry ReadOnlyProperty(std::string_view name, DISPID dispid = kAutomaticDispid) {
    return {name, dispid, &Binding<Get>::Call, &AutoSetNotSupported, CodesOf<Get>(), Binding<Get>::kResultType};
}
/// The entry that DISPID_VALUE calls: the named entry of the same table.
constexpr DispatchEntry DefaultValue(std::string_view target) {
    return {.name = target, .isDefault = true};
}

}  // namespace dispatch
}  // namespace ledgrove
